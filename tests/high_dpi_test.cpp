// The window at 200 %: run with QT_SCALE_FACTOR=2 (CTest sets it).
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>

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

// The offscreen screen, 800 × 600 pixels, is 400 × 300 at 200 %: the window "Gerät
// prüfen" (560 × 332) does not fit and scrolls, as Form1 does where it does not fit.
TEST_F(FormTest, TheDeviceCheckWindowFitsASmallWorkAreaAndScrollsEachControlIntoView) {
    QTest::mouseClick(Find("Command3"), Qt::LeftButton);
    QWidget* window = form_->DeviceCheck();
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
                             "ResistanceOk", "CloseButton", "Check1"}) {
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

}  // namespace
}  // namespace orvik::ui
