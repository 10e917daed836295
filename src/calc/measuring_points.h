// Sheets for a whole plant: a list of measuring points, as a spreadsheet saves or copies
// it, read into points, and rows of settings made from the points or from a range of
// whole temperatures. Every row's answer is ComputeSwitchSetting's for its text, so a sheet
// says what the window says.
//
// All functions take any bytes, run in time linear in the length of the text and do not
// throw other than for want of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "number_text.h"
#include "switch_setting.h"

namespace orvik {

// A file's bytes as UTF-8 text. A file that begins with a UTF-16 byte-order mark (as
// spreadsheet programs save "Unicode text") is read as UTF-16 of that byte order, a lone
// surrogate or a last odd byte becoming U+FFFD. Otherwise a UTF-8 byte-order mark at the
// start is removed, and the rest is taken as it is where it is valid UTF-8, or else read
// whole as Windows-1252 (as German spreadsheet programs save text), 0x80–0x9F included
// ("€", "„", "“", "–"); the five bytes Windows-1252 leaves free (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same number, as Windows reads them.
[[nodiscard]] std::string TextAsUtf8(std::string_view bytes);

// One line of a list: a measuring point's name and its temperature text.
struct MeasuringPoint {
    std::size_t lineNumber = 0;   // from 1, as an editor counts the lines of the file
    std::string name;             // may be empty
    std::string temperatureText;  // as given, without the blanks around it
};

struct MeasuringPointList {
    // The first line not skipped, where it names the columns: its temperature text is not
    // empty, has no digit 0–9 and is no number ("Messstelle;Temperatur", "Temperatur").
    std::optional<MeasuringPoint> heading;
    std::vector<MeasuringPoint> points;  // in the order of the lines
};

// The measuring points of a list, `bytes` read by TextAsUtf8.
//
// Lines end at LF, CR LF or a lone CR. Lines that are empty or hold only blanks and tabs
// are skipped; every other line is one point. A line with a tab is a spreadsheet row: its
// first cell is the name, its second the temperature, and cells after them are left aside
// (a remark beside the temperature). A line without a tab is split at its last ";" (so a
// name may hold ";"), and a line without either is a temperature alone, without a name.
// Name and temperature are trimmed of blanks and tabs.
//
// Quoting as in a CSV file: where the line's double quotes are balanced, a tab or ";"
// between quotes does not split, and a field that is wholly quoted (`"TT ""101"""`) is
// unquoted, its doubled quotes made single. A field with quotes of any other form, and
// every field of a line whose quotes are not balanced (`Rohr 12";85`), is taken as it
// stands. A quoted field does not run on over a line end.
[[nodiscard]] MeasuringPointList ReadMeasuringPoints(std::string_view bytes);

// One row of a sheet: a point or a whole temperature, and its setting or why it has none.
struct SheetRow {
    std::size_t lineNumber = 0;  // the point's line; 0 in a table of temperatures
    std::string name;            // empty in a table of temperatures
    std::string temperatureText;
    SwitchResult result;  // ComputeSwitchSetting(temperatureText, separators)
};

// A row for each point, in their order, none left out.
[[nodiscard]] std::vector<SheetRow> RowsOfPoints(const std::vector<MeasuringPoint>& points,
                                                 const Separators& separators);

// The whole temperatures of the switch's range, in °C.
inline constexpr std::int32_t kFirstTableTemperature =
    static_cast<std::int32_t>(kLowestTemperature);
inline constexpr std::int32_t kLastTableTemperature =
    static_cast<std::int32_t>(kHighestTemperature);

// A row for every whole temperature from `first` to `last`, both included, rising (none
// where `first` is above `last`). Each temperature's text is its number as the window
// takes it ("-200", "0", "478"), so temperatures outside the range have the range error.
// The caller keeps the span to a size it can hold.
[[nodiscard]] std::vector<SheetRow> TableOfTemperatures(const Separators& separators,
                                                        std::int32_t first = kFirstTableTemperature,
                                                        std::int32_t last = kLastTableTemperature);

}  // namespace orvik
