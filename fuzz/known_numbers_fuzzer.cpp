// Numbers whose value is known by construction: the fuzzer's bytes choose a value (a whole
// part and decimals, often an exact half), a separator setting and how the number is
// written (grouped by the setting's sign or one typed for it, the decimals moved by an
// exponent, "&H" / "&O", a sign, blanks around, now and then text after it). Both readings
// and the whole outcome must give what the value says, and SW1–SW4 must be the switches
// whose values sum to the most below the reference value. The expectations come from the
// construction, strtod and printf, never from the code under test.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fuzz_input.h"
#include "pt100.h"
#include "switch_setting.h"

namespace {

using orvik::fuzz::Bytes;
using orvik::fuzz::Require;
using orvik::fuzz::TypedForGroup;

// The value: a whole part and decimals, and the sign.
struct Value {
    bool negative = false;
    std::uint64_t whole = 0;
    std::string decimals;  // digits after the point

    // Rounded to a whole number, an exact half to the even neighbour: from the decimals'
    // digits, as a person rounds.
    [[nodiscard]] std::int64_t Rounded() const {
        const bool rest =
            decimals.size() > 1 && decimals.find_first_not_of('0', 1) != std::string::npos;
        const char first = decimals.empty() ? '0' : decimals[0];
        const bool up = first > '5' || (first == '5' && (rest || whole % 2 == 1));
        const auto magnitude = static_cast<std::int64_t>(whole + (up ? 1 : 0));
        return negative ? -magnitude : magnitude;
    }
};

Value ChooseValue(Bytes& bytes) {
    Value value;
    value.negative = bytes.Below(3) == 0;
    switch (bytes.Below(4)) {
        case 0:  // a temperature around the range
            value.whole = bytes.Below(530);
            break;
        case 1:  // around the 32-bit limits
            value.whole = 2147483640U + bytes.Below(16);
            break;
        case 2:  // anything up to 10^12
            value.whole = bytes.Wide(5) % 1000000000000U;
            break;
        default:
            value.whole = 0;
    }
    static constexpr std::array<std::string_view, 8> kDecimals{
        "", "5", "50", "500000000000000000001", "49999999999999999999", "4", "6", ""};
    value.decimals = bytes.From(kDecimals);
    if (bytes.Below(4) == 0) {
        for (unsigned i = 0, count = bytes.Below(24); i < count; ++i) {
            value.decimals += static_cast<char>('0' + bytes.Below(10));
        }
    }
    return value;
}

// A number as written, and what each reading must make of it.
struct WrittenNumber {
    std::string text;
    std::string leadingPrefix;  // the part the range check reads, for strtod
    bool isNumber = true;
};

// The mantissa with its point moved left by `exponent` places, so that mantissa × 10^exponent
// is the value; grouped, padded and signed as the bytes say.
WrittenNumber WriteDecimal(const Value& value, const orvik::Separators& separators, Bytes& bytes) {
    std::string digits = std::to_string(value.whole) + value.decimals;
    auto point = static_cast<std::int64_t>(std::to_string(value.whole).size());
    const int exponent = static_cast<int>(bytes.Below(13)) - 6;
    point -= exponent;
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    if (std::cmp_greater(point, digits.size())) {
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(point));
    std::string decimals = digits.substr(static_cast<std::size_t>(point));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (bytes.Below(4) == 0) {
        decimals.append(bytes.Below(4), '0');
    }

    WrittenNumber number;
    const std::string sign = value.negative ? "-" : bytes.Below(3) == 0 ? "+" : "";
    number.text = sign;
    number.leadingPrefix = sign;
    // How far the range check reads: blanks are gone before it reads, "." is its decimal
    // point (once), and every other sign ends its number.
    bool readOn = true;
    bool sawPoint = false;
    const auto readSign = [&](std::string_view written) {
        if (!readOn || written == " ") {
            return;
        }
        readOn = written == "." && !sawPoint;
        sawPoint = true;
        if (readOn) {
            number.leadingPrefix += '.';
        }
    };
    const bool grouped = !separators.group().empty() && whole != "0" && bytes.Below(2) == 0;
    if (whole == "0" && !decimals.empty() && bytes.Below(4) == 0) {
        whole.clear();  // ".5"
    } else if (!grouped && bytes.Below(8) == 0) {
        whole.insert(0, bytes.Below(3) + 1, '0');
    }
    const auto typedSigns = TypedForGroup(separators.group());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) {
            const std::string_view groupSign = bytes.From(typedSigns);
            number.text += groupSign;
            readSign(groupSign);
        }
        number.text += whole[i];
        if (readOn) {
            number.leadingPrefix += whole[i];
        }
    }
    if (!decimals.empty() || bytes.Below(8) == 0) {
        number.text += separators.decimal();
        number.text += decimals;
        readSign(separators.decimal());
        if (readOn) {
            number.leadingPrefix += decimals;
        }
    }
    if (exponent != 0 || bytes.Below(4) == 0) {
        static constexpr std::array<std::string_view, 4> kLetters{"e", "E", "d", "D"};
        const std::string written = (exponent < 0          ? "-"
                                     : bytes.Below(2) == 0 ? "+"
                                                           : "") +
                                    std::string(bytes.Below(3), '0') +
                                    std::to_string(std::abs(exponent));
        number.text += bytes.From(kLetters);
        number.text += written;
        if (readOn) {
            number.leadingPrefix += "e" + written;
        }
    }
    return number;
}

