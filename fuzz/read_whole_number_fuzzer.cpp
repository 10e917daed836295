// ReadWholeNumber: its reading with a reason agrees with it; what it accepts, written
// plainly, reads back the same; it reads back what FormatResistance writes for every whole
// number below ten million; it agrees with the range check's reading to within a half;
// and group separators in their places do not change the value.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"

namespace {

// Where both readings see the same text with "." as decimal point and no grouping, an
// accepted whole number is the leading number rounded: within 0.5 of it (and of its
// double rounding, at most 2^-22 for 32-bit magnitudes).
void RequireBothReadingsAgree(std::string_view text) {
    const auto whole = orvik::ReadWholeNumber(text, orvik::Separators(".", ""));
    if (whole) {
        const double leading = orvik::ReadLeadingNumber(text);
        orvik::fuzz::Require(std::fabs(leading - *whole) <= 0.5 + 1e-6,
                             "an accepted whole number lies within 0.5 of the leading number");
    }
}

// The input's digits as a whole-number part (no leading zero) with a fraction from the
// rest, written once plainly and once with group separators every three digits.
void RequireGroupingKeepsTheValue(std::string_view text, const orvik::Separators& separators) {
    if (separators.group().empty()) {
        return;
    }
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9' && digits.size() < 24) {
            digits.push_back(c);
        }
    }
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty()) {
        return;
    }
    const std::size_t wholeLength = 1 + static_cast<std::size_t>(text.front()) % digits.size();
    const std::string whole = digits.substr(0, wholeLength);
    const std::string fraction =
        wholeLength < digits.size() ? separators.decimal() + digits.substr(wholeLength) : "";
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped += separators.group();
        }
        grouped.push_back(whole[i]);
    }
    orvik::fuzz::Require(orvik::ReadWholeNumber(whole + fraction, separators) ==
                             orvik::ReadWholeNumber(grouped + fraction, separators),
                         "group separators in their places leave the value unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvik::fuzz::Require;
    const auto [separators, text] = orvik::fuzz::Split(data, size);

    const orvik::WholeNumberReading reading = orvik::ReadWholeNumberWithReason(text, separators);
    Require(reading.value == orvik::ReadWholeNumber(text, separators) &&
                (reading.isNumber || !reading.value),
            "the reading with its reason gives ReadWholeNumber's value, and only for a number");

    if (const auto value = orvik::ReadWholeNumber(text, separators)) {
        std::array<char, 16> plain{};
        const auto written = std::to_chars(plain.data(), plain.data() + plain.size(), *value);
        const auto again = orvik::ReadWholeNumber(
            std::string_view(plain.data(), static_cast<std::size_t>(written.ptr - plain.data())),
            separators);
        Require(again == value, "a whole number reads back from its plain digits");
    }

    RequireBothReadingsAgree(text);
    if (!text.empty()) {
        RequireGroupingKeepsTheValue(text, separators);
    }

    // A whole number below ten million from the input's first bytes, through the display
    // text and back.
    std::uint32_t bits = 0;
    if (!text.empty()) {
        std::memcpy(&bits, text.data(), std::min(sizeof bits, text.size()));
    }
    const auto number = static_cast<std::int32_t>(bits % 19999999U) - 9999999;
    const std::string shown = orvik::FormatResistance(static_cast<float>(number), separators);
    Require(orvik::ReadWholeNumber(shown, separators) == number,
            "a displayed whole number below ten million reads back as itself");
    return 0;
}
