/*
 * Turns the bytes of a spreadsheet list into named temperature texts, and those texts, or a run of
 * whole numbers, into rows of switch settings. ReadMeasuringPoints brings the bytes to UTF-8
 * through TextAsUtf8, cuts the text into lines and has PointOfLine split and clean each one. A
 * temperature stays text all the way: it is tried as a number here only to tell a heading from a
 * reading, and ComputeSwitchSetting judges it later with the caller's separators. No state is kept
 * between calls.
 */
#include "measuring_points.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text_encoding.h"

namespace orvik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The code points of the Windows-1252 bytes 0x80–0x9F; the five it leaves free keep
// their own number.
constexpr std::array<char16_t, 32> kWindows1252High{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

std::string Windows1252AsUtf8(std::string_view text) {
    std::string out;
    // A guess at the size, as bytes from 0x80 up grow to two or three in UTF-8; the string still
    // grows where it falls short.
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        // Plain char may be signed, and a negative value would fail the range test and be a wrong
        // code point.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80U && byte < 0xA0U) {
            AppendUtf8(out, kWindows1252High[byte - 0x80U]);
        } else {
            AppendUtf8(out, byte);  // ASCII and Latin-1 are their own code points
        }
    }
    return out;
}

// UTF-16 of either byte order, after its byte-order mark; a last odd byte is no character.
std::string Utf16AsUtf8(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Testing i + 1 keeps the second byte in bounds and, unlike size() - 1, cannot wrap round on
    // empty input.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 20 AC give 0x20AC in big-endian order, as AC 20 do in little-endian order.
        units += static_cast<char16_t>(bigEndian ? first << 8U | second : second << 8U | first);
    }
    std::string out = Utf8OfUtf16(units);
    if (bytes.size() % 2 != 0) {
        out += kReplacementCharacter;
    }
    return out;
}