// "&H" / "&O" and the digits of a non-negative whole value.
WrittenNumber WriteRadix(std::uint64_t value, Bytes& bytes) {
    const bool hex = bytes.Below(2) == 0;
    static constexpr std::array<std::string_view, 4> kHex{"&H", "&h", "&H", "&h"};
    static constexpr std::array<std::string_view, 2> kOctal{"&O", "&o"};
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(),
                  hex ? (bytes.Below(2) == 0 ? "%llx" : "%llX") : "%llo",
                  static_cast<unsigned long long>(value));
    WrittenNumber number;
    number.text = std::string(hex ? bytes.From(kHex) : bytes.From(kOctal)) +
                  std::string(bytes.Below(3), '0') + digits.data();
    // strtod reads hexadecimal; octal digits are exact in a double up to 2^53.
    number.leadingPrefix = hex ? std::string("0x") + digits.data() : std::to_string(value);
    return number;
}

// The switches whose values sum to the most below `reference`, by trying every choice of
// SW1–SW3 (their values, 620, 330 and 160, each exceed the sum of those after them, so the
// choice is unique); SW4 goes Lower when what is left is more than 82.
orvik::KnobPositions BestSwitches(double reference) {
    unsigned best = 0;
    int bestSum = -1;
    for (unsigned choice = 0; choice < 8; ++choice) {
        const int sum = ((choice & 1U) != 0 ? 620 : 0) + ((choice & 2U) != 0 ? 330 : 0) +
                        ((choice & 4U) != 0 ? 160 : 0);
        if ((sum < reference || choice == 0) && sum > bestSum) {
            best = choice;
            bestSum = sum;
        }
    }
    using orvik::KnobPosition;
    const auto position = [](bool lower) {
        return lower ? KnobPosition::Lower : KnobPosition::Upper;
    };
    return {position((best & 1U) != 0), position((best & 2U) != 0), position((best & 4U) != 0),
            position(reference - bestSum > 82)};
}

// The resistance as printf writes it with seven significant digits, with the regional
// decimal separator.
std::string PrintedResistance(float ohms, const orvik::Separators& separators) {
    std::array<char, 32> printed{};
    std::snprintf(printed.data(), printed.size(), "%.7g", static_cast<double>(ohms));
    std::string text = printed.data();
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separators.decimal());
    }
    return text;
}

