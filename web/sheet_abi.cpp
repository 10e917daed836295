// Sheets for the web page: a list of measuring points (a file's bytes or a pasted text)
// or the table of every whole temperature, computed in one call, each row handed to the
// page in two buffers, and the sheet as the CSV orvik-calc --csv writes. The last sheet
// stays here until the next call that makes one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "abi_text.h"
#include "measuring_points.h"
#include "sheet_csv.h"
#include "text_encoding.h"
#include "wording.h"

namespace {

// The numbers each row has in orvik_sheet_fields, in this order.
enum class RowField : std::size_t {
    NameBytes,         // the name's UTF-8 bytes in orvik_sheet_texts
    TemperatureBytes,  // then the temperature text's
    ResistanceBytes,   // then the resistance text's (0 without a setting)
    Outcome,           // orvik::abi::Outcome
    LowerKnobs,        // SW1 in bit 0, set where the lower knob is the filled one
    Count,
};
constexpr auto kFieldsPerRow = static_cast<std::size_t>(RowField::Count);

// Why a list gives no sheet, as orvik_sheet_of_list returns it.
enum class Refusal : std::int32_t { NotText = -1, TooLarge = -2 };

struct Sheet {
    std::vector<orvik::SheetRow> rows;
    orvik::Separators separators{".", ","};
    std::string texts;                  // each row's name, temperature and resistance text
    std::vector<std::uint32_t> fields;  // kFieldsPerRow for each row
    std::string csv;
};

Sheet& LastSheet() {
    static Sheet sheet;
    return sheet;
}

// Keeps `rows` as the last sheet, laid out for the page; returns their number.
std::int32_t Kept(std::vector<orvik::SheetRow> rows, const orvik::Separators& separators) {
    Sheet& sheet = LastSheet();
    sheet.rows = std::move(rows);
    sheet.separators = separators;
    sheet.texts.clear();
    sheet.fields.clear();
    sheet.csv.clear();
    sheet.fields.reserve(sheet.rows.size() * kFieldsPerRow);
    for (const orvik::SheetRow& row : sheet.rows) {
        sheet.texts += row.name;
        sheet.texts += row.temperatureText;
        std::uint32_t resistanceBytes = 0;
        std::uint32_t lowerKnobs = 0;
        auto outcome = orvik::abi::Outcome::Answer;
        if (const auto* setting = std::get_if<orvik::SwitchSetting>(&row.result)) {
            sheet.texts += setting->resistanceText;
            resistanceBytes = static_cast<std::uint32_t>(setting->resistanceText.size());
            for (std::size_t i = 0; i < setting->positions.size(); ++i) {
                if (setting->positions[i] == orvik::KnobPosition::Lower) {
                    lowerKnobs |= 1U << i;
                }
            }
        } else {
            outcome = orvik::abi::OutcomeOf(std::get<orvik::InputError>(row.result));
        }
        sheet.fields.push_back(static_cast<std::uint32_t>(row.name.size()));
        sheet.fields.push_back(static_cast<std::uint32_t>(row.temperatureText.size()));
        sheet.fields.push_back(resistanceBytes);
        sheet.fields.push_back(static_cast<std::uint32_t>(outcome));
        sheet.fields.push_back(lowerKnobs);
    }
    return static_cast<std::int32_t>(sheet.rows.size());
}

}  // namespace

// The rows of the measuring points in `bytes` (a file's bytes or a pasted text as UTF-8,
// read by ReadMeasuringPoints) under the browser's separators: returns their number (0
// for a list without points), -1 for bytes that are no text (a NUL character once read),
// -2 for more than kLargestListBytes. A refused list leaves the last sheet as it was.
ORVIK_EXPORT("orvik_sheet_of_list")
std::int32_t OrvikSheetOfList(const char* bytes, std::size_t length, const char* decimal,
                              std::size_t decimalLength, const char* group,
                              std::size_t groupLength) {
    if (length > orvik::ui::kLargestListBytes) {
        return static_cast<std::int32_t>(Refusal::TooLarge);
    }
    const std::string_view list = orvik::abi::View(bytes, length);
    if (orvik::TextAsUtf8(list).find('\0') != std::string::npos) {
        return static_cast<std::int32_t>(Refusal::NotText);
    }
    const orvik::Separators separators =
        orvik::abi::SeparatorsOf(decimal, decimalLength, group, groupLength);
    return Kept(orvik::RowsOfPoints(orvik::ReadMeasuringPoints(list).points, separators),
                separators);
}

// The rows of every whole temperature of the switch's range, -200 to 478; returns their
// number.
ORVIK_EXPORT("orvik_sheet_of_range")
std::int32_t OrvikSheetOfRange(const char* decimal, std::size_t decimalLength, const char* group,
                               std::size_t groupLength) {
    const orvik::Separators separators =
        orvik::abi::SeparatorsOf(decimal, decimalLength, group, groupLength);
    return Kept(orvik::TableOfTemperatures(separators), separators);
}

// The rows' texts, one after the other, as orvik_sheet_fields measures them.
ORVIK_EXPORT("orvik_sheet_texts") const char* OrvikSheetTexts() {
    return LastSheet().texts.data();
}

ORVIK_EXPORT("orvik_sheet_texts_length") std::size_t OrvikSheetTextsLength() {
    return LastSheet().texts.size();
}

// Five numbers for each row (RowField): its texts' lengths, its outcome and its knobs.
ORVIK_EXPORT("orvik_sheet_fields") const std::uint32_t* OrvikSheetFields() {
    return LastSheet().fields.data();
}

ORVIK_EXPORT("orvik_sheet_fields_per_row") std::size_t OrvikSheetFieldsPerRow() {
    return kFieldsPerRow;
}

// The last sheet as CSV (CsvSheet), written now; its length from orvik_sheet_csv_length.
ORVIK_EXPORT("orvik_sheet_csv") const char* OrvikSheetCsv() {
    Sheet& sheet = LastSheet();
    sheet.csv = orvik::ui::CsvSheet(sheet.rows, sheet.separators);
    return sheet.csv.data();
}

ORVIK_EXPORT("orvik_sheet_csv_length") std::size_t OrvikSheetCsvLength() {
    return LastSheet().csv.size();
}
