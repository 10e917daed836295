// The window's layout as data: one table per frame, in twips, front to back.
#pragma once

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

// The window's font sizes (one family, and its narrow cut where a control asks for it).
enum class FontSize : std::uint8_t { Default, Medium, Large };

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
    int tabIndex = -1;                // orders the keyboard focus among controls that take it
    const char* accessibleName = nullptr;  // UTF-8, for screen readers; frames: the caption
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

// The knobs of the DIP switch SW1–SW6, by object name.
struct SwitchKnobNames {
    const char* upper;  // the row under the "ON" mark
    const char* lower;
};
std::span<const SwitchKnobNames> SwitchKnobs() noexcept;

}  // namespace orvik::ui
