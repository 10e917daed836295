// The window as the X server shows it, read back from the screen: what a press changes must
// be painted there, not only in a fresh grab() (which paints every control anew).
// Runs in an Xvfb of its own (run_in_xvfb.sh, through CTest).
#include <QGuiApplication>
#include <QScreen>

#include "form_fixture.h"

namespace orvik::ui {
namespace {

class ScreenTest : public FormTest {
protected:
    void SetUp() override {
        ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen"))
            << "run on a display (CTest runs it in Xvfb)";
        FormTest::SetUp();
    }
    // The window's pixels as the screen has them.
    [[nodiscard]] QImage OnScreen() const {
        return form_->screen()->grabWindow(form_->winId()).toImage();
    }
    // Waits until the screen shows `rows`, or gives up after five seconds.
    [[nodiscard]] bool ScreenShows(const KnobRows& rows) const {
        return QTest::qWaitFor([&] { return KnobsIn(OnScreen()) == rows; });
    }
    [[nodiscard]] std::string Shown() const {
        const std::optional<KnobRows> rows = KnobsIn(OnScreen());
        return rows ? ::testing::PrintToString(*rows) : std::string("no knobs");
    }
};

TEST_F(ScreenTest, ASecondPressWithStepTwoShownRepaintsTheKnobs) {
    Enter(QStringLiteral("100"));
    const KnobRows at100 = Knobs("oXXXXX", "XoooXX");
    ASSERT_TRUE(ScreenShows(at100)) << Shown();
    // Another temperature, and "o.k." again, without a click into the field that would hide
    // step 2: only the knobs that change can bring the new setting to the screen.
    Text1()->setText(Typed(test_range::kHighest));
    QTest::mouseClick(Find("Command1"), Qt::LeftButton);
    const KnobRows at478 = Knobs("ooooXX", "XXXXXX");
    EXPECT_TRUE(ScreenShows(at478)) << Shown();
    // And back, each knob of SW1 to SW4 once more.
    Text1()->setText(Typed(test_range::kLowest));
    QTest::mouseClick(Find("Command1"), Qt::LeftButton);
    EXPECT_TRUE(ScreenShows(Knobs("XXXoXX", "oooXXX"))) << Shown();
}

}  // namespace
}  // namespace orvik::ui
