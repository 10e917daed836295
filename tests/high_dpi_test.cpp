// The window at 200 %: run with QT_SCALE_FACTOR=2 (CTest sets it).
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "form_fixture.h"
#include "window_fit.h"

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
        const QWidget* widget = Find(name);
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

// The offscreen screen, 800 × 600 pixels, is 400 × 300 at 200 %: the window "Gerät
// prüfen" (560 × 332) does not fit and scrolls, as Form1 does where it does not fit.
TEST_F(FormTest, TheDeviceCheckWindowFitsASmallWorkAreaAndScrollsEachControlIntoView) {
    QTest::mouseClick(Find("Command3"), Qt::LeftButton);
    const QWidget* window = form_->DeviceCheck();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    const QRect workArea = window->screen()->availableGeometry();
    ASSERT_LT(workArea.width(), Pixels(kDeviceCheckWindow.width));
    EXPECT_TRUE(workArea.contains(window->frameGeometry()));
    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // Each control that takes the focus is in view when Tab brings it there.
    const auto inView = [area](const QWidget* control) {
        return area->viewport()->rect().contains(
            QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size()));
    };
    for (const char* name : {"Check1", "Check2", "Check3", "Check4", "ResistanceText",
                             "ResistanceOk", "CloseButton", "PointListButton", "Check1"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        EXPECT_TRUE(inView(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // And so is the answer after "o.k.": its text, from the left of its label, which is
    // wider than the work area.
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("ResistanceText"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("100"));
    QTest::keyClick(field, Qt::Key_Return);
    auto* answer = window->findChild<QLabel*>(QStringLiteral("TemperatureLabel"));
    ASSERT_TRUE(answer->isVisible());
    const QSize text(answer->fontMetrics().horizontalAdvance(answer->text()), answer->height());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QRect shown(answer->mapTo(area->viewport(), QPoint(0, 0)), text);
        return area->viewport()->rect().contains(shown);
    }));
}

// Form1 (658 × 545) scrolls there too: after "o.k.", pressed with the window scrolled to its
// end, step 1's heading and field are in view, with the message, and with what fits of the
// result below them, which is taller than the view.
TEST(FittedFormTest, KeepsStepOneInViewAfterAResultAndAMessage) {
    Form1 form(QLocale(QLocale::English, QLocale::UnitedStates));
    ShowInsideWorkArea(form, form.StepOneStart());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const auto find = [&form](const char* name) {
        return form.findChild<QWidget*>(QString::fromLatin1(name));
    };
    const auto inView = [area](const QRect& inContent) {
        return area->viewport()->rect().contains(
            QRect(area->widget()->mapTo(area->viewport(), inContent.topLeft()), inContent.size()));
    };
    const auto* frame2 = form.findChild<FrameBox*>(QStringLiteral("Frame2"));
    const QRect heading(frame2->pos(),
                        QSize(frame2->fontMetrics().horizontalAdvance(frame2->caption()),
                              frame2->fontMetrics().height()));
    const auto stepOneInView = [&] {
        const QWidget* field = find("Text1");
        return inView(heading) &&
               inView(QRect(field->mapTo(area->widget(), QPoint(0, 0)), field->size()));
    };
    const auto pressOkFromBelow = [&](const QString& text) {
        auto* field = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        find("Command1")->setFocus();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::keyClick(find("Command1"), Qt::Key_Space);
    };

    pressOkFromBelow(QStringLiteral("100"));
    ASSERT_TRUE(find("Frame3")->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(stepOneInView));
    // The message is wider than the view: from its left.
    pressOkFromBelow(Typed(test_range::kFirstAbove));
    const QWidget* message = find("Label8");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return stepOneInView() && message->isVisible() &&
               inView(QRect(message->mapTo(area->widget(), QPoint(0, 0)),
                            QSize(area->viewport()->width() / 2, message->height())));
    })) << message->mapTo(area->viewport(), QPoint(0, 0)).x()
        << "," << message->mapTo(area->viewport(), QPoint(0, 0)).y() << " in "
        << area->viewport()->width() << "x" << area->viewport()->height() << ", step 1 "
        << (stepOneInView() ? "in view" : "not in view");
}

}  // namespace
}  // namespace orvik::ui
