// The window shown as the program shows it, on a real display under a window manager that
// keeps a panel free: inside the work area, at its own place where it fits, and where it is
// too large for the screen all of it reachable, the result and the message in view after
// "o.k.". Runs in an Xvfb of its own with openbox, at the screen size and scale CTest gives;
// ORVIK_EXPECTED_FIT says what that screen leaves: "own-place", "moved" or "scrolls".
#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "window_fit.h"

namespace orvik::ui {
namespace {

// The window's place from its layout: 2355 and 1485 twips.
const QPoint kOwnPlace(157, 99);

class WorkAreaTest : public FormTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(QGuiApplication::platformName() == QStringLiteral("offscreen"))
            << "run on a display with a window manager (CTest runs it in Xvfb with openbox)";
        expected_ = qEnvironmentVariable("ORVIK_EXPECTED_FIT");
        ASSERT_TRUE(expected_ == QStringLiteral("own-place") ||
                    expected_ == QStringLiteral("moved") || expected_ == QStringLiteral("scrolls"))
            << "set ORVIK_EXPECTED_FIT";
        form_ = std::make_unique<Form1>(QLocale(QLocale::English, QLocale::UnitedStates));
        ShowInsideWorkArea(*form_, form_->StepOneStart());
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        // Once the window manager has put its frame around the window, and the window is
        // fitted to it: until the window manager has moved the window there too, Qt counts
        // the new frame around the old place.
        const QRect workArea = form_->screen()->availableGeometry();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return form_->frameGeometry() != form_->geometry() &&
                   workArea.contains(form_->frameGeometry());
        })) << "no frame from the window manager, or not inside the work area: "
            << form_->frameGeometry().x() << "," << form_->frameGeometry().y() << " "
            << form_->frameGeometry().width() << "x" << form_->frameGeometry().height();
    }

    [[nodiscard]] QScrollArea* ScrollArea() const { return form_->findChild<QScrollArea*>(); }

    // Whether all of `widget` is on the screen: inside the window and, where the window
    // scrolls, inside what its scroll area shows.
    [[nodiscard]] bool InView(const QWidget* widget) const {
        const QWidget* shown = ScrollArea() != nullptr ? ScrollArea()->viewport() : form_.get();
        return shown->rect().contains(QRect(widget->mapTo(shown, QPoint(0, 0)), widget->size()));
    }
    // Where `widget` is in the window as it was made, which the scroll area, where there is
    // one, holds as its content.
    [[nodiscard]] QRect InContent(const QWidget* widget) const {
        const QWidget* content = ScrollArea() != nullptr ? ScrollArea()->widget() : form_.get();
        return {widget->mapTo(content, QPoint(0, 0)), widget->size()};
    }
    // Step 1's heading, as its frame draws it across the top border, in the content.
    [[nodiscard]] QRect StepOneHeading() const {
        const auto* frame = Find<FrameBox>("Frame2");
        const QFontMetrics metrics = frame->fontMetrics();
        return {InContent(frame).topLeft(),
                QSize(metrics.horizontalAdvance(frame->caption()), metrics.height())};
    }
    [[nodiscard]] bool InView(const QRect& inContent) const {
        const QScrollArea* area = ScrollArea();
        if (area == nullptr) {
            return form_->rect().contains(inContent);
        }
        const QRect shown(area->widget()->mapTo(area->viewport(), inContent.topLeft()),
                          inContent.size());
        return area->viewport()->rect().contains(shown);
    }
    [[nodiscard]] bool StepOneInView() const { return InView(StepOneHeading()) && InView(Text1()); }
    [[nodiscard]] int ViewHeight() const {
        return ScrollArea() != nullptr ? ScrollArea()->viewport()->height() : form_->height();
    }
    [[nodiscard]] std::string ViewOf(const QWidget* widget) const {
        const QScrollArea* area = ScrollArea();
        const QWidget* shown = area != nullptr ? area->viewport() : form_.get();
        const QPoint at = widget->mapTo(shown, QPoint(0, 0));
        return widget->objectName().toStdString() + " at " + std::to_string(at.x()) + "," +
               std::to_string(at.y()) + " of " + std::to_string(shown->width()) + "x" +
               std::to_string(shown->height());
    }

    // Types `text` into the field and presses "o.k.", by keyboard as a user does where the
    // mouse cannot reach what is out of view.
    void EnterByKeyboard(const QString& text) const {
        ASSERT_TRUE(TabTo(Text1()));
        Text1()->selectAll();
        QTest::keyClicks(Text1(), text);
        ASSERT_TRUE(TabTo(Find("Command1")));
        QTest::keyClick(Find("Command1"), Qt::Key_Space);
    }

    // The same, with the window scrolled to its end before "o.k." is pressed, where a
    // result shown before leaves it: step 1 out of view, where the window scrolls far.
    void EnterByKeyboardFromBelow(const QString& text) const {
        ASSERT_TRUE(TabTo(Text1()));
        Text1()->selectAll();
        QTest::keyClicks(Text1(), text);
        ASSERT_TRUE(TabTo(Find("Command1")));
        if (const QScrollArea* area = ScrollArea()) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        QTest::keyClick(Find("Command1"), Qt::Key_Space);
    }

    // The names of the window's controls a screen reader finds below `window`.
    static std::set<std::string> AccessibleControls(QWidget* window) {
        std::set<std::string> controls;
        for (const FrameLayout& frame : Form1Frames()) {
            controls.insert(frame.name);
            for (const ControlLayout& control : frame.controls) {
                controls.insert(control.name);
            }
        }
        std::set<std::string> names;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (child == nullptr) {
                    continue;
                }
                const std::string name = child->object()->objectName().toStdString();
                if (controls.contains(name)) {
                    names.insert(name);
                }
                walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(window));
        return names;
    }

    QString expected_;
};

