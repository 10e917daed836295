// Form1's layout tables: every control with its place, size, colours, font and text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "layout.h"
#include "maker.h"

namespace orvik::ui {

namespace {

using enum ControlKind;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kDarkGrey{64, 64, 64};

// The tables read as tables: one control per entry, in the order given.
// clang-format off
constexpr std::array kFrame1Controls{
    ControlLayout{.name = "Picture1", .kind = Picture, .left = 360, .top = 240, .width = 3735,
                .height = 735, .tabIndex = 27, .accessibleName = "Logo Orvik"},
    ControlLayout{.name = "Label1", .kind = Label, .left = 4920, .top = 480, .width = 4695,
                .height = 495, .text = "Konfigurationsprogramm für Typ Orvik",
                .font = FontSize::Large},
};

constexpr std::array kFrame2Controls{
    ControlLayout{.name = "Command2", .kind = Button, .left = 8040, .top = 1080, .width = 1095,
                .height = 375, .text = "Ende", .font = FontSize::Medium, .tabIndex = 9,
                .accessibleName = "Ende: Programm beenden"},
    ControlLayout{.name = "Command1", .kind = Button, .left = 6360, .top = 1080, .width = 975,
                .height = 375, .text = "o.k.", .font = FontSize::Medium, .tabIndex = 7,
                .accessibleName = "o.k.: Schalterstellung berechnen"},
    ControlLayout{.name = "Text1", .kind = TextBox, .left = 2640, .top = 1080, .width = 1095,
                .height = 420, .text = "", .font = FontSize::Medium, .tabIndex = 5,
                .accessibleName = "Schalt-Temperatur in Grad Celsius"},
    ControlLayout{.name = "Label8", .kind = Label, .left = 1560, .top = 360, .width = 7575,
                .height = 375, .text = "falsche Eingabe", .font = FontSize::Medium,
                .background = Rgb{255, 192, 192}, .boxed = true, .announced = true,
                .hiddenAtStart = true},  // named by its text, as a notification
    ControlLayout{.name = "Label4", .kind = Label, .left = 3960, .top = 1080, .width = 495,
                .height = 375, .text = "°C", .font = FontSize::Medium},
    ControlLayout{.name = "Label2", .kind = Label, .left = 360, .top = 1200, .width = 3375,
                .height = 375, .text = "Schalt-Temperatur", .font = FontSize::Medium},
};

constexpr ControlLayout WhiteLine(const char* name, int x1, int y1, int x2, int y2) {
    return {.name = name, .kind = Line, .left = x1, .top = y1, .width = x2, .height = y2,
            .foreground = kWhite};
}
constexpr ControlLayout Grey(ControlLayout layout) {
    layout.background = kSilver;
    return layout;
}
// The device's three grey dots, on one line.
constexpr ControlLayout GreyDot(const char* name, int left) {
    return Grey({.name = name, .kind = Circle, .left = left, .top = 1560, .width = 255,
                 .height = 255});
}
constexpr ControlLayout SwitchNumber(const char* name, int left, const char* text) {
    return {.name = name, .kind = Label, .left = left, .top = 2160, .width = 255, .height = 255,
            .text = text, .background = kDarkGrey, .foreground = kWhite};
}

// Frame3 without the DIP switch's knobs and body.
constexpr std::array kDiagramControls{
    WhiteLine("Line10", 7680, 720, 7320, 720),
    WhiteLine("Line9", 7680, 480, 7080, 480),
    WhiteLine("Line8", 7680, 2880, 7080, 2880),
    WhiteLine("Line6", 7680, 2640, 7320, 2640),
    WhiteLine("Line5", 6960, 2040, 7320, 2640),
    WhiteLine("Line7", 6600, 2040, 7080, 2880),
    WhiteLine("Line4", 6960, 1320, 7320, 720),
    WhiteLine("Line2", 6600, 1320, 7080, 480),
    ControlLayout{.name = "Label7", .kind = Label, .left = 7800, .top = 2760, .width = 1335,
                .height = 255, .text = kChoiceLegends[0].lower},
    ControlLayout{.name = "Label6", .kind = Label, .left = 7800, .top = 2520, .width = 1815,
                .height = 255, .text = kChoiceLegends[1].lower},
    ControlLayout{.name = "Label5", .kind = Label, .left = 7800, .top = 600, .width = 1575,
                .height = 255, .text = kChoiceLegends[1].upper},
    Grey(ControlLayout{.name = "Label3", .kind = Label, .left = 7800, .top = 360, .width = 1095,
                     .height = 255, .text = kChoiceLegends[0].upper}),
    ControlLayout{.name = "Shape7", .kind = Rectangle, .left = 1080, .top = 1680, .width = 255,
                .height = 975, .background = Rgb{64, 64, 0}, .foreground = Rgb{128, 128, 128}},
    ControlLayout{.name = "Label30", .kind = Label, .left = 1440, .top = 1080, .width = 735,
                .height = 255, .text = "Klemmen", .foreground = kWhite,
                .fill = Fill::Transparent},
    ControlLayout{.name = "Line3", .kind = Line, .left = 1560, .top = 2040, .width = 1680,
                .height = 2160, .foreground = kBlack},
    WhiteLine("Line1", 1920, 2040, 3240, 2280),
    ControlLayout{.name = "Label29", .kind = Label, .left = 1440, .top = 2280, .width = 975,
                .height = 255, .text = "DIP-Schalter", .background = kDarkGrey,
                .foreground = kWhite},
    ControlLayout{.name = "Label27", .kind = Label, .left = 3360, .top = 2160, .width = 975,
                .height = 255, .text = "Feinabgleich"},
    ControlLayout{.name = "Shape38", .kind = Circle, .left = 1560, .top = 2040, .width = 135,
                .height = 135, .background = Rgb{255, 192, 128}},
    ControlLayout{.name = "Shape36", .kind = Rectangle, .left = 1560, .top = 1920, .width = 615,
                .height = 255, .background = Rgb{0, 0, 192}},
    GreyDot("Shape34", 720),
    GreyDot("Shape33", 2640),
    GreyDot("Shape32", 1680),
    ControlLayout{.name = "Shape31", .kind = Rectangle, .left = 1320, .top = 2160, .width = 1095,
                .height = 495, .background = kDarkGrey},
    ControlLayout{.name = "Shape30", .kind = Rectangle, .left = 960, .top = 840, .width = 1695,
                .height = 615, .background = Rgb{0, 128, 0}},
    ControlLayout{.name = "Shape27", .kind = Circle, .left = 600, .top = 480, .width = 2415,
                .height = 2415, .background = kBlack},
    ControlLayout{.name = "Shape26", .kind = Circle, .left = 480, .top = 360, .width = 2655,
                .height = 2655, .background = Rgb{0, 192, 0}},
    SwitchNumber("Label24", 6840, "6"),
    SwitchNumber("Label23", 6480, "5"),
    SwitchNumber("Label22", 6120, "4"),
    SwitchNumber("Label21", 5760, "3"),
    SwitchNumber("Label20", 5400, "2"),
    SwitchNumber("Label19", 5040, "1"),
    ControlLayout{.name = "Label18", .kind = Label, .left = 4920, .top = 960, .width = 495,
                .height = 255, .text = "ON", .background = kDarkGrey, .foreground = kWhite,
                .accessibleName = "ON = oben"},
};

// The DIP switch's knobs: red circles in two rows, front to back the lower row and then
// the upper one, each from SW6 to SW1.
constexpr int kUpperKnobTop = 1320;
constexpr int kLowerKnobTop = 1680;
constexpr ControlLayout Knob(const char* name, int left, int top, Fill fill) {
    return {.name = name, .kind = Circle, .left = left, .top = top, .width = 375, .height = 375,
            .background = Rgb{255, 0, 0}, .fill = fill};
}
constexpr std::array<ControlLayout, 2 * kSwitchCount> KnobControls() {
    std::array<ControlLayout, 2 * kSwitchCount> knobs{};
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
        const DipSwitch& dip = kDipSwitches[kSwitchCount - 1 - i];
        knobs[i] = Knob(dip.lowerKnob, dip.left, kLowerKnobTop, dip.lowerAtStart);
        knobs[kSwitchCount + i] = Knob(dip.upperKnob, dip.left, kUpperKnobTop, Fill::Opaque);
    }
    return knobs;
}

// Behind the knobs.
constexpr std::array kSwitchBody{
    ControlLayout{.name = "Shape9", .kind = Rectangle, .left = 4680, .top = 840, .width = 2655,
                .height = 1695, .background = kDarkGrey, .foreground = kBlack},
};

template <std::size_t... Sizes>
constexpr std::array<ControlLayout, (Sizes + ...)> Concatenated(
    const std::array<ControlLayout, Sizes>&... parts) {
    std::array<ControlLayout, (Sizes + ...)> all{};
    auto next = all.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return all;
}

constexpr auto kFrame3Controls = Concatenated(kDiagramControls, KnobControls(), kSwitchBody);

constexpr std::array kFrame4Controls{
    ControlLayout{.name = "Text3", .kind = TextBox, .left = 1560, .top = 360, .width = 975,
                .height = 420, .text = "", .font = FontSize::Medium, .narrow = true, .tabIndex = 10,
                .accessibleName = "Widerstand PT100 in Ohm"},
    ControlLayout{.name = "Label11", .kind = Label, .left = 240, .top = 960, .width = 6255,
                .height = 375, .text = "Regler verstellen, bis Schaltpunkt erreicht ist",
                .font = FontSize::Medium},
    ControlLayout{.name = "Label33", .kind = Label, .left = 7440, .top = 1080, .width = 1815,
                .height = 255, .text = kMakerEmail},
    ControlLayout{.name = "Label9", .kind = Label, .left = 7440, .top = 720, .width = 1695,
                .height = 255, .text = kMakerWeb},
    ControlLayout{.name = "Label16", .kind = Label, .left = 2640, .top = 360, .width = 615,
                .height = 375, .text = "Ohm", .font = FontSize::Medium},
    ControlLayout{.name = "Label14", .kind = Label, .left = 1200, .top = 360, .width = 255,
                .height = 375, .text = "=", .font = FontSize::Medium},
    ControlLayout{.name = "Label12", .kind = Label, .left = 480, .top = 600, .width = 495,
                .height = 255, .text = "PT100"},
    ControlLayout{.name = "Label10", .kind = Label, .left = 240, .top = 360, .width = 255,
                .height = 375, .text = "R", .font = FontSize::Medium},
};

enum class AtStart : std::uint8_t { Shown, Hidden };
constexpr ControlLayout FrameControl(const char* name, const char* caption, int top, int height,
                                     std::optional<Rgb> background, AtStart atStart,
                                     const char* accessibleName = nullptr) {
    return {.name = name, .kind = Frame, .left = 120, .top = top, .width = 9735,
            .height = height, .text = caption, .background = background,
            .accessibleName = accessibleName, .hiddenAtStart = atStart == AtStart::Hidden};
}

constexpr std::array kForm1Frames{
    FrameLayout{FrameControl("Frame4", "3. Feinabgleich", 6720, 1455, std::nullopt,
                             AtStart::Hidden),
              kFrame4Controls, Build::AfterFirstFrame},
    FrameLayout{FrameControl("Frame3", "2. Schalter einstellen", 3240, 3495, kSilver,
                             AtStart::Hidden),
              kFrame3Controls, Build::AfterFirstFrame},
    FrameLayout{FrameControl("Frame2", "1. Eingabe Schalt-Temperatur", 1080, 2175, std::nullopt,
                             AtStart::Shown),
              kFrame2Controls},
    FrameLayout{FrameControl("Frame1", nullptr, 0, 1095, kSilver, AtStart::Shown, "Kopfzeile"),
              kFrame1Controls},
};

// clang-format on

// Every place and size lies on the logical pixel grid, so nothing is lost by the division.
constexpr bool OnPixelGrid(const ControlLayout& layout) {
    return std::ranges::all_of(std::array{layout.left, layout.top, layout.width, layout.height},
                               [](int twips) { return twips % kTwipsPerPixel == 0; });
}
constexpr bool AllOnPixelGrid() {
    return std::ranges::all_of(kForm1Frames, [](const FrameLayout& frame) {
        return OnPixelGrid(frame.frame) && std::ranges::all_of(frame.controls, OnPixelGrid);
    });
}
static_assert(AllOnPixelGrid());

// The controls that take the focus have a tab index, and only they.
constexpr bool TabIndexOnlyWhereFocus(const ControlLayout& layout) {
    return (layout.tabIndex >= 0) == TakesFocus(layout.kind);
}
static_assert(std::ranges::all_of(kForm1Frames, [](const FrameLayout& frame) {
    return TabIndexOnlyWhereFocus(frame.frame) &&
           std::ranges::all_of(frame.controls, TabIndexOnlyWhereFocus);
}));

// Only a frame hidden at start may wait for the first frame: one on screen would be
// painted empty.
static_assert(std::ranges::all_of(kForm1Frames, [](const FrameLayout& frame) {
    return frame.build == Build::AtStart || !VisibleAtStart(frame);
}));

// Every object name stands once: tests, scripts and screen-reader tools know the controls
// by it, and the rows below are found by it.
consteval bool NamesAreUnique() {
    std::vector<std::string_view> names;
    for (const FrameLayout& frame : kForm1Frames) {
        names.emplace_back(frame.frame.name);
        std::ranges::transform(frame.controls, std::back_inserter(names),
                               [](const ControlLayout& control) { return control.name; });
    }
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) == names.end();
}
static_assert(NamesAreUnique());

