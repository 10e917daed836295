#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>
#include <system_error>
#include <utility>

namespace orvik {

namespace {

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
constexpr bool IsExponentLetter(char c) noexcept {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}
constexpr bool IsSign(char c) noexcept {
    return c == '+' || c == '-';
}

// What both readings take for blanks. The carriage return is one too: a line pasted from
// a Windows program brings "\r\n" along, and both readings must agree on where the number
// is, or a text could pass the range check as one number and be computed as another.
// A table, as both readings may walk a megabyte of blanks.
constexpr std::array<bool, 256> kBlankBytes = [] {
    std::array<bool, 256> blanks{};
    for (const char c : {' ', '\t', '\n', '\r'}) {
        blanks[static_cast<unsigned char>(c)] = true;
    }
    return blanks;
}();
constexpr bool IsBlank(char c) noexcept {
    return kBlankBytes[static_cast<unsigned char>(c)];
}

// The digit value of `c` in `base` (8 or 16), or -1.
constexpr int RadixDigit(char c, int base) noexcept {
    int value = -1;
    if (IsDigit(c)) {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// How a number may be written: the decimal separator, and the digit-grouping separator of
// the whole-number part (empty: no grouping).
struct NumberForm {
    std::string_view decimal;
    std::string_view group;
};

// The parts of a number found at the start of a text. The decimal parts are spans of the
// text: `whole` may hold group separators, `mantissa` runs from the first digit through
// the fraction, `exponent` is the exponent's sign and digits.
struct ScannedNumber {
    std::size_t end = 0;  // where the number ends
    bool negative = false;
    int radix = 10;                // 16 or 8 for "&H" / "&O"
    std::string_view radixDigits;  // after the prefix
    std::string_view mantissa;     // empty: no digit at all
    std::string_view whole;        // the whole-number part, group separators included
    std::string_view fraction;     // the digits after the decimal separator
    std::string_view exponent;     // sign and digits after E or D; empty: none
    bool groupedProperly = true;   // one to three digits, not 0…, then groups of three
};

// True if `text` continues at `pos` with the non-empty `token`.
bool StartsWithAt(std::string_view text, std::size_t pos, std::string_view token) noexcept {
    return !token.empty() && text.substr(pos, token.size()) == token;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) noexcept {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// The whole-number part from `pos` on: digits, and group separators between them. Notes
// whether they stand in their places.
std::size_t ScanWholePart(std::string_view text, std::size_t pos, const NumberForm& form,
                          ScannedNumber& number) noexcept {
    const std::size_t start = pos;
    std::size_t segment = 0;  // digits since the last group separator
    bool grouped = false;
    for (;;) {
        const std::size_t digitsEnd = SkipDigits(text, pos);
        segment += digitsEnd - pos;
        pos = digitsEnd;
        // A group separator stands between digits, and only where the decimal separator
        // does not start.
        const std::size_t next = pos + form.group.size();
        if (segment == 0 || StartsWithAt(text, pos, form.decimal) ||
            !StartsWithAt(text, pos, form.group) || next >= text.size() || !IsDigit(text[next])) {
            break;
        }
        const bool fits = grouped ? segment == 3 : segment <= 3 && text[start] != '0';
        number.groupedProperly = number.groupedProperly && fits;
        grouped = true;
        segment = 0;
        pos += form.group.size();
    }
    if (grouped && segment != 3) {
        number.groupedProperly = false;
    }
    number.whole = text.substr(start, pos - start);
    return pos;
}

// Reads a number from the start of `text` as far as it goes, in `form`: "&H" / "&O" and
// radix digits, or sign, digits, decimal separator and digits, and an exponent letter E or
// D with an optional sign and at least one digit.
ScannedNumber Scan(std::string_view text, const NumberForm& form) noexcept {
    ScannedNumber number;
    if (text.size() >= 2 && text[0] == '&') {
        const char letter = text[1];
        number.radix = (letter == 'h' || letter == 'H')   ? 16
                       : (letter == 'o' || letter == 'O') ? 8
                                                          : 10;
        if (number.radix != 10) {
            std::size_t pos = 2;
            while (pos < text.size() && RadixDigit(text[pos], number.radix) >= 0) {
                ++pos;
            }
            number.radixDigits = text.substr(2, pos - 2);
            number.end = pos;
            return number;
        }
    }
    std::size_t pos = 0;
    if (!text.empty() && IsSign(text[0])) {
        number.negative = text[0] == '-';
        pos = 1;
    }
    const std::size_t mantissaStart = pos;
    pos = ScanWholePart(text, pos, form, number);
    if (StartsWithAt(text, pos, form.decimal)) {
        const std::size_t fractionStart = pos + form.decimal.size();
        pos = SkipDigits(text, fractionStart);
        number.fraction = text.substr(fractionStart, pos - fractionStart);
    }
    if (number.whole.empty() && number.fraction.empty()) {
        number.end = 0;  // nothing readable: not even the sign counts
        return number;
    }
    number.mantissa = text.substr(mantissaStart, pos - mantissaStart);
    // The exponent counts only with at least one digit: "12e" and "12e+" end at 12.
    if (pos < text.size() && IsExponentLetter(text[pos])) {
        const std::size_t signEnd =
            pos + 1 < text.size() && IsSign(text[pos + 1]) ? pos + 2 : pos + 1;
        const std::size_t digitsEnd = SkipDigits(text, signEnd);
        if (digitsEnd > signEnd) {
            number.exponent = text.substr(pos + 1, digitsEnd - pos - 1);
            pos = digitsEnd;
        }
    }
    number.end = pos;
    return number;
}

// Radix digits as a double: any number of them is well defined; past 2^1024 the value is
// infinity, which the range check rejects like any other huge number.
double RadixValue(std::string_view digits, int base) noexcept {
    return std::accumulate(digits.begin(), digits.end(), 0.0, [base](double value, char c) {
        return value * base + RadixDigit(c, base);
    });
}

// A decimal exponent, saturated far beyond every range a number of this program can have,
// so that adding text lengths to it cannot overflow.
std::int64_t ExponentValue(std::string_view exponent) noexcept {
    constexpr std::int64_t kLimit = std::int64_t{1} << 52;
    if (exponent.empty()) {
        return 0;
    }
    const bool negative = exponent.front() == '-';
    if (IsSign(exponent.front())) {
        exponent.remove_prefix(1);
    }
    // Digits too many for 64 bits leave `value` at the limit.
    std::int64_t value = kLimit;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    value = std::min(value, kLimit);
    return negative ? -value : value;
}

// For a number with a non-zero digit: n where its value lies in [10^(n-1), 10^n).
std::int64_t DecimalOrder(const ScannedNumber& number) noexcept {
    const std::int64_t exponent = ExponentValue(number.exponent);
    if (const std::size_t first = number.whole.find_first_not_of('0');
        first != std::string_view::npos) {
        return static_cast<std::int64_t>(number.whole.size() - first) + exponent;
    }
    const std::size_t first = number.fraction.find_first_not_of('0');
    return exponent - static_cast<std::int64_t>(first);
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Rounds digits × 10^(pointPosition − digits.size()) exactly to a whole number, ties to
// even, with the sign applied; nullopt outside the signed 32-bit range.
std::optional<std::int32_t> RoundToInt32(std::string_view digits, std::int64_t pointPosition,
                                         bool negative) noexcept {
    const std::size_t nonZero = digits.find_first_not_of('0');
    if (nonZero == std::string_view::npos) {
        return 0;
    }
    const auto length = static_cast<std::int64_t>(digits.size());
    const auto firstNonZero = static_cast<std::int64_t>(nonZero);
    // A whole-number part of more than ten significant digits is beyond 2^31 for sure.
    if (pointPosition - firstNonZero > 10) {
        return std::nullopt;
    }
    std::int64_t whole = 0;
    for (std::int64_t i = firstNonZero; i < pointPosition; ++i) {
        whole = whole * 10 + (i < length ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    if (pointPosition >= 0 && pointPosition < length) {
        const auto at = static_cast<std::size_t>(pointPosition);
        const int roundingDigit = digits[at] - '0';
        const bool restNonZero = digits.find_first_not_of('0', at + 1) != std::string_view::npos;
        if (roundingDigit > 5 || (roundingDigit == 5 && (restNonZero || whole % 2 != 0))) {
            ++whole;
        }
    }
    const std::int64_t value = negative ? -whole : whole;
    if (value < kInt32Min || value > kInt32Max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> RadixWhole(std::string_view digits, int base) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * base + RadixDigit(c, base);
        if (value > kInt32Max) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

Separators::Separators(std::string decimal, std::string group)
    : decimal_(decimal.empty() ? "." : std::move(decimal)), group_(std::move(group)) {
    if (group_ == decimal_) {
        group_.clear();
    }
}

double ReadLeadingNumber(std::string_view text) noexcept {
    // The blanks go first. Those in front are skipped; most texts have no others and are
    // read where they are.
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    std::string_view readable = text.substr(first);
    std::string compact;
    if (std::any_of(readable.begin(), readable.end(), IsBlank)) {
        compact.resize(readable.size());
        char* out = compact.data();
        for (const char c : readable) {
            *out = c;
            out += IsBlank(c) ? 0 : 1;
        }
        compact.resize(static_cast<std::size_t>(out - compact.data()));
        readable = compact;
    }
    const ScannedNumber number = Scan(readable, NumberForm{".", ""});
    if (number.radix != 10) {
        return RadixValue(number.radixDigits, number.radix);
    }
    if (number.mantissa.empty()) {
        return 0.0;
    }
    // from_chars reads the mantissa and the exponent, rounding correctly however many digits
    // there are. It knows only E for the exponent: a D one is read from a copy.
    const auto begin = static_cast<std::size_t>(number.mantissa.data() - readable.data());
    std::string_view decimal = readable.substr(begin, number.end - begin);
    std::string withE;
    if (!number.exponent.empty() && (decimal[number.mantissa.size()] | 0x20) == 'd') {
        withE = decimal;
        withE[number.mantissa.size()] = 'e';
        decimal = withE;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the double range, or too small for it: which one, the place of the first
        // significant digit tells.
        value = DecimalOrder(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -value : value;
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text, const Separators& separators) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    if (first == last) {
        return std::nullopt;
    }
    const std::string_view body = text.substr(first, last - first);
    const ScannedNumber number = Scan(body, NumberForm{separators.decimal(), separators.group()});
    if (number.end != body.size() || !number.groupedProperly) {
        return std::nullopt;
    }
    if (number.radix != 10) {
        return RadixWhole(number.radixDigits, number.radix);
    }
    // The digits without group separators; the exponent moves the point.
    std::string digits;
    digits.reserve(number.whole.size() + number.fraction.size());
    std::copy_if(number.whole.begin(), number.whole.end(), std::back_inserter(digits), IsDigit);
    const auto wholeDigits = static_cast<std::int64_t>(digits.size());
    digits.append(number.fraction);
    return RoundToInt32(digits, wholeDigits + ExponentValue(number.exponent), number.negative);
}

std::string FormatResistance(float ohms, const Separators& separators) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ohms,
                                         std::chars_format::general, 7);
    // 32 bytes hold every float at 7 digits ("-1.175494e-38"), so ec is always success.
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separators.decimal());
    }
    return text;
}

}  // namespace orvik