TEST_F(WorkAreaTest, LiesInsideTheWorkAreaAtItsOwnPlaceWhereItFits) {
    const QRect workArea = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    ASSERT_LT(workArea.height(), form_->screen()->geometry().height()) << "no panel kept free";
    EXPECT_TRUE(workArea.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    const QSize made(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    if (expected_ == QStringLiteral("own-place")) {
        EXPECT_EQ(form_->pos(), kOwnPlace);
        EXPECT_EQ(form_->size(), made);
        EXPECT_EQ(ScrollArea(), nullptr);
    } else if (expected_ == QStringLiteral("moved")) {
        EXPECT_EQ(form_->size(), made);
        EXPECT_EQ(ScrollArea(), nullptr);
        // Up only, as far as needed: to a few pixels above the panel.
        EXPECT_EQ(form_->x(), kOwnPlace.x());
        EXPECT_LT(form_->y(), kOwnPlace.y());
        EXPECT_LE(workArea.bottom() - frame.bottom(), 3);
    } else {
        ASSERT_NE(ScrollArea(), nullptr);
        EXPECT_TRUE(form_->height() < made.height() || form_->width() < made.width());
        // The title bar on the screen: the window as high as the work area allows.
        EXPECT_LE(frame.top() - workArea.top(), 3);
        EXPECT_LE(workArea.bottom() - frame.bottom(), 3);
    }
}

TEST_F(WorkAreaTest, EachControlTheFocusReachesIsInViewAndTheRestCanBeScrolledTo) {
    Enter(QStringLiteral("100"));  // steps 2 and 3, with the resistance field
    Text1()->setFocus();
    // The order of the tab indices, as in the window that is not fitted.
    std::vector<std::string> order;
    for (int step = 0; step <= FocusableControls(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(InView(focus)) << ViewOf(focus);
        order.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Text1", "Command1", "Command2", "Command3", "Text3",
                                               "Text1"}));

    // What takes no focus is reached by scrolling: the scroll bars' ends show the content's
    // corners, where the last frame ends.
    if (const QScrollArea* area = ScrollArea()) {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QWidget* content = area->widget();
        EXPECT_TRUE(area->viewport()->rect().contains(
            content->mapTo(area->viewport(), QPoint(content->width() - 1, content->height() - 1))));
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        EXPECT_EQ(content->mapTo(area->viewport(), QPoint(0, 0)), QPoint(0, 0));
    }
}

// Every part of the window can be brought into view: the window whole where it does not
// scroll; where it does, the content whole, a scroll bar wherever the content is larger than
// the view beside the other bar, and the view with the bars' ranges reaching the content's
// far edges and every control, whatever the bars' values say.
TEST_F(WorkAreaTest, ScrollingReachesEveryPartOfTheWindow) {
    Enter(QStringLiteral("100"));  // steps 2 and 3 shown
    const QSize made(Pixels(kForm1Window.width), Pixels(kForm1Window.height));
    QSize reach = form_->size();
    if (const QScrollArea* area = ScrollArea()) {
        const QSize content = area->widget()->size();
        EXPECT_GE(content.width(), made.width());
        EXPECT_GE(content.height(), made.height());
        const QSize view = area->viewport()->size();
        const QScrollBar* across = area->horizontalScrollBar();
        const QScrollBar* down = area->verticalScrollBar();
        EXPECT_EQ(across->isVisible(), content.width() > view.width()) << view.width();
        EXPECT_EQ(down->isVisible(), content.height() > view.height()) << view.height();
        // The bars beside the view, not over it.
        EXPECT_LE(view.width() + (down->isVisible() ? down->width() : 0), form_->width());
        EXPECT_LE(view.height() + (across->isVisible() ? across->height() : 0), form_->height());
        reach = QSize(view.width() + across->maximum(), view.height() + down->maximum());
    }
    EXPECT_GE(reach.width(), made.width());
    EXPECT_GE(reach.height(), made.height());
    for (const FrameLayout& frame : Form1Frames()) {
        EXPECT_TRUE(QRect(QPoint(0, 0), reach).contains(InContent(Find(frame.name)))) << frame.name;
        for (const ControlLayout& control : frame.controls) {
            EXPECT_TRUE(QRect(QPoint(0, 0), reach).contains(InContent(Find(control.name))))
                << control.name;
        }
    }
}

TEST_F(WorkAreaTest, AControlAScreenReaderPutsTheFocusOnComesIntoView) {
    Enter(QStringLiteral("100"));
    // Each far from the one before, where the window scrolls.
    for (const char* name : {"Text3", "Text1", "Text3", "Command2"}) {
        QWidget* control = Find(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible->actionInterface(), nullptr) << name;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(QApplication::focusWidget(), control) << name;
        EXPECT_TRUE(InView(control)) << ViewOf(control);
    }
}

// After "o.k.", step 1's heading and field, where the next number goes, are in view, and
// so is the result or the message where both fit; where they do not, step 1 wins and the
// result shows as far as it reaches below it.
TEST_F(WorkAreaTest, StepOneAndTheResultOrTheMessageAreInViewAfterOk) {
    EnterByKeyboardFromBelow(QStringLiteral("100"));
    ASSERT_TRUE(Text3()->isVisible());
    EXPECT_EQ(Text3()->text(), QStringLiteral("138.5055"));
    const QRect result = InContent(Text3()) | InContent(Find("Label16"));
    const bool bothFit = (StepOneHeading() | result).height() <= ViewHeight();
    std::cout << "view " << ViewHeight() << " px high, step 1 to the result "
              << (StepOneHeading() | result).height() << " px\n";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return StepOneInView() && (!bothFit || (InView(Text3()) && InView(Find("Label16"))));
    })) << ViewOf(Text1())
        << ", " << ViewOf(Text3());
    if (!bothFit) {
        // What fits below step 1: step 2's switches, SW1 to SW6.
        EXPECT_TRUE(InView(Find("Shape10"))) << ViewOf(Find("Shape10"));
    }

    EnterByKeyboardFromBelow(Typed(test_range::kFirstAbove));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Label8()->isVisible() && InView(Label8()) && StepOneInView();
    })) << ViewOf(Label8())
        << ", " << ViewOf(Text1());
    EXPECT_EQ(Label8()->text(), kRangeMessage);
}

