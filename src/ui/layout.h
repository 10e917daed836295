// The window's layout as data: one table per frame, in twips, front to back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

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

enum class ControlKind : std::uint8_t {
    Frame,  // a captioned box that contains controls
    Label,
    TextBox,  // single-line
    Button,
    Rectangle,  // filled or hollow shape with a one-pixel border
    Circle,
    Line,     // from (left, top) to (width, height) read as the end point
    Picture,  // the logo
};

// The kinds that take the keyboard focus; only they have a tab index.
constexpr bool TakesFocus(ControlKind kind) noexcept {
    return kind == ControlKind::TextBox || kind == ControlKind::Button ||
           kind == ControlKind::Picture;
}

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

struct ControlLayout {
    const char* name = "";
    ControlKind kind = ControlKind::Label;
    int left = 0;  // twips from the top-left of the containing frame
    int top = 0;
    int width = 0;               // lines: the end point's x
    int height = 0;              // lines: the end point's y
    const char* text = nullptr;  // UTF-8; frames: the caption
    FontSize font = FontSize::Default;
    bool narrow = false;  // the narrow cut of the font, where a number must fit a small box
    std::optional<Rgb> background{};  // none: the platform's default
    std::optional<Rgb> foreground{};  // text colour of labels, border of shapes, colour of lines
    Fill fill = Fill::Opaque;         // labels and shapes
    bool boxed = false;               // labels: single-line border
    bool announced = false;           // labels: a message screen readers speak when shown
    int tabIndex = -1;  // controls that take the focus: their place in the keyboard order
    const char* accessibleName = nullptr;  // UTF-8, for screen readers; frames: the caption
    bool hiddenAtStart = false;            // hidden by the window's Load handler
};

// When a frame's controls are made. A frame hidden at start need not cost start-up time:
// its controls are made right after the window's first frame is on screen (or when first
// needed, if that comes sooner).
enum class Build : std::uint8_t { AtStart, AfterFirstFrame };

// A frame of the window, with the controls it contains.
struct FrameLayout {
    ControlLayout frame;
    std::span<const ControlLayout> controls;
    Build build = Build::AtStart;
};

// Whether a frame, or a control in it, is on screen when the window first appears.
constexpr bool VisibleAtStart(const FrameLayout& frame) noexcept {
    return !frame.frame.hiddenAtStart;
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

// Form1's frames, front to back.
std::span<const FrameLayout> Form1Frames() noexcept;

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

// A control's row in Form1's tables: its frame's index in Form1Frames() and its index in
// that frame's controls. The kind is part of the type, so that the builder can hand back
// the widget it made for the row as the class it made.
template <ControlKind Kind>
struct ControlRow {
    std::size_t frame;
    std::size_t row;
};
// A frame's index in Form1Frames().
struct FrameRow {
    std::size_t frame;
};

// The rows of the controls the window's handlers use, each checked against the tables
// when the program is compiled: a name that is missing there, or a control of another
// kind, fails the build.
namespace form1 {
extern const FrameRow kFrame3;
extern const FrameRow kFrame4;
extern const ControlRow<ControlKind::TextBox> kText1;
extern const ControlRow<ControlKind::Label> kLabel8;
extern const ControlRow<ControlKind::Button> kCommand1;
extern const ControlRow<ControlKind::Button> kCommand2;
extern const ControlRow<ControlKind::TextBox> kText3;
struct KnobRows {
    ControlRow<ControlKind::Circle> upper;
    ControlRow<ControlKind::Circle> lower;
};
extern const std::array<KnobRows, kSwitchCount> kKnobs;  // SW1–SW6, as kDipSwitches
}  // namespace form1

}  // namespace orvik::ui
