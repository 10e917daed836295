// Build tool: writes the window's layout tables and its words as JSON, so that tests,
// scripts and the page outside C++ take the controls' places and the texts from the one
// source instead of copies. layout_json.md beside it says what each field holds and who
// reads it; a field nothing reads is not written.
// Usage: layout_json OUTPUT.json
#include <array>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "layout.h"
#include "switch_setting.h"
#include "wording.h"

namespace {

using orvik::ui::ControlLayout;
using orvik::ui::Fill;
using orvik::ui::FontSize;
using orvik::ui::FrameLayout;
using orvik::ui::Rgb;

// Returns a complete JSON string, quotes included. JSON requires escapes only for the quote, the
// backslash and the control characters below 0x20; the input is expected to be valid UTF-8
// already.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            default:
                // Where char is signed, the bytes of a UTF-8 sequence are negative and would
                // compare as less than 0x20; the cast keeps them out of this branch.
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr std::string_view kHex = "0123456789abcdef";
                    const auto code = static_cast<unsigned char>(c);
                    quoted += "\\u00";
                    quoted += kHex[code >> 4U];
                    quoted += kHex[code & 0xFU];
                } else {
                    quoted += c;  // UTF-8 passes as it is
                }
        }
    }
    return quoted + '"';
}

// Keeps "no text" apart from "empty text": a null pointer gives the bare word null, an empty
// string gives a pair of quotes. The test must come first, as a string_view cannot be made from a
// null pointer.
std::string OrNull(const char* text) {
    return text == nullptr ? "null" : Quoted(text);
}

// Streamed rather than joined with operator+, which g++ 12 at -O3 warns about falsely
// (-Wrestrict in char_traits).
struct Colour {
    std::optional<Rgb> rgb;
};
std::ostream& operator<<(std::ostream& out, Colour colour) {
    if (!colour.rgb) {
        return out << "null";
    }
    // int{} makes each channel print as a number, where a character-sized type would print as a
    // character. Pure red comes out as [255, 0, 0].
    return out << '[' << int{colour.rgb->red} << ", " << int{colour.rgb->green} << ", "
               << int{colour.rgb->blue} << ']';
}

// The same names serve as each entry's "font" and as the keys of "fontPoints", so a reader can
// look one up in the other. A value without a case of its own falls through to "Default".
const char* FontName(FontSize font) {
    switch (font) {
        case FontSize::Medium:
            return "Medium";
        case FontSize::Large:
            return "Large";
        case FontSize::Default:
            break;
    }
    return "Default";
}

// What the file says of a frame or a control, whatever its kind.
struct Entry {
    // The defaults are what the file says when a kind has no such property: null for texts and
    // colours, "Default" for the font and "opaque" for the fill, so a button is written as opaque
    // although its layout sets no fill here. The pointers are borrowed and must stay valid until
    // the entry is written. Designated initialisers must follow the order of these fields.
    const char* kind = "";
    std::array<int, 4> place{};  // left, top, width, height; for lines x1, y1, x2, y2
    const char* text = nullptr;
    Fill fill = Fill::Opaque;
    std::optional<Rgb> background{};
    std::optional<Rgb> foreground{};  // a label's text colour, a shape's border, a line's colour
    FontSize font = FontSize::Default;
    const char* accessibleName = nullptr;
};

// The order is a contract with WriteEntry, which unpacks the four numbers by position.
std::array<int, 4> Place(const orvik::ui::Box& box) {
    return {box.left, box.top, box.width, box.height};
}

