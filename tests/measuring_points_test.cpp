// Sheets for a whole plant: lists of measuring points read as spreadsheets save and copy
// them, and the rows made from them and from a range of temperatures.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "measuring_points.h"
#include "number_text.h"
#include "pt100.h"
#include "switch_setting.h"
#include "test_constants.h"

namespace orvik {
namespace {

using namespace std::string_literals;

constexpr KnobPosition U = KnobPosition::Upper;
constexpr KnobPosition L = KnobPosition::Lower;

const Separators kPoint{".", ","};  // en_US
const Separators kComma{",", "."};  // de_DE

// The same answer to the last bit: the resistance, its text and SW1–SW4, or the same error.
void ExpectSameResult(const SwitchResult& actual, const SwitchResult& expected) {
    ASSERT_EQ(actual.index(), expected.index());
    if (const auto* error = std::get_if<InputError>(&expected)) {
        EXPECT_EQ(std::get<InputError>(actual), *error);
        return;
    }
    const auto& want = std::get<SwitchSetting>(expected);
    const auto& got = std::get<SwitchSetting>(actual);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.resistance),
              std::bit_cast<std::uint32_t>(want.resistance));
    EXPECT_EQ(got.resistanceText, want.resistanceText);
    EXPECT_EQ(got.positions, want.positions);
}

// Each row holds its own point's text and ComputeSwitchSetting's answer for it.
void ExpectRowsOfTheirOwnTexts(const std::vector<SheetRow>& rows, const Separators& separators) {
    for (const SheetRow& row : rows) {
        SCOPED_TRACE(row.lineNumber);
        ExpectSameResult(row.result, ComputeSwitchSetting(row.temperatureText, separators));
    }
}

// ---------------------------------------------------------------------------------------
// TextAsUtf8

TEST(TextAsUtf8, KeepsUtf8AndReadsAnythingElseAsWindows1252) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const auto cases = std::to_array<Case>({
        {"K\xC3\xBChler;85", "K\xC3\xBChler;85"},                    // UTF-8 "Kühler"
        {"\xEF\xBB\xBFK\xC3\xBChler", "K\xC3\xBChler"},              // its byte-order mark removed
        {"K\xFChler;85", "K\xC3\xBChler;85"},                        // Windows-1252 "Kühler"
        {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "ÄÖÜäöüß"},                 // the umlauts and ß
        {"\x80 \x84x\x93 \x96 \xB0", "€ „x“ – °"},                   // 0x80–0x9F from the table
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // the free five
        {"\xEF\xBB\xBF"
         "Gr\xFC"
         "n",
         "Gr\xC3\xBCn"},  // byte-order mark, then 1252
        // Not UTF-8, each for its own rule, so read as Windows-1252 whole: an overlong
        // form, a surrogate, beyond U+10FFFF, a cut sequence, a lone continuation byte.
        {"\xC0\x80\xC3\xA4", "À€Ã¤"},
        {"\xED\xA0\x80", "í\u00A0€"},
        {"\xF4\x90\x80\x80", "ô\u0090€€"},
        {"ab\xE2\x82", "ab\u00E2\u201A"},
        {"\xBF", "¿"},
        // UTF-8 to its limits stays as it is.
        {"\xF4\x8F\xBF\xBF\xED\x9F\xBF\xE0\xA0\x80", "\xF4\x8F\xBF\xBF\xED\x9F\xBF\xE0\xA0\x80"},
        {"\0a\0"s, "\0a\0"s},
        {"", ""},
        // UTF-16 after its byte-order mark, either order: "Kühler" and U+1D11E, a
        // surrogate pair; a lone surrogate and a last odd byte are U+FFFD.
        {"\xFF\xFEK\0\xFC\0h\0"s, "K\xC3\xBCh"},
        {"\xFE\xFF\0K\0\xFC\0h"s, "K\xC3\xBCh"},
        {"\xFF\xFE\x34\xD8\x1E\xDD;\0"s, "\xF0\x9D\x84\x9E;"},
        {"\xFF\xFE\x34\xD8;\0\x1E\xDDx"s, "\xEF\xBF\xBD;\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xFF\xFE\xAC\x20"s, "\xE2\x82\xAC"},  // U+20AC
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(TextAsUtf8(c.bytes), c.text);
    }
}

