// What a screen reader and a keyboard-only user meet.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form_fixture.h"

namespace orvik::ui {
namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(kind);
}

QAccessibleEditableTextInterface* EditableText(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? nullptr : accessible->editableTextInterface();
}

class AccessibilityTest : public FormTest {
protected:
    [[nodiscard]] Announcement* TheAnnouncement() const {
        auto* announcement = form_->findChild<Announcement*>();
        if (announcement == nullptr) {
            throw std::runtime_error("no announcement");
        }
        return announcement;
    }
    // What screen readers find of the last result: steps 2 and 3, the announcement.
    void ExpectNoResult() const {
        EXPECT_FALSE(Visible("Frame3"));
        EXPECT_FALSE(Visible("Frame4"));
        EXPECT_FALSE(TheAnnouncement()->isVisible());
        EXPECT_TRUE(AccessibleText(TheAnnouncement(), QAccessible::Name).isEmpty());
    }
    // Back into the field by keyboard, which is no click, with its text selected.
    void TabBackIntoTheField() const {
        ASSERT_TRUE(TabTo(Text1()));
        QCoreApplication::processEvents();  // the selection follows the focus
    }
};

TEST_F(AccessibilityTest, EveryControlAScreenReaderMeetsHasAName) {
    Enter(QStringLiteral("100"));  // shows steps 2 and 3
    for (const char* name : {"Text1", "Text3", "Command1", "Command2", "Command3", "Label8",
                             "Picture1", "Frame2", "Frame3"}) {
        SCOPED_TRACE(name);
        const QString accessibleName = AccessibleText(Find(name), QAccessible::Name);
        EXPECT_FALSE(accessibleName.isEmpty());
        // Named in words, not by the control's internal name.
        EXPECT_NE(accessibleName, QString::fromLatin1(name));
    }
}

TEST_F(AccessibilityTest, DiagramDescribesTheSwitchesInWordsAfterEachResult) {
    Enter(QStringLiteral("100"));
    EXPECT_TRUE(AccessibleText(Find("Frame3"), QAccessible::Description)
                    .startsWith(QStringLiteral("SW1 unten, SW2 oben, SW3 oben, SW4 oben.")));
    Enter(Typed(test_range::kHighest));
    EXPECT_TRUE(AccessibleText(Find("Frame3"), QAccessible::Description)
                    .startsWith(QStringLiteral("SW1 unten, SW2 unten, SW3 unten, SW4 unten.")));
    Enter(Typed(test_range::kFirstAbove));
    EXPECT_EQ(AccessibleText(Label8(), QAccessible::Description), Label8()->text());
}

TEST_F(AccessibilityTest, ScreenReadersGetRolesAndTheResultInWords) {
    const QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name),
              QStringLiteral("Konfigurationsprogramm für Typ Orvik"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));

    Enter(Typed(test_range::kFirstAbove));
    const QAccessibleInterface* message = QAccessible::queryAccessibleInterface(Label8());
    EXPECT_EQ(message->role(), QAccessible::Notification);
    EXPECT_EQ(message->text(QAccessible::Name), kRangeMessage);

    Enter(QStringLiteral("100"));
    // The value is the field's own; its description adds the switches, without the number,
    // and what SW5 and SW6 choose: Tab reaches it, where nothing in step 2 takes the focus.
    EXPECT_EQ(AccessibleText(Text3(), QAccessible::Value), QStringLiteral("138.5055"));
    EXPECT_EQ(AccessibleText(Text3(), QAccessible::Description),
              QStringLiteral("SW1 unten, SW2 oben, SW3 oben, SW4 oben. "
                             "SW5 nach Wahl: oben Öffner, unten Schließer. "
                             "SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese."));
    EXPECT_EQ(QApplication::focusWidget(), Find("Command1"));  // the focus stays put
    const QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(TheAnnouncement());
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    // The first result says step 2's heading before its switches, which no focus reaches.
    EXPECT_EQ(spoken->text(QAccessible::Name),
              QStringLiteral("138.5055 Ohm. 2. Schalter einstellen: "
                             "SW1 unten, SW2 oben, SW3 oben, SW4 oben."));
}

