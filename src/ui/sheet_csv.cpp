#include "sheet_csv.h"

#include "text_encoding.h"
#include "wording.h"

namespace orvik::ui {

char CsvDelimiter(const Separators& separators) {
    return separators.decimal() == "," ? ';' : ',';
}

std::string CsvField(std::string_view text, char delimiter) {
    std::string valid = ValidUtf8(text);
    if (valid.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) {
        return valid;
    }
    std::string quoted = "\"";
    for (const char c : valid) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::array<std::string, 8> SheetFields(std::string_view name, std::string_view temperatureText,
                                       const SwitchResult& result) {
    std::array<std::string, 8> fields{std::string(name), std::string(temperatureText)};
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        fields[2] = setting->resistanceText;
        for (std::size_t i = 0; i < setting->positions.size(); ++i) {
            fields[3 + i] = PositionWord(setting->positions[i]);
        }
    } else {
        fields[7] = Message(std::get<InputError>(result));
    }
    return fields;
}

std::string CsvTemperatureRow(std::string_view name, std::string_view temperatureText,
                              const SwitchResult& result, char delimiter) {
    return CsvRow(SheetFields(name, temperatureText, result), delimiter);
}

std::string CsvSheet(const std::vector<SheetRow>& rows, const Separators& separators) {
    const char delimiter = CsvDelimiter(separators);
    std::string table = CsvRow(TemperatureColumns(), delimiter);
    for (const SheetRow& row : rows) {
        table += CsvTemperatureRow(row.name, row.temperatureText, row.result, delimiter);
    }
    return table;
}

}  // namespace orvik::ui
