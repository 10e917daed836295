// The three steps as a user goes through them, through the real controls.
#include <cstdint>

#include "form_fixture.h"

namespace orvik::ui {
namespace {

class WorkflowTest : public FormTest {
protected:
    // Input: header and step 1 only. Error: the message too. Result: steps 2 and 3 too.
    enum class State : std::uint8_t { Input, Error, Result };
    // `message` is compared only for Error, so Input and Result leave it out. The checks are
    // EXPECTs, so one failure still reports the remaining mismatches.
    void ExpectState(State state, const QString& message = {}) const {
        EXPECT_TRUE(Visible("Frame1"));
        EXPECT_TRUE(Visible("Frame2"));
        EXPECT_EQ(Visible("Frame3"), state == State::Result);
        EXPECT_EQ(Visible("Frame4"), state == State::Result);
        // With a result shown, the message is not checked here; tests that need it hidden then
        // check Label8 themselves.
        if (state != State::Result) {
            EXPECT_EQ(Label8()->isVisible(), state == State::Error);
        }
        // An error has to name the right message and also empty the field, so the next number can
        // be typed without deleting the old one.
        if (state == State::Error) {
            EXPECT_EQ(Label8()->text(), message);
            EXPECT_TRUE(Text1()->text().isEmpty());
        }
    }
};

TEST_F(WorkflowTest, StartsWithStepOneOnlyAndTheFocusInTheEmptyField) {
    ExpectState(State::Input);
    EXPECT_TRUE(Text1()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Text1());
}

TEST_F(WorkflowTest, OutOfRangeShowsTheMessageAndEmptiesTheField) {
    // Beyond either end, by a fraction too, and a number beyond it with text after.
    for (const QString& text :
         {Typed(test_range::kFirstAbove), Typed(test_range::kLowest) + QStringLiteral(".5"),
          Typed(test_range::kHighest) + QStringLiteral(".1"),
          Typed(test_range::kFirstAbove) + QStringLiteral("abc"), QStringLiteral("1e999")}) {
        SCOPED_TRACE(text.toStdString());
        Enter(text);
        ExpectState(State::Error, kRangeMessage);
    }
}

TEST_F(WorkflowTest, UnreadableTextShowsTheNumberMessage) {
    // "12abc" is the counterpart of "479abc": its leading number is in range, so here the letters
    // decide the message.
    for (const char* text : {"", "abc", "12abc", "1 2 0"}) {
        SCOPED_TRACE(text);
        Enter(QString::fromLatin1(text));
        ExpectState(State::Error, kNumberMessage);
    }
}

TEST_F(WorkflowTest, ValidTemperatureAfterAClearedErrorShowsTheSetting) {
    Enter(Typed(test_range::kFirstAbove));
    ExpectState(State::Error, kRangeMessage);
    ClickInto("Text1");
    ExpectState(State::Input);
    QTest::keyClicks(Text1(), QStringLiteral("100"));
    ClickInto("Command1");
    ExpectState(State::Result);
    EXPECT_FALSE(Label8()->isVisible());
    EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
    // 100 °C: SW1 down, SW2 to SW4 up; SW5 and SW6 keep both knobs.
    EXPECT_EQ(PaintedKnobs(Picture()), Knobs("oXXXXX", "XoooXX"));
}

TEST_F(WorkflowTest, TabBackAfterAnErrorKeepsTheMessageUntilTheFieldIsEdited) {
    Enter(Typed(test_range::kFirstAbove));
    // Reaching the field by keyboard is no click: the message stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(TabTo(Text1()));
    ExpectState(State::Error, kRangeMessage);
    // Typing is an edit: the message belongs to the number before it.
    QTest::keyClick(Text1(), Qt::Key_4);
    ExpectState(State::Input);
    QTest::keyClicks(Text1(), QStringLiteral("78"));
    ClickInto("Command1");
    ExpectState(State::Result);
    EXPECT_FALSE(Label8()->isVisible());
    EXPECT_EQ(Text3()->text(), QStringLiteral("273.6218"));
    EXPECT_EQ(PaintedKnobs(Picture()), Knobs("ooooXX", "XXXXXX"));
}

TEST_F(WorkflowTest, ClickIntoTheFieldHidesTheResultButKeepsTheText) {
    Enter(QStringLiteral("25"));
    ExpectState(State::Result);
    ClickInto("Text1");
    ExpectState(State::Input);
    // Unlike after an error, the accepted number stays in the field.
    EXPECT_EQ(Text1()->text(), QStringLiteral("25"));
}

TEST_F(WorkflowTest, PressingOkTwiceGivesTheSamePictureAndValue) {
    Enter(QStringLiteral("-100"));
    const QImage first = Picture();
    const QString value = Text3()->text();
    // Presses the button without retyping, so the second result comes from the text still in the
    // field. Comparing whole pictures also catches a change outside the knobs.
    ClickInto("Command1");
    EXPECT_EQ(Picture(), first);
    EXPECT_EQ(Text3()->text(), value);
    EXPECT_EQ(value, QStringLiteral("60.25584"));
}

TEST_F(WorkflowTest, EachResultReplacesThePreviousOne) {
    Enter(Typed(test_range::kHighest));
    Enter(Typed(test_range::kLowest));
    EXPECT_EQ(Text3()->text(), QStringLiteral("18.52008"));
    EXPECT_EQ(PaintedKnobs(Picture()), Knobs("XXXoXX", "oooXXX"));
    // An error keeps the last setting for when a result is shown again, but hides it.
    Enter(QStringLiteral("999"));
    ExpectState(State::Error, kRangeMessage);
    EXPECT_EQ(Text3()->text(), QStringLiteral("18.52008"));
}

TEST_F(WorkflowTest, EnterAndEscapeDoNotPressTheButtons) {
    ClickInto("Text1");
    // A valid number, so that a key pressing "o.k." would show a result and fail the Input check;
    // the last line catches a closed window.
    QTest::keyClicks(Text1(), QStringLiteral("100"));
    QTest::keyClick(Text1(), Qt::Key_Return);
    QTest::keyClick(Text1(), Qt::Key_Enter);
    QTest::keyClick(Text1(), Qt::Key_Escape);
    ExpectState(State::Input);
    EXPECT_TRUE(form_->isVisible());
}

TEST_F(WorkflowTest, EndeClosesTheWindow) {
    ClickInto("Command2");
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(WorkflowTest, CommaRegionReadsAndWritesWithAComma) {
    Open(QLocale(QLocale::German, QLocale::Germany));
    // 21,5 passes the range check as 21 and is computed as 22 °C.
    Enter(QStringLiteral("21,5"));
    ExpectState(State::Result);
    EXPECT_EQ(Text3()->text(), QStringLiteral("108,5703"));
    Enter(QStringLiteral("100"));
    EXPECT_EQ(Text3()->text(), QStringLiteral("138,5055"));
    // "1.000" is a thousand here, not one.
    Enter(QStringLiteral("1.000"));
    ExpectState(State::Error, kRangeMessage);
    // Neither 20.5 nor 205 may be computed from this, though both are in range.
    Enter(QStringLiteral("20.5"));
    ExpectState(State::Error, kNumberMessage);
}

TEST(SeparatorsOf, TakesTheLocalesOwnSeparators) {
    const Separators german = SeparatorsOf(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.decimal(), ",");
    EXPECT_EQ(german.group(), ".");
    // Same language as above but another country, with different separators. The group separators
    // here and for France are not ASCII, so they take more than one byte in UTF-8.
    const Separators swiss = SeparatorsOf(QLocale(QLocale::German, QLocale::Switzerland));
    EXPECT_EQ(swiss.decimal(), ".");
    EXPECT_EQ(swiss.group(), "\u2019");
    const Separators french = SeparatorsOf(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(french.decimal(), ",");
    EXPECT_EQ(french.group(), "\u202F");
}

}  // namespace
}  // namespace orvik::ui
