// The two questions asked of a device found in a plant: the span of a setting and the
// temperature of a measured resistance, with the real-number reading they rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "device_check.h"
#include "number_text.h"
#include "pt100.h"
#include "switch_setting.h"
#include "test_constants.h"

namespace orvik {
namespace {

// One-letter names let a setting be written in the order SW1 to SW4, so {L, U, U, U} reads like
// the LUUU of the comments. AllSettings writes L for a set bit and U for a clear one.
constexpr KnobPosition U = KnobPosition::Upper;
constexpr KnobPosition L = KnobPosition::Lower;

// The decimal sign comes first and the grouping sign second. Both are strings because some
// regional signs take several bytes in UTF-8, as the French and Arabic ones below do.
const Separators kPoint{".", ","};        // en_US
const Separators kComma{",", "."};        // de_DE
const Separators kFrench{",", "\u202F"};  // fr_FR
const Separators kArabic{"\u066B", "\u066C"};

// The 16 settings, SW1 as the highest bit.
std::array<KnobPositions, 16> AllSettings() {
    // Counts from 0 to 15 and spreads the bits over the four knobs. Index 0 takes bit 3, so 8
    // (binary 1000) gives {L, U, U, U} and 1 gives {U, U, U, L}. The shift binds tighter than the
    // mask, so the bit is moved down before it is tested.
    std::array<KnobPositions, 16> all{};
    for (unsigned bits = 0; bits < all.size(); ++bits) {
        for (std::size_t i = 0; i < 4; ++i) {
            all[bits][i] = (bits >> (3 - i) & 1U) != 0 ? L : U;
        }
    }
    return all;
}

// ---------------------------------------------------------------------------------------
// SpanOfSetting

TEST(SpanOfSetting, TheSpansOfAllSettingsCoverTheRangeOnceEachWithoutGaps) {
    // Settings that no temperature leads to have no span and are left out here. The positions stay
    // beside their span so that the sort keeps the pairs together for the check at the end.
    std::vector<std::pair<TemperatureSpan, KnobPositions>> spans;
    for (const KnobPositions& positions : AllSettings()) {
        if (const auto span = SpanOfSetting(positions)) {
            EXPECT_LE(span->first, span->last);
            spans.emplace_back(*span, positions);
        }
    }
    // The settings come in the order of their bits, so the spans need sorting by first temperature
    // before neighbours can be compared.
    std::ranges::sort(spans,
                      [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
    // Must stop the test when there are no spans, since front() and back() of an empty vector are
    // undefined.
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.front().first.first, test_range::kLowest);
    EXPECT_EQ(spans.back().first.last, test_range::kHighest);
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Equality with the previous end plus one rules out both a gap and an overlap: after -31
        // to 10 the next span has to begin at 11, not at 10 or 12.
        EXPECT_EQ(spans[i].first.first, spans[i - 1].first.last + 1) << "after span " << i - 1;
    }
    // Contiguous: each temperature inside has that setting, as the window computes it.
    for (const auto& [span, positions] : spans) {
        // Checks the inverse against the forward computation. A wrong boundary between two
        // adjoining spans would pass the gap check above, but here the temperature next to it
        // would give the neighbour's positions.
        for (std::int32_t t = span.first; t <= span.last; ++t) {
            const SwitchResult result = ComputeSwitchSetting(std::to_string(t), kPoint);
            const auto* setting = std::get_if<SwitchSetting>(&result);
            // The assertion ends the test before a null setting is dereferenced. The comparison of
            // the positions can use EXPECT, as a mismatch leaves nothing invalid behind.
            ASSERT_NE(setting, nullptr) << t;
            EXPECT_EQ(setting->positions, positions) << t;
        }
    }
}

TEST(SpanOfSetting, GivesTheSpansOfTheReferenceValues) {
    // From the reference values 4.7·PT100(t) against the switch values: LUUU is a
    // reference value above 620 and at most 702, i.e. 131.91 Ω to 149.36 Ω.
    struct Case {
        KnobPositions positions;
        std::optional<TemperatureSpan> span;
    };
    // The rows include the lowest span, two that adjoin at 10 and 11, the highest, and the one
    // setting here without a span. Unlike the test above, which would accept spans consistent with
    // a wrong forward computation, these are fixed numbers.
    const auto cases = std::to_array<Case>({
        {{U, U, U, L}, TemperatureSpan{-200, -164}},
        {{U, L, U, L}, TemperatureSpan{-31, 10}},
        {{U, L, L, U}, TemperatureSpan{11, 55}},
        {{L, U, U, U}, TemperatureSpan{83, 128}},
        {{L, L, L, L}, TemperatureSpan{419, 478}},
        {{U, U, U, U}, std::nullopt},  // no reference value of the range is 82 or less
    });
    for (const auto& c : cases) {
        const auto span = SpanOfSetting(c.positions);
        // Once both sides are known to agree on having a span, testing the computed one is enough
        // to dereference the expected one too.
        ASSERT_EQ(span.has_value(), c.span.has_value());
        if (span) {
            EXPECT_EQ(span->first, c.span->first);
            EXPECT_EQ(span->last, c.span->last);
        }
    }
}

// ---------------------------------------------------------------------------------------
// ReadRealNumber

TEST(ReadRealNumber, KeepsTheFractionInEveryAcceptedForm) {
    struct Case {
        std::string text;
        Separators separators;
        std::optional<double> value;
    };
    // Hexadecimal digits round like decimal ones: &H10000000000000801 is 2^64 + 2049, doubles
    // there lie 4096 apart, and 2049 is just over half, so it goes up. Too small a number is still
    // a value, zero, while too large a one gives none. The text with an embedded NUL needs its
    // explicit length to keep what follows, and its literal is split so that the 2 does not join
    // the octal escape.
    const auto cases = std::to_array<Case>({
        {"138,51", kComma, 138.51},
        {" \t-0,5\r\n", kComma, -0.5},
        {"+1.000,25", kComma, 1000.25},
        {"1,000.25", kPoint, 1000.25},
        {"1\u202F000,25", kFrench, 1000.25},
        {"1 000,25", kFrench, 1000.25},
        {"18\u066B52", kArabic, 18.52},
        {"1,5e2", kComma, 150.0},
        {"25D-2", kComma, 0.25},
        {",5", kComma, 0.5},
        {"7,", kComma, 7.0},
        {"0,1", kComma, 0.1},
        {"&H10", kComma, 16.0},
        {"&o17", kComma, 15.0},
        {"&H10000000000000801", kComma, 0x1p64 + 4096},
        {"9007199254740993", kComma, 9007199254740992.0},  // the tie, to even
        {"1e-400", kComma, 0.0},
        {"4,9e-324", kComma, 4.9e-324},
        {"1,7976931348623157e308", kComma, 1.7976931348623157e308},
        // No value: beyond the double range, or no number of an accepted form.
        {"1e999", kComma, std::nullopt},
        {"-1e999", kComma, std::nullopt},
        {"&H" + std::string(300, 'F'), kComma, std::nullopt},
        {"", kComma, std::nullopt},
        {"abc", kComma, std::nullopt},
        {"12abc", kComma, std::nullopt},
        {"138.51", kComma, std::nullopt},  // wrongly grouped under German settings
        {"1.00", kComma, std::nullopt},
        {"1 2", kComma, std::nullopt},
        {"inf", kComma, std::nullopt},
        {"nan", kComma, std::nullopt},
        {"0x10", kComma, std::nullopt},
        {std::string("1\0"
                     "2",
                     3),
         kComma, std::nullopt},
        {"1\xff", kComma, std::nullopt},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\"");
        // Compares exactly, without a tolerance: the reading has to be the double nearest to the
        // written number, and an empty optional equals only another empty one.
        EXPECT_EQ(ReadRealNumber(c.text, c.separators), c.value);
    }
}

TEST(ReadRealNumber, TellsAHugeNumberFromNoNumber) {
    // The second text is 1,048,576 nines, so the size comes from the digits themselves and not
    // from an exponent. For both texts isNumber has to stay true although there is no value, which
    // lets a caller report a range error instead of a malformed number.
    for (const std::string& text : {std::string("1e999"), std::string(1 << 20, '9')}) {
        const RealNumberReading reading = ReadRealNumberWithReason(text, kComma);
        EXPECT_TRUE(reading.isNumber);
        EXPECT_EQ(reading.value, std::nullopt);
    }
    const RealNumberReading letters = ReadRealNumberWithReason("12abc", kComma);
    EXPECT_FALSE(letters.isNumber);
    EXPECT_EQ(ReadRealNumberWithReason("-0", kComma).value, -0.0);
    // -0.0 and 0.0 compare equal, so the line before would also accept a positive zero; the sign
    // bit tells them apart.
    EXPECT_TRUE(std::signbit(*ReadRealNumberWithReason("-0", kComma).value));
}

TEST(ReadRealNumber, RoundsLongMantissasCorrectly) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and alone it goes to the even one
    // below. The 1 after 2000 zeros puts it just above the tie, so the result must be the double
    // above. Reading a fixed number of digits and dropping the rest would miss that.
    const std::string tipped = std::string("9007199254740993,").append(2000, '0').append("1");
    EXPECT_EQ(ReadRealNumber(tipped, kComma), 9007199254740994.0);
    // The mantissa is 10^-5001 and the exponent 5001, so the product is exactly 1. Neither factor
    // fits a double by itself; converting them separately would give zero or infinity.
    EXPECT_EQ(ReadRealNumber(std::string("0,").append(5000, '0').append("1e5001"), kComma), 1.0);
    // Just beyond the halfway point between 1 and its neighbour above.
    EXPECT_EQ(ReadRealNumber("1.00000000000000011102230246251565404236316680908203126", kPoint),
              std::nextafter(1.0, 2.0));
    // This is exactly 1 + 2^-53, the tie itself, which goes to the even neighbour 1.0. It differs
    // from the text above only in the last digit.
    EXPECT_EQ(ReadRealNumber("1.00000000000000011102230246251565404236316680908203125", kPoint),
              1.0);
}

// ---------------------------------------------------------------------------------------
// Pt100Temperature and TemperatureOfResistance

// IEC 60751's table for the Pt100: resistances rounded to 0.01 Ω. dR/dt is at least
// 0.2926 Ω/°C over the range (the least at +850 °C), so half a hundredth of an ohm is at
// most 0.0171 °C.
struct TableValue {
    // The resistance is held both as a number and as text, so one row can drive the numeric
    // inversion and the reading of typed input.
    double temperature;
    double ohms;
    const char* ohmsText;  // under German settings
};
constexpr auto kIecTable = std::to_array<TableValue>({
    {-200, 18.52, "18,52"},
    {-100, 60.26, "60,26"},
    {-50, 80.31, "80,31"},
    {0, 100.00, "100,00"},
    {50, 119.40, "119,40"},
    {100, 138.51, "138,51"},
    {200, 175.86, "175,86"},
    {400, 247.09, "247,09"},
    {500, 280.98, "280,98"},
    {600, 313.71, "313,71"},
    {700, 345.28, "345,28"},
    {850, 390.48, "390,48"},
});
constexpr double kTableTolerance = 0.0171;

// Runs each row through the bare inversion and through the text path, which also reads, rounds and
// formats. A failure in the second alone points to those steps rather than to the formula.
TEST(Pt100Temperature, GivesTheTemperaturesOfTheIecTable) {
    for (const TableValue& row : kIecTable) {
        SCOPED_TRACE(row.ohmsText);
        EXPECT_NEAR(Pt100Temperature(row.ohms), row.temperature, kTableTolerance);
        const ResistanceResult result = TemperatureOfResistance(row.ohmsText, kComma);
        const auto* answer = std::get_if<ResistanceTemperature>(&result);
        ASSERT_NE(answer, nullptr);
        // Rounded to 0.01 °C on top of the table's rounding.
        EXPECT_NEAR(answer->temperature, row.temperature, kTableTolerance + 0.005);
    }
}

TEST(Pt100Temperature, InvertsTheResistanceToTheLastBits) {
    // Real temperatures on both sides of 0 °C, where the C term and the quadratic part.
    for (const double t : {-200.0, -199.99, -123.456, -50.0, -1e-3, -1e-9, 0.0, 1e-9, 0.5, 99.999,
                           478.0, 612.345, 850.0}) {
        SCOPED_TRACE(t);
        // The forward formula in double is the reference here, so there is no table rounding to
        // allow for. The tolerance of 1e-11 °C is under a hundred steps of a double near 850.
        EXPECT_NEAR(Pt100Temperature(CallendarVanDusen(t)), t, 1e-11);
    }
}

// The expected text of a whole temperature under kComma: -31 gives "-31,00".
std::string DegreesText(std::int32_t t) {
    return std::to_string(t) + ",00";
}

TEST(TemperatureOfResistance, GivesEveryWholeTemperatureBackFromItsResistance) {
    // Goes past the switch range to 850, where a resistance still has a temperature but no switch
    // setting. The checks against PT100 stop at test_range::kHighest, and inSwitchRange has to
    // turn false just there.
    for (std::int32_t t = -200; t <= 850; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Pt100Temperature(CallendarVanDusen(t)), t, 1e-11);
        if (t <= test_range::kHighest) {
            // The float's rounding is at most 2^-18 Ω, far below a hundredth of a degree.
            EXPECT_NEAR(Pt100Temperature(PT100(t)), t, 1e-4);
        }
        std::array<char, 40> ohms{};
        // Seventeen significant digits are enough to read back the same double, so the text adds
        // no error of its own. The text is read with kPoint, so the decimal sign printed must be a
        // point.
        std::snprintf(ohms.data(), ohms.size(), "%.17g", CallendarVanDusen(t));
        const ResistanceResult result = TemperatureOfResistance(ohms.data(), kPoint);
        const auto* answer = std::get_if<ResistanceTemperature>(&result);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->temperatureText, std::to_string(t) + ".00");
        // An exact comparison is possible because the answer is itself rounded to hundredths,
        // which removes the tiny error of the inversion.
        EXPECT_EQ(answer->temperature, t);
        EXPECT_EQ(answer->inSwitchRange, t <= test_range::kHighest);
    }
    // The resistance the window shows for each temperature it can be set to.
    for (std::int32_t t = test_range::kLowest; t <= test_range::kHighest; ++t) {
        SCOPED_TRACE(t);
        // A full circle through the displayed text: a whole temperature is turned into a
        // resistance, written, read again and inverted. Digits lost in writing must stay too small
        // to move the answer by a hundredth of a degree.
        const ResistanceResult result =
            TemperatureOfResistance(FormatResistance(PT100(t), kComma), kComma);
        const auto* answer = std::get_if<ResistanceTemperature>(&result);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->temperatureText, DegreesText(t));
        EXPECT_TRUE(answer->inSwitchRange);
    }
}