// Step 2's heading is said once, with the first result; the next results are said without
// it, as the steps have been heard.
TEST_F(AccessibilityTest, StepTwosHeadingIsSaidWithTheFirstResultOnly) {
    QStringList announced;
    for (const QString& number : {Typed(test_range::kFirstAbove), QStringLiteral("100"),
                                  Typed(test_range::kFirstAbove), QStringLiteral("100")}) {
        Enter(number);
        announced.append(AccessibleText(TheAnnouncement(), QAccessible::Name));
    }
    EXPECT_EQ(
        announced,
        (QStringList{QString(),
                     QStringLiteral("138.5055 Ohm. 2. Schalter einstellen: "
                                    "SW1 unten, SW2 oben, SW3 oben, SW4 oben."),
                     QString(),
                     QStringLiteral("138.5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.")}));
}

TEST_F(AccessibilityTest, TheSwitchesAreReadInOrderWithTheMarkThatSaysWhichRowIsOben) {
    Enter(QStringLiteral("100"));
    // The diagram is a named group of its labels and one node per switch; its strokes and
    // the other shapes are left out.
    const QAccessibleInterface* diagram = QAccessible::queryAccessibleInterface(Find("Frame3"));
    EXPECT_EQ(diagram->role(), QAccessible::Grouping);
    EXPECT_EQ(diagram->text(QAccessible::Name), QStringLiteral("2. Schalter einstellen"));
    QStringList names;
    QPoint previous(-1, -1);
    for (int i = 0; i < diagram->childCount(); ++i) {
        const QAccessibleInterface* child = diagram->child(i);
        EXPECT_EQ(child->role(), QAccessible::StaticText) << i;
        EXPECT_EQ(diagram->indexOfChild(child), i);
        // Line by line from the top, each from the left.
        const QPoint place = child->rect().topLeft();
        EXPECT_TRUE(std::pair(place.y(), place.x()) >= std::pair(previous.y(), previous.x()))
            << child->text(QAccessible::Name).toStdString();
        previous = place;
        names.append(child->text(QAccessible::Name));
    }
    EXPECT_EQ(names.size(), 14 + static_cast<int>(kSwitchCount));
    const QStringList switches{
        QStringLiteral("ON = oben"),
        QStringLiteral("SW1 unten"),
        QStringLiteral("SW2 oben"),
        QStringLiteral("SW3 oben"),
        QStringLiteral("SW4 oben"),
        QStringLiteral("SW5 nach Wahl: oben Öffner, unten Schließer"),
        QStringLiteral("SW6 nach Wahl: oben 1% Hysterese, unten keine Hysterese"),
    };
    const auto on = names.indexOf(switches.front());
    ASSERT_GE(on, 0) << names.join(QStringLiteral(" | ")).toStdString();
    // "ON" first, then SW1–SW6, with at most the caption "Klemmen" (beside "ON") between.
    QStringList fromOn = names.mid(on, switches.size() + 1);
    fromOn.removeAll(QStringLiteral("Klemmen"));
    EXPECT_EQ(fromOn.mid(0, switches.size()), switches);

    // Each new result renames SW1–SW4; SW5 and SW6 stay the user's choice.
    Enter(Typed(test_range::kHighest));
    EXPECT_EQ(AccessibleText(Find("Shape10"), QAccessible::Name), QStringLiteral("SW1 unten"));
    EXPECT_EQ(AccessibleText(Find("Shape13"), QAccessible::Name), QStringLiteral("SW4 unten"));
    EXPECT_EQ(AccessibleText(Find("Shape14"), QAccessible::Name), switches[5]);
}

