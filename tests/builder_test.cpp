// The builder hands the window's handlers their controls by the names of their rows, each
// as the class its row made; a name that is wrong ends the program at once, saying which.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <array>

#include "builder.h"
#include "controls.h"
#include "layout.h"

namespace orvik::ui {
namespace {

class BuilderTest : public ::testing::Test {
protected:
    // The death tests run in a new process of this program, which sets up Qt as usual and
    // writes Qt's messages to the error output, as on Windows it does only for a console.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
    }

    QWidget window_;
};

TEST_F(BuilderTest, GivesEachRowsControlAsTheClassItsKindMakes) {
    BuiltControls built(Form1Frames(), &window_);
    built.BuildFrames(Build::AfterFirstFrame);
    struct Row {
        const char* name;
        const char* className;
    };
    const auto rows = std::to_array<Row>({
        {"Frame3", "orvik::ui::FrameBox"},
        {"Text1", "orvik::ui::TextBox"},
        {"Label8", "orvik::ui::MessageLabel"},
        {"Label2", "QLabel"},
        {"Command1", "orvik::ui::PushButton"},
        {"Shape10", "orvik::ui::Shape"},
        {"Line1", "orvik::ui::LineShape"},
        {"Picture1", "orvik::ui::Logo"},
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = built.Get<QWidget>(row.name);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(row.name));
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
    }
    EXPECT_EQ(built.Get<TextBox>("Text1")->objectName(), QStringLiteral("Text1"));
    // A message label is a label too.
    EXPECT_EQ(built.Get<QLabel>("Label8"), built.Get<MessageLabel>("Label8"));
}

TEST_F(BuilderTest, AWrongNameEndsTheProgramWithAMessageThatNamesIt) {
    const BuiltControls built(Form1Frames(), &window_);
    EXPECT_DEATH((void)built.Get<QLabel>("Label99"), "No row .* \"Label99\"");
    EXPECT_DEATH((void)built.Get<QLabel>("Text1"),
                 "\"Text1\" makes a orvik::ui::TextBox, not a QLabel");
    // Step 3 is built after the first frame.
    EXPECT_DEATH((void)built.Get<TextBox>("Text3"), "\"Text3\" .* before its frame Frame4");
}

}  // namespace
}  // namespace orvik::ui
