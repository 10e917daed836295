// Sheets as CSV, as orvik-calc --csv writes them and the page downloads them: RFC 4180,
// UTF-8 without a byte-order mark, CRLF line ends, ";" between the fields where the
// decimal sign is a comma, "," otherwise. Beside the words it writes, Qt-free, so that the
// command line and the page's WebAssembly module write the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "measuring_points.h"
#include "number_text.h"
#include "switch_setting.h"

namespace orvik::ui {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The field delimiter for the decimal sign of `separators`.
[[nodiscard]] char CsvDelimiter(const Separators& separators);

// One field: valid UTF-8 (ValidUtf8), quoted where it holds the delimiter, a quotation mark
// or a line end, its quotation marks doubled.
[[nodiscard]] std::string CsvField(std::string_view text, char delimiter);

// One line of fields, with its line end.
template <std::size_t N>
[[nodiscard]] std::string CsvRow(const std::array<std::string, N>& fields, char delimiter) {
    std::string row;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            row += delimiter;
        }
        row += CsvField(fields[i], delimiter);
    }
    row += kCsvLineEnd;
    return row;
}

// The fields of a temperature's row under TemperatureColumns(): the name, the temperature as
// given, and the resistance text and SW1–SW4 in words, or the message where the point has no
// setting (the window's table and its PDF show the same).
[[nodiscard]] std::array<std::string, 8> SheetFields(std::string_view name,
                                                     std::string_view temperatureText,
                                                     const SwitchResult& result);

// A temperature's row under TemperatureColumns(): SheetFields as a CSV line.
[[nodiscard]] std::string CsvTemperatureRow(std::string_view name, std::string_view temperatureText,
                                            const SwitchResult& result, char delimiter);

// A sheet (--table, --list): the header TemperatureColumns() and each row in order.
[[nodiscard]] std::string CsvSheet(const std::vector<SheetRow>& rows, const Separators& separators);

}  // namespace orvik::ui