// Orca speaks a text up to the end of the last attribute run it is given: each offset in the
// text lies in one run over all of it, and past the end there is none.
TEST_F(AccessibilityTest, TextBoxesAnswerOneAttributeRunOverTheirText) {
    Enter(QStringLiteral("100"));
    for (const QString& text :
         {QString(), QStringLiteral("-35"), QStringLiteral("138,5055"), QStringLiteral("1e2")}) {
        SCOPED_TRACE(text.toStdString());
        Text1()->setText(text);
        for (QLineEdit* box : {Text1(), Text3()}) {
            const QAccessibleTextInterface* boxText =
                QAccessible::queryAccessibleInterface(box)->textInterface();
            ASSERT_NE(boxText, nullptr);
            const auto length = static_cast<int>(box->text().size());
            EXPECT_EQ(boxText->characterCount(), length);
            EXPECT_EQ(boxText->text(0, length), box->text());
            for (int offset = -1; offset <= length + 1; ++offset) {
                int start = -2;
                int end = -2;
                boxText->attributes(offset, &start, &end);
                const bool inText = offset >= 0 && offset < length;
                EXPECT_EQ(std::pair(start, end),
                          inText ? std::pair(0, length) : std::pair(offset, offset))
                    << box->objectName().toStdString() << " at " << offset;
            }
        }
    }
}

// Offsets as screen readers send them through Qt's text interface: its text(start, end) runs
// from the first character returned to the first one not returned; of textBeforeOffset,
// textAtOffset and textAfterOffset, -2 stands for the cursor's offset and -1 for the text's
// length, and an item that is not there is an empty text at -1 to -1.
TEST_F(AccessibilityTest, TheFieldsTextAnswersEveryOffsetAsQtsTextInterfaceDefinesIt) {
    const QString content = QStringLiteral("138,5055");
    const auto length = static_cast<int>(content.size());
    Text1()->setText(content);
    QAccessibleTextInterface* field =
        QAccessible::queryAccessibleInterface(Text1())->textInterface();
    ASSERT_NE(field, nullptr);

    struct Range {
        int start;
        int end;
        const char* text;
    };
    for (const Range& range : std::to_array<Range>({
             {0, 8, "138,5055"},
             {2, 5, "8,5"},
             {3, 3, ""},
             {5, 2, ""},  // reversed: nothing lies from 5 up to 2
             {8, 0, ""},
             {6, 100, "55"},  // what lies beyond the text is not there
             {8, 9, ""},
             {100, 200, ""},
             {-3, 2, "13"},
         })) {
        EXPECT_EQ(field->text(range.start, range.end), QString::fromUtf8(range.text))
            << range.start << " to " << range.end;
    }

    // The character at `offset` as the boundary functions answer it; none outside the text.
    struct Item {
        QString text;
        int start = -1;
        int end = -1;
        bool operator==(const Item&) const = default;
    };
    const auto characterAt = [&](int offset) {
        return offset >= 0 && offset < length ? Item{content.mid(offset, 1), offset, offset + 1}
                                              : Item{};
    };
    using Boundary =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const auto ask = [&](Boundary function, int offset) {
        Item item{QString(), -3, -3};
        item.text = (field->*function)(offset, QAccessible::CharBoundary, &item.start, &item.end);
        return item;
    };
    struct Question {
        const char* name;
        Boundary function;
        int shift;  // of the character answered, from the offset asked
    };
    for (const int cursor : {0, 3, length}) {
        Text1()->setCursorPosition(cursor);
        ASSERT_EQ(field->cursorPosition(), cursor);
        for (const Question& question : std::to_array<Question>({
                 {"before", &QAccessibleTextInterface::textBeforeOffset, -1},
                 {"at", &QAccessibleTextInterface::textAtOffset, 0},
                 {"after", &QAccessibleTextInterface::textAfterOffset, 1},
             })) {
            const auto expected = [&](int offset) {
                const int at = offset == -2 ? cursor : offset == -1 ? length : offset;
                return at >= 0 && at <= length ? characterAt(at + question.shift) : Item{};
            };
            for (int offset = -4; offset <= length + 2; ++offset) {
                const Item item = ask(question.function, offset);
                EXPECT_TRUE(item == expected(offset))
                    << question.name << " offset " << offset << ", cursor " << cursor << ": \""
                    << item.text.toStdString() << "\" " << item.start << " to " << item.end;
            }
        }
    }

    // An attribute run holds the offset it was asked for, and outside the text no character.
    for (int offset = -1; offset <= length + 1; ++offset) {
        int start = -3;
        int end = -3;
        field->attributes(offset, &start, &end);
        const bool inText = offset >= 0 && offset < length;
        EXPECT_TRUE(inText ? start <= offset && offset < end && start >= 0 && end <= length
                           : start == end)
            << "attributes at " << offset << ": " << start << " to " << end;
    }

    // Only characters of the text have a place on screen.
    for (int offset = -2; offset <= length + 1; ++offset) {
        const bool inText = offset >= 0 && offset < length;
        const QRect rectangle = field->characterRect(offset);
        EXPECT_TRUE(inText ? !rectangle.isEmpty() : rectangle.isNull())
            << "rectangle at " << offset;
    }

    // A selection from 5 back to 2 is the characters between them, as is one from 2 to 5.
    struct Selection {
        int start;
        int end;
        int selectedStart;
        int selectedEnd;
    };
    for (const Selection& selection : std::to_array<Selection>({
             {2, 5, 2, 5},
             {5, 2, 2, 5},
             {0, 8, 0, 8},
             {8, 0, 0, 8},
             {6, 100, 6, 8},
         })) {
        field->setSelection(0, selection.start, selection.end);
        int start = -3;
        int end = -3;
        field->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(selection.selectedStart, selection.selectedEnd))
            << "selection from " << selection.start << " to " << selection.end;
        EXPECT_EQ(field->selectionCount(), 1);
    }
}

