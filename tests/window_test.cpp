// Form1 as built from its layout tables: the window, focus, fonts and what is painted.
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "pictures.h"
#include "pt100.h"
#include "switch_setting.h"

namespace orvik::ui {
namespace {

TEST_F(FormTest, WindowHasItsFixedSizePlaceAndTitleBar) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form_->size(), QSize(Pixels(kForm1Window.width), Pixels(kForm1Window.height)));
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    EXPECT_EQ(form_->pos(), QPoint(Pixels(kForm1Window.left), Pixels(kForm1Window.top)));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The icon painted straight into a `size` × `size` image.
QImage IconPaintedAt(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    pictures::PaintIcon(painter, QRectF(0, 0, size, size));
    return image;
}

TEST_F(FormTest, IconIsSetOnceTheFirstFrameIsShownAndDrawnAtEachSize) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->windowIcon().isNull(); }));
    const QImage smallest = IconPaintedAt(16);
    for (const int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = form_->windowIcon().pixmap(size).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(icon.size(), QSize(size, size));
        // Drawn at that size: the same pixels as the drawing painted at that size, which at
        // every size above 16 differ from the 16-pixel one scaled up.
        EXPECT_EQ(icon, IconPaintedAt(size));
        if (size > 16) {
            EXPECT_NE(icon,
                      smallest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // And it is the icon: a rounded green tile, opaque in the middle of its bottom
        // edge, the corners outside it transparent.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_GT(qGreen(icon.pixel(size / 2, size * 7 / 8)), 100);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size * 7 / 8)), 255);
    }
}

// Where Tab takes the focus, from where it is until it is back in Text1.
std::vector<std::string> TabCycle() {
    std::vector<std::string> names;
    for (int step = 0; step < 10; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            break;
        }
        names.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() != nullptr &&
            QApplication::focusWidget()->objectName() == QStringLiteral("Text1")) {
            break;
        }
    }
    return names;
}

TEST_F(FormTest, FocusStartsInTheFieldAndTabFollowsTheTabIndices) {
    EXPECT_EQ(QApplication::focusWidget(), Text1());
    // "Gerät prüfen …", below "o.k." and "Ende", after them; from the last control on to
    // the first, past the logo, which does nothing.
    EXPECT_EQ(TabCycle(), (std::vector<std::string>{"Text1", "Command1", "Command2", "Command3"}));
    // Text3 is reached only while step 3 is shown.
    Enter(QStringLiteral("100"));
    Text1()->setFocus();
    EXPECT_EQ(TabCycle(),
              (std::vector<std::string>{"Text1", "Command1", "Command2", "Command3", "Text3"}));
    // And back: Shift+Tab from the first control to the last.
    QTest::keyClick(Text1(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Text3());
}

// Every label's, button's and frame's caption fits its control in the font it is drawn in.
void ExpectEveryCaptionFits(const QWidget* form) {
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QFontMetrics metrics = label->fontMetrics();
        const QRect room = label->contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width());
        EXPECT_LE(metrics.height(), room.height());
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + margins,
                  button->width());
    }
    for (const FrameBox* frame : form->findChildren<FrameBox*>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LT(frame->fontMetrics().horizontalAdvance(frame->caption()), frame->width() / 2);
    }
}

TEST_F(FormTest, EveryCaptionFitsItsControlInTheResolvedFont) {
    Enter(QStringLiteral("100"));  // steps 2 and 3 are shown with the first result
    for (const QString& message : {kRangeMessage, kNumberMessage, kTooLongMessage}) {
        SCOPED_TRACE(message.toStdString());
        Label8()->setText(message);
        ExpectEveryCaptionFits(form_.get());
    }
}

// WCAG's contrast ratio of two colours, 1 to 21.
double Contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FormTest, DarkThemeAndLargeApplicationFontLeaveEveryTextReadable) {
    // As a dark desktop theme and a large application font (qt6ct, KDE) set them before the
    // window is made; put back afterwards for the other tests.
    struct RestoreApplication {
        QPalette palette = QApplication::palette();
        QFont font = QApplication::font();
        RestoreApplication() = default;
        RestoreApplication(const RestoreApplication&) = delete;
        RestoreApplication& operator=(const RestoreApplication&) = delete;
        RestoreApplication(RestoreApplication&&) = delete;
        RestoreApplication& operator=(RestoreApplication&&) = delete;
        ~RestoreApplication() {
            QApplication::setPalette(palette);
            QApplication::setFont(font);
        }
    };
    const RestoreApplication restore;
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
        dark.setColor(role, QColor(45, 45, 45));
    }
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        dark.setColor(role, QColor(240, 240, 240));
    }
    QApplication::setPalette(dark);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    Open(QLocale(QLocale::English, QLocale::UnitedStates));

    Enter(Typed(test_range::kFirstAbove));  // the message
    Enter(QStringLiteral("100"));           // and the result beside it
    ExpectEveryCaptionFits(form_.get());

    // Each text against its background, from the pixels: the background at the control's
    // top-left corner, the text where it differs most from it.
    const QImage picture = Picture();
    for (const QLabel* label : form_->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible()) {
            continue;
        }
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect area(label->mapTo(form_.get(), label->contentsRect().topLeft()),
                         label->contentsRect().size());
        const QColor background = ColourAt(picture, area.topLeft() + QPoint(1, 1));
        double best = 1.0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                best = std::max(best, Contrast(background, ColourAt(picture, {x, y})));
            }
        }
        EXPECT_GE(best, 4.5);
    }
}

