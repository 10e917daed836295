#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "number_text.h"
#include "pt100.h"
#include "switch_setting.h"
#include "test_constants.h"

namespace orvik {
namespace {

constexpr KnobPosition U = KnobPosition::Upper;
constexpr KnobPosition L = KnobPosition::Lower;

const Separators kPoint{".", ","};             // en_US
const Separators kComma{",", "."};             // de_DE
const Separators kSwiss{".", "\u2019"};        // de_CH: right single quotation mark
const Separators kFrench{",", "\u202F"};       // fr_FR: narrow no-break space
const Separators kArabic{"\u066B", "\u066C"};  // ar: two-byte separators on both sides

// ---------------------------------------------------------------------------------------
// PT100

TEST(Pt100, MatchesTheReferenceValuesToSevenDigits) {
    struct Case {
        std::int32_t wert;
        const char* ohms;
    };
    const auto cases = std::to_array<Case>({
        {-200, "18.52008"},
        {-100, "60.25584"},
        {-50, "80.30628"},
        {-1, "99.60912"},
        {0, "100"},
        {1, "100.3908"},
        {25, "109.7347"},
        {100, "138.5055"},
        {200, "175.856"},
        {300, "212.0515"},
        {400, "247.092"},
        {478, "273.6218"},
        {1007, "435.0045"},  // outside the range: same formula, no check
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wert);
        EXPECT_EQ(FormatResistance(PT100(c.wert), kPoint), c.ohms);
    }
}

TEST(Pt100, GivesTheExactFloatResults) {
    // A float intermediate moves 100 and -200 °C. The errors of the double steps lie far
    // below a float's last place: neither another order of them nor a fused multiply-add
    // moves any result in the range. Of all 32-bit values a fused multiply-add moves seven,
    // the first at 40845 °C (to -80281.6875).
    EXPECT_EQ(PT100(0), 100.0F);
    EXPECT_EQ(PT100(100), 138.5054931640625F);
    EXPECT_EQ(PT100(-200), 18.52008056640625F);
    EXPECT_EQ(PT100(40845), -80281.6797F);
}

TEST(Pt100, AddsTheQuarticTermBelowZeroOnly) {
    // The C term moves no float from -5 to +1 °C (at -1 °C it is -4·10⁻⁸ Ω); -6 and +2 °C
    // are the nearest degrees where it shows. Without it, -6 °C would be 97.6529388; with
    // it, +2 °C would be 100.781433.
    EXPECT_EQ(PT100(-6), 97.6529312F);
    EXPECT_EQ(PT100(2), 100.781425F);
}

TEST(Pt100, FormsTheDifferenceToOneHundredBeyondThirtyTwoBits) {
    // Below -2147483548 the difference t − 100 leaves the 32-bit range. Taken in 64 bits,
    // C·(t − 100)·t³ is a huge negative term; a 32-bit wrap would turn t − 100 positive
    // and the result to about +8.9·10²⁷.
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(PT100(kLowest), -8.89625725e+27F);
    EXPECT_EQ(PT100(kLowest + 99), -8.89625607e+27F);
    EXPECT_TRUE(std::isfinite(PT100(std::numeric_limits<std::int32_t>::max())));
}

// ---------------------------------------------------------------------------------------
// ReadLeadingNumber

TEST(ReadLeadingNumber, ReadsTheNumberAtTheStart) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double value;
    };
    const auto cases = std::to_array<Case>({
        {"120", 120.0},
        {"-35", -35.0},
        {"+7", 7.0},
        {"-200.5", -200.5},
        {"478.1", 478.1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"12abc", 12.0},
        {"479abc", 479.0},
        {"21,5", 21.0},
        {"1e3", 1000.0},
        {"2D2", 200.0},
        {"1.5E-1", 0.15},
        {"12e", 12.0},
        {"12e+", 12.0},
        {"12ex", 12.0},
        {"1.2.3", 1.2},
        {"--5", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"0x10", 0.0},
        {"1\r2", 12.0},       // a carriage return is a blank, as in the whole-number reading
        {"\u0661\u0662", 0},  // Arabic-Indic digits are not digits here
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0.0},
        {"1e99999999999999999999999", inf},
        {"1e-99999999999999999999999", 0.0},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadLeadingNumber(c.text), c.value);
    }
}

