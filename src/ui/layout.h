// The window's layout as data: one table per frame, in twips, front to back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace orvik::ui {

// Layout units are twips (1/1440 inch); 15 twips are one logical pixel, and Qt's
// high-DPI scaling maps logical pixels onto the screen.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) noexcept {
    return twips / kTwipsPerPixel;
}

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The window's font sizes (one family, and its narrow cut where a control asks for it).
enum class FontSize : std::uint8_t { Default, Medium, Large };
// Their sizes in points, in the order of FontSize.
inline constexpr std::array<double, 3> kFontPoints{8.0, 12.0, 13.5};
constexpr double PointSize(FontSize size) noexcept {
    return kFontPoints[static_cast<std::size_t>(size)];
}

// How many UTF-16 code units a text box holds (QLineEdit's own limit). A longer text is
// refused as a whole, never cut.
inline constexpr int kFieldCapacity = 32767;

enum class Fill : std::uint8_t { Opaque, Transparent };

// Where a control lies, in twips from the top-left of the frame that contains it (a
// frame's own place: from the top-left of the window's client area).
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The kinds of control, each with what a row of its kind gives. Texts are UTF-8; an
// accessible name is what screen readers call the control.

struct LabelLayout {
    Box box;
    const char* text = "";
    FontSize font = FontSize::Default;
    std::optional<Rgb> background{};       // none: the platform's
    std::optional<Rgb> textColour{};       // none: the platform's
    Fill fill = Fill::Opaque;              // transparent: only the text is painted
    bool boxed = false;                    // a single-line border
    bool announced = false;                // a message screen readers speak when it is shown
    bool wrapped = false;                  // a text wider than the box goes on in the next line
    const char* accessibleName = nullptr;  // none: its text
};

// A single-line text box; it starts empty.
struct TextBoxLayout {
    Box box;
    FontSize font = FontSize::Default;
    bool narrow = false;  // the narrow cut of the font, where a number must fit a small box
    int tabIndex = 0;     // its place in the keyboard order
    const char* accessibleName = nullptr;
};

struct ButtonLayout {
    Box box;
    const char* text = "";
    FontSize font = FontSize::Default;
    int tabIndex = 0;
    const char* accessibleName = nullptr;
};

enum class Outline : std::uint8_t { Rectangle, Circle };

// A rectangle or a circle with a one-pixel border; opaque, it is filled.
struct ShapeLayout {
    Outline outline = Outline::Rectangle;
    Box box;
    Rgb fillColour{255, 255, 255};
    Rgb border{};  // black unless given
    Fill fill = Fill::Opaque;
};

// A one-pixel line from (x1, y1) to (x2, y2), twips from the top-left of its frame.
struct LineLayout {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Rgb colour{};
};

// A check box with its caption to the right; it starts unchecked. Space toggles it.
struct CheckBoxLayout {
    Box box;
    const char* text = "";
    FontSize font = FontSize::Default;
    int tabIndex = 0;
    const char* accessibleName = nullptr;  // none: its text
};

// The maker's logo; it takes no focus.
struct PictureLayout {
    Box box;
    const char* accessibleName = nullptr;
};

using ControlKind = std::variant<LabelLayout, TextBoxLayout, ButtonLayout, ShapeLayout, LineLayout,
                                 PictureLayout, CheckBoxLayout>;

struct ControlLayout {
    const char* name = "";  // its object name, by which tests and tools know it
    ControlKind kind;
    bool hiddenAtStart = false;  // hidden from the start until the handlers show it
};

// The place of a control that takes the keyboard focus in the keyboard order; none for
// the others.
constexpr std::optional<int> TabIndex(const ControlLayout& control) noexcept {
    if (const auto* box = std::get_if<TextBoxLayout>(&control.kind)) {
        return box->tabIndex;
    }
    if (const auto* button = std::get_if<ButtonLayout>(&control.kind)) {
        return button->tabIndex;
    }
    if (const auto* checkBox = std::get_if<CheckBoxLayout>(&control.kind)) {
        return checkBox->tabIndex;
    }
    return std::nullopt;
}

// When a frame's controls are made. A frame hidden at start need not cost start-up time:
// its controls are made right after the window's first frame is on screen (or when first
// needed, if that comes sooner).
enum class Build : std::uint8_t { AtStart, AfterFirstFrame };