// One overload for each kind of control, and one for the frame. std::visit picks among them
// through a generic lambda, so a kind added to the variant needs an overload here before the tool
// compiles again.
Entry EntryOf(const orvik::ui::LabelLayout& label) {
    return {.kind = "Label",
            .place = Place(label.box),
            .text = label.text,
            .fill = label.fill,
            .background = label.background,
            .foreground = label.textColour,
            .font = label.font};
}
// The text is an empty string rather than left out, so a text box is written with "" where a shape
// or a line gets null.
Entry EntryOf(const orvik::ui::TextBoxLayout& box) {
    return {.kind = "TextBox",
            .place = Place(box.box),
            .text = "",
            .font = box.font,
            .accessibleName = box.accessibleName};
}
Entry EntryOf(const orvik::ui::ButtonLayout& button) {
    return {.kind = "Button",
            .place = Place(button.box),
            .text = button.text,
            .font = button.font,
            .accessibleName = button.accessibleName};
}
// A shape has no text, font or accessible name. Its fill colour goes out as "background" and its
// border as "foreground"; an outline other than Circle is called a rectangle.
Entry EntryOf(const orvik::ui::ShapeLayout& shape) {
    return {.kind = shape.outline == orvik::ui::Outline::Circle ? "Circle" : "Rectangle",
            .place = Place(shape.box),
            .fill = shape.fill,
            .background = shape.fillColour,
            .foreground = shape.border};
}
// The last two numbers are the end point, not a size, so WriteEntry has to shift them by the
// frame's corner as well.
Entry EntryOf(const orvik::ui::LineLayout& line) {
    return {
        .kind = "Line", .place = {line.x1, line.y1, line.x2, line.y2}, .foreground = line.colour};
}
Entry EntryOf(const orvik::ui::PictureLayout& picture) {
    return {.kind = "Picture", .place = Place(picture.box)};
}
Entry EntryOf(const orvik::ui::CheckBoxLayout& checkBox) {
    return {.kind = "CheckBox",
            .place = Place(checkBox.box),
            .text = checkBox.text,
            .font = checkBox.font,
            .accessibleName = checkBox.accessibleName};
}
Entry EntryOf(const FrameLayout& frame) {
    return {.kind = "Frame",
            .place = Place(frame.box),
            .text = frame.caption,
            .background = frame.background,
            .accessibleName = frame.accessibleName};
}

// One frame or control: `name`, `entry`, in the frame `frame` (null for a frame itself,
// whose place is the window's).
void WriteEntry(std::ostream& out, const char* name, const Entry& entry, const FrameLayout* frame) {
    // A control's place counts from its frame's corner and is written counted from the window's.
    // In a frame at 10, 20, a control at 5, 6 with size 30 by 40 is written as left 15, top 26,
    // width 30, height 40. A line from 5, 6 to 30, 40 becomes 15, 26 to 40, 60.
    const int x = frame == nullptr ? 0 : frame->box.left;
    const int y = frame == nullptr ? 0 : frame->box.top;
    const auto [a, b, c, d] = entry.place;
    out << "    {\"name\": " << Quoted(name) << ", \"kind\": " << Quoted(entry.kind)
        << ", \"frame\": " << (frame == nullptr ? "null" : Quoted(frame->name)) << ",\n     ";
    // Compared as a string_view because == on two char pointers would compare addresses, not
    // letters.
    if (std::string_view(entry.kind) == "Line") {
        out << "\"x1\": " << x + a << ", \"y1\": " << y + b << ", \"x2\": " << x + c
            << ", \"y2\": " << y + d;
    } else {
        out << "\"left\": " << x + a << ", \"top\": " << y + b << ", \"width\": " << c
            << ", \"height\": " << d;
    }
    // The entry ends without comma or line break; the caller writes the separators, since only it
    // knows whether another entry follows.
    out << ",\n     \"text\": " << OrNull(entry.text)
        << ", \"fill\": " << (entry.fill == Fill::Opaque ? "\"opaque\"" : "\"transparent\"")
        << ", \"background\": " << Colour{entry.background}
        << ", \"foreground\": " << Colour{entry.foreground}
        << ", \"font\": " << Quoted(FontName(entry.font))
        << ", \"accessibleName\": " << OrNull(entry.accessibleName) << "}";
}

// `"key": ` with the key quoted.
std::string Key(std::string_view key) {
    return Quoted(key) + ": ";
}

