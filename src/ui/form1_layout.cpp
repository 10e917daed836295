// The layout tables of Form1 and of the window "Gerät prüfen" opened from it: every control
// with its place, size, colours, font and text. Both in one place, so that the checks below
// hold for both, and an object name stands once in either.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "layout.h"
#include "maker.h"

namespace orvik::ui {

namespace {

// The tables are constant arrays put together at compile time: most rows are written out, repeated
// shapes come from small functions, and Frame3's table is joined from three parts. kForm1Frames
// gathers the four control tables, but its rows hold spans, not copies, so the tables need static
// storage. The static assertions then walk kForm1Frames, so that a coordinate off the grid, a
// late-built visible frame or a repeated name stops the build. Other code reaches the result
// through Form1Frames().
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kDarkGrey{64, 64, 64};

// The colours of the switch diagram that differ under high contrast; the rest of the
// window is drawn alike in both.
struct DiagramColours {
    Rgb knob;           // a knob set in its row
    Rgb knobOutline;    // of every knob, set or empty, against the switch's body
    Rgb terminalBlock;  // behind the white "Klemmen"
};
constexpr DiagramColours kStandardColours{
    .knob = {255, 0, 0}, .knobOutline = kBlack, .terminalBlock = {0, 128, 0}};
// Yellow knobs with white outlines on the dark grey body; a darker green under "Klemmen".
constexpr DiagramColours kHighContrastColours{
    .knob = {255, 255, 0}, .knobOutline = kWhite, .terminalBlock = {0, 64, 0}};

// The tables read as tables: one control per entry, in the order given; a box is
// {left, top, width, height}.
// clang-format off
constexpr std::array kFrame1Controls{
    // No Tab stop, for it does nothing; screen readers read it in the header, as flat review
    // finds it.
    ControlLayout{.name = "Picture1", .kind = PictureLayout{.box = {360, 240, 3735, 735},
                .accessibleName = "Logo Orvik"}},
    ControlLayout{.name = "Label1", .kind = LabelLayout{.box = {4920, 480, 4695, 495},
                .text = "Konfigurationsprogramm für Typ Orvik", .font = FontSize::Large}},
};

constexpr std::array kFrame2Controls{
    // Below "o.k." and "Ende", as wide as both: the row above keeps its places.
    ControlLayout{.name = "Command3", .kind = ButtonLayout{.box = {6360, 1620, 2775, 375},
                .text = "Gerät prüfen …", .font = FontSize::Medium, .tabIndex = 10,
                .accessibleName = "Gerät prüfen: eigenes Fenster"}},
    ControlLayout{.name = "Command2", .kind = ButtonLayout{.box = {8040, 1080, 1095, 375},
                .text = "Ende", .font = FontSize::Medium, .tabIndex = 9,
                .accessibleName = "Ende: Programm beenden"}},
    ControlLayout{.name = "Command1", .kind = ButtonLayout{.box = {6360, 1080, 975, 375},
                .text = "o.k.", .font = FontSize::Medium, .tabIndex = 7,
                .accessibleName = "o.k.: Schalterstellung berechnen"}},
    ControlLayout{.name = "Text1", .kind = TextBoxLayout{.box = {2640, 1080, 1095, 420},
                .font = FontSize::Medium, .tabIndex = 5,
                .accessibleName = "Schalt-Temperatur in Grad Celsius"}},
    // Named by its text, as a notification.
    ControlLayout{.name = "Label8", .kind = LabelLayout{.box = {1560, 360, 7575, 375},
                .text = "falsche Eingabe", .font = FontSize::Medium,
                .background = Rgb{255, 192, 192}, .boxed = true, .announced = true},
                .hiddenAtStart = true},
    ControlLayout{.name = "Label4", .kind = LabelLayout{.box = {3960, 1080, 495, 375},
                .text = "°C", .font = FontSize::Medium}},
    ControlLayout{.name = "Label2", .kind = LabelLayout{.box = {360, 1200, 3375, 375},
                .text = "Schalt-Temperatur", .font = FontSize::Medium}},
};

// The row keeps the pointer to the name, not a copy, so the name must live as long as the table,
// as a string literal does.
constexpr ControlLayout WhiteLine(const char* name, int x1, int y1, int x2, int y2) {
    return {.name = name, .kind = LineLayout{.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2,
                                             .colour = kWhite}};
}
// The legend beside SW5 and SW6: one row of one switch.
constexpr ControlLayout Legend(const char* name, Box box, const char* text,
                               std::optional<Rgb> background = std::nullopt) {
    // An empty background leaves the platform's colour. Each legend's top is 120 twips above its
    // white line, which brings the middle of the 255-twip label about level with it: Label5 at 600
    // belongs to Line10 at 720. Move the two together.
    return {.name = name, .kind = LabelLayout{.box = box, .text = text,
                                              .background = background}};
}
// The device's three grey dots, on one line.
constexpr ControlLayout GreyDot(const char* name, int left) {
    // Top 1560 plus half of 255 gives 1687.5, the same centre height as the circles Shape26 and
    // Shape27, so the dots lie on the device's middle line.
    return {.name = name, .kind = ShapeLayout{.outline = Outline::Circle,
                                              .box = {left, 1560, 255, 255},
                                              .fillColour = kSilver}};
}
// `left` is the switch's own left in kDipSwitches plus 120, for example 4920 + 120 = 5040 for SW1.
// It is written out rather than derived, so moving a switch there means moving its number here
// too.
constexpr ControlLayout SwitchNumber(const char* name, int left, const char* text) {
    return {.name = name, .kind = LabelLayout{.box = {left, 2160, 255, 255}, .text = text,
                                              .background = kDarkGrey, .textColour = kWhite}};
}

// Frame3 without the DIP switch's knobs and body.
constexpr auto DiagramControls(const DiagramColours& colours) {
    return std::array{
    WhiteLine("Line10", 7680, 720, 7320, 720),
    WhiteLine("Line9", 7680, 480, 7080, 480),
    WhiteLine("Line8", 7680, 2880, 7080, 2880),
    WhiteLine("Line6", 7680, 2640, 7320, 2640),
    WhiteLine("Line5", 6960, 2040, 7320, 2640),
    WhiteLine("Line7", 6600, 2040, 7080, 2880),
    WhiteLine("Line4", 6960, 1320, 7320, 720),
    WhiteLine("Line2", 6600, 1320, 7080, 480),
    Legend("Label7", {7800, 2760, 1335, 255}, kChoiceLegends[0].lower),
    Legend("Label6", {7800, 2520, 1815, 255}, kChoiceLegends[1].lower),
    Legend("Label5", {7800, 600, 1575, 255}, kChoiceLegends[1].upper),
    Legend("Label3", {7800, 360, 1095, 255}, kChoiceLegends[0].upper, kSilver),
    ControlLayout{.name = "Shape7", .kind = ShapeLayout{.box = {1080, 1680, 255, 975},
                .fillColour = Rgb{64, 64, 0}, .border = Rgb{128, 128, 128}}},
    ControlLayout{.name = "Label30", .kind = LabelLayout{.box = {1440, 1080, 735, 255},
                .text = "Klemmen", .textColour = kWhite, .fill = Fill::Transparent}},
    ControlLayout{.name = "Line3", .kind = LineLayout{.x1 = 1560, .y1 = 2040, .x2 = 1680,
                .y2 = 2160, .colour = kBlack}},
    WhiteLine("Line1", 1920, 2040, 3240, 2280),
    ControlLayout{.name = "Label29", .kind = LabelLayout{.box = {1440, 2280, 975, 255},
                .text = "DIP-Schalter", .background = kDarkGrey, .textColour = kWhite}},
    ControlLayout{.name = "Label27", .kind = LabelLayout{.box = {3360, 2160, 975, 255},
                .text = "Feinabgleich"}},
    ControlLayout{.name = "Shape38", .kind = ShapeLayout{.outline = Outline::Circle,
                .box = {1560, 2040, 135, 135}, .fillColour = Rgb{255, 192, 128}}},
    ControlLayout{.name = "Shape36", .kind = ShapeLayout{.box = {1560, 1920, 615, 255},
                .fillColour = Rgb{0, 0, 192}}},
    GreyDot("Shape34", 720),
    GreyDot("Shape33", 2640),
    GreyDot("Shape32", 1680),
    ControlLayout{.name = "Shape31", .kind = ShapeLayout{.box = {1320, 2160, 1095, 495},
                .fillColour = kDarkGrey}},
    ControlLayout{.name = "Shape30", .kind = ShapeLayout{.box = {960, 840, 1695, 615},
                .fillColour = colours.terminalBlock}},
    ControlLayout{.name = "Shape27", .kind = ShapeLayout{.outline = Outline::Circle,
                .box = {600, 480, 2415, 2415}, .fillColour = kBlack}},
    ControlLayout{.name = "Shape26", .kind = ShapeLayout{.outline = Outline::Circle,
                .box = {480, 360, 2655, 2655}, .fillColour = Rgb{0, 192, 0}}},
    SwitchNumber("Label24", 6840, "6"),
    SwitchNumber("Label23", 6480, "5"),
    SwitchNumber("Label22", 6120, "4"),
    SwitchNumber("Label21", 5760, "3"),
    SwitchNumber("Label20", 5400, "2"),
    SwitchNumber("Label19", 5040, "1"),
    ControlLayout{.name = "Label18", .kind = LabelLayout{.box = {4920, 960, 495, 255},
                .text = "ON", .background = kDarkGrey, .textColour = kWhite,
                .accessibleName = "ON = oben"}},
    };
}

// The DIP switch's knobs: red circles in two rows, front to back the lower row and then
// the upper one, each from SW6 to SW1.
constexpr int kUpperKnobTop = 1320;
constexpr int kLowerKnobTop = 1680;
constexpr ControlLayout Knob(const char* name, int left, int top, Fill fill,
                             const DiagramColours& colours) {
    return {.name = name, .kind = ShapeLayout{.outline = Outline::Circle,
                                              .box = {left, top, 375, 375},
                                              .fillColour = colours.knob,
                                              .border = colours.knobOutline, .fill = fill}};
}
constexpr std::array<ControlLayout, 2 * kSwitchCount> KnobControls(
    const DiagramColours& colours) {
    std::array<ControlLayout, 2 * kSwitchCount> knobs{};
    for (std::size_t i = 0; i < kSwitchCount; ++i) {
        const DipSwitch& dip = kDipSwitches[kSwitchCount - 1 - i];
        knobs[i] = Knob(dip.lowerKnob, dip.left, kLowerKnobTop, dip.lowerAtStart, colours);
        knobs[kSwitchCount + i] =
            Knob(dip.upperKnob, dip.left, kUpperKnobTop, Fill::Opaque, colours);
    }
    return knobs;
}

// Behind the knobs.
constexpr std::array kSwitchBody{
    ControlLayout{.name = "Shape9", .kind = ShapeLayout{.box = {4680, 840, 2655, 1695},
                .fillColour = kDarkGrey, .border = kBlack}},
};

// The sizes are deduced from the arguments and summed for the result's type. At least one part is
// needed, as a `+` fold over an empty pack does not compile.
template <std::size_t... Sizes>
constexpr std::array<ControlLayout, (Sizes + ...)> Concatenated(
    const std::array<ControlLayout, Sizes>&... parts) {
    std::array<ControlLayout, (Sizes + ...)> all{};
    // The comma fold runs left to right, and each copy leaves `next` just past what it wrote,
    // where the next part begins. For Frame3's parts of 34, 12 and 1 rows it moves from 0 to 34,
    // 46 and 47, the end of the array.
    auto next = all.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return all;
}

constexpr auto Frame3Controls(const DiagramColours& colours) {
    return Concatenated(DiagramControls(colours), KnobControls(colours), kSwitchBody);
}
constexpr auto kFrame3Controls = Frame3Controls(kStandardColours);
constexpr auto kFrame3HighContrastControls = Frame3Controls(kHighContrastColours);

constexpr std::array kFrame4Controls{
    ControlLayout{.name = "Text3", .kind = TextBoxLayout{.box = {1560, 360, 975, 420},
                .font = FontSize::Medium, .narrow = true, .tabIndex = 11,
                .accessibleName = "Widerstand PT100 in Ohm"}},
    ControlLayout{.name = "Label11", .kind = LabelLayout{.box = {240, 960, 6255, 375},
                .text = kTrimmerInstruction,
                .font = FontSize::Medium}},
    ControlLayout{.name = "Label33", .kind = LabelLayout{.box = {7440, 1080, 1815, 255},
                .text = kMakerEmail}},
    ControlLayout{.name = "Label9", .kind = LabelLayout{.box = {7440, 720, 1695, 255},
                .text = kMakerWeb}},
    ControlLayout{.name = "Label16", .kind = LabelLayout{.box = {2640, 360, 615, 375},
                .text = "Ohm", .font = FontSize::Medium}},
    ControlLayout{.name = "Label14", .kind = LabelLayout{.box = {1200, 360, 255, 375},
                .text = "=", .font = FontSize::Medium}},
    ControlLayout{.name = "Label12", .kind = LabelLayout{.box = {480, 600, 495, 255},
                .text = "PT100"}},
    ControlLayout{.name = "Label10", .kind = LabelLayout{.box = {240, 360, 255, 375},
                .text = "R", .font = FontSize::Medium}},
};

constexpr std::array<FrameLayout, 4> Form1FramesWith(std::span<const ControlLayout> frame3) {
    return {
        FrameLayout{.name = "Frame4", .box = {120, 6720, 9735, 1455},
                    .caption = "3. Feinabgleich", .hiddenAtStart = true,
                    .controls = kFrame4Controls, .build = Build::AfterFirstFrame},
        FrameLayout{.name = "Frame3", .box = {120, 3240, 9735, 3495},
                    .caption = "2. Schalter einstellen", .background = kSilver,
                    .hiddenAtStart = true, .controls = frame3,
                    .build = Build::AfterFirstFrame},
        FrameLayout{.name = "Frame2", .box = {120, 1080, 9735, 2175},
                    .caption = "1. Eingabe Schalt-Temperatur", .controls = kFrame2Controls},
        FrameLayout{.name = "Frame1", .box = {120, 0, 9735, 1095}, .background = kSilver,
                    .accessibleName = "Kopfzeile", .controls = kFrame1Controls},
    };
}
constexpr auto kForm1Frames = Form1FramesWith(kFrame3Controls);
constexpr auto kForm1HighContrastFrames = Form1FramesWith(kFrame3HighContrastControls);

// The window "Gerät prüfen": the setting found on the device and the span it serves, then
// a measured resistance and its temperature.
constexpr std::array kSwitchFrameControls{
    ControlLayout{.name = "Check1", .kind = CheckBoxLayout{.box = {360, 360, 1695, 375},
                .text = "SW1 unten", .font = FontSize::Medium, .tabIndex = 1}},
    ControlLayout{.name = "Check2", .kind = CheckBoxLayout{.box = {2280, 360, 1695, 375},
                .text = "SW2 unten", .font = FontSize::Medium, .tabIndex = 2}},
    ControlLayout{.name = "Check3", .kind = CheckBoxLayout{.box = {4200, 360, 1695, 375},
                .text = "SW3 unten", .font = FontSize::Medium, .tabIndex = 3}},
    ControlLayout{.name = "Check4", .kind = CheckBoxLayout{.box = {6120, 360, 1695, 375},
                .text = "SW4 unten", .font = FontSize::Medium, .tabIndex = 4}},
    ControlLayout{.name = "SwitchLegend", .kind = LabelLayout{.box = {360, 840, 7680, 255},
                .text = "Angekreuzt: der Schalter steht unten, sonst oben (unter „ON“)"}},
    // The span the setting serves, filled in by the window; two lines for the sentence
    // that there is none.
    ControlLayout{.name = "SpanLabel", .kind = LabelLayout{.box = {360, 1320, 7680, 615},
                .text = "", .font = FontSize::Medium, .wrapped = true}},
};

constexpr std::array kResistanceFrameControls{
    ControlLayout{.name = "ResistanceCaption", .kind = LabelLayout{.box = {360, 480, 1455, 375},
                .text = "Widerstand", .font = FontSize::Medium}},
    ControlLayout{.name = "ResistanceText", .kind = TextBoxLayout{.box = {1920, 420, 1335, 420},
                .font = FontSize::Medium, .tabIndex = 5,
                .accessibleName = "Gemessener Widerstand des Pt100 in Ohm"}},
    ControlLayout{.name = "OhmLabel", .kind = LabelLayout{.box = {3360, 480, 615, 375},
                .text = "Ohm", .font = FontSize::Medium}},
    ControlLayout{.name = "ResistanceOk", .kind = ButtonLayout{.box = {4200, 420, 975, 375},
                .text = "o.k.", .font = FontSize::Medium, .tabIndex = 6,
                .accessibleName = "o.k.: Temperatur des Widerstands berechnen"}},
    // Named by its text, as a notification; in the place of the answer.
    ControlLayout{.name = "ResistanceMessage", .kind = LabelLayout{.box = {360, 1020, 7680, 375},
                .text = "falsche Eingabe", .font = FontSize::Medium,
                .background = Rgb{255, 192, 192}, .boxed = true, .announced = true},
                .hiddenAtStart = true},
    ControlLayout{.name = "TemperatureLabel", .kind = LabelLayout{.box = {360, 1020, 7680, 375},
                .text = "", .font = FontSize::Medium}, .hiddenAtStart = true},
    ControlLayout{.name = "NoteLabel", .kind = LabelLayout{.box = {360, 1440, 7680, 255},
                .text = ""}, .hiddenAtStart = true},
};

constexpr std::array kCloseControls{
    ControlLayout{.name = "CloseButton", .kind = ButtonLayout{.box = {6600, 75, 1440, 375},
                .text = "Schließen", .font = FontSize::Medium, .tabIndex = 7,
                .accessibleName = "Schließen: Fenster schließen"}},
    // The list of a whole plant's measuring points, in a window of its own.
    ControlLayout{.name = "PointListButton", .kind = ButtonLayout{.box = {240, 75, 2535, 375},
                .text = "Messstellenliste …", .font = FontSize::Medium, .tabIndex = 8,
                .accessibleName = "Messstellenliste: Schalterstellungen vieler Messstellen"}},
};

constexpr std::array kDeviceCheckFrames{
    FrameLayout{.name = "ResistanceFrame", .box = {120, 2400, 8160, 1815},
                .caption = "Gemessener Widerstand des Pt100", .controls = kResistanceFrameControls},
    FrameLayout{.name = "SwitchFrame", .box = {120, 120, 8160, 2160},
                .caption = "Stellung von SW1–SW4 am Gerät", .controls = kSwitchFrameControls},
    // The window's own button, in a box without a caption.
    FrameLayout{.name = "CloseFrame", .box = {120, 4320, 8160, 540},
                .accessibleName = "Fenster", .controls = kCloseControls},
};

// clang-format on

// Every place and size lies on the logical pixel grid, so nothing is lost by the division.
constexpr bool OnPixelGrid(std::initializer_list<int> twips) {
    return std::ranges::all_of(twips, [](int value) { return value % kTwipsPerPixel == 0; });
}
constexpr bool OnPixelGrid(const Box& box) {
    return OnPixelGrid({box.left, box.top, box.width, box.height});
}
constexpr bool OnPixelGrid(const LineLayout& line) {
    return OnPixelGrid({line.x1, line.y1, line.x2, line.y2});
}
template <typename Kind>  // every kind but a line has a box
constexpr bool OnPixelGrid(const Kind& kind) {
    return OnPixelGrid(kind.box);
}
constexpr bool FramesOnPixelGrid(std::span<const FrameLayout> frames) {
    return std::ranges::all_of(frames, [](const FrameLayout& frame) {
        return OnPixelGrid(frame.box) &&
               std::ranges::all_of(frame.controls, [](const ControlLayout& control) {
                   return std::visit([](const auto& kind) { return OnPixelGrid(kind); },
                                     control.kind);
               });
    });
}
static_assert(FramesOnPixelGrid(kForm1Frames) && FramesOnPixelGrid(kForm1HighContrastFrames) &&
              FramesOnPixelGrid(kDeviceCheckFrames));
static_assert(OnPixelGrid({kDeviceCheckWindow.left, kDeviceCheckWindow.top,
                           kDeviceCheckWindow.width, kDeviceCheckWindow.height}));
static_assert(OnPixelGrid({kPointListWindow.left, kPointListWindow.top, kPointListWindow.width,
                           kPointListWindow.height}));

// Only a frame hidden at start may wait for the first frame: one on screen would be
// painted empty.
constexpr bool BuiltBeforeShown(std::span<const FrameLayout> frames) {
    return std::ranges::all_of(frames, [](const FrameLayout& frame) {
        return frame.build == Build::AtStart || !VisibleAtStart(frame);
    });
}
static_assert(BuiltBeforeShown(kForm1Frames) && BuiltBeforeShown(kForm1HighContrastFrames) &&
              BuiltBeforeShown(kDeviceCheckFrames));

// Every object name stands once, in both windows (the second is Form1's child): tests,
// scripts and screen-reader tools know the controls by it, and each window finds the rows
// of the controls its handlers use by it.
consteval bool NamesAreUnique() {
    std::vector<std::string_view> names;
    for (const std::span<const FrameLayout> frames :
         {std::span<const FrameLayout>(kForm1Frames),
          std::span<const FrameLayout>(kDeviceCheckFrames)}) {
        for (const FrameLayout& frame : frames) {
            names.emplace_back(frame.name);
            std::ranges::transform(frame.controls, std::back_inserter(names),
                                   [](const ControlLayout& control) { return control.name; });
        }
    }
    std::ranges::sort(names);
    return std::ranges::adjacent_find(names) == names.end();
}
static_assert(NamesAreUnique());

// The window's check boxes for SW1–SW4 are rows of its table.
consteval bool SwitchCheckBoxesAreRows() {
    return std::ranges::all_of(kSwitchCheckBoxes, [](const char* name) {
        return std::ranges::any_of(kSwitchFrameControls, [name](const ControlLayout& control) {
            return std::string_view(control.name) == name &&
                   std::holds_alternative<CheckBoxLayout>(control.kind);
        });
    });
}
static_assert(SwitchCheckBoxesAreRows());

}  // namespace

std::span<const FrameLayout> Form1Frames(Contrast contrast) noexcept {
    return contrast == Contrast::High ? std::span<const FrameLayout>(kForm1HighContrastFrames)
                                      : std::span<const FrameLayout>(kForm1Frames);
}

std::span<const FrameLayout> DeviceCheckFrames() noexcept {
    return kDeviceCheckFrames;
}

}  // namespace orvik::ui
