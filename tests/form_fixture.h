// A shown Form1 with helpers that find its controls by name and drive them as a user does.
// A control that is not there ends the test: Find() throws, and GoogleTest reports the
// test failed with the name it looked for.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "controls.h"
#include "expected_texts.h"
#include "form1.h"
#include "layout.h"
#include "test_constants.h"

namespace orvik::ui {

// An expected text (expected_texts.json) as Qt holds it.
inline QString Expected(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's messages, as the user reads them.
inline const QString kRangeMessage = Expected(expected::kOutOfRange);
inline const QString kNumberMessage = Expected(expected::kNotANumber);
inline const QString kTooLongMessage = Expected(expected::kTooLong);

// A whole temperature as typed into the field.
inline QString Typed(int temperature) {
    return QString::number(temperature);
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { Open(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { form_.reset(); }

    void Open(const QLocale& locale) {
        form_ = std::make_unique<Form1>(locale);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* widget = form_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no control ") + name + " of the class asked for");
        }
        return widget;
    }
    [[nodiscard]] QLineEdit* Text1() const { return Find<QLineEdit>("Text1"); }
    [[nodiscard]] QLineEdit* Text3() const { return Find<QLineEdit>("Text3"); }
    [[nodiscard]] QLabel* Label8() const { return Find<QLabel>("Label8"); }
    bool Visible(const char* name) const { return Find(name)->isVisible(); }

    void ClickInto(const char* name) const { QTest::mouseClick(Find(name), Qt::LeftButton); }
    // What a user does: click into the field, replace its text, press "o.k.".
    void Enter(const QString& text) const {
        ClickInto("Text1");
        Text1()->selectAll();
        QTest::keyClicks(Text1(), text);
        ClickInto("Command1");
    }

    // Presses Tab until the focus is in `target`; false if it is not reached within one
    // round through every control that takes the focus.
    static bool TabTo(const QWidget* target) {
        for (int step = 0; step <= FocusableControls(); ++step) {
            if (QApplication::focusWidget() == target) {
                return true;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return false;
    }
    static int FocusableControls() {
        int count = 0;
        for (const FrameLayout& frame : Form1Frames()) {
            count += static_cast<int>(std::ranges::count_if(
                frame.controls, [](const ControlLayout& c) { return TabIndex(c).has_value(); }));
        }
        return count;
    }

    // The window as painted, and the colour at the centre of a control in it.
    [[nodiscard]] QImage Picture() const { return form_->grab().toImage(); }
    QColor ColourAt(const QImage& picture, const char* name) const {
        const QWidget* widget = Find(name);
        return ColourAt(picture, widget->mapTo(form_.get(), widget->rect().center()));
    }
    static QColor ColourAt(const QImage& picture, QPoint logical) {
        const qreal ratio = picture.devicePixelRatio();
        return picture.pixelColor(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    }

    // The knobs of SW1–SW6 as painted: true where a knob is filled red, false where it is
    // hollow and the dark switch body shows through; each with its black ring. Written and
    // printed as a row of letters from SW1 to SW6: X filled, o hollow.
    struct KnobRows {
        std::array<bool, kSwitchCount> upper;
        std::array<bool, kSwitchCount> lower;
        bool operator==(const KnobRows&) const = default;
        friend void PrintTo(const KnobRows& rows, std::ostream* out) {
            *out << "upper " << Letters(rows.upper) << ", lower " << Letters(rows.lower);
        }
        static std::string Letters(const std::array<bool, kSwitchCount>& row) {
            std::string letters;
            for (const bool filled : row) {
                letters += filled ? 'X' : 'o';
            }
            return letters;
        }
    };
    static KnobRows Knobs(std::string_view upper, std::string_view lower) {
        const auto row = [](std::string_view letters) {
            if (letters.size() != kSwitchCount ||
                letters.find_first_not_of("Xo") != std::string_view::npos) {
                throw std::invalid_argument("knob row not of X and o: " + std::string(letters));
            }
            std::array<bool, kSwitchCount> filled{};
            std::ranges::transform(letters, filled.begin(), [](char c) { return c == 'X'; });
            return filled;
        };
        return KnobRows{row(upper), row(lower)};
    }
    // Whether the knob's ring, its one-pixel black border, is painted at the top and at the
    // left of the knob, where no other knob covers it (each lies in front of its neighbours
    // to the left and above). A hollow knob without it would not be seen on the dark body.
    bool RingPainted(const QImage& picture, const char* name) const {
        const auto black = [](QColor c) { return std::max({c.red(), c.green(), c.blue()}) < 48; };
        const QWidget* knob = Find(name);
        const QPoint top = knob->mapTo(form_.get(), QPoint(knob->width() / 2, 0));
        const QPoint left = knob->mapTo(form_.get(), QPoint(0, knob->height() / 2));
        return black(ColourAt(picture, top)) && black(ColourAt(picture, left));
    }
    // The knobs in `picture`, or nothing where a knob is neither filled nor hollow (not
    // painted yet, or covered) or has no ring.
    [[nodiscard]] std::optional<KnobRows> KnobsIn(const QImage& picture) const {
        const QColor red(255, 0, 0);
        const QColor body(64, 64, 64);
        KnobRows rows{};
        for (std::size_t i = 0; i < kSwitchCount; ++i) {
            const QColor upper = ColourAt(picture, kDipSwitches[i].upperKnob);
            const QColor lower = ColourAt(picture, kDipSwitches[i].lowerKnob);
            if ((upper != red && upper != body) || (lower != red && lower != body) ||
                !RingPainted(picture, kDipSwitches[i].upperKnob) ||
                !RingPainted(picture, kDipSwitches[i].lowerKnob)) {
                return std::nullopt;
            }
            rows.upper[i] = upper == red;
            rows.lower[i] = lower == red;
        }
        return rows;
    }
    [[nodiscard]] KnobRows PaintedKnobs(const QImage& picture) const {
        const std::optional<KnobRows> rows = KnobsIn(picture);
        EXPECT_TRUE(rows.has_value())
            << "a knob neither filled red nor hollow, or without its ring";
        return rows.value_or(KnobRows{});
    }

    std::unique_ptr<Form1> form_;
};

}  // namespace orvik::ui
