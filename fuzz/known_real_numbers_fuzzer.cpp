// ReadRealNumber against values known by construction: the fuzzer's bytes choose a decimal
// number (sign, whole digits, decimals, an exponent near or far), a separator setting and
// how it is written (grouped in its places by the setting's sign or one typed for it,
// blanks around, E or D, ".5" and "7," forms) or a "&H" / "&O" whole number. The reading
// must be strtod's value of the number written plainly ("-12.5e3"), bit for bit, and none
// beyond the double range. The rest of the bytes, read as text, must be read as
// ReadWholeNumber reads its forms: a number for both or for neither, their values within
// a half where both have one.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"

namespace {

using orvik::fuzz::Bytes;
using orvik::fuzz::Require;

struct WrittenNumber {
    std::string text;   // as typed
    std::string plain;  // for strtod: "-", digits, ".", digits, "e", exponent
};

std::string Digits(Bytes& bytes, unsigned count) {
    std::string digits;
    for (unsigned i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + bytes.Below(10));
    }
    return digits;
}

WrittenNumber WriteDecimal(const orvik::Separators& separators, Bytes& bytes) {
    const bool negative = bytes.Below(3) == 0;
    std::string whole = Digits(bytes, 1 + bytes.Below(bytes.Below(4) == 0 ? 30 : 6));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    const std::string decimals = Digits(bytes, bytes.Below(bytes.Below(4) == 0 ? 40 : 5));
    int exponent = 0;
    switch (bytes.Below(4)) {
        case 0:
            exponent = static_cast<int>(bytes.Below(61)) - 30;
            break;
        case 1:  // near and beyond both ends of the double range
            exponent = static_cast<int>(bytes.Below(120)) + (bytes.Below(2) == 0 ? 270 : -380);
            break;
        default:
            break;
    }
    WrittenNumber number;
    // Built by appending characters: g++ 12 at -O3 warns falsely (-Wrestrict) about
    // operator+ and about assigning a literal here.
    if (negative) {
        number.plain += '-';
    }
    number.plain += whole;
    number.plain += '.';
    number.plain += decimals;
    number.plain += "0e";
    number.plain += std::to_string(exponent);
    if (negative) {
        number.text += '-';
    } else if (bytes.Below(3) == 0) {
        number.text += '+';
    }
    const bool grouped = !separators.group().empty() && whole != "0" && bytes.Below(2) == 0;
    const auto typedSigns = orvik::fuzz::TypedForGroup(separators.group());
    if (whole == "0" && !decimals.empty() && bytes.Below(3) == 0) {
        whole.clear();  // ",5"
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) {
            number.text += bytes.From(typedSigns);
        }
        number.text += whole[i];
    }
    if (!decimals.empty() || bytes.Below(4) == 0) {
        number.text += separators.decimal();  // "7," too
        number.text += decimals;
    }
    if (exponent != 0 || bytes.Below(4) == 0) {
        static constexpr std::array<std::string_view, 4> kLetters{"e", "E", "d", "D"};
        number.text += bytes.From(kLetters);
        number.text += exponent < 0 ? "-" : bytes.Below(2) == 0 ? "+" : "";
        number.text += std::string(bytes.Below(3), '0') + std::to_string(std::abs(exponent));
    }
    return number;
}

// "&H" / "&O" and a 64-bit value's digits; strtod reads the hexadecimal form of both.
WrittenNumber WriteRadix(Bytes& bytes) {
    const std::uint64_t value = bytes.Wide(1 + bytes.Below(8));
    const bool hex = bytes.Below(2) == 0;
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), hex ? "%llX" : "%llo",
                  static_cast<unsigned long long>(value));
    std::array<char, 32> plain{};
    std::snprintf(plain.data(), plain.size(), "0x%llx", static_cast<unsigned long long>(value));
    static constexpr std::array<std::string_view, 4> kPrefixes{"&H", "&h", "&O", "&o"};
    return {std::string(kPrefixes[(hex ? 0 : 2) + bytes.Below(2)]) +
                std::string(bytes.Below(3), '0') + digits.data(),
            plain.data()};
}

void RequireKnownValue(Bytes& bytes) {
    const orvik::Separators& separators = orvik::fuzz::kSeparatorPairs[bytes.Below(
        static_cast<unsigned>(orvik::fuzz::kSeparatorPairs.size()))];
    WrittenNumber number =
        bytes.Below(5) == 0 ? WriteRadix(bytes) : WriteDecimal(separators, bytes);
    static constexpr std::array<std::string_view, 6> kBlanks{"", "", " ", "\t", "\r\n", " \n"};
    number.text = std::string(bytes.From(kBlanks)) + number.text + std::string(bytes.From(kBlanks));

    const double expected = std::strtod(number.plain.c_str(), nullptr);
    const orvik::RealNumberReading reading =
        orvik::ReadRealNumberWithReason(number.text, separators);
    Require(reading.isNumber, "a number written in an accepted form is one");
    if (std::isinf(expected)) {
        Require(!reading.value, "a number beyond the double range has no value");
        return;
    }
    Require(reading.value && std::bit_cast<std::uint64_t>(*reading.value) ==
                                 std::bit_cast<std::uint64_t>(expected),
            "ReadRealNumber gives strtod's correctly rounded value of the plain form");
}

void RequireTheWholeNumbersForms(const orvik::Separators& separators, std::string_view text) {
    const orvik::RealNumberReading real = orvik::ReadRealNumberWithReason(text, separators);
    const orvik::WholeNumberReading whole = orvik::ReadWholeNumberWithReason(text, separators);
    Require(real.isNumber == whole.isNumber, "both readings take the same forms");
    Require(real.value == orvik::ReadRealNumber(text, separators),
            "the reading with its reason gives ReadRealNumber's value");
    Require(!real.value || std::isfinite(*real.value), "a real value is finite");
    if (real.value && whole.value) {
        // The whole number is the exact value rounded; the double is within 2^-22 of it
        // for 32-bit magnitudes.
        Require(std::fabs(*real.value - *whole.value) <= 0.5 + 1e-6,
                "the whole number lies within a half of the real one");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    RequireKnownValue(bytes);
    const auto [separators, text] = orvik::fuzz::Split(data, size);
    RequireTheWholeNumbersForms(separators, text);
    return 0;
}