// The point sizes, by the names "font" gives them.
void WriteFontPoints(std::ostream& out) {
    // Like the two text writers below, this one ends its member with a comma, so another member
    // has to follow it in the object.
    out << " " << Key("fontPoints") << "{";
    const char* separator = "";
    // The sizes are listed by hand: a new one has to be added here and in FontName, or its entries
    // have no point size to look up.
    for (const FontSize size : {FontSize::Default, FontSize::Medium, FontSize::Large}) {
        out << separator << Quoted(FontName(size)) << ": " << orvik::ui::PointSize(size);
        separator = ", ";
    }
    out << "},\n";
}

void WriteTexts(std::ostream& out) {
    using orvik::InputError;
    using orvik::KnobPosition;
    namespace ui = orvik::ui;
    out << " " << Key("texts") << "{\n  " << Key("messages") << "{" << Key("outOfRange")
        << Quoted(ui::Message(InputError::OutOfRange)) << ",\n    " << Key("notANumber")
        << Quoted(ui::Message(InputError::NotANumber)) << ",\n    " << Key("tooLong")
        << Quoted(ui::TooLongMessage()) << "},\n  " << Key("fieldCapacity") << ui::kFieldCapacity
        << ",\n  " << Key("temperatureDescription") << Quoted(ui::TemperatureRange()) << ",\n  "
        << Key("switchWords") << "[";
    // The object is made only to ask its size, so the number of word pairs follows the type
    // instead of a second constant. The index is the only link between a pair and its switch.
    const std::size_t setSwitches = orvik::KnobPositions{}.size();
    for (std::size_t i = 0; i < setSwitches; ++i) {
        out << (i == 0 ? "" : ",\n    ") << "{" << Key("upper")
            << Quoted(ui::SwitchInWords(i, KnobPosition::Upper)) << ", " << Key("lower")
            << Quoted(ui::SwitchInWords(i, KnobPosition::Lower)) << "}";
    }
    out << "],\n  " << Key("switchesJoiner") << Quoted(ui::kSwitchesJoiner) << ",\n  "
        << Key("choiceWords") << "[";
    // The legends serve only as the count here; the words come from ChoiceInWords.
    for (std::size_t i = 0; i < ui::kChoiceLegends.size(); ++i) {
        out << (i == 0 ? "" : ",\n    ") << Quoted(ui::ChoiceInWords(i));
    }
    out << "],\n  " << Key("result") << Quoted(ui::kResultSentence) << ",\n  "
        << Key("resistanceMessages") << "{" << Key("outOfRange")
        << Quoted(ui::ResistanceMessage(orvik::ResistanceError::OutOfRange)) << ",\n    "
        << Key("notANumber") << Quoted(ui::ResistanceMessage(orvik::ResistanceError::NotANumber))
        << "},\n  " << Key("span") << Quoted(ui::kSpanSentence) << ",\n  " << Key("noSpan")
        << Quoted(ui::NoSpanSentence()) << ",\n  " << Key("temperature")
        << Quoted(ui::kTemperatureAnswer) << ",\n  " << Key("notSettable")
        << Quoted(ui::NotSettableNote()) << ",\n  " << Key("share") << "{" << Key("caption")
        << Quoted(ui::kShareCaption) << ", " << Key("sentence") << Quoted(ui::kShareSentence)
        << ",\n    " << Key("copied") << Quoted(ui::kCopiedNote) << ", " << Key("notCopied")
        << Quoted(ui::kNotCopiedNote) << "},\n  " << Key("decimalSign") << "{" << Key("label")
        << Quoted(ui::kDecimalSignLabel) << ", " << Key("comma") << Quoted(ui::kDecimalComma)
        << ", " << Key("point") << Quoted(ui::kDecimalPoint) << ",\n    " << Key("message")
        << Quoted(ui::DecimalSignMessage()) << "},\n  " << Key("pageNotes") << "{"
        << Key("newVersion") << Quoted(ui::kNewVersionNote) << ", " << Key("reload")
        << Quoted(ui::kReloadCaption) << ",\n    " << Key("browserUnsupported")
        << Quoted(ui::kBrowserUnsupportedNote) << ",\n    " << Key("scriptOff")
        << Quoted(ui::kScriptOffNote) << ",\n    " << Key("pasteTooLong")
        << Quoted(ui::PasteTooLongMessage()) << ",\n    " << Key("wordBreaks") << "[";
    const char* separator = "";
    for (const std::string_view word : ui::kPageWordBreaks) {
        out << separator << Quoted(word);
        separator = ", ";
    }
    // Closes, in this order, the "wordBreaks" array, "pageNotes" and "texts", which was opened in
    // the first statement. A member added after "pageNotes" has to go between the two braces.
    out << "]}},\n";
}