void CheckOutcome(const WrittenNumber& number, double leading, std::optional<std::int64_t> whole,
                  const orvik::Separators& separators) {
    const orvik::SwitchResult result = orvik::ComputeSwitchSetting(number.text, separators);
    const auto* error = std::get_if<orvik::InputError>(&result);
    if (leading < orvik::kLowestTemperature || leading > orvik::kHighestTemperature) {
        Require(error != nullptr && *error == orvik::InputError::OutOfRange,
                "a leading number outside the range gives the range error");
        return;
    }
    if (!number.isNumber) {
        Require(error != nullptr && *error == orvik::InputError::NotANumber,
                "a number with text after it is no number");
        return;
    }
    if (*whole < static_cast<std::int64_t>(orvik::kLowestTemperature) ||
        *whole > static_cast<std::int64_t>(orvik::kHighestTemperature)) {
        Require(error != nullptr && *error == orvik::InputError::OutOfRange,
                "a whole number outside the range gives the range error");
        return;
    }
    const auto* setting = std::get_if<orvik::SwitchSetting>(&result);
    Require(setting != nullptr, "a number in the range gives a setting");
    const float resistance = orvik::PT100(static_cast<std::int32_t>(*whole));
    Require(std::bit_cast<std::uint32_t>(setting->resistance) ==
                std::bit_cast<std::uint32_t>(resistance),
            "the resistance is PT100 of the rounded whole number");
    Require(setting->resistanceText == PrintedResistance(resistance, separators),
            "the resistance text is the value to seven digits");
    Require(setting->positions == BestSwitches(static_cast<double>(resistance) * 4.7),
            "SW1-SW4 take the most below the reference value, SW4 what is over 82");
}

// A reference value from the bytes: a sum of switch values, now and then just beside it,
// or any double.
double ChooseReference(Bytes& bytes) {
    static constexpr std::array<int, 8> kSums{0, 82, 160, 242, 330, 412, 620, 702};
    double reference = 0.0;
    switch (bytes.Below(3)) {
        case 0:
            reference = kSums[bytes.Below(8)] + 490.0 * bytes.Below(3) + bytes.Below(3) - 1.0;
            break;
        case 1:
            reference = std::bit_cast<double>(bytes.Wide(8));
            break;
        default:
            reference = static_cast<double>(bytes.Below(1400));
    }
    if (bytes.Below(4) == 0) {
        reference = std::nextafter(reference, bytes.Below(2) == 0 ? 1e9 : -1e9);
    }
    return reference;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const orvik::Separators& separators = orvik::fuzz::kSeparatorPairs[bytes.Below(
        static_cast<unsigned>(orvik::fuzz::kSeparatorPairs.size()))];

    const double reference = ChooseReference(bytes);
    if (!std::isnan(reference)) {
        Require(orvik::DecideSwitches(reference) == BestSwitches(reference),
                "DecideSwitches takes the most below the reference value, SW4 what is over 82");
    }

    const Value value = ChooseValue(bytes);
    const bool radix = !value.negative && value.decimals.empty() && bytes.Below(4) == 0;
    WrittenNumber number =
        radix ? WriteRadix(value.whole, bytes) : WriteDecimal(value, separators, bytes);
    static constexpr std::array<std::string_view, 6> kBlanks{"", "", " ", "\t", "\r\n", " \n"};
    number.text = std::string(bytes.From(kBlanks)) + number.text + std::string(bytes.From(kBlanks));
    if (bytes.Below(8) == 0) {
        // None of them a digit of any kind, so that the number stays what it was.
        static constexpr std::array<std::string_view, 6> kAfter{"x", "zz",      "\u20AC",
                                                                "%", "\u00B0C", "-"};
        number.text += bytes.From(kAfter);
        number.isNumber = false;
    }

    // The range check's reading: the written prefix it reads, through strtod.
    const double leading = std::strtod(number.leadingPrefix.c_str(), nullptr);
    const double read = orvik::ReadLeadingNumber(number.text);
    Require(std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(leading),
            "ReadLeadingNumber gives the value of the part it reads");

    std::optional<std::int64_t> whole;
    if (number.isNumber) {
        whole = radix ? static_cast<std::int64_t>(value.whole) : value.Rounded();
    }
    const orvik::WholeNumberReading reading =
        orvik::ReadWholeNumberWithReason(number.text, separators);
    Require(reading.isNumber == number.isNumber, "a number written so is one, and only then");
    const bool fits = whole && *whole >= std::numeric_limits<std::int32_t>::min() &&
                      *whole <= std::numeric_limits<std::int32_t>::max();
    Require(reading.value == (fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(*whole))
                                   : std::nullopt),
            "ReadWholeNumber gives the value rounded, halves to even, within 32 bits");

    CheckOutcome(number, leading, whole, separators);
    return 0;
}
