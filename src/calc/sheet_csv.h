// The CSV form of a sheet, as orvik-calc --csv writes it and the window "Messstellenliste"
// saves it: RFC 4180, UTF-8 without a byte-order mark, CRLF line ends, ";" between the
// fields where the decimal sign is a comma and "," otherwise. Its words (the header, the
// switch positions, the messages) are the window's, from wording.h.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "measuring_points.h"
#include "number_text.h"
#include "switch_setting.h"

namespace orvik {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The field delimiter for numbers written with `separators`.
[[nodiscard]] char CsvDelimiter(const Separators& separators);

// One field: valid UTF-8 (ValidUtf8), quoted where it holds the delimiter, a quotation
// mark or a line end, its quotation marks doubled.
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

// The fields of a sheet's row: name, temperature as given, resistance text, SW1–SW4 in
// words, and the message where the point has no setting.
[[nodiscard]] std::array<std::string, 8> SheetFields(std::string_view name,
                                                     std::string_view temperatureText,
                                                     const SwitchResult& result);

// A whole sheet: the header, then one line for each row in order.
[[nodiscard]] std::string CsvSheet(const std::vector<SheetRow>& rows, const Separators& separators);

}  // namespace orvik
