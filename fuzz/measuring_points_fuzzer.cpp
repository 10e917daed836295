// Lists of measuring points. Any bytes read as a list give rows in the order of their lines,
// each with the calculation's answer for its own temperature text. A list written from
// known points (names with umlauts, quotes, ";" and tabs; temperatures good and bad) in
// the forms spreadsheets save and copy (tab or ";", quoted or not, blanks around, cells
// after the temperature, LF, CR LF or CR, a byte-order mark, empty lines, a heading; UTF-8,
// Windows-1252 or UTF-16) must give back exactly those points, on the lines they were
// written to, in their order.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fuzz_input.h"
#include "measuring_points.h"
#include "switch_setting.h"

namespace {

using orvik::fuzz::Bytes;
using orvik::fuzz::Require;

bool SameResult(const orvik::SwitchResult& a, const orvik::SwitchResult& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* error = std::get_if<orvik::InputError>(&a)) {
        return *error == std::get<orvik::InputError>(b);
    }
    const auto& x = std::get<orvik::SwitchSetting>(a);
    const auto& y = std::get<orvik::SwitchSetting>(b);
    return std::bit_cast<std::uint32_t>(x.resistance) ==
               std::bit_cast<std::uint32_t>(y.resistance) &&
           x.resistanceText == y.resistanceText && x.positions == y.positions;
}

void CheckAnyBytes(std::string_view bytes, const orvik::Separators& separators) {
    const orvik::MeasuringPointList list = orvik::ReadMeasuringPoints(bytes);
    const std::vector<orvik::SheetRow> rows = orvik::RowsOfPoints(list.points, separators);
    Require(rows.size() == list.points.size(), "a row for each point");
    std::size_t lastLine = list.heading ? list.heading->lineNumber : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Require(rows[i].lineNumber > lastLine, "the rows follow the lines");
        lastLine = rows[i].lineNumber;
        Require(rows[i].name == list.points[i].name &&
                    rows[i].temperatureText == list.points[i].temperatureText,
                "a row holds its point");
        Require(SameResult(rows[i].result,
                           orvik::ComputeSwitchSetting(rows[i].temperatureText, separators)),
                "a row has the answer for its own temperature text");
    }
}

// Names and temperatures. In their Windows-1252 form no byte that could begin a UTF-8
// sequence is followed by one that could continue it, so a list with any of their letters
// is never valid UTF-8 there. No name or temperature begins or ends with
// a blank; temperatures hold no tab, ";" or quote, and all but "" a digit, so that none is
// taken for a heading.
constexpr std::array<std::string_view, 16> kNames{
    "TT 101",
    "K\u00FChler R\u00FCcklauf",
    "Dampf \u201ENord\u201C 2",
    "Stra\u00DFe 5",
    "\u00D6l;Vorlauf",
    "TT \"101\"",
    "\"Nord\"",
    "Rohr 12\"",
    "A\tB",
    "\u20AC 5",
    "Gr. \u2013 3",
    "",
    "85",
    "x;y;z",
    "\u00C4\u00DCx",
    "a\"\"b",
};
constexpr std::array<std::string_view, 14> kTemperatures{
    "100", "-200", "478", "21,5", "21.5",        "1.000", "500",
    "85x", "",     "1e2", "&H1F", "100 \u00B0C", "0,5",   "-0,4",
};

// The Windows-1252 bytes of the letters above.
constexpr std::array<std::pair<std::string_view, char>, 12> kWindows1252{{
    {"\u00E4", '\xE4'},
    {"\u00F6", '\xF6'},
    {"\u00FC", '\xFC'},
    {"\u00C4", '\xC4'},
    {"\u00D6", '\xD6'},
    {"\u00DC", '\xDC'},
    {"\u00DF", '\xDF'},
    {"\u20AC", '\x80'},
    {"\u201E", '\x84'},
    {"\u201C", '\x93'},
    {"\u2013", '\x96'},
    {"\u00B0", '\xB0'},
}};

std::string AsWindows1252(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [utf8, byte] : kWindows1252) {
            if (text.substr(i, utf8.size()) == utf8) {
                out += byte;
                i += utf8.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

// UTF-8 text, valid by construction, as UTF-16 with its byte-order mark.
std::string AsUtf16(std::string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](std::uint32_t value) {
        const auto high = static_cast<char>(value >> 8U);
        const auto low = static_cast<char>(value & 0xFFU);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80U ? 1 : lead < 0xE0U ? 2 : lead < 0xF0U ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            code = code << 6U | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        }
        i += length;
        if (code >= 0x10000U) {
            unit(0xD800U + ((code - 0x10000U) >> 10U));
            unit(0xDC00U + ((code - 0x10000U) & 0x3FFU));
        } else {
            unit(code);
        }
    }
    return out;
}

