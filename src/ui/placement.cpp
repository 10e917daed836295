#include "placement.h"

#include <algorithm>

namespace orvik::ui {

namespace {

// The start of a span of `length` at `wanted`, moved into [start, start + room) as little as
// needed; where it is longer than the room, it starts at the room's start.
int MovedInto(int wanted, int length, int start, int room) {
    return std::max(start, std::min(wanted, start + room - length));
}

}  // namespace

Placement PlaceInWorkArea(const PlacementRequest& request) {
    const QSize content = request.contentSize;
    if (!request.workArea.isValid()) {
        return {.position = request.wantedPosition, .clientSize = content};
    }
    // Rounded, the window's edges on the screen may each be off by up to a pixel and a
    // half, the work area's by half a pixel: two pixels around the frame cover both.
    const int spare = request.rounded ? 2 : 0;
    const QRect& area = request.workArea;
    const QMargins frame = request.frame + QMargins(spare, spare, spare, spare);
    const int bar = request.scrollBarExtent;
    // What the work area leaves for the inside; never less than room for both scroll bars
    // and a little of the content, however small the screen.
    const QSize room = (request.workArea.size() -
                        QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(2 * bar + 1, 2 * bar + 1));

    // A scroll bar takes room from the other direction, which may then need a bar too. Each
    // round can only add a bar, so this settles within three.
    bool horizontal = false;
    bool vertical = false;
    for (;;) {
        const bool needHorizontal = content.width() + (vertical ? bar : 0) > room.width();
        const bool needVertical = content.height() + (horizontal ? bar : 0) > room.height();
        if (needHorizontal == horizontal && needVertical == vertical) {
            break;
        }
        horizontal = needHorizontal;
        vertical = needVertical;
    }
    const QSize client =
        QSize(content.width() + (vertical ? bar : 0), content.height() + (horizontal ? bar : 0))
            .boundedTo(room);

    const QSize outside =
        client + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return {
        .position = QPoint(MovedInto(request.wantedPosition.x() - spare, outside.width(),
                                     area.left(), area.width()),
                           MovedInto(request.wantedPosition.y() - spare, outside.height(),
                                     area.top(), area.height())) +
                    QPoint(spare, spare),
        .clientSize = client,
        .horizontalScrollBar = horizontal,
        .verticalScrollBar = vertical,
    };
}

}  // namespace orvik::ui
