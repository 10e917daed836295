#include "session_bus.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#ifdef ORVIK_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace orvik::app {

bool KeepFromStartingASessionBus() {
#ifdef ORVIK_HAVE_XCB
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    return qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
#else
    return false;
#endif
}

#ifdef ORVIK_HAVE_XCB
namespace {

// Frees a reply of xcb's, which xcb allocates with malloc.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }  // NOLINT(cppcoreguidelines-no-malloc)
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The text of the root window's property NAME on CONNECTION's first screen, or nothing.
QByteArray RootWindowText(xcb_connection_t* connection, const char* name) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) {
        return {};
    }
    const ReplyPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return {};
    }
    // The longest bus address there is fits in far less than 4096 × 4 bytes.
    const ReplyPointer<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 4096),
        nullptr));
    if (!property || property->format != 8) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(property.get())),
            xcb_get_property_value_length(property.get())};
}

}  // namespace
#endif

void FindAccessibilityBusOnTheDisplay() {
#ifdef ORVIK_HAVE_XCB
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    const QByteArray address = RootWindowText(x11->connection(), "AT_SPI_BUS");
    if (!address.isEmpty()) {
        qputenv("AT_SPI_BUS_ADDRESS", address);
    }
#endif
}

}  // namespace orvik::app