constexpr bool IsBlankOrTab(char c) noexcept {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) noexcept {
    while (!text.empty() && IsBlankOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The position of the first or last `separator` of `line` outside double quotes (all of
// them count where `quotesBalanced` is false), or npos.
std::size_t FindSeparator(std::string_view line, char separator, bool last,
                          bool quotesBalanced) noexcept {
    std::size_t found = std::string_view::npos;
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A doubled quote flips the state twice and so leaves it unchanged. In `"A;B";85` the
        // separator at index 2 is passed over and the one at 5 is found.
        if (line[i] == '"' && quotesBalanced) {
            inQuotes = !inQuotes;
        } else if (line[i] == separator && !inQuotes) {
            found = i;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

// A field trimmed, and unquoted where it is wholly quoted with its inner quotes doubled.
std::string FieldText(std::string_view field, bool quotesBalanced) {
    const std::string_view trimmed = TrimBlanks(field);
    // The length test comes first because a lone quote is both front and back, and size() - 2
    // would wrap round.
    if (!quotesBalanced || trimmed.size() < 2 || trimmed.front() != '"' || trimmed.back() != '"') {
        return std::string(trimmed);
    }
    const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    std::string unquoted;
    unquoted.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '"') {
            // `"a" "b"` begins and ends with quotes but is two quoted pieces; the quote after a is
            // followed by a blank, so the field is kept whole.
            if (i + 1 == inner.size() || inner[i + 1] != '"') {
                return std::string(trimmed);  // a lone quote inside: not a quoted field
            }
            ++i;
        }
        unquoted += inner[i];
    }
    // Blanks inside the quotes go as well: `" 85 "` becomes `85`.
    return std::string(TrimBlanks(unquoted));
}

MeasuringPoint PointOfLine(std::string_view line, std::size_t lineNumber) {
    // Counted over the whole line, so an odd quote even in a remark cell turns quoting off for the
    // name and temperature too.
    const bool quotesBalanced = std::count(line.begin(), line.end(), '"') % 2 == 0;
    std::size_t split = FindSeparator(line, '\t', false, quotesBalanced);
    const bool tab = split != std::string_view::npos;
    if (!tab) {
        split = FindSeparator(line, ';', true, quotesBalanced);
    }
    MeasuringPoint point;
    point.lineNumber = lineNumber;
    if (tab) {
        // The split lies outside quotes, so a fresh search from here rightly starts in the
        // unquoted state.
        const std::string_view cells = line.substr(split + 1);
        point.name = FieldText(line.substr(0, split), quotesBalanced);
        // Without a second tab the search gives npos, and substr then takes all that remains.
        point.temperatureText = FieldText(
            cells.substr(0, FindSeparator(cells, '\t', false, quotesBalanced)), quotesBalanced);
    } else if (split == std::string_view::npos) {
        point.temperatureText = FieldText(line, quotesBalanced);
    } else {
        point.name = FieldText(line.substr(0, split), quotesBalanced);
        point.temperatureText = FieldText(line.substr(split + 1), quotesBalanced);
    }
    return point;
}

// Column headings: a temperature text with no digit, which no reading takes for a number
// ("&HFF" is one). Whether a text without digits is a number does not hang on the
// separators, as they only ever stand between digits.
bool IsHeading(const MeasuringPoint& point) {
    const std::string& text = point.temperatureText;
    // An empty temperature is no heading, so a first line `Kessel;` stays a point.
    return !text.empty() &&
           std::ranges::none_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
           !ReadWholeNumberWithReason(text, Separators(".", "")).isNumber;
}

}  // namespace

std::string TextAsUtf8(std::string_view bytes) {
    // On input shorter than two bytes substr gives a shorter view, which equals neither mark.
    if (bytes.substr(0, 2) == kUtf16LittleEndianMark || bytes.substr(0, 2) == kUtf16BigEndianMark) {
        return Utf16AsUtf8(bytes.substr(2), bytes.substr(0, 2) == kUtf16BigEndianMark);
    }
    // Removed before the validity check, so that the mark does not turn into three stray
    // characters when the rest is read as Windows-1252.
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // A single invalid byte decides for the whole text: a degree sign stored as the lone byte 0xB0
    // is not valid UTF-8, and as Windows-1252 becomes U+00B0.
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252AsUtf8(bytes);
}

MeasuringPointList ReadMeasuringPoints(std::string_view bytes) {
    const std::string text = TextAsUtf8(bytes);
    // The lines are views into `text`, which ends with this function; the points outlive it
    // because FieldText returns strings of their own.
    const std::string_view rest(text);
    MeasuringPointList list;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < rest.size()) {
        // Counted before blank lines are skipped, so that later points keep their place in the
        // file.
        ++lineNumber;
        // A last line without a line end gives npos, cut to the size; `start` then passes the size
        // and the loop ends.
        const std::size_t end = std::min(rest.find_first_of("\r\n", start), rest.size());
        const std::string_view line = rest.substr(start, end - start);
        start = end + 1;
        if (end < rest.size() && rest[end] == '\r' && start < rest.size() && rest[start] == '\n') {
            ++start;
        }
        if (TrimBlanks(line).empty()) {
            continue;
        }
        MeasuringPoint point = PointOfLine(line, lineNumber);
        // Both tests are needed: once a point or a heading is stored, a later line that looks like
        // a heading becomes a point, and its row shows why it has no setting.
        if (list.points.empty() && !list.heading && IsHeading(point)) {
            list.heading = std::move(point);
        } else {
            list.points.push_back(std::move(point));
        }
    }
    return list;
}

std::vector<SheetRow> RowsOfPoints(const std::vector<MeasuringPoint>& points,
                                   const Separators& separators) {
    std::vector<SheetRow> rows;
    rows.reserve(points.size());
    std::ranges::transform(
        points, std::back_inserter(rows), [&separators](const MeasuringPoint& point) {
            return SheetRow{point.lineNumber, point.name, point.temperatureText,
                            ComputeSwitchSetting(point.temperatureText, separators)};
        });
    return rows;
}

std::vector<SheetRow> TableOfTemperatures(const Separators& separators, std::int32_t first,
                                          std::int32_t last) {
    std::vector<SheetRow> rows;
    // Must come before the reserve, where a negative count would be cast to a huge size.
    if (first > last) {
        return rows;
    }
    // Worked out in 64 bits, as the span of two 32-bit numbers can overflow 32 bits; -200 to 478
    // gives 679 rows.
    rows.reserve(static_cast<std::size_t>(std::int64_t{last} - first + 1));
    // A 32-bit counter would overflow when stepping past a `last` of 2147483647, before the
    // comparison could end the loop.
    for (std::int64_t temperature = first; temperature <= last; ++temperature) {
        std::string text = std::to_string(temperature);
        // Computed before the next statement moves `text` away.
        SwitchResult result = ComputeSwitchSetting(text, separators);
        rows.push_back({0, std::string(), std::move(text), std::move(result)});
    }
    return rows;
}

}  // namespace orvik