// "measuringList": the page's list of measuring points: {"title", "fieldLabel",
// "computeCaption", "fileLabel", "tableCaption", "downloadCaption", "listFileName",
// "tableFileName", "rows" (placeholder "{count}"), "empty", "notText", "tooLarge",
// "largestBytes", "columns": the CSV header's words, "positions": {"upper", "lower"}}.
void WriteListTexts(std::ostream& out) {
    namespace ui = orvik::ui;
    out << " " << Key("measuringList") << "{" << Key("title") << Quoted(ui::kListTitle) << ",\n  "
        << Key("fieldLabel") << Quoted(ui::kListFieldLabel) << ",\n  " << Key("computeCaption")
        << Quoted(ui::kListComputeCaption) << ",\n  " << Key("fileLabel")
        << Quoted(ui::kListFileLabel) << ",\n  " << Key("tableCaption")
        << Quoted(ui::TableCaption()) << ",\n  " << Key("downloadCaption")
        << Quoted(ui::kListDownloadCaption) << ",\n  " << Key("listFileName")
        << Quoted(ui::kListFileName) << ",\n  " << Key("tableFileName")
        << Quoted(ui::kTableFileName) << ",\n  " << Key("rows") << Quoted(ui::kListRowsSentence)
        << ",\n  " << Key("empty") << Quoted(ui::kListEmptyMessage) << ",\n  " << Key("notText")
        << Quoted(ui::kListNotTextMessage) << ",\n  " << Key("tooLarge")
        << Quoted(ui::ListTooLargeMessage()) << ",\n  " << Key("largestBytes")
        << ui::kLargestListBytes << ",\n  " << Key("columns") << "[";
    const char* separator = "";
    for (const std::string& column : ui::TemperatureColumns()) {
        out << separator << Quoted(column);
        separator = ", ";
    }
    out << "],\n  " << Key("positions") << "{" << Key("upper")
        << Quoted(ui::PositionWord(orvik::KnobPosition::Upper)) << ", " << Key("lower")
        << Quoted(ui::PositionWord(orvik::KnobPosition::Lower)) << "}},\n";
}

// The frames, each followed by its controls, as entries of a JSON array.
void WriteFrames(std::ostream& out, std::span<const FrameLayout> frames) {
    // The first frame follows a plain line break, later ones a comma. Controls can put a comma
    // before themselves unconditionally, because their frame's entry has just been written. With
    // no frames nothing is written, and the caller's brackets form a valid empty array.
    const char* separator = "\n";
    for (const FrameLayout& frame : frames) {
        out << separator;
        WriteEntry(out, frame.name, EntryOf(frame), nullptr);
        for (const ControlLayout& control : frame.controls) {
            out << ",\n";
            const Entry entry =
                std::visit([](const auto& kind) { return EntryOf(kind); }, control.kind);
            WriteEntry(out, control.name, entry, &frame);
        }
        separator = ",\n";
    }
}

// Two absent colours are equal, and an absent one differs from any that is set. Once has_value()
// agrees, checking first alone is enough to make both dereferences valid.
bool SameColour(const std::optional<Rgb>& first, const std::optional<Rgb>& second) {
    return first.has_value() == second.has_value() &&
           (!first || (first->red == second->red && first->green == second->green &&
                       first->blue == second->blue));
}

Entry EntryOfControl(const orvik::ui::ControlLayout& control) {
    return std::visit([](const auto& kind) { return EntryOf(kind); }, control.kind);
}