// Not a constant expression: reached while compiling, it stops the build.
void NoSuchControlInTheTables() {}

consteval FrameRow FrameNamed(std::string_view name) {
    for (std::size_t frame = 0; frame < kForm1Frames.size(); ++frame) {
        if (kForm1Frames[frame].frame.name == name) {
            return {frame};
        }
    }
    NoSuchControlInTheTables();
    return {};
}

template <ControlKind Kind>
consteval ControlRow<Kind> RowNamed(std::string_view name) {
    for (std::size_t frame = 0; frame < kForm1Frames.size(); ++frame) {
        const auto controls = kForm1Frames[frame].controls;
        for (std::size_t row = 0; row < controls.size(); ++row) {
            if (controls[row].name == name && controls[row].kind == Kind) {
                return {frame, row};
            }
        }
    }
    NoSuchControlInTheTables();
    return {};
}

consteval std::array<form1::KnobRows, kSwitchCount> KnobRowsOfTheSwitches() {
    std::array<form1::KnobRows, kSwitchCount> knobs{};
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
        knobs[i] = {RowNamed<Circle>(kDipSwitches[i].upperKnob),
                    RowNamed<Circle>(kDipSwitches[i].lowerKnob)};
    }
    return knobs;
}

}  // namespace

namespace form1 {
constexpr FrameRow kFrame3 = FrameNamed("Frame3");
constexpr FrameRow kFrame4 = FrameNamed("Frame4");
constexpr ControlRow<TextBox> kText1 = RowNamed<TextBox>("Text1");
constexpr ControlRow<Label> kLabel8 = RowNamed<Label>("Label8");
constexpr ControlRow<Button> kCommand1 = RowNamed<Button>("Command1");
constexpr ControlRow<Button> kCommand2 = RowNamed<Button>("Command2");
constexpr ControlRow<TextBox> kText3 = RowNamed<TextBox>("Text3");
constexpr std::array<KnobRows, kSwitchCount> kKnobs = KnobRowsOfTheSwitches();
}  // namespace form1

std::span<const FrameLayout> Form1Frames() noexcept {
    return kForm1Frames;
}

}  // namespace orvik::ui
