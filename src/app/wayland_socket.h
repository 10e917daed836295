// Whether a Wayland compositor can be reached, looked for as Wayland clients look for it.
#pragma once

#include <QByteArray>
#include <optional>

namespace orvik::app {

// Nothing where a compositor answers at the socket WAYLAND_DISPLAY names (a name in
// XDG_RUNTIME_DIR, "wayland-0" unless set, or a path), or where the socket was handed
// over in WAYLAND_SOCKET; otherwise, in German, that none is reachable and where it was
// looked for.
[[nodiscard]] std::optional<QByteArray> UnreachableWaylandCompositor();

}  // namespace orvik::app