// The controls drawn in other colours under high contrast, with those colours: the two
// tables hold the same controls in the same order.
void WriteHighContrast(std::ostream& out) {
    // The high contrast table is indexed with the standard one's counts, so it needs at least as
    // many frames and controls, in the same places. Only the controls' two colours are compared; a
    // frame's own colours are not looked at.
    const auto standard = orvik::ui::Form1Frames(orvik::ui::Contrast::Standard);
    const auto high = orvik::ui::Form1Frames(orvik::ui::Contrast::High);
    const char* separator = "\n";
    for (std::size_t frame = 0; frame < standard.size(); ++frame) {
        for (std::size_t i = 0; i < standard[frame].controls.size(); ++i) {
            const Entry usual = EntryOfControl(standard[frame].controls[i]);
            const Entry contrasting = EntryOfControl(high[frame].controls[i]);
            if (SameColour(usual.background, contrasting.background) &&
                SameColour(usual.foreground, contrasting.foreground)) {
                continue;
            }
            // Both colours are written even if just one differs, so the entry replaces the pair as
            // a whole. The name is what ties it to the entry under "controls".
            out << separator << "    {\"name\": " << Quoted(high[frame].controls[i].name)
                << ", \"background\": " << Colour{contrasting.background}
                << ", \"foreground\": " << Colour{contrasting.foreground} << "}";
            separator = ",\n";
        }
    }
}

// Puts the whole document together in memory. Each part writes its own separators, and the pieces
// fit only in this order: the writers that end with a comma come before "controls", and
// "deviceCheck" comes last without one. Numbers go through the stream's locale, so a global locale
// that groups digits would break the JSON; main sets none.
std::string LayoutJson() {
    std::ostringstream out;
    const orvik::ui::WindowPlacement& window = orvik::ui::kForm1Window;
    out << "{\"twipsPerPixel\": " << orvik::ui::kTwipsPerPixel << ",\n"
        << R"( "window": {"width": )" << window.width << ", \"height\": " << window.height << "},\n"
        << R"( "temperatureRange": {"lowest": )" << orvik::kLowestTemperature
        << ", \"highest\": " << orvik::kHighestTemperature << "},\n"
        << " \"knobs\": [";
    const char* separator = "\n";
    // The entries carry no switch number, so a reader has only their order in the array to tell
    // the switches apart.
    for (const orvik::ui::DipSwitch& dip : orvik::ui::kDipSwitches) {
        out << separator << "    {\"upper\": " << Quoted(dip.upperKnob)
            << ", \"lower\": " << Quoted(dip.lowerKnob) << "}";
        separator = ",\n";
    }
    out << "],\n";
    WriteFontPoints(out);
    WriteTexts(out);
    WriteListTexts(out);
    out << " \"controls\": [";
    WriteFrames(out, orvik::ui::Form1Frames());
    out << "],\n \"highContrast\": [";
    WriteHighContrast(out);
    out << "],\n \"deviceCheck\": {\"title\": " << Quoted(orvik::ui::kDeviceCheckTitle)
        << ", \"controls\": [";
    WriteFrames(out, orvik::ui::DeviceCheckFrames());
    // Closes the inner "controls" array, then "deviceCheck", then the document.
    out << "]}}\n";
    return out.str();
}

}  // namespace

// Exit codes: 0 when the file is written, 1 when building or writing it fails, 2 for a wrong
// number of arguments, so a build step can stop on failure.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: layout_json OUTPUT.json\n", stderr);
        return 2;
    }
    try {
        // Built completely before the file is opened: if this throws, an existing output file has
        // not yet been truncated.
        const std::string json = LayoutJson();
        // Binary mode keeps each line break a single byte on Windows too, so the file does not
        // differ by platform for that reason.
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file << json;
        // Closing flushes what is still buffered, so a full disk shows up in the test below; the
        // destructor would drop that error silently. A failed open ends there too, as the stream
        // stays in its failed state.
        file.close();
        if (!file) {
            std::fprintf(stderr, "layout_json: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "layout_json: %s\n", error.what());
        return 1;
    }
    return 0;
}