TEST(TemperatureOfResistance, WritesTwoDecimalsWithTheRegionalSignAndNoNegativeZero) {
    struct Case {
        const char* text;
        Separators separators;
        const char* temperature;
        bool inSwitchRange;
    };
    // 1,3851e2 is 138.51 Ω, 0.0045 Ω above the value at 100 °C; at about 0.379 Ω/°C that is 0.012
    // °C, hence 100,01. &H64 is 100 and so gives 0 °C. A result that rounds to zero from below
    // must lose its minus sign, unlike -0,03.
    const auto cases = std::to_array<Case>({
        {"100", kPoint, "0.00", true},
        {"99,9999", kComma, "0,00", true},  // -0.0003 °C
        {"99,99", kComma, "-0,03", true},   // 0.01 Ω at 0.3908 Ω/°C
        {"100\u066B3908", kArabic, "1\u066B00", true},
        {"138,5055", kComma, "100,00", true},
        {"273,6218", kComma, "478,00", true},
        {"273,63", kComma, "478,02", false},  // 0.0082 Ω at 0.3356 Ω/°C above 478 °C
        {"1,3851e2", kComma, "100,01", true},
        {"&H64", kComma, "0,00", true},
        {"390,481125", kComma, "850,00", false},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ResistanceResult result = TemperatureOfResistance(c.text, c.separators);
        const auto* answer = std::get_if<ResistanceTemperature>(&result);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->temperatureText, c.temperature);
        EXPECT_EQ(answer->inSwitchRange, c.inSwitchRange);
    }
}

