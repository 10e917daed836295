// Where the window goes in a work area, and when its inside scrolls: worked cases for a
// window made 658 × 545 pixels with its own place at 157, 99 (2355 and 1485 twips).
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "placement.h"

namespace orvik::ui {

// Found by GoogleTest in Placement's namespace, where an unnamed namespace would hide it.
// NOLINTNEXTLINE(misc-use-internal-linkage)
void PrintTo(const Placement& placement, std::ostream* out) {
    *out << "at " << placement.position.x() << "," << placement.position.y() << " inside "
         << placement.clientSize.width() << "x" << placement.clientSize.height()
         << (placement.horizontalScrollBar ? " scrolling across" : "")
         << (placement.verticalScrollBar ? " scrolling down" : "");
}

namespace {

constexpr QSize kMade(658, 545);  // scroll bars 14 wide

struct PlacementCase {
    const char* what = nullptr;
    QRect workArea;
    QMargins frame;
    Placement expected;
    bool rounded = false;
};

TEST(PlaceInWorkArea, KeepsItsPlaceWhereItFitsAndOtherwiseMovesInOrScrolls) {
    const QPoint ownPlace(157, 99);
    const QMargins openbox(1, 20, 1, 1);  // title bar and borders at 100 %
    const auto cases = std::to_array<PlacementCase>({
        {"1280x1024 at 100 %, a panel below", {0, 0, 1280, 984}, openbox, {ownPlace, {658, 545}}},
        // 1366 × 768 at 125 % with a 40-pixel panel: 1093 × 582, the title bar 16 high.
        {"moved up as little as needed", {0, 0, 1093, 582}, {1, 16, 1, 1}, {{157, 20}, {658, 545}}},
        {"moved left as little as needed", {0, 0, 700, 900}, openbox, {{40, 99}, {658, 545}}},
        {"bottom on the edge", {0, 0, 817, 665}, openbox, {ownPlace, {658, 545}}},
        {"one pixel less", {0, 0, 816, 664}, openbox, {{156, 98}, {658, 545}}},
        {"panels above and left", {60, 140, 1220, 844}, openbox, {{157, 140}, {658, 545}}},
        {"work area to the right", {1920, 0, 1280, 1000}, openbox, {{1920, 99}, {658, 545}}},
        {"no frame", {0, 0, 800, 600}, {}, {{142, 55}, {658, 545}}},
        {"just as tall as the room", {0, 0, 960, 556}, {1, 10, 1, 1}, {{157, 0}, {658, 545}}},
        // 1920 × 1080 at 200 % with a 40-pixel panel: 960 × 520.
        {"too tall", {0, 0, 960, 520}, {1, 10, 1, 1}, {{157, 0}, {672, 509}, false, true}},
        {"too tall, too wide", {0, 0, 600, 400}, {1, 10, 1, 1}, {{0, 0}, {598, 389}, true, true}},
        {"the bar down: too wide", {0, 0, 665, 520}, {}, {{0, 0}, {665, 520}, true, true}},
        {"the bar across: too tall", {0, 0, 600, 550}, {}, {{0, 0}, {600, 550}, true, true}},
        {"too wide only", {0, 0, 600, 900}, {}, {{0, 99}, {600, 559}, true, false}},
        {"a tiny screen", {0, 0, 20, 20}, {1, 10, 1, 1}, {{0, 0}, {29, 29}, true, true}},
        {"no screen known", {}, openbox, {ownPlace, {658, 545}}},
        // At a scale other than 1, two pixels to spare on each side of the frame.
        {"scaled, still fits", {0, 0, 819, 667}, openbox, {ownPlace, {658, 545}}, true},
        {"scaled, moved in", {0, 0, 818, 666}, openbox, {{156, 98}, {658, 545}}, true},
        {"scaled, too wide",
         {20, 30, 600, 600},
         openbox,
         {{22, 48}, {594, 559}, true, false},
         true},
        {"scaled, too tall",
         {0, 0, 960, 520},
         {1, 10, 1, 1},
         {{157, 2}, {672, 505}, false, true},
         true},
    });
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceInWorkArea({.workArea = c.workArea,
                                   .frame = c.frame,
                                   .wantedPosition = ownPlace,
                                   .contentSize = kMade,
                                   .scrollBarExtent = 14,
                                   .rounded = c.rounded}),
                  c.expected);
    }
}

}  // namespace
}  // namespace orvik::ui
