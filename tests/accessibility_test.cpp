// What a screen reader and a keyboard-only user meet.
#include <QAccessible>

#include "form_fixture.h"

namespace orvik::ui {
namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(kind);
}

TEST_F(FormTest, EveryControlAScreenReaderMeetsHasAName) {
    Enter(QStringLiteral("100"));  // shows steps 2 and 3
    for (const char* name :
         {"Text1", "Text3", "Command1", "Command2", "Label8", "Picture1", "Frame2", "Frame3"}) {
        SCOPED_TRACE(name);
        const QString accessibleName = AccessibleText(Find(name), QAccessible::Name);
        EXPECT_FALSE(accessibleName.isEmpty());
        // Named in words, not by the control's internal name.
        EXPECT_NE(accessibleName, QString::fromLatin1(name));
    }
}

TEST_F(FormTest, DiagramDescribesTheSwitchesInWordsAfterEachResult) {
    Enter(QStringLiteral("100"));
    EXPECT_TRUE(AccessibleText(Find("Frame3"), QAccessible::Description)
                    .startsWith(QStringLiteral("SW1 unten, SW2 oben, SW3 oben, SW4 oben.")));
    Enter(QStringLiteral("478"));
    EXPECT_TRUE(AccessibleText(Find("Frame3"), QAccessible::Description)
                    .startsWith(QStringLiteral("SW1 unten, SW2 unten, SW3 unten, SW4 unten.")));
    Enter(QStringLiteral("500"));
    EXPECT_EQ(AccessibleText(Label8(), QAccessible::Description), Label8()->text());
}

TEST_F(FormTest, ScreenReadersGetRolesAndTheResultInWords) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name),
              QStringLiteral("Konfigurationsprogramm für Typ Orvik"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));

    Enter(QStringLiteral("500"));
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(Label8());
    EXPECT_EQ(message->role(), QAccessible::Notification);
    EXPECT_EQ(message->text(QAccessible::Name), kRangeMessage);

    Enter(QStringLiteral("100"));
    const QString result = QStringLiteral("138.5055 Ohm. SW1 unten, SW2 oben, SW3 oben, SW4 oben.");
    EXPECT_EQ(AccessibleText(Text3(), QAccessible::Description), result);
    EXPECT_EQ(QApplication::focusWidget(), Find("Command1"));  // the focus stays put
    auto* announcement = form_->findChild<Announcement*>();
    ASSERT_NE(announcement, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(announcement);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    EXPECT_EQ(spoken->text(QAccessible::Name), result);

    // The diagram is a named group of its labels; its strokes and shapes are left out.
    QAccessibleInterface* diagram = QAccessible::queryAccessibleInterface(Find("Frame3"));
    EXPECT_EQ(diagram->role(), QAccessible::Grouping);
    EXPECT_EQ(diagram->text(QAccessible::Name), QStringLiteral("2. Schalter einstellen"));
    ASSERT_EQ(diagram->childCount(), 14);
    for (int i = 0; i < diagram->childCount(); ++i) {
        EXPECT_EQ(diagram->child(i)->role(), QAccessible::StaticText) << i;
        EXPECT_EQ(diagram->indexOfChild(diagram->child(i)), i);
    }
}

TEST_F(FormTest, KeyboardAloneDoesTheWholeJob) {
    Find("Command2")->setFocus();
    ASSERT_TRUE(TabTo(Text1()));
    QTest::keyClicks(Text1(), QStringLiteral("-50"));
    QTest::keyClick(Text1(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Find("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(Visible("Frame3"));
    EXPECT_EQ(Text3()->text(), QStringLiteral("80.30628"));
    // And on to the value, by Tab, to read or copy it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Text3());
}

}  // namespace
}  // namespace orvik::ui