TEST(HundredthsText, WritesTwoDecimalsAndTheSignOfNonZeroCountsOnly) {
    struct Case {
        std::int64_t hundredths;
        const char* text;
    };
    // For -1 the division by 100 gives 0, which carries no sign, so the minus has to come from the
    // count itself. The smallest 64-bit value has no positive counterpart in its type, so simply
    // negating it would overflow.
    const auto cases = std::to_array<Case>({
        {0, "0,00"},
        {-1, "-0,01"},
        {5, "0,05"},
        {-20000, "-200,00"},
        {1852, "18,52"},
        {85000, "850,00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758,08"},
    });
    for (const auto& c : cases) {
        EXPECT_EQ(HundredthsText(c.hundredths, ","), c.text);
    }
    // A decimal sign of two bytes must go in whole, between the degrees and the two decimals.
    EXPECT_EQ(HundredthsText(-150, "\u066B"), "-1\u066B50");
}

TEST(TemperatureOfResistance, AnswersEveryResistanceBetweenTheBoundsItNames) {
    // 18.52 Ω is -200.0002 °C, 18.51 Ω -200.023 °C; 390.48 Ω is 849.996 °C, 390.49 Ω
    // 850.030 °C.
    const ResistanceBounds bounds = ResistanceBoundsInHundredths();
    // The bounds are the outermost resistances in whole hundredths that still get an answer. The
    // loop below proves that they and the values between are accepted, and the refusal test has
    // 18,51 and 390,49 just outside.
    EXPECT_EQ(bounds.lowestHundredths, 1852);
    EXPECT_EQ(bounds.highestHundredths, 39048);
    for (std::int32_t hundredths = 1852; hundredths <= 39048; ++hundredths) {
        // Builds the text from integers so that no floating-point rounding can change a digit. The
        // tens and units are written separately to keep a leading zero: 1905 gives "19,05", not
        // "19,5".
        const std::string text = std::to_string(hundredths / 100) + "," +
                                 std::to_string(hundredths % 100 / 10) +
                                 std::to_string(hundredths % 10);
        ASSERT_TRUE(
            std::holds_alternative<ResistanceTemperature>(TemperatureOfResistance(text, kComma)))
            << text;
    }
    // The lower bound lies slightly below -200 °C yet is answered, because it rounds to -200,00.
    EXPECT_EQ(
        std::get<ResistanceTemperature>(TemperatureOfResistance("18,52", kComma)).temperatureText,
        "-200,00");
}

