// What screen readers are told: each press of "o.k." shows the message or the result anew,
// so that it is spoken again even when the text is the same as before; so does each answer
// of the window "Messstellenliste". Runs with the AT-SPI bus (run_in_xvfb.sh --accessibility,
// through CTest).
#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "device_check_window.h"
#include "form_fixture.h"
#include "point_list_window.h"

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
        const QAccessibleInterface* accessible = event->accessibleInterface();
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
        return NamesShown(object);
    }
    // The names `object` was shown with since the last press.
    static std::vector<std::string> NamesShown(const QObject* object) {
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

// The window "Messstellenliste", whose labels take no focus: each press of "Liste
// berechnen" shows the row count anew, and a file that cannot be read shows why.
TEST_F(AnnouncementTest, TheListWindowShowsItsRowCountAndMessagesAnew) {
    ClickInto("Command3");
    const DeviceCheckWindow* check = form_->DeviceCheck();
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check->findChild<QPushButton*>(QStringLiteral("PointListButton")),
                      Qt::LeftButton);
    PointListWindow* window = check->PointList();
    ASSERT_NE(window, nullptr);
    const auto* announcement = window->findChild<Announcement*>();
    ASSERT_NE(announcement, nullptr);
    window->findChild<QPlainTextEdit*>(QStringLiteral("ListField"))
        ->setPlainText(QStringLiteral("TT 1;100\nTT 2;500\n"));
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ShownControls().clear();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ReadPasted")),
                          Qt::LeftButton);
        EXPECT_EQ(NamesShown(announcement),
                  std::vector<std::string>{std::string(expected::kListTwoPoints)});
    }
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ShownControls().clear();
    EXPECT_FALSE(window->OpenList(folder.filePath(QStringLiteral("fehlt.csv"))));
    EXPECT_EQ(NamesShown(announcement),
              std::vector<std::string>{std::string(expected::kListMissingNotRead)});
}

}  // namespace
}  // namespace orvik::ui