// ---------------------------------------------------------------------------------------
// ReadMeasuringPoints

TEST(ReadMeasuringPoints, TakesTwoCellsOfATabbedLineOrElseSplitsAtTheLastSemicolon) {
    struct Case {
        std::string line;
        std::string name;
        std::string temperature;
    };
    const auto cases = std::to_array<Case>({
        {"TT 101\t85", "TT 101", "85"},
        {"TT 101;85", "TT 101", "85"},
        {"  TT 101 \t 85  ", "TT 101", "85"},
        {"TT 101 ; 21,5 ", "TT 101", "21,5"},
        {"TT 101\t85\t\t", "TT 101", "85"},      // empty cells after it
        {"TT 101\t85\tKessel", "TT 101", "85"},  // cells after the temperature left aside
        {"TT 101\t85\t12\t\tx", "TT 101", "85"},
        {"\tTT 101\t85", "", "TT 101"},             // an empty first cell is the name
        {"TT;101\t85", "TT;101", "85"},             // the tab wins over ";"
        {"Kessel; Nord;85", "Kessel; Nord", "85"},  // the last ";"
        {"85", "", "85"},                           // a temperature alone
        {"  -35 ", "", "-35"},
        {"TT 101;", "TT 101", ""},  // only a name
        {"TT 101\t", "TT 101", ""},
        {";", "", ""},  // only separators
        {";;", ";", ""},
        {"\t;", "", ";"},
        {";85", "", "85"},
        // Quoted as a CSV file quotes: the separator between quotes does not split, whole
        // quoted fields are unquoted.
        {R"("TT ""101""";85)", R"(TT "101")", "85"},
        {R"("A;B";85)", "A;B", "85"},
        {R"("A;B")", "", "A;B"},
        {"\"A\tB\";85", "A\tB", "85"},
        {"\"A\tB\"\t85", "A\tB", "85"},
        {"\"A\tB\"\t\"8\t5\"\tx", "A\tB", "8\t5"},
        {R"(TT;"21,5")", "TT", "21,5"},
        {R"( " TT 101 " ;85)", "TT 101", "85"},
        {R"("";85)", "", "85"},
        {R"(TT "101";85)", R"(TT "101")", "85"},        // quotes inside: as it stands
        {R"("A" und "B";85)", R"("A" und "B")", "85"},  // not one quoted field
        {R"(Rohr 12";85)", R"(Rohr 12")", "85"},        // unbalanced: all as it stands
        {R"("A;B;85)", R"("A;B)", "85"},
        {R"("Kessel;85)", R"("Kessel)", "85"},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const MeasuringPointList list = ReadMeasuringPoints("TT 1;1\n" + c.line);
        ASSERT_EQ(list.points.size(), 2U);
        EXPECT_EQ(list.points[1].name, c.name);
        EXPECT_EQ(list.points[1].temperatureText, c.temperature);
        EXPECT_EQ(list.points[1].lineNumber, 2U);
    }
}

TEST(ReadMeasuringPoints, CountsLinesAsAnEditorAndSkipsEmptyOnes) {
    struct Case {
        std::string text;
        std::vector<std::size_t> lines;  // of the points "A" to …, in order
    };
    const auto cases = std::to_array<Case>({
        {"A;1\nB;2\nC;3", {1, 2, 3}},
        {"A;1\r\nB;2\r\nC;3\r\n", {1, 2, 3}},
        {"A;1\rB;2\rC;3\r", {1, 2, 3}},
        {"A;1\r\n\r\nB;2\n\nC;3", {1, 3, 5}},
        {"\n \n\t\n  \t \r\nA;1\n\r\rB;2", {5, 8}},
        {"A;1\n\rB;2", {1, 3}},  // LF CR is two line ends
        {"\xEF\xBB\xBF"
         "A;1\r\nB;2",
         {1, 2}},
        {"\xEF\xBB\xBF\r\nA;1", {2}},
        {"", {}},
        {"\r\n\n\r", {}},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MeasuringPointList list = ReadMeasuringPoints(c.text);
        EXPECT_FALSE(list.heading);
        ASSERT_EQ(list.points.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(list.points[i].name, std::string(1, static_cast<char>('A' + i)));
            EXPECT_EQ(list.points[i].temperatureText, std::to_string(i + 1));
            EXPECT_EQ(list.points[i].lineNumber, c.lines[i]);
        }
    }
}

TEST(ReadMeasuringPoints, ReadsAGermanSpreadsheetsFileWithItsUmlauts) {
    // As saved in UTF-8 with a byte-order mark and in Windows-1252 ("CSV (Trennzeichen-
    // getrennt)"), CR LF, a heading, names quoted where they hold ";" or quotes.
    const std::string utf8 =
        "\xEF\xBB\xBFMessstelle;Temperatur in \xC2\xB0"
        "C\r\n"
        "K\xC3\xBChlwasser R\xC3\xBC"
        "cklauf;35\r\n"
        "\"Dampf \xE2\x80\x9E"
        "Nord\xE2\x80\x9C; Stra\xC3\x9F"
        "e 2\";180\r\n"
        "\"Abgas \"\"\xC3\x96len\"\"\";210,5\r\n";
    const std::string windows1252 =
        "Messstelle;Temperatur in \xB0"
        "C\r\n"
        "K\xFChlwasser R\xFC"
        "cklauf;35\r\n"
        "\"Dampf \x84Nord\x93; Stra\xDF"
        "e 2\";180\r\n"
        "\"Abgas \"\"\xD6len\"\"\";210,5\r\n";
    for (const std::string& file : {utf8, windows1252}) {
        const MeasuringPointList list = ReadMeasuringPoints(file);
        ASSERT_TRUE(list.heading);
        EXPECT_EQ(list.heading->name, "Messstelle");
        EXPECT_EQ(list.heading->temperatureText, "Temperatur in °C");
        EXPECT_EQ(list.heading->lineNumber, 1U);
        ASSERT_EQ(list.points.size(), 3U);
        EXPECT_EQ(list.points[0].name, "Kühlwasser Rücklauf");
        EXPECT_EQ(list.points[1].name, "Dampf „Nord“; Straße 2");
        EXPECT_EQ(list.points[2].name, "Abgas \"Ölen\"");
        EXPECT_EQ(list.points[2].temperatureText, "210,5");
        EXPECT_EQ(list.points[2].lineNumber, 4U);
    }
}

TEST(ReadMeasuringPoints, ReadsASpreadsheetsUnicodeText) {
    // "Unicode text": UTF-16 little-endian with its byte-order mark, tab-separated, CR LF;
    // each character here is one unit of the Latin-1 range, so its high byte is 0.
    const std::string latin1 =
        "Messstelle\tTemperatur\r\nK\xFChler\t85\tok\r\n\r\nStra\xDF"
        "e\t-35\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : latin1) {
        utf16 += c;
        utf16 += '\0';
    }
    const MeasuringPointList list = ReadMeasuringPoints(utf16);
    ASSERT_TRUE(list.heading);
    ASSERT_EQ(list.points.size(), 2U);
    EXPECT_EQ(list.points[0].name, "Kühler");
    EXPECT_EQ(list.points[0].temperatureText, "85");
    EXPECT_EQ(list.points[1].name, "Straße");
    EXPECT_EQ(list.points[1].temperatureText, "-35");
    EXPECT_EQ(list.points[1].lineNumber, 4U);
}

TEST(ReadMeasuringPoints, TakesTheFirstLineForAHeadingOnlyWhereItsTemperatureHasNoDigit) {
    struct Case {
        std::string firstLine;
        bool heading;
    };
    const auto cases = std::to_array<Case>({
        {"Messstelle;Temperatur", true},
        {"Messstelle\tTemperatur (\xC2\xB0"
         "C)",
         true},
        {"Temperatur", true},  // above a column of temperatures alone
        {"Name;-", true},
        {"TT 101;85x", false},  // a point whose temperature is wrong keeps its row
        {"TT 101;abc1", false},
        {"TT 101;", false},    // no temperature given
        {"Messstelle", true},  // a name alone reads as a temperature without digits
        {"TT 101", false},
        {"TT;&HFF", false},  // a number written without digits 0–9 (255 °C, out of range)
        {"TT;&hA", false},
        {"Temperatur 1;Grad", true},
        {"1;Messstelle", true},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const MeasuringPointList list =
            ReadMeasuringPoints("\r\n  \r\n" + c.firstLine + "\r\nB;2\r\nC;Ende\r\n");
        EXPECT_EQ(list.heading.has_value(), c.heading);
        ASSERT_EQ(list.points.size(), c.heading ? 2U : 3U);
        EXPECT_EQ(list.points.back().temperatureText, "Ende");  // only the first line
        if (c.heading) {
            EXPECT_EQ(list.heading->lineNumber, 3U);
        } else {
            EXPECT_EQ(list.points[0].lineNumber, 3U);
        }
    }
}

// ---------------------------------------------------------------------------------------
// RowsOfPoints

TEST(RowsOfPoints, GivesEachPointItsResultInOrderAndDropsNone) {
    const MeasuringPointList list = ReadMeasuringPoints(
        "Vorlauf;100\n;\nR\xC3\xBC"
        "cklauf;21,5\nAbgas;500\nLeer;\nText;abc\n-200\n478,6\nTT;1.000e-1\n");
    const std::vector<SheetRow> rows = RowsOfPoints(list.points, kComma);
    struct Expected {
        std::size_t line;
        std::string name;
        std::string temperature;
        std::variant<std::pair<std::string, KnobPositions>, InputError> result;
    };
    // Resistances from IEC 60751 (PT100 of 100, 22 and -200 °C to seven digits), SW1–SW4
    // from their reference values 650.98, 510.28 and 87.04 against 620/330/160/82.
    const auto expected = std::to_array<Expected>({
        {1, "Vorlauf", "100", std::pair{"138,5055"s, KnobPositions{L, U, U, U}}},
        {2, "", "", InputError::NotANumber},
        {3, "Rücklauf", "21,5", std::pair{"108,5703"s, KnobPositions{U, L, L, U}}},
        {4, "Abgas", "500", InputError::OutOfRange},
        {5, "Leer", "", InputError::NotANumber},
        {6, "Text", "abc", InputError::NotANumber},
        {7, "", "-200", std::pair{"18,52008"s, KnobPositions{U, U, U, L}}},
        {8, "", "478,6", InputError::OutOfRange},  // rounds to 479
        {9, "TT", "1.000e-1", std::pair{"138,5055"s, KnobPositions{L, U, U, U}}},
    });
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].lineNumber, expected[i].line);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].temperatureText, expected[i].temperature);
        if (const auto* error = std::get_if<InputError>(&expected[i].result)) {
            ASSERT_TRUE(std::holds_alternative<InputError>(rows[i].result));
            EXPECT_EQ(std::get<InputError>(rows[i].result), *error);
        } else {
            const auto& [text, positions] = std::get<0>(expected[i].result);
            const auto* setting = std::get_if<SwitchSetting>(&rows[i].result);
            ASSERT_NE(setting, nullptr);
            EXPECT_EQ(setting->resistanceText, text);
            EXPECT_EQ(setting->positions, positions);
        }
    }
}

// "P" and the number: built by appending, as g++ 12 at -O3 warns falsely (-Wrestrict) about
// operator+ with a literal first.
std::string PointName(int i) {
    std::string name("P");
    name += std::to_string(i);
    return name;
}

TEST(RowsOfPoints, TenThousandPointsEachKeepTheirOwnSetting) {
    // Point i at the i mod kCount-th temperature of the range, one line each, every tenth line
    // empty before it.
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        if (i % 10 == 0) {
            text += "\r\n";
        }
        text += PointName(i);
        text += '\t';
        text += std::to_string(test_range::kLowest + i % test_range::kCount);
        text += "\r\n";
    }
    const MeasuringPointList list = ReadMeasuringPoints(text);
    const std::vector<SheetRow> rows = RowsOfPoints(list.points, kPoint);
    ASSERT_EQ(rows.size(), 10000U);
    std::size_t line = 0;
    for (int i = 0; i < 10000; ++i) {
        line += i % 10 == 0 ? 2 : 1;
        const SheetRow& row = rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(row.name, PointName(i));
        ASSERT_EQ(row.lineNumber, line);
        const auto* setting = std::get_if<SwitchSetting>(&row.result);
        ASSERT_NE(setting, nullptr) << i;
        ASSERT_EQ(setting->resistance, PT100(test_range::kLowest + i % test_range::kCount)) << i;
    }
}

TEST(RowsOfPoints, ReadsTenMegabytesWhole) {
    // One line of 10 MB, a name of 5 MB with ";" in it, and 10 MB of lines.
    const std::string longName = std::string(5'000'000, 'x') + ";y";
    const MeasuringPointList one =
        ReadMeasuringPoints(longName + ";" + std::string(5'000'000, ' ') + "85");
    ASSERT_EQ(one.points.size(), 1U);
    EXPECT_EQ(one.points[0].name, longName);
    const std::vector<SheetRow> oneRow = RowsOfPoints(one.points, kPoint);
    ASSERT_TRUE(std::holds_alternative<SwitchSetting>(oneRow[0].result));
    EXPECT_EQ(std::get<SwitchSetting>(oneRow[0].result).resistance, PT100(85));

    // Lines of 1000 bytes, in Windows-1252.
    const std::string line = "K\xFChler " + std::string(986, 'x') + ";21,5\r\n";
    ASSERT_EQ(line.size(), 1000U);
    std::string lines;
    while (lines.size() < 10'000'000) {
        lines += line;
    }
    const MeasuringPointList many = ReadMeasuringPoints(lines);
    ASSERT_EQ(many.points.size(), 10'000U);
    EXPECT_EQ(many.points.back().name, "Kühler " + std::string(986, 'x'));
    EXPECT_EQ(many.points.back().temperatureText, "21,5");
    EXPECT_EQ(many.points.back().lineNumber, 10'000U);
}

TEST(RowsOfPoints, GivesBinaryFilesRowsWithMessagesOnly) {
    // NUL bytes, and bytes from a fixed linear congruential sequence, also a random mix
    // with line ends and separators.
    std::vector<std::string> files = {std::string(4096, '\0'), "\0;\0\n\0\t85\0\n;\0"s,
                                      "\xFF\xFE"
                                      "T\0T\0;\0"
                                      "8\0"
                                      "5\0\r\0\n\0"s};
    std::uint32_t state = 12345;
    for (int file = 0; file < 3; ++file) {
        std::string bytes;
        for (int i = 0; i < 100000; ++i) {
            state = state * 1664525U + 1013904223U;
            bytes += static_cast<char>(state >> 24U);
        }
        files.push_back(bytes);
    }
    for (const std::string& file : files) {
        const MeasuringPointList list = ReadMeasuringPoints(file);
        const std::vector<SheetRow> rows = RowsOfPoints(list.points, kComma);
        ASSERT_EQ(rows.size(), list.points.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].name, list.points[i].name);
            EXPECT_EQ(rows[i].temperatureText, list.points[i].temperatureText);
            if (i > 0) {
                EXPECT_GT(rows[i].lineNumber, rows[i - 1].lineNumber);
            }
        }
        ExpectRowsOfTheirOwnTexts(rows, kComma);
    }
    // The NUL-byte lines: the first one, without digits, the heading, each other a row
    // without a setting ("\0\t85\0" is no number).
    const MeasuringPointList nulList = ReadMeasuringPoints(files[1]);
    ASSERT_TRUE(nulList.heading);
    EXPECT_EQ(nulList.heading->name, "\0"s);
    const std::vector<SheetRow> nulRows = RowsOfPoints(nulList.points, kComma);
    ASSERT_EQ(nulRows.size(), 2U);
    EXPECT_EQ(nulRows[0].temperatureText, "85\0"s);
    for (const SheetRow& row : nulRows) {
        EXPECT_TRUE(std::holds_alternative<InputError>(row.result));
    }
}

// ---------------------------------------------------------------------------------------
// TableOfTemperatures

TEST(TableOfTemperatures, GivesEveryWholeTemperatureOfTheRangeAsTheWindowDoes) {
    const std::vector<SheetRow> rows = TableOfTemperatures(kComma);
    ASSERT_EQ(rows.size(), std::size_t{test_range::kCount});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto temperature = static_cast<std::int32_t>(i) + test_range::kLowest;
        SCOPED_TRACE(temperature);
        EXPECT_EQ(rows[i].temperatureText, std::to_string(temperature));
        EXPECT_EQ(rows[i].lineNumber, 0U);
        EXPECT_TRUE(rows[i].name.empty());
        // The whole-temperature calculation gives the same numbers as the text's.
        const auto* setting = std::get_if<SwitchSetting>(&rows[i].result);
        ASSERT_NE(setting, nullptr);
        const WholeTemperatureSetting whole = SettingOfTemperature(temperature);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(setting->resistance),
                  std::bit_cast<std::uint32_t>(whole.resistance));
        EXPECT_EQ(setting->positions, whole.positions);
        EXPECT_EQ(setting->resistanceText, FormatResistance(whole.resistance, kComma));
    }
    ExpectRowsOfTheirOwnTexts(rows, kComma);
    // IEC 60751: 0 °C is 100 Ω, 100 °C is 138.5055 Ω, 478 °C is 273.6218 Ω.
    EXPECT_EQ(std::get<SwitchSetting>(rows[200].result).resistanceText, "100");
    EXPECT_EQ(std::get<SwitchSetting>(rows[300].result).resistanceText, "138,5055");
    EXPECT_EQ(std::get<SwitchSetting>(rows[678].result).resistanceText, "273,6218");
}

TEST(TableOfTemperatures, GivesAnySpanWithTheRangeErrorOutsideTheRange) {
    struct Case {
        std::int32_t first;
        std::int32_t last;
        std::size_t rows;
        std::size_t withSetting;
    };
    const auto cases = std::to_array<Case>({
        {-205, -195, 11, 6},
        {470, 1005, 536, 9},  // "1000" and on without grouping
        {20, 20, 1, 1},
        {21, 20, 0, 0},
        {2147483640, 2147483647, 8, 0},  // to the last 32-bit number, without overflow
        {-2147483648, -2147483640, 9, 0},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::vector<SheetRow> rows = TableOfTemperatures(kPoint, c.first, c.last);
        ASSERT_EQ(rows.size(), c.rows);
        std::size_t withSetting = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].temperatureText,
                      std::to_string(std::int64_t{c.first} + static_cast<std::int64_t>(i)));
            if (std::holds_alternative<SwitchSetting>(rows[i].result)) {
                ++withSetting;
            } else {
                EXPECT_EQ(std::get<InputError>(rows[i].result), InputError::OutOfRange);
            }
        }
        EXPECT_EQ(withSetting, c.withSetting);
    }
}

}  // namespace
}  // namespace orvik