TEST(TemperatureOfResistance, RefusesWhatHasNoTemperature) {
    struct Case {
        std::string text;
        ResistanceError error;
    };
    // Text that is a number but has no temperature is OutOfRange, even when it overflows a double
    // or shrinks to zero; text that is no number is NotANumber. The lengths given with the NUL
    // texts keep the NUL in the string, without which "100" would be a good resistance. The
    // megabyte texts check that size alone does not change which error comes.
    const auto cases = std::to_array<Case>({
        {"18,51", ResistanceError::OutOfRange},
        {"18,5179", ResistanceError::OutOfRange},  // -200.005 °C and a bit
        {"390,49", ResistanceError::OutOfRange},
        {"10", ResistanceError::OutOfRange},
        {"0", ResistanceError::OutOfRange},
        {"-100", ResistanceError::OutOfRange},
        {"1000", ResistanceError::OutOfRange},
        {"1e999", ResistanceError::OutOfRange},
        {"-1e999", ResistanceError::OutOfRange},
        {"1e-400", ResistanceError::OutOfRange},
        {std::string(1 << 20, '1'), ResistanceError::OutOfRange},
        {"", ResistanceError::NotANumber},
        {"abc", ResistanceError::NotANumber},
        {"100 Ohm", ResistanceError::NotANumber},
        {"138.51", ResistanceError::NotANumber},  // German settings: wrongly grouped
        {std::string("100\0", 4), ResistanceError::NotANumber},
        {std::string("\0", 1), ResistanceError::NotANumber},
        {"1\xc3", ResistanceError::NotANumber},
        {"\xff\xfe", ResistanceError::NotANumber},
        {std::string(1 << 20, ' '), ResistanceError::NotANumber},
        {std::string(1 << 20, 'x'), ResistanceError::NotANumber},
    });
    for (const auto& c : cases) {
        // Cuts the traced text short, as some inputs are a megabyte long.
        SCOPED_TRACE("text \"" + c.text.substr(0, 20) + "\"");
        const ResistanceResult result = TemperatureOfResistance(c.text, kComma);
        const auto* error = std::get_if<ResistanceError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(*error, c.error);
    }
}