TEST_F(FormTest, EveryResistanceInTheRangeIsShownWhole) {
    // A box too narrow scrolls its text and hides the first digit: check the widest texts.
    Enter(QStringLiteral("100"));
    QLineEdit* text3 = Text3();
    const Separators point{".", ","};
    std::array<std::string, 2> widest;
    for (int t = test_range::kLowest; t <= test_range::kHighest; ++t) {
        const std::string text = FormatResistance(PT100(t), point);
        std::string& slot = widest[t < 0 ? 0 : 1];
        if (text3->fontMetrics().horizontalAdvance(QString::fromStdString(text)) >
            text3->fontMetrics().horizontalAdvance(QString::fromStdString(slot))) {
            slot = text;
        }
    }
    for (const std::string& text : widest) {
        SCOPED_TRACE(text);
        text3->setText(QString::fromStdString(text));
        text3->grab();  // lays the text out and scrolls it as painting would
        EXPECT_EQ(text3->cursorPositionAt(QPoint(4, text3->height() / 2)), 0);
        EXPECT_EQ(text3->cursorPositionAt(QPoint(text3->width() - 4, text3->height() / 2)),
                  static_cast<int>(text.size()));
    }
}

TEST_F(FormTest, ShowSettingFillsExactlyOneKnobOfSw1ToSw4) {
    constexpr KnobPosition U = KnobPosition::Upper;
    constexpr KnobPosition L = KnobPosition::Lower;
    struct Case {
        KnobPositions positions;
        KnobRows painted;
    };
    const auto cases = std::to_array<Case>({
        {{U, U, U, U}, Knobs("XXXXXX", "ooooXX")},
        {{L, L, L, L}, Knobs("ooooXX", "XXXXXX")},
        {{L, U, L, U}, Knobs("oXoXXX", "XoXoXX")},
        {{U, L, U, L}, Knobs("XoXoXX", "oXoXXX")},
    });
    Find("Frame3")->show();
    // Each case twice in a row, and each after the others: only the latest setting counts.
    for (const auto& c : cases) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            SwitchSetting setting;
            setting.positions = c.positions;
            form_->ShowSetting(setting);
            EXPECT_EQ(PaintedKnobs(Picture()), c.painted);
        }
    }
}

TEST_F(FormTest, ControlsHigherInTheTablesAreDrawnInFront) {
    Enter(QStringLiteral("100"));
    const QImage picture = Picture();
    const auto at = [&](const char* name, QPoint offset) {
        const QWidget* widget = Find(name);
        return ColourAt(picture, widget->mapTo(form_.get(), offset));
    };
    // The transparent "Klemmen" label lets the green block show through around its text.
    EXPECT_EQ(at("Label30", {1, 15}), QColor(0, 128, 0));
    // The black disc lies over the green ring, the ring over the frame's grey.
    EXPECT_EQ(at("Shape27", {30, 120}), QColor(0, 0, 0));
    EXPECT_EQ(at("Shape26", {4, 88}), QColor(0, 192, 0));
    // Text1 covers the right part of Label2.
    // (Right of the typed "100", still inside the field.)
    EXPECT_EQ(at("Label2", {Find("Text1")->geometry().right() - Find("Label2")->x() - 8, 10}),
              Text1()->palette().color(QPalette::Base));
    // Frame2 covers the bottom edge of Frame1 where they overlap by one pixel.
    const QColor frame2 = Find("Frame2")->palette().color(QPalette::Window);
    EXPECT_EQ(at("Frame2", {300, 0}), frame2);
    EXPECT_NE(Find("Frame1")->grab().toImage().pixelColor(300, Find("Frame1")->height() - 1),
              frame2);
}

}  // namespace
}  // namespace orvik::ui
