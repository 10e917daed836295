// Under high contrast the switch diagram's knobs and their outlines stand out from their
// ground at 3:1 at least, as graphics must (WCAG 1.4.11), and every text of the window at
// 7:1 (WCAG 1.4.6); the contrast ratios are computed by the WCAG formula from the layout
// tables' colours, and the window's own palette where a row gives none. The desktop's
// request is read from the name of its GTK theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "desktop_contrast.h"
#include "layout.h"

namespace orvik::ui {
namespace {

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
double Linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}
double ContrastRatio(Rgb first, Rgb second) {
    // Values, not std::minmax's references, which would outlive the luminances.
    const double one = Luminance(first);
    const double other = Luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

constexpr double kGraphicsContrast = 3.0;  // WCAG 1.4.11, non-text contrast
constexpr double kTextContrast = 7.0;      // WCAG 1.4.6, enhanced contrast

TEST(ContrastRatioTest, GivesTheStandardsValuesForKnownPairs) {
    EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio({118, 118, 118}, {118, 118, 118}), 1.0);
    // #767676 is the lightest grey that reaches 4.5:1 on white.
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.005);
}

Rgb ToRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}
// The window's own palette (builder.cpp's WithOwnLook), for rows that give no colour.
Rgb OwnPalette(QPalette::ColorRole role) {
    return ToRgb(QApplication::style()->standardPalette().color(role));
}

bool Contains(const Box& outer, const Box& inner) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// What lies behind the control at `index` of `frame`: the first opaque shape behind it
// (later in the table) that holds its whole box, else the frame's background.
Rgb GroundOf(const FrameLayout& frame, std::size_t index, const Box& box) {
    for (std::size_t behind = index + 1; behind < frame.controls.size(); ++behind) {
        const auto* shape = std::get_if<ShapeLayout>(&frame.controls[behind].kind);
        if (shape != nullptr && shape->fill == Fill::Opaque && Contains(shape->box, box)) {
            return shape->fillColour;
        }
    }
    return frame.background.value_or(OwnPalette(QPalette::Window));
}

struct Found {
    const FrameLayout* frame;
    std::size_t index;
};
Found Find(std::span<const FrameLayout> frames, std::string_view name) {
    for (const FrameLayout& frame : frames) {
        for (std::size_t i = 0; i < frame.controls.size(); ++i) {
            if (frame.controls[i].name == name) {
                return {&frame, i};
            }
        }
    }
    ADD_FAILURE() << "no row " << name;
    return {nullptr, 0};
}

TEST(HighContrastTest, KnobsAndTheirOutlinesStandOutFromTheirGround) {
    const auto frames = Form1Frames(Contrast::High);
    for (const DipSwitch& dip : kDipSwitches) {
        for (const char* name : {dip.upperKnob, dip.lowerKnob}) {
            const auto [frame, index] = Find(frames, name);
            ASSERT_NE(frame, nullptr);
            const auto& knob = std::get<ShapeLayout>(frame->controls[index].kind);
            const Rgb ground = GroundOf(*frame, index, knob.box);
            // Filled when set and empty when not: both its fill and its outline count.
            EXPECT_GE(ContrastRatio(knob.fillColour, ground), kGraphicsContrast) << name;
            EXPECT_GE(ContrastRatio(knob.border, ground), kGraphicsContrast) << name;
        }
    }
}

void ExpectTextsStandOut(std::span<const FrameLayout> frames) {
    for (const FrameLayout& frame : frames) {
        const Rgb frameGround = frame.background.value_or(OwnPalette(QPalette::Window));
        if (frame.caption != nullptr) {
            EXPECT_GE(ContrastRatio(OwnPalette(QPalette::WindowText), frameGround), kTextContrast)
                << frame.name;
        }
        for (std::size_t i = 0; i < frame.controls.size(); ++i) {
            const auto* label = std::get_if<LabelLayout>(&frame.controls[i].kind);
            if (label == nullptr) {
                continue;
            }
            const Rgb text = label->textColour.value_or(OwnPalette(QPalette::WindowText));
            const Rgb ground = label->fill == Fill::Opaque && label->background.has_value()
                                   ? *label->background
                                   : GroundOf(frame, i, label->box);
            EXPECT_GE(ContrastRatio(text, ground), kTextContrast) << frame.controls[i].name;
        }
    }
}

TEST(HighContrastTest, EveryTextStandsOutFromItsGround) {
    ExpectTextsStandOut(Form1Frames(Contrast::High));
    ExpectTextsStandOut(DeviceCheckFrames());
}

TEST(DesktopContrastTest, HighForGnomesHighContrastThemesOnly) {
    struct Case {
        const char* theme;
        Contrast expected;
    };
    for (const auto& [theme, expected] : {
             Case{"HighContrast", Contrast::High},
             Case{"HighContrastInverse", Contrast::High},
             Case{"HighContrast:dark", Contrast::High},
             Case{"Adwaita", Contrast::Standard},
             Case{"Adwaita:dark", Contrast::Standard},
             Case{"HighContrastish", Contrast::Standard},
             Case{"highcontrast", Contrast::Standard},
             Case{":HighContrast", Contrast::Standard},
             Case{"", Contrast::Standard},
         }) {
        EXPECT_EQ(ContrastOfGtkTheme(theme), expected) << '"' << theme << '"';
    }
}

}  // namespace
}  // namespace orvik::ui