// A frame of the window: a captioned box with the controls it contains.
struct FrameLayout {
    const char* name = "";
    Box box;
    const char* caption = nullptr;  // none: a box without a caption
    std::optional<Rgb> background{};
    const char* accessibleName = nullptr;  // none: its caption
    bool hiddenAtStart = false;
    std::span<const ControlLayout> controls;
    Build build = Build::AtStart;
};

// Whether a frame, or a control in it, is on screen when the window first appears.
constexpr bool VisibleAtStart(const FrameLayout& frame) noexcept {
    return !frame.hiddenAtStart;
}
constexpr bool VisibleAtStart(const FrameLayout& frame, const ControlLayout& control) noexcept {
    return VisibleAtStart(frame) && !control.hiddenAtStart;
}

// The window: client area and position on the screen, in twips.
struct WindowPlacement {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr WindowPlacement kForm1Window{2355, 1485, 9870, 8175};

// The colours the window is drawn in: its own, or those for a desktop that asks for high
// contrast, where the DIP switch's knobs and their outlines stand out from the switch's
// body at 3:1 or more and every text from its ground at 7:1 or more.
enum class Contrast : std::uint8_t { Standard, High };

// Form1's frames, front to back, in the colours of `contrast`.
std::span<const FrameLayout> Form1Frames(Contrast contrast = Contrast::Standard) noexcept;

// The window "Gerät prüfen", opened from step 1: which switching temperatures a setting of
// SW1–SW4 found on a device serves, and which temperature a measured Pt100 resistance
// stands for. Its own place lies a little below and right of Form1's.
inline constexpr WindowPlacement kDeviceCheckWindow{3255, 2385, 8400, 4980};
inline constexpr const char* kDeviceCheckTitle = "Gerät prüfen";

// Its frames, front to back.
std::span<const FrameLayout> DeviceCheckFrames() noexcept;

// The window "Messstellenliste", opened from "Gerät prüfen": its own place a little below
// and right of that window's, and the size it opens with (it may be resized: its table
// takes what is gained).
inline constexpr WindowPlacement kPointListWindow{3855, 2985, 12300, 9300};

// Step 3's instruction for the trimmer, which the sheets print beside each resistance too.
inline constexpr const char* kTrimmerInstruction =
    "Regler verstellen, bis Schaltpunkt erreicht ist";

// Its check boxes for SW1–SW4, in that order (object names); checked is "unten".
inline constexpr std::array<const char*, 4> kSwitchCheckBoxes{"Check1", "Check2", "Check3",
                                                              "Check4"};

// The DIP switch SW1–SW6 in Frame3: each switch has two knobs, one above the other; the
// upper one lies under the "ON" mark. Frame3's table takes its knobs from here.
struct DipSwitch {
    const char* upperKnob;  // object names
    const char* lowerKnob;
    int left;           // of both knobs, in twips
    Fill lowerAtStart;  // every upper knob starts filled
};
inline constexpr std::array kDipSwitches{
    DipSwitch{"Shape10", "Shape18", 4920, Fill::Transparent},  // SW1, set by the calculation
    DipSwitch{"Shape11", "Shape19", 5280, Fill::Transparent},  // SW2
    DipSwitch{"Shape12", "Shape20", 5640, Fill::Transparent},  // SW3
    DipSwitch{"Shape13", "Shape21", 6000, Fill::Transparent},  // SW4
    DipSwitch{"Shape14", "Shape22", 6360, Fill::Opaque},       // SW5, the user's choice
    DipSwitch{"Shape15", "Shape23", 6720, Fill::Opaque},       // SW6, the user's choice
};
inline constexpr std::size_t kSwitchCount = kDipSwitches.size();

// The legend beside SW5 and SW6, the switches the user sets: for each, the texts of the
// labels at its upper and at its lower row, the switch and what the row chooses, two
// blanks between. Frame3's table draws them; screen readers are told the same words.
struct ChoiceLegend {
    const char* upper;
    const char* lower;
};
inline constexpr std::array kChoiceLegends{
    ChoiceLegend{"SW5  Öffner", "SW5  Schließer"},
    ChoiceLegend{"SW6  1% Hysterese", "SW6  keine Hysterese"},
};

}  // namespace orvik::ui