// Each way the field's text can change under the user's hands.
struct Edit {
    const char* name;
    std::function<void(QLineEdit*)> apply;
};
const std::vector<Edit>& Edits() {
    static const std::vector<Edit> edits{
        {"typing", [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_2); }},
        {"Backspace", [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Backspace); }},
        {"Delete at the end",
         [](QLineEdit* field) {
             field->end(false);
             QTest::keyClick(field, Qt::Key_Left);
             QTest::keyClick(field, Qt::Key_Delete);
         }},
        {"pasting",
         [](QLineEdit* field) {
             QGuiApplication::clipboard()->setText(QStringLiteral("200"));
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cutting",
         [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); }},
        {"a screen reader inserting",
         [](QLineEdit* field) { EditableText(field)->insertText(0, QStringLiteral("2")); }},
        {"a screen reader deleting",
         [](QLineEdit* field) { EditableText(field)->deleteText(0, 1); }},
        {"a screen reader setting the value",
         [](QLineEdit* field) {
             QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value,
                                                                   QStringLiteral("200"));
         }},
    };
    return edits;
}

TEST_F(AccessibilityTest, EditingTheFieldByAnyMeansHidesTheResultAndTheMessage) {
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        Enter(QStringLiteral("100"));
        ASSERT_TRUE(Visible("Frame3"));
        TabBackIntoTheField();
        EXPECT_TRUE(Visible("Frame3"));  // reaching the field changes nothing
        edit.apply(Text1());
        EXPECT_NE(Text1()->text(), QStringLiteral("100"));
        ExpectNoResult();

        Enter(Typed(test_range::kFirstAbove));
        ASSERT_TRUE(Label8()->isVisible());
        Text1()->setText(QStringLiteral("100"));  // as if typed before
        TabBackIntoTheField();
        edit.apply(Text1());
        EXPECT_FALSE(Label8()->isVisible());
    }
}

// Every text the accessible tree below `root` holds: names, descriptions, values.
QStringList AccessibleTexts(const QAccessibleInterface* root) {
    QStringList texts;
    std::vector<const QAccessibleInterface*> pending{root};
    while (!pending.empty()) {
        const QAccessibleInterface* node = pending.back();
        pending.pop_back();
        for (const auto kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
            texts << node->text(kind);
        }
        for (int i = 0; i < node->childCount(); ++i) {
            if (const QAccessibleInterface* child = node->child(i)) {
                pending.push_back(child);
            }
        }
    }
    return texts;
}

