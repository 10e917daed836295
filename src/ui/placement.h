// Where a window goes on the screen it opens on, and how large its inside can be there.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvik::ui {

// The window's place and size, decided for one work area (the screen without its panels).
struct Placement {
    QPoint position;   // of the frame's top-left corner
    QSize clientSize;  // the window's inside: its content, or as much of it as fits with the
                       // scroll bars below
    bool horizontalScrollBar = false;
    bool verticalScrollBar = false;
    bool operator==(const Placement&) const = default;
};

// What the placement is decided from, all in the same pixels.
struct PlacementRequest {
    QRect workArea;           // invalid where the screen is not known: the window stays put
    QMargins frame;           // the title bar and borders the window system adds
    QPoint wantedPosition;    // the frame's top-left corner where the window has its own place
    QSize contentSize;        // the inside the window is made for
    int scrollBarExtent = 0;  // the breadth of a scroll bar
    // Whether the values are device pixels divided by a scale other than 1 and rounded, as
    // Qt's logical pixels are then: each may be half a pixel off, and the window keeps two
    // pixels to spare on each side of its frame.
    bool rounded = false;
};

// The window at its own place where all of it fits into the work area; otherwise moved in
// as little as needed, its top-left corner first. Where even then it is wider or taller
// than the work area, its inside is cut to fit and gets scroll bars for the content.
[[nodiscard]] Placement PlaceInWorkArea(const PlacementRequest& request);

}  // namespace orvik::ui
