// Showing a fixed-size window so that all of it can be seen on the screen it opens on.
#pragma once

#include <QRect>

class QWidget;

namespace orvik::ui {

// Shows `window`, a fixed-size top-level window whose controls are its children and which
// has been moved to its own place, inside the work area of the screen at that place
// (PlaceInWorkArea). Where the window is taller or wider than the work area, its controls
// move into a scroll area as large as the work area allows; the focused control, and what
// is shown while the window is open, are then scrolled into view.
//
// The frame (title bar and borders) is counted as the window system reports it. X11 knows
// it only once the window manager has framed the window, after it is mapped; until then it
// counts as none, and the window is fitted again when the frame becomes known, unless it
// has been moved away from where it was put.
//
// `keptInView`, a part of the window in its own coordinates, is scrolled into view with
// whatever the window shows; where both do not fit, `keptInView` wins.
void ShowInsideWorkArea(QWidget& window, const QRect& keptInView = QRect());

}  // namespace orvik::ui