// ---------------------------------------------------------------------------------------
// Exponents beyond 64 bits

// A switch setting as one comparable value: its resistance, or the error.
using SwitchOutcome = std::variant<float, InputError>;
// Leaves the knob positions out, so that an expected outcome can be written as one resistance or
// one error. Two variants are equal only if they hold the same alternative, so a resistance cannot
// match an error.
SwitchOutcome SettingOutcome(const SwitchResult& result) {
    if (const auto* setting = std::get_if<SwitchSetting>(&result)) {
        return setting->resistance;
    }
    return std::get<InputError>(result);
}

TEST(ExponentReading, AnExponentAroundTwoToThe63And64IsHugeOrTinyInEveryReading) {
    // Exponents at 2^52 and at and around 2^63 and 2^64, the ends of the signed and the
    // unsigned 64-bit counts, each far beyond every double. So by construction a
    // non-zero mantissa with such a positive exponent is beyond every range, and any
    // mantissa with such a negative exponent, as 0 with any exponent, is zero.
    const auto exponents = std::to_array<std::string>({
        "4503599627370496",
        "9223372036854775807",
        "9223372036854775808",
        "9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551617",
        "99999999999999999999999999999999999999",
    });
    // The flags state what the text means, so the expected results follow from them and not from a
    // second parse of the text.
    struct Mantissa {
        std::string text;
        bool zero;
        bool negative;
    };
    const auto mantissas = std::to_array<Mantissa>({
        {"1", false, false},
        {"-1", false, true},
        {"+100", false, false},
        {".5", false, false},
        {"0.000001", false, false},
        {"0", true, false},
        {"-0", true, true},
        {"000.000", true, false},
    });
    const double inf = std::numeric_limits<double>::infinity();
    for (const std::string& exponent : exponents) {
        for (const Mantissa& mantissa : mantissas) {
            for (const char* letter : {"e", "E", "D"}) {
                for (const char* sign : {"", "+", "-"}) {
                    // Leading zeros lengthen the exponent without changing its value, so the count
                    // of its digits must not be taken for its size.
                    for (const char* zeros : {"", "0000000000"}) {
                        const std::string text = mantissa.text + letter + sign + zeros + exponent;
                        SCOPED_TRACE(text);
                        // An empty sign has the terminating NUL as its first character and
                        // therefore counts as positive. So "-1e+9223372036854775808" is huge,
                        // while "1e-9223372036854775808" and "0e9223372036854775808" are expected
                        // to read as zero.
                        const bool huge = !mantissa.zero && sign[0] != '-';

                        const double leading = ReadLeadingNumber(text);
                        // This reading reports overflow as a signed infinity, where the two below
                        // leave the value empty. The comparison with 0.0 also accepts a negative
                        // zero, as "-0" may give.
                        EXPECT_EQ(leading, huge ? (mantissa.negative ? -inf : inf) : 0.0);

                        const WholeNumberReading whole = ReadWholeNumberWithReason(text, kPoint);
                        EXPECT_TRUE(whole.isNumber);
                        // A tiny number is accepted as the whole number 0, and a huge one stays a
                        // number without a value.
                        EXPECT_EQ(whole.value, huge ? std::nullopt : std::optional(0));

                        const RealNumberReading real = ReadRealNumberWithReason(text, kPoint);
                        EXPECT_TRUE(real.isNumber);
                        EXPECT_EQ(real.value, huge ? std::nullopt : std::optional(0.0));

                        // A text that reads as zero is the temperature 0 °C and must give its
                        // setting, not an error. Both branches are wrapped in SwitchOutcome
                        // because an error and a float have no common type of their own.
                        EXPECT_EQ(
                            SettingOutcome(ComputeSwitchSetting(text, kPoint)),
                            huge ? SwitchOutcome(InputError::OutOfRange) : SwitchOutcome(PT100(0)));

                        // Zero ohms has no temperature either; what must not come is one.
                        const ResistanceResult temperature = TemperatureOfResistance(text, kPoint);
                        const auto* error = std::get_if<ResistanceError>(&temperature);
                        // The null test comes first in the condition, so an unexpected temperature
                        // fails this check without a dereference and the remaining combinations
                        // still run.
                        EXPECT_TRUE(error != nullptr && *error == ResistanceError::OutOfRange);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvik
