// The window at 200 %: run with QT_SCALE_FACTOR=2 (CTest sets it).
#include "form_fixture.h"

namespace orvik::ui {
namespace {

TEST_F(FormTest, DrawsAtTwiceTheResolutionWithNothingCutOff) {
    ASSERT_EQ(form_->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    Enter(QStringLiteral("100"));
    const QImage picture = Picture();
    EXPECT_EQ(picture.size(), 2 * QSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height)));
    EXPECT_EQ(PaintedKnobs(picture), Knobs("oXXXXX", "XoooXX"));
    EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
    EXPECT_EQ(Text3()->cursorPositionAt(QPoint(4, Text3()->height() / 2)), 0);

    // Sharp, not a 100 % picture blown up: in the logo and in a knob's rim, neighbouring
    // device pixels differ where a doubled picture would have equal pairs everywhere.
    const auto drawnAtFullResolution = [&](const char* name) {
        QWidget* widget = Find(name);
        const QPoint origin = widget->mapTo(form_.get(), QPoint(0, 0)) * 2;
        int differingPairs = 0;
        for (int y = 0; y < 2 * widget->height(); ++y) {
            for (int x = 0; x + 1 < 2 * widget->width(); x += 2) {
                const QPoint at = origin + QPoint(x, y);
                differingPairs += picture.pixel(at) != picture.pixel(at + QPoint(1, 0)) ? 1 : 0;
            }
        }
        return differingPairs;
    };
    EXPECT_GT(drawnAtFullResolution("Picture1"), 50);
    EXPECT_GT(drawnAtFullResolution("Shape10"), 4);
}

}  // namespace
}  // namespace orvik::ui