// The resistance field is editable, and an edit there changes nothing else on screen; but
// the result announced before names the old value, and flat review would find it.
TEST_F(AccessibilityTest, AnEditOfTheResistanceLeavesNoOldValueReadable) {
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> edits{
        {"typing", [](QLineEdit* value) { QTest::keyClick(value, Qt::Key_9); }},
        {"pasting",
         [](QLineEdit* value) {
             QGuiApplication::clipboard()->setText(QStringLiteral("9"));
             QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a screen reader setting the value",
         [](QLineEdit* value) {
             QAccessible::queryAccessibleInterface(value)->setText(QAccessible::Value,
                                                                   QStringLiteral("9"));
         }},
    };
    const QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    for (const auto& [how, edit] : edits) {
        SCOPED_TRACE(how);
        Enter(QStringLiteral("100"));
        ASSERT_TRUE(AccessibleTexts(window).join(u'|').contains(QStringLiteral("138.5055 Ohm")));
        ASSERT_TRUE(TabTo(Text3()));
        QCoreApplication::processEvents();  // the selection follows the focus
        edit(Text3());
        EXPECT_EQ(Text3()->text(), QStringLiteral("9"));
        EXPECT_FALSE(TheAnnouncement()->isVisible());
        const QStringList texts = AccessibleTexts(window);
        EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("138.5055")))
            << texts.join(QStringLiteral(" | ")).toStdString();
        // Step 2 is still what the temperature needs, and says so.
        EXPECT_TRUE(Visible("Frame3"));
        EXPECT_TRUE(texts.contains(QStringLiteral("SW1 unten")));
    }
}

TEST_F(AccessibilityTest, AnErrorTakesBackTheLastResult) {
    Enter(QStringLiteral("100"));
    EXPECT_TRUE(TheAnnouncement()->isVisible());
    EXPECT_FALSE(AccessibleText(TheAnnouncement(), QAccessible::Name).isEmpty());
    // An error that comes without an edit of the field: a screen reader's text refused.
    EditableText(Text1())->insertText(0, QString(Text1()->maxLength(), u'1'));
    EXPECT_TRUE(Label8()->isVisible());
    ExpectNoResult();
}

TEST_F(AccessibilityTest, TheFieldNamesItsRangeAndHowOkIsReached) {
    EXPECT_EQ(AccessibleText(Text1(), QAccessible::Description),
              Expected(expected::kFieldDescription));
}

// A number wider than the 73-pixel field, under German settings: when the field is left,
// by Tab or by a click on "o.k.", it shows the sign, not the number's end.
TEST_F(AccessibilityTest, TheFieldShowsItsTextFromTheStartWhenNotEdited) {
    Open(QLocale(QLocale::German, QLocale::Germany));
    const QString wide = QStringLiteral("-100,0000000");
    auto* field = Find<TextBox>("Text1");
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "o.k. clicked" : "Tab");
        ClickInto("Text1");
        field->selectAll();
        QTest::keyClicks(field, wide);
        field->repaint();                              // QLineEdit scrolls as it paints
        ASSERT_LT(field->CharacterRect(0).left(), 0);  // scrolled to its end while typed
        if (byClick) {
            ClickInto("Command1");
            EXPECT_TRUE(Visible("Frame3"));
        } else {
            QTest::keyClick(field, Qt::Key_Tab);
        }
        field->repaint();
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_GE(field->CharacterRect(0).left(), 0);
        EXPECT_EQ(field->text(), wide);
    }
}

TEST_F(AccessibilityTest, ATextWiderThanTheFieldShowsWholeInItsTooltip) {
    QTest::keyClicks(Text1(), QStringLiteral("100"));
    EXPECT_TRUE(Text1()->toolTip().isEmpty());
    const QString wide = QStringLiteral("<b>100</b>          ");
    Text1()->setText(wide);
    // Shown as the text it is, markup and all.
    EXPECT_EQ(Text1()->toolTip(), QStringLiteral("<qt>%1</qt>").arg(wide.toHtmlEscaped()));
    Text1()->setText(QStringLiteral("1"));
    EXPECT_TRUE(Text1()->toolTip().isEmpty());
}