TEST_F(WorkAreaTest, ScreenReadersFindTheSameControlsAsInTheWindowThatIsNotFitted) {
    Enter(QStringLiteral("100"));
    const std::set<std::string> fitted = AccessibleControls(form_.get());

    Form1 plain(QLocale(QLocale::English, QLocale::UnitedStates));
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QTest::keyClicks(plain.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("100"));
    QTest::mouseClick(plain.findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    const std::set<std::string> shown = AccessibleControls(&plain);

    EXPECT_EQ(fitted, shown);
    EXPECT_TRUE(shown.contains("Text3") && shown.contains("Label16") && shown.contains("Frame4"));
}

// The window "Gerät prüfen" (560 × 332 at 100 %), opened by its button, inside the work
// area too, each control Tab reaches in view.
TEST_F(WorkAreaTest, TheDeviceCheckWindowOpensInsideTheWorkAreaWithEachControlInView) {
    ClickInto("Command3");
    QWidget* window = form_->DeviceCheck();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    const QRect workArea = window->screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->frameGeometry() != window->geometry() &&
               workArea.contains(window->frameGeometry());
    })) << window->frameGeometry().x()
        << "," << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
        << window->frameGeometry().height();
    // Its own scroll area, where it has one (Form1's is not a child of it).
    const auto* area = window->findChild<QScrollArea*>();
    const QWidget* shown = area != nullptr ? area->viewport() : window;
    for (const char* name : {"Check1", "Check2", "Check3", "Check4", "ResistanceText",
                             "ResistanceOk", "CloseButton", "PointListButton"}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(name));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return shown->rect().contains(QRect(focus->mapTo(shown, QPoint(0, 0)), focus->size()));
        })) << name;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

}  // namespace
}  // namespace orvik::ui
