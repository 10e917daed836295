/*
 * Builds the socket path from the environment, tries a real connection to it and hands back either
 * nothing or a German clause without a final full stop, which the caller can set into its own
 * line.
 */
#include "wayland_socket.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace orvik::app {

namespace {

#ifdef Q_OS_UNIX
// Whether something accepts a connection at the Unix socket `path`.
bool Answers(const QByteArray& path) {
    // Zeroed, since the copy below brings no terminating zero along.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, as the terminator needs a byte: where sun_path has 108, 107
    // characters still fit.
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) {
        return false;
    }
    // The system's socket interface takes the address by its generic type.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    // Connecting, not just finding the file, tells a live compositor from a socket file left
    // behind by a dead one.
    const bool answers = connect(socketFd, generic, sizeof(address)) == 0;
    close(socketFd);
    return answers;
}
#endif

}  // namespace

std::optional<QByteArray> UnreachableWaylandCompositor() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
        return std::nullopt;
    }
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    // Keeps "not set" apart from the default name used below, so that the message shows what the
    // user really has.
    const QByteArray told = display.isEmpty() ? QByteArrayLiteral("WAYLAND_DISPLAY nicht gesetzt")
                                              : "WAYLAND_DISPLAY=" + display;
    const QByteArray name = display.isEmpty() ? QByteArrayLiteral("wayland-0") : display;
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (!runtime.startsWith('/')) {
            return "kein Wayland-Compositor erreichbar: " + told + ", XDG_RUNTIME_DIR " +
                   (runtime.isEmpty() ? QByteArrayLiteral("nicht gesetzt")
                                      : "kein absoluter Pfad: " + runtime);
        }
        // With WAYLAND_DISPLAY unset and XDG_RUNTIME_DIR=/run/user/1000, this gives
        // /run/user/1000/wayland-0.
        path = runtime + '/' + name;
    }
    if (Answers(path)) {
        return std::nullopt;
    }
    return "kein Wayland-Compositor erreichbar unter " + path + " (" + told + ")";
#else
    // Nothing is looked for here, so callers get no reason to stop.
    return std::nullopt;
#endif
}

}  // namespace orvik::app