TEST(ReadLeadingNumber, RemovesBlanksTabsAndLineFeedsEverywhere) {
    EXPECT_EQ(ReadLeadingNumber("1 2 0"), 120.0);
    EXPECT_EQ(ReadLeadingNumber(" \t-\n3 5 . 2 5 e 1"), -352.5);
    EXPECT_EQ(ReadLeadingNumber("& h 1 f"), 31.0);
    EXPECT_EQ(ReadLeadingNumber(std::string(1 << 20, ' ') + "42"), 42.0);
}

TEST(ReadLeadingNumber, ReadsAmpersandHexAndOctal) {
    struct Case {
        std::string text;
        double value;
    };
    const auto cases = std::to_array<Case>({
        {"&H1F", 31.0},
        {"&hff", 255.0},
        {"&O17", 15.0},
        {"&o8", 0.0},
        {"&H1FG2", 31.0},
        {"&H", 0.0},
        {"&X12", 0.0},
        {"&", 0.0},
        {"&HFFFFFFFF", 4294967295.0},  // no 32-bit wrap into negative numbers
        {"&H" + std::string(300, 'F'), std::numeric_limits<double>::infinity()},
        // Beyond 2^53, correctly rounded: digit by digit, each step would round on its own
        // and lose the low bits (2^57 + 17 would become 2^57, 2^64 + 2049 would be 2^64).
        {"&H200000000000011", 0x1p57 + 32},
        {"&O10000000000000000021", 0x1p57 + 32},
        {"&H10000000000000801", 0x1p64 + 4096},
        {"&H10000000000000800", 0x1p64},  // a tie, to even
        {"&HFFFFFFFFFFFFFFFF", 0x1p64},
        {"&H1" + std::string(255, '0'), 0x1p1020},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadLeadingNumber(c.text), c.value);
    }
}

TEST(ReadLeadingNumber, RoundsLongMantissasCorrectly) {
    // 2^53 + 1 lies exactly between two doubles and goes to the even one...
    EXPECT_EQ(ReadLeadingNumber("9007199254740993"), 9007199254740992.0);
    // ...unless a non-zero digit far behind, past the digits kept, tips it upwards.
    // (Built by append: g++ 12 warns falsely of overlapping copies in "literal" + string.)
    const std::string tipped = std::string("9007199254740993.").append(2000, '0').append("1");
    EXPECT_EQ(ReadLeadingNumber(tipped), 9007199254740994.0);
    EXPECT_EQ(ReadLeadingNumber(std::string("0.").append(5000, '0').append("1e5000")), 0.1);
    EXPECT_EQ(ReadLeadingNumber(std::string("1").append(5000, '0').append("e-5000")), 1.0);
    EXPECT_EQ(ReadLeadingNumber(std::string(1 << 20, '9')),
              std::numeric_limits<double>::infinity());
}

// At both ends of the doubles, where each digit decides: the largest subnormal against the
// smallest normal, half the smallest subnormal, the largest double against infinity; the
// sign kept on a zero (compared bit for bit). Each value is the double nearest its text,
// in hexadecimal.
TEST(ReadLeadingNumber, RoundsCorrectlyAtTheEndsOfTheDoubles) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct EdgeCase {
        std::string text;
        double value;
    };
    const std::vector<EdgeCase> cases({
        // DBL_MIN is 2.22507385850720138…e-308, the largest subnormal
        // 2.22507385850720088…e-308.
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072012e-308", 0x1p-1022},
        {"2.2250738585072014e-308", 0x1p-1022},
        // The smallest subnormal is 4.94065645841246544…e-324, half of it
        // 2.47032822920623272…e-324.
        {"4.9406564584124654e-324", 0x1p-1074},
        {"2.4703282292062328e-324", 0x1p-1074},
        {"2.4703282292062327e-324", 0.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        // DBL_MAX is 1.79769313486231570…e308; half a step above it 1.79769313486231580…e308.
        {"1.7976931348623157e308", 0x1.fffffffffffffp1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp1023},
        {"1.7976931348623159e308", kInfinity},
        {"-1e400", -kInfinity},
        // Exact decimals of binary fractions, and one digit more or less.
        {"0.1", 0x1.999999999999ap-4},
        {"0.3", 0x1.3333333333333p-2},
        {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
        {"5e-324", 0x1p-1074},
        {"1e23", 0x1.52d02c7e14af6p+76},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadLeadingNumber(c.text)),
                  std::bit_cast<std::uint64_t>(c.value));
    }
}

