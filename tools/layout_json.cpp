// Build tool: writes the window's layout tables as JSON, so that tests and scripts outside
// C++ take the controls' places from the tables instead of copies.
// Usage: layout_json OUTPUT.json
//
// Places are in twips from the top-left of the window's client area (a frame's offset is
// added to its controls); frames come front to back, each followed by its own controls
// front to back. Lines have "x1", "y1", "x2", "y2" instead of a box. "narrow" is the narrow
// cut of the font, "boxed" a label's single-line border.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "layout.h"

namespace {

using orvik::ui::ControlKind;
using orvik::ui::ControlLayout;
using orvik::ui::FrameLayout;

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

std::string OrNull(const char* text) {
    return text == nullptr ? "null" : Quoted(text);
}

// Streamed rather than joined with operator+, which g++ 12 at -O3 warns about falsely
// (-Wrestrict in char_traits).
struct Colour {
    const std::optional<orvik::ui::Rgb>& rgb;
};
std::ostream& operator<<(std::ostream& out, Colour colour) {
    if (!colour.rgb) {
        return out << "null";
    }
    return out << '[' << int{colour.rgb->red} << ", " << int{colour.rgb->green} << ", "
               << int{colour.rgb->blue} << ']';
}

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Frame:
            return "Frame";
        case ControlKind::Label:
            return "Label";
        case ControlKind::TextBox:
            return "TextBox";
        case ControlKind::Button:
            return "Button";
        case ControlKind::Rectangle:
            return "Rectangle";
        case ControlKind::Circle:
            return "Circle";
        case ControlKind::Line:
            return "Line";
        case ControlKind::Picture:
            break;
    }
    return "Picture";
}

const char* FontName(orvik::ui::FontSize font) {
    switch (font) {
        case orvik::ui::FontSize::Medium:
            return "Medium";
        case orvik::ui::FontSize::Large:
            return "Large";
        case orvik::ui::FontSize::Default:
            break;
    }
    return "Default";
}

// One control; `frame` is null for a frame itself, whose place is the window's.
void WriteControl(std::ostream& out, const ControlLayout& control, const ControlLayout* frame,
                  bool visibleAtStart) {
    const int x = frame == nullptr ? 0 : frame->left;
    const int y = frame == nullptr ? 0 : frame->top;
    out << "    {\"name\": " << Quoted(control.name)
        << ", \"kind\": " << Quoted(KindName(control.kind))
        << ", \"frame\": " << (frame == nullptr ? "null" : Quoted(frame->name)) << ",\n     ";
    if (control.kind == ControlKind::Line) {
        out << "\"x1\": " << x + control.left << ", \"y1\": " << y + control.top
            << ", \"x2\": " << x + control.width << ", \"y2\": " << y + control.height;
    } else {
        out << "\"left\": " << x + control.left << ", \"top\": " << y + control.top
            << ", \"width\": " << control.width << ", \"height\": " << control.height;
    }
    out << ",\n     \"text\": " << OrNull(control.text) << ", \"fill\": "
        << (control.fill == orvik::ui::Fill::Opaque ? "\"opaque\"" : "\"transparent\"")
        << ", \"background\": " << Colour{control.background}
        << ", \"foreground\": " << Colour{control.foreground}
        << ", \"font\": " << Quoted(FontName(control.font))
        << ", \"narrow\": " << (control.narrow ? "true" : "false")
        << ", \"boxed\": " << (control.boxed ? "true" : "false")
        << ", \"visibleAtStart\": " << (visibleAtStart ? "true" : "false") << "}";
}

std::string LayoutJson() {
    std::ostringstream out;
    const orvik::ui::WindowPlacement& window = orvik::ui::kForm1Window;
    out << "{\"twipsPerPixel\": " << orvik::ui::kTwipsPerPixel << ",\n"
        << R"( "window": {"width": )" << window.width << ", \"height\": " << window.height << "},\n"
        << " \"switchCount\": " << orvik::ui::kSwitchCount << ",\n"
        << " \"knobs\": [";
    const char* separator = "\n";
    for (const orvik::ui::DipSwitch& dip : orvik::ui::kDipSwitches) {
        out << separator << "    {\"upper\": " << Quoted(dip.upperKnob)
            << ", \"lower\": " << Quoted(dip.lowerKnob) << "}";
        separator = ",\n";
    }
    out << "],\n \"controls\": [";
    separator = "\n";
    for (const FrameLayout& frame : orvik::ui::Form1Frames()) {
        out << separator;
        WriteControl(out, frame.frame, nullptr, orvik::ui::VisibleAtStart(frame));
        for (const ControlLayout& control : frame.controls) {
            out << ",\n";
            WriteControl(out, control, &frame.frame, orvik::ui::VisibleAtStart(frame, control));
        }
        separator = ",\n";
    }
    out << "]}\n";
    return out.str();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: layout_json OUTPUT.json\n", stderr);
        return 2;
    }
    const std::string json = LayoutJson();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << json;
    file.close();
    if (!file) {
        std::fprintf(stderr, "layout_json: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
