// What screen readers are told: each press of "o.k." shows the message or the result anew,
// so that it is spoken again even when the text is the same as before. Runs with the AT-SPI
// bus (run_in_xvfb.sh --accessibility, through CTest).
#include <QAccessible>
#include <array>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace orvik::ui {
namespace {

// The controls shown while a handler ran, each with its accessible name at that moment.
struct Shown {
    const QObject* object;
    QString name;
};
std::vector<Shown>& ShownControls() {
    static std::vector<Shown> shown;
    return shown;
}
void RecordShown(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        ShownControls().push_back({event->object(), accessible == nullptr
                                                        ? QString()
                                                        : accessible->text(QAccessible::Name)});
    }
}

class AnnouncementTest : public FormTest {
protected:
    void SetUp() override {
        // Qt sends accessibility events only while a screen reader's bus is there.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }))
            << "run with the AT-SPI bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (CTest does)";
        FormTest::SetUp();
        previous_ = QAccessible::installUpdateHandler(RecordShown);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        ShownControls().clear();
        FormTest::TearDown();
    }
    // Presses "o.k." on `text` as typed into the field that has the focus (no click into it,
    // which would hide the message and the steps first), and returns the names `object` was
    // shown with meanwhile.
    std::vector<std::string> NamesShownOnPress(const QString& text, const QObject* object) {
        Text1()->setText(text);
        ShownControls().clear();
        QTest::mouseClick(Find("Command1"), Qt::LeftButton);
        std::vector<std::string> names;
        for (const Shown& shown : ShownControls()) {
            if (shown.object == object) {
                names.push_back(shown.name.toStdString());
            }
        }
        return names;
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(AnnouncementTest, EachPressShowsTheMessageAnew) {
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        EXPECT_EQ(NamesShownOnPress(Typed(test_range::kFirstAbove), Label8()),
                  std::vector<std::string>{kRangeMessage.toStdString()});
    }
}

TEST_F(AnnouncementTest, EachPressShowsTheResultAnew) {
    const auto* announcement = form_->findChild<Announcement*>();
    ASSERT_NE(announcement, nullptr);
    // The first with step 2's heading, which is said once.
    const std::array<QString, 2> results{
        QStringLiteral("138.5055 Ohm. 2. Schalter einstellen: "
                       "SW1 unten, SW2 oben, SW3 oben, SW4 oben."),
        QStringLiteral("138.5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.")};
    for (const QString& result : results) {
        SCOPED_TRACE(result.toStdString());
        EXPECT_EQ(NamesShownOnPress(QStringLiteral("100"), announcement),
                  std::vector<std::string>{result.toStdString()});
    }
}

}  // namespace
}  // namespace orvik::ui