// Random plain decimals ("d.ddde-12") read as std::from_chars reads them, bit for bit:
// where the reading goes through another conversion (strtod, in WebAssembly), the two must
// round alike, near the subnormals, near overflow and with long mantissas too. A fixed
// seed: the same texts on every platform.
TEST(ReadLeadingNumber, ReadsPlainDecimalsAsFromCharsDoes) {
    // NOLINTNEXTLINE(bugprone-random-generator-seed): the fixed seed is the point
    std::mt19937_64 random(20261231);
    const auto below = [&random](std::uint64_t bound) {
        return static_cast<std::int64_t>(random() % bound);
    };
    for (int i = 0; i < 50000; ++i) {
        const std::int64_t length = 1 + below(i % 10 == 0 ? 800 : 25);
        std::string text(1, static_cast<char>('1' + below(9)));
        for (std::int64_t k = 1; k < length; ++k) {
            text += static_cast<char>('0' + below(10));
        }
        const std::int64_t wholeDigits =
            below(2) == 0 ? length : 1 + below(static_cast<std::uint64_t>(length));
        if (wholeDigits < length) {
            text.insert(static_cast<std::size_t>(wholeDigits), 1, '.');
        }
        // Around 1, below the normal doubles, just under overflow, anywhere.
        const std::array<std::int64_t, 4> exponents = {below(60) - 30, -320 - length + below(30),
                                                       305 - length + below(6), below(700) - 350};
        const std::int64_t exponent = exponents[static_cast<std::size_t>(below(4))];
        text += 'e' + std::to_string(exponent);
        double expected = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (error == std::errc::result_out_of_range) {  // beyond the doubles, or below them
            expected = wholeDigits + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadLeadingNumber(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

// ---------------------------------------------------------------------------------------
// ReadWholeNumber

struct WholeNumberCase {
    std::string text;
    std::optional<std::int32_t> value;
};

void ExpectWholeNumbers(const std::vector<WholeNumberCase>& cases, const Separators& separators) {
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ReadWholeNumber(c.text, separators), c.value);
    }
}

TEST(ReadWholeNumber, RoundsHalvesToTheEvenNeighbour) {
    ExpectWholeNumbers({{"20,5", 20},
                        {"21,5", 22},
                        {"-20,5", -20},
                        {"-21,5", -22},
                        {"20,50000001", 21},  // exactly, not via a double
                        {"20,4999999999999999999", 20},
                        {"21,4999999999999999999", 21},  // a double would hold 21.5: 22
                        {"0,5", 0},
                        {"1,5", 2},
                        {"25e-1", 2},
                        {"35E-1", 4},
                        {"5e-1", 0},
                        {",5", 0},
                        {"7,", 7}},
                       kComma);
}

TEST(ReadWholeNumber, TakesBlanksSignsExponentsAndAmpersandForms) {
    ExpectWholeNumbers({{" \t-35\t ", -35},
                        {"+7", 7},
                        {"1,5e2", 150},
                        {"1,5D+2", 150},
                        {"12e-1", 1},
                        {"0e99999999999999999999", 0},
                        {"1e-99999999999999999999", 0},
                        {"&H1F", 31},
                        {" &o17 ", 15},
                        {"&H0000000000000000000000001", 1},
                        {"&H7FFFFFFF", 2147483647},
                        // A pasted line brings its line end along.
                        {"100\n", 100},
                        {"100\r\n", 100},
                        {"\n\r 100 \r\n", 100}},
                       kComma);
}

TEST(ReadWholeNumber, FailsOnAnythingElse) {
    ExpectWholeNumbers({{"", std::nullopt},
                        {" \t ", std::nullopt},
                        {"abc", std::nullopt},
                        {"12abc", std::nullopt},
                        {"1 2 0", std::nullopt},
                        {"- 7", std::nullopt},
                        {"7-", std::nullopt},
                        {"(7)", std::nullopt},
                        {"7 €", std::nullopt},
                        {",", std::nullopt},
                        {"e5", std::nullopt},
                        {"1e", std::nullopt},
                        {"1e+", std::nullopt},
                        {"1,5,5", std::nullopt},
                        {"&H", std::nullopt},
                        {"&HG", std::nullopt},
                        {"-&H1", std::nullopt},
                        {"&O8", std::nullopt},
                        {"\u0661", std::nullopt},
                        {std::string("1\0"
                                     "2",
                                     3),
                         std::nullopt}},
                       kComma);
}

TEST(ReadWholeNumber, RejectsValuesOutsideThirtyTwoBits) {
    ExpectWholeNumbers({{"2147483647", 2147483647},
                        {"2147483648", std::nullopt},
                        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                        {"-2147483649", std::nullopt},
                        {"2147483647,4", 2147483647},
                        {"2147483647,5", std::nullopt},
                        {"-2147483648,5", std::numeric_limits<std::int32_t>::min()},
                        {"99999999999", std::nullopt},
                        {"1e10", std::nullopt},
                        {"&H80000000", std::nullopt},
                        {"&HFFFFFFFF", std::nullopt},
                        {"&O" + std::string(100, '7'), std::nullopt},
                        {"00000000000000000000000000000123", 123},
                        {std::string(1 << 20, '9'), std::nullopt}},
                       kComma);
}

TEST(ReadWholeNumber, TellsANumberBeyondThirtyTwoBitsFromNoNumber) {
    struct Case {
        std::string text;
        bool isNumber;
    };
    const auto cases = std::to_array<Case>({
        {"2147483648", true},
        {"-2147483649", true},
        {"1.000.000.000.000", true},
        {"1,0e10", true},
        {" 1e99999 ", true},
        {"&H80000000", true},
        {"&H" + std::string(30, 'F'), true},
        {"", false},
        {"12abc", false},
        {"1.00", false},
        {"&H", false},
        {"1.000.000.000.000x", false},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const WholeNumberReading reading = ReadWholeNumberWithReason(c.text, kComma);
        EXPECT_EQ(reading.isNumber, c.isNumber);
        EXPECT_EQ(reading.value, std::nullopt);
    }
    const WholeNumberReading thousand = ReadWholeNumberWithReason("1.000", kComma);
    EXPECT_TRUE(thousand.isNumber);
    EXPECT_EQ(thousand.value, 1000);
}

TEST(ReadWholeNumber, AcceptsGroupSeparatorsInTheirPlacesOnly) {
    ExpectWholeNumbers({{"1.000", 1000},
                        {"12.345", 12345},
                        {"1.234.567", 1234567},
                        {"1.000,5", 1000},
                        {"-1.000", -1000},
                        {"20.5", std::nullopt},  // not 205
                        {"1.00", std::nullopt},
                        {"1.0000", std::nullopt},
                        {"1234.567", std::nullopt},
                        {"0.100", std::nullopt},
                        {".100", std::nullopt},
                        {"1..000", std::nullopt},
                        {"1.000.", std::nullopt},
                        {"1,000.000", std::nullopt}},
                       kComma);
}

TEST(ReadWholeNumber, FollowsEachRegionsSeparators) {
    ExpectWholeNumbers({{"21.5", 22}, {"1,000", 1000}, {"21,5", std::nullopt}}, kPoint);
    ExpectWholeNumbers({{"21.5", 22}, {"1\u2019000", 1000}, {"1,000", std::nullopt}}, kSwiss);
    ExpectWholeNumbers(
        {{"21,5", 22}, {"1\u202F000", 1000}, {"1\u202F00", std::nullopt}, {"1.000", std::nullopt}},
        kFrench);
    ExpectWholeNumbers({{"21\u066B5", 22}, {"1\u066C000", 1000}, {"21.5", std::nullopt}}, kArabic);
    ExpectWholeNumbers({{"1000", 1000}, {"1,000", std::nullopt}}, Separators{".", ""});
    // A group separator equal to the decimal one groups nothing: the decimal one wins.
    ExpectWholeNumbers({{"1,5", 2}, {"1,000", 1}, {"1,000,5", std::nullopt}}, Separators{",", ","});
}

TEST(ReadWholeNumber, TakesTheSignsPeopleTypeForTheGroupSign) {
    // The same cases under each sign a system may name for the French or Polish group sign.
    const std::vector<WholeNumberCase> spaceLike{
        {"1 000", 1000},
        {"1\u00A0000", 1000},
        {"1\u202F000", 1000},
        {"-1 000,5", -1000},
        {"1\u00A0000 000\u202F000", 1000000000},  // mixed, each in its place
        {"1 000e-1", 100},
        {"100 ", 100},  // a blank after the number is no group sign: nothing follows it
        {" 1 000\r\n", 1000},
        {std::string("100").append(40000, ' '), 100},
        {"1 00", std::nullopt},
        {"1  000", std::nullopt},
        {"1 000 ,5", std::nullopt},
        {"1\t000", std::nullopt},
        {"1\n000", std::nullopt},
        {"100\u00A0", std::nullopt},  // a no-break space is no blank around the number
        {"\u202F100", std::nullopt},
        {"1'000", std::nullopt},
        {"1.000", std::nullopt},
    };
    for (const char* group : {"\u202F", "\u00A0", " "}) {
        SCOPED_TRACE(std::string("group ") + group);
        ExpectWholeNumbers(spaceLike, Separators{",", group});
    }
    const std::vector<WholeNumberCase> apostrophes{
        {"1'000", 1000},         {"1\u2019000", 1000},         {"1'000\u2019000", 1000000},
        {"1'000.5", 1000},       {"1 000", std::nullopt},      {"1\u00A0000", std::nullopt},
        {"1`000", std::nullopt}, {"1\u2018000", std::nullopt}, {"1,000", std::nullopt},
    };
    for (const char* group : {"\u2019", "'"}) {
        SCOPED_TRACE(std::string("group ") + group);
        ExpectWholeNumbers(apostrophes, Separators{".", group});
    }
    // Under "." and "," nothing stands for the group sign but itself.
    const std::vector<WholeNumberCase> others{
        {"1 000", std::nullopt}, {"1\u00A0000", std::nullopt}, {"1\u202F000", std::nullopt},
        {"1'000", std::nullopt}, {"1\u2019000", std::nullopt}, {"100 ", 100},
    };
    ExpectWholeNumbers(others, kComma);
    ExpectWholeNumbers(others, kPoint);
}

// ---------------------------------------------------------------------------------------
// FormatResistance

TEST(FormatResistance, WritesSevenSignificantDigitsWithTheRegionalSeparator) {
    struct Case {
        float ohms;
        Separators separators;
        const char* text;
    };
    const auto cases = std::to_array<Case>({
        {100.0F, kPoint, "100"},
        {138.5054931640625F, kPoint, "138.5055"},
        {18.52008056640625F, kPoint, "18.52008"},
        {18.52008056640625F, kComma, "18,52008"},
        {18.52008056640625F, kArabic, "18\u066B52008"},
        {18.52008056640625F, Separators{"", ""}, "18.52008"},
        {175.856F, kComma, "175,856"},
        {0.5F, kComma, "0,5"},
        {-5.25F, kComma, "-5,25"},
        {9999999.0F, kComma, "9999999"},  // no grouping
        {12345678.0F, kComma, "1,234568e+07"},
        {0.0001F, kPoint, "0.0001"},
        {0.00001F, kComma, "1e-05"},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatResistance(c.ohms, c.separators), c.text);
    }
}

// ---------------------------------------------------------------------------------------
// Switches and the whole calculation

TEST(DecideSwitches, LeavesASwitchUpperWhenTheRestEqualsItsValue) {
    struct Case {
        double reference;
        KnobPositions positions;
    };
    const auto cases = std::to_array<Case>({
        {620.0, {U, L, L, L}},
        {std::nextafter(620.0, 1e9), {L, U, U, U}},
        {950.0, {L, U, L, L}},  // 950 − 620 = 330: SW2 stays up
        {330.0, {U, U, L, L}},
        {160.0, {U, U, U, L}},
        {82.0, {U, U, U, U}},
        {std::nextafter(82.0, 1e9), {U, U, U, L}},
        {1192.0, {L, L, L, U}},  // rest 82 after SW3
        {0.0, {U, U, U, U}},
        {-1.0, {U, U, U, U}},
        {1e9, {L, L, L, L}},  // SW4 takes nothing off: what is left is for the trimmer
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(DecideSwitches(c.reference), c.positions);
    }
}

TEST(ComputeSwitchSetting, GivesTheWorkedResults) {
    struct Case {
        const char* text;
        const char* resistance;
        double reference;
        KnobPositions positions;
    };
    const auto cases = std::to_array<Case>({
        {"-200", "18.52008", 87.04, {U, U, U, L}},
        {"-100", "60.25584", 283.20, {U, U, L, L}},
        {"-50", "80.30628", 377.44, {U, L, U, U}},
        {"0", "100", 470.00, {U, L, U, L}},
        {"25", "109.7347", 515.75, {U, L, L, U}},
        {"100", "138.5055", 650.98, {L, U, U, U}},
        {"200", "175.856", 826.52, {L, U, L, U}},
        {"300", "212.0515", 996.64, {L, L, U, U}},
        {"400", "247.092", 1161.33, {L, L, L, U}},
        {"478", "273.6218", 1286.02, {L, L, L, L}},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SwitchResult result = ComputeSwitchSetting(c.text, kPoint);
        const auto* setting = std::get_if<SwitchSetting>(&result);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->resistanceText, c.resistance);
        EXPECT_EQ(setting->positions, c.positions);
        EXPECT_NEAR(ReferenceValue(setting->resistance), c.reference, 0.005);
        EXPECT_EQ(ReferenceValue(setting->resistance),
                  static_cast<double>(setting->resistance) * 4.7);
    }
}

TEST(ComputeSwitchSetting, ReachesPt100WithTheRoundedRegionalNumber) {
    struct Case {
        std::string text;
        Separators separators;
        std::int32_t temperature;
        const char* resistance;
    };
    const auto cases = std::to_array<Case>({
        {"21,5", kComma, 22, "108,5703"},  // passes the range check as 21
        {"20,5", kComma, 20, nullptr},
        {test_range::Typed(test_range::kLowest) + ",5", kComma, test_range::kLowest, nullptr},
        {test_range::Typed(test_range::kHighest) + ",4", kComma, test_range::kHighest, nullptr},
        {"1.000e-1", kComma, 100, nullptr},
        {"100.4", kPoint, 100, "138.5055"},
        {"21.5", kSwiss, 22, "108.5703"},
        {" 35 ", kFrench, 35, nullptr},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SwitchResult result = ComputeSwitchSetting(c.text, c.separators);
        const auto* setting = std::get_if<SwitchSetting>(&result);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->resistance, PT100(c.temperature));
        EXPECT_EQ(setting->resistanceText, FormatResistance(PT100(c.temperature), c.separators));
        if (c.resistance != nullptr) {
            EXPECT_EQ(setting->resistanceText, c.resistance);
        }
    }
}

TEST(ComputeSwitchSetting, ReportsRangeAndInputErrors) {
    struct Case {
        std::string text;
        Separators separators;
        InputError error;
    };
    const auto cases = std::to_array<Case>({
        {test_range::Typed(test_range::kFirstAbove), kPoint, InputError::OutOfRange},
        {test_range::Typed(test_range::kFirstBelow), kPoint, InputError::OutOfRange},
        {test_range::Typed(test_range::kLowest) + ".5", kPoint, InputError::OutOfRange},
        {test_range::Typed(test_range::kHighest) + ".1", kPoint, InputError::OutOfRange},
        {test_range::Typed(test_range::kFirstAbove) + "abc", kPoint, InputError::OutOfRange},
        {"1e999", kPoint, InputError::OutOfRange},
        {"-1e999", kPoint, InputError::OutOfRange},
        {"&H1FF", kPoint, InputError::OutOfRange},
        {"1.000", kComma, InputError::OutOfRange},  // 1000 °C under German settings
        // Numbers beyond 32 bits, whose leading number (1) passes the range check.
        {"1.000.000.000.000", kComma, InputError::OutOfRange},
        {"1,0e10", kComma, InputError::OutOfRange},
        {"2.147.483.647,5", kComma, InputError::OutOfRange},
        // Rounds to the first above.
        {test_range::Typed(test_range::kHighest) + ",6", kComma, InputError::OutOfRange},
        {"1,000", kPoint, InputError::OutOfRange},
        {"", kPoint, InputError::NotANumber},
        {"abc", kPoint, InputError::NotANumber},
        {"12abc", kPoint, InputError::NotANumber},
        {"1 2 0", kPoint, InputError::NotANumber},
        {"20.5", kComma, InputError::NotANumber},
        {std::string(1 << 20, ' '), kPoint, InputError::NotANumber},
        {std::string(1 << 20, '7'), kPoint, InputError::OutOfRange},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const SwitchResult result = ComputeSwitchSetting(c.text, c.separators);
        const auto* error = std::get_if<InputError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(*error, c.error);
    }
}

TEST(ComputeSwitchSetting, ReadsTheGroupSignsAsTheWholeNumberDoes) {
    // The range check removes the blanks; under French settings the whole-number reading
    // takes them for the group sign, so both read 1000e-1.
    struct Case {
        const char* text;
        Separators separators;
        std::optional<std::int32_t> temperature;  // none: no number
    };
    const auto cases = std::to_array<Case>({
        {"1 000e-1", kFrench, 100},
        {"1\u00A0000e-1", kFrench, 100},
        {"1 000e-1", Separators{",", "\u00A0"}, 100},
        {"1'000e-1", kSwiss, 100},
        {"1\u2019000e-1", Separators{".", "'"}, 100},
        {"100 ", kFrench, 100},
        {"1 000e-1", kComma, std::nullopt},
        {"1'000e-1", kPoint, std::nullopt},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SwitchResult result = ComputeSwitchSetting(c.text, c.separators);
        if (!c.temperature) {
            const auto* error = std::get_if<InputError>(&result);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(*error, InputError::NotANumber);
            continue;
        }
        const auto* setting = std::get_if<SwitchSetting>(&result);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->resistance, PT100(*c.temperature));
    }
}

TEST(ComputeSwitchSetting, ReadsLongTextsWhole) {
    // No length limit: the reading gives these texts what a short form of them gives.
    const SwitchResult ones = ComputeSwitchSetting(std::string(1 << 20, '1'), kComma);
    ASSERT_TRUE(std::holds_alternative<InputError>(ones));
    EXPECT_EQ(std::get<InputError>(ones), InputError::OutOfRange);

    struct Case {
        std::string text;
        const char* resistance;
    };
    const auto cases = std::to_array<Case>({
        {std::string("100").append(40000, ' '), "138,5055"},
        {std::string("-").append(40000, '0').append("5"), "98,0444"},
        {std::string(40000, '\n').append("25"), "109,7347"},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resistance);
        const SwitchResult result = ComputeSwitchSetting(c.text, kComma);
        const auto* setting = std::get_if<SwitchSetting>(&result);
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->resistanceText, c.resistance);
    }
}

TEST(ComputeSwitchSetting, AcceptsBothEndsOfTheRange) {
    const std::string lowest = test_range::Typed(test_range::kLowest);
    const std::string highest = test_range::Typed(test_range::kHighest);
    for (const std::string& text : {lowest, highest, lowest + ".0", highest + ".0",
                                    std::string("&H1DE")}) {  // 478 in hexadecimal
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::holds_alternative<SwitchSetting>(ComputeSwitchSetting(text, kPoint)));
    }
}

}  // namespace
}  // namespace orvik