// The field holds QLineEdit's own 32,767 UTF-16 code units. A text longer than that, by
// whatever way it comes, is refused as a whole with the message that says so: never cut
// and computed, and never called no number, for many such texts are numbers.
TEST_F(AccessibilityTest, TextLongerThanTheFieldHoldsIsRefusedAsTooLongByEveryPath) {
    constexpr int kCapacity = 32767;
    EXPECT_EQ(QLineEdit().maxLength(), kCapacity);
    EXPECT_EQ(Text1()->maxLength(), kCapacity);
    struct Text {
        const char* what;
        QString text;
    };
    const auto texts = std::to_array<Text>({
        {"a mebibyte of ones", QString(1 << 20, u'1')},  // beyond the range
        {"100 and 40,000 blanks", QStringLiteral("100") + QString(40'000, u' ')},  // 138.5055 Ohm
        {"a minus, 40,000 zeros and 5",
         QStringLiteral("-") + QString(40'000, u'0') + QStringLiteral("5")},  // 98.0444 Ohm
    });
    // Each puts `text` into the field as a user or a screen reader does.
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> paths{
        {"typed, up to the key beyond what the field holds",
         [&](const QString& text) {
             Text1()->setText(text.left(kCapacity));
             QTest::keyClick(Text1(), text.at(kCapacity).toLatin1());
         }},
        {"pasted",
         [&](const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(Text1(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"dropped",
         [&](const QString& text) {
             QMimeData data;
             data.setText(text);
             const QPoint at(5, 5);
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Text1(), &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Text1(), &drop);
         }},
        {"inserted by a screen reader",
         [&](const QString& text) { EditableText(Text1())->insertText(0, text); }},
        {"replaced by a screen reader",
         [&](const QString& text) { EditableText(Text1())->replaceText(0, 1, text); }},
        {"set by a screen reader",
         [&](const QString& text) {
             QAccessible::queryAccessibleInterface(Text1())->setText(QAccessible::Value, text);
         }},
    };
    for (const auto& [what, text] : texts) {
        for (const auto& [path, apply] : paths) {
            SCOPED_TRACE(std::string(what) + ", " + path);
            Enter(QStringLiteral("5"));
            ASSERT_TRUE(Visible("Frame3"));
            ClickInto("Text1");
            Text1()->selectAll();
            apply(text);
            EXPECT_TRUE(Label8()->isVisible());
            EXPECT_EQ(Label8()->text(), kTooLongMessage);
            EXPECT_TRUE(Text1()->text().isEmpty());
            EXPECT_FALSE(Visible("Frame3"));
            EXPECT_FALSE(TheAnnouncement()->isVisible());
            // "o.k." then reads the emptied field.
            ClickInto("Command1");
            EXPECT_FALSE(Visible("Frame3"));
            EXPECT_EQ(Label8()->text(), kNumberMessage);
        }
    }
    // What fits is taken as it is, and computed.
    const QString fits = QStringLiteral("100") + QString(kCapacity - 3, u' ');
    EditableText(Text1())->replaceText(0, 0, fits);
    EXPECT_EQ(Text1()->text(), fits);
    EXPECT_FALSE(Label8()->isVisible());
    ClickInto("Command1");
    EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
}

TEST_F(AccessibilityTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_Return, Qt::NoModifier),
                                         std::pair(Qt::Key_Enter, Qt::KeypadModifier)}) {
        SCOPED_TRACE(key);
        Enter(Typed(test_range::kFirstAbove));
        ASSERT_TRUE(TabTo(Text1()));
        QTest::keyClicks(Text1(), QStringLiteral("100"));
        // In the field, Enter presses nothing: the window has no default button.
        QTest::keyClick(Text1(), key, modifiers);
        EXPECT_FALSE(Visible("Frame3"));
        QTest::keyClick(Text1(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Find("Command1"));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_TRUE(Visible("Frame3"));
        EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
    }
    // Esc presses nothing either: there is no cancel button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(Text1(), Qt::Key_Escape);
    EXPECT_TRUE(form_->isVisible());
    // "Ende" by Enter ends the program.
    Find("Command2")->setFocus();
    QTest::keyClick(Find("Command2"), Qt::Key_Return);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(AccessibilityTest, KeyboardAloneDoesTheWholeJob) {
    Find("Command2")->setFocus();
    ASSERT_TRUE(TabTo(Text1()));
    QTest::keyClicks(Text1(), QStringLiteral("-50"));
    QTest::keyClick(Text1(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Find("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(Visible("Frame3"));
    EXPECT_EQ(Text3()->text(), QStringLiteral("80.30628"));
    // And on to the value, by Tab, to read or copy it.
    EXPECT_TRUE(TabTo(Text3()));
}

// The texts the window announces, as the events Qt's UI Automation backend raises as
// notifications: a changed value that is a string.
std::vector<QString>& AnnouncedStrings() {
    static std::vector<QString> strings;
    return strings;
}
void CollectAnnouncedStrings(QAccessibleEvent* event) {
    if (const auto* change = dynamic_cast<QAccessibleValueChangeEvent*>(event)) {
        const QVariant value = change->value();
        if (value.typeId() == QMetaType::QString) {
            AnnouncedStrings().push_back(value.toString());
        }
    }
}

class UiAutomationTest : public AccessibilityTest {
protected:
    // As if a screen reader had asked: Qt then hands its events to the update handler.
    void SetUp() override {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(CollectAnnouncedStrings);
        AccessibilityTest::SetUp();
    }
    void TearDown() override {
        AccessibilityTest::TearDown();
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        AnnouncedStrings().clear();
    }
    static std::vector<QString> Announced() { return std::exchange(AnnouncedStrings(), {}); }
};

TEST_F(UiAutomationTest, ResultsAndMessagesAreRaisedAsNotificationsOnWindowsOnly) {
    const std::vector<std::pair<QString, QString>> presses{
        {Typed(test_range::kFirstAbove), kRangeMessage},
        // The first result with step 2's heading, which is said once.
        {QStringLiteral("100"), QStringLiteral("138.5055 Ohm. 2. Schalter einstellen: SW1 unten, "
                                               "SW2 oben, SW3 oben, SW4 oben.")},
        {QStringLiteral("100"),
         QStringLiteral("138.5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.")},
        {QStringLiteral("abc"), kNumberMessage},
    };
    for (const auto& [typed, spoken] : presses) {
        SCOPED_TRACE(typed.toStdString());
        Enter(typed);
#ifdef Q_OS_WIN
        EXPECT_EQ(Announced(), std::vector{spoken});
#else
        // AT-SPI speaks the shown notification; a string value would only draw a warning.
        EXPECT_EQ(Announced(), std::vector<QString>{});
#endif
    }
}

TEST_F(UiAutomationTest, TheDeviceCheckWindowRaisesItsSpansAnswersAndMessagesOnWindowsOnly) {
    ClickInto("Command3");
    auto* window = form_->findChild<QWidget*>(QStringLiteral("DeviceCheck"));
    ASSERT_NE(window, nullptr);
    const auto in = [window](const char* name) {
        return window->findChild<QWidget*>(QString::fromLatin1(name));
    };
    auto* field = qobject_cast<QLineEdit*>(in("ResistanceText"));
    ASSERT_NE(field, nullptr);
    Announced();  // what opening said, if anything
    const std::vector<std::pair<std::function<void()>, QString>> presses{
        {[&] { QTest::keyClick(in("Check2"), Qt::Key_Space); },
         QStringLiteral("Schalt-Temperatur von -75 °C bis -32 °C")},
        {[&] {
             QTest::keyClicks(field, QStringLiteral("100"));
             QTest::keyClick(field, Qt::Key_Return);
         },
         QStringLiteral("0.00 °C")},
        {[&] {
             field->clear();
             QTest::keyClicks(field, QStringLiteral("abc"));
             QTest::keyClick(field, Qt::Key_Return);
         },
         Expected(expected::kResistanceNotANumber)},
    };
    for (const auto& [press, spoken] : presses) {
        SCOPED_TRACE(spoken.toStdString());
        press();
#ifdef Q_OS_WIN
        EXPECT_EQ(Announced(), std::vector{spoken});
#else
        EXPECT_EQ(Announced(), std::vector<QString>{});
#endif
    }
}

}  // namespace
}  // namespace orvik::ui