bool NeedsQuotes(std::string_view name) {
    return name.find('\t') != std::string_view::npos || (!name.empty() && name.front() == '"');
}

std::string Quoted(std::string_view field) {
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

struct KnownPoint {
    std::string_view name;
    std::string_view temperature;
    std::size_t line = 0;
};

void CheckKnownList(Bytes& bytes, const orvik::Separators& separators) {
    static constexpr std::array<std::string_view, 3> kLineEnds{"\n", "\r\n", "\r"};
    static constexpr std::array<std::string_view, 4> kBlanks{"", "", " ", "  "};
    static constexpr std::array<std::string_view, 3> kEmptyLines{"", " ", "\t "};
    const std::string_view lineEnd = bytes.From(kLineEnds);
    enum class Encoding : std::uint8_t { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };
    const auto encoding = static_cast<Encoding>(bytes.Below(4));
    std::string text = encoding == Encoding::Utf8 && bytes.Below(2) == 0 ? "\xEF\xBB\xBF" : "";
    std::size_t line = 0;
    const auto endLine = [&] {
        text += lineEnd;
        ++line;
    };

    std::size_t headingLine = 0;
    if (bytes.Below(2) == 0) {
        text += bytes.Below(2) == 0 ? "Messstelle;Temperatur" : "Name\tTemperatur in \u00B0C";
        endLine();
        headingLine = line;
    }
    std::vector<KnownPoint> points(bytes.Below(12));
    for (KnownPoint& point : points) {
        for (unsigned empty = bytes.Below(4) == 0 ? bytes.Below(3) + 1 : 0; empty > 0; --empty) {
            text += bytes.From(kEmptyLines);
            endLine();
        }
        point.name = bytes.From(kNames);
        point.temperature = bytes.From(kTemperatures);
        const bool quoteName = NeedsQuotes(point.name) || bytes.Below(4) == 0;
        // A lone quote in an unquoted name leaves the line's quotes unbalanced, and every
        // field as it stands.
        const bool balanced =
            quoteName || std::count(point.name.begin(), point.name.end(), '"') % 2 == 0;
        const std::string temperature =
            std::string(bytes.From(kBlanks)) +
            (balanced && bytes.Below(4) == 0 ? Quoted(point.temperature)
                                             : std::string(point.temperature)) +
            std::string(bytes.From(kBlanks));
        if (point.name.empty() && !point.temperature.empty() && bytes.Below(2) == 0) {
            text += temperature;  // a temperature alone
        } else {
            text += std::string(bytes.From(kBlanks)) +
                    (quoteName ? Quoted(point.name) : std::string(point.name)) +
                    std::string(bytes.From(kBlanks));
            // An empty name and temperature between tabs would leave a line of blanks.
            const bool blank = !quoteName && point.name.empty() && point.temperature.empty();
            const bool tab = !blank && bytes.Below(2) == 0;
            text += tab ? "\t" : ";";
            text += temperature;
            // Cells beside the temperature: empty ones, a remark, a number.
            static constexpr std::array<std::string_view, 4> kCells{"", "ok", "12", " "};
            for (unsigned cells = tab && bytes.Below(3) == 0 ? bytes.Below(3) + 1 : 0; cells > 0;
                 --cells) {
                text += "\t";
                text += bytes.From(kCells);
            }
        }
        endLine();
        point.line = line;
    }
    if (line > 0 && bytes.Below(3) == 0) {
        text.resize(text.size() - lineEnd.size());  // no line end after the last line
    }
    if (encoding == Encoding::Windows1252) {
        text = AsWindows1252(text);
    } else if (encoding != Encoding::Utf8) {
        text = AsUtf16(text, encoding == Encoding::Utf16BigEndian);
    }

    const orvik::MeasuringPointList list = orvik::ReadMeasuringPoints(text);
    Require(list.heading.has_value() == (headingLine != 0), "the heading is found, and only it");
    Require(!list.heading || list.heading->lineNumber == headingLine, "the heading's line");
    Require(list.points.size() == points.size(), "every point is read, and only they");
    const std::vector<orvik::SheetRow> rows = orvik::RowsOfPoints(list.points, separators);
    Require(rows.size() == points.size(), "a row for each point");
    for (std::size_t i = 0; i < points.size(); ++i) {
        Require(rows[i].name == points[i].name, "the name as written");
        Require(rows[i].temperatureText == points[i].temperature, "the temperature as written");
        Require(rows[i].lineNumber == points[i].line, "the line it was written to");
        Require(SameResult(rows[i].result,
                           orvik::ComputeSwitchSetting(points[i].temperature, separators)),
                "the answer for the point's temperature text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [separators, text] = orvik::fuzz::Split(data, size);
    CheckAnyBytes(text, separators);
    Bytes bytes(data, size);
    CheckKnownList(bytes, separators);
    return 0;
}
