#include "number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

namespace orvik {

namespace {

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// What both readings take for blanks. The carriage return is one too: a line pasted from
// a Windows program brings "\r\n" along, and both readings must agree on where the number
// is, or a text could pass the range check as one number and be computed as another.
// A table, as both readings may walk a megabyte of blanks.
constexpr std::array<bool, 256> kBlankBytes = [] {
    std::array<bool, 256> blanks{};
    blanks[' '] = blanks['\t'] = blanks['\n'] = blanks['\r'] = true;
    return blanks;
}();
constexpr bool IsBlank(char c) noexcept {
    return kBlankBytes[static_cast<unsigned char>(c)];
}

std::string_view TrimBlanks(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal number as 0.d1 d2 … dn × 10^point with d1 ≠ 0 (no digits: zero), as
// fast_float's `decimal` holds it. 800 digits round every double correctly; a final 1
// stands for non-zero digits beyond them, which can only tip a tie.
struct Decimal {  // NOLINT(*-member-init): only the first `count` digits are ever read
    static constexpr std::size_t kMaxDigits = 801;  // the last one for the final 1
    std::array<char, kMaxDigits + 24> digits;       // room for an exponent after them
    std::size_t count = 0;
    std::int64_t point = 0;
    bool negative = false;
    bool anyDigit = false;  // also a zero

    // A digit of the whole-number part (`whole`) or of the fraction.
    void Add(char digit, bool whole) noexcept {
        anyDigit = true;
        if (count == 0 && digit == '0') {
            point -= whole ? 0 : 1;
            return;
        }
        point += whole ? 1 : 0;
        if (count + 1 < kMaxDigits) {
            digits[count++] = digit;
        } else if (count + 1 == kMaxDigits && digit != '0') {
            digits[count++] = '1';
        }
    }
};

// A number read from the start of a text, as far as it goes.
struct ScannedNumber {
    std::size_t end = 0;           // where the number ends; 0: nothing readable
    int radix = 10;                // 16 or 8 for "&H" / "&O"
    std::uint64_t radixValue = 0;  // of the digits after the prefix, saturated
    bool groupedProperly = true;   // one to three digits, not 0…, then groups of three
    Decimal decimal;
};

bool StartsWithAt(std::string_view text, std::size_t pos, std::string_view token) noexcept {
    return !token.empty() && text.substr(pos, token.size()) == token;
}

// "&H" / "&O" (any case) and the hexadecimal / octal digits after it, as far as they go.
// False where `text` does not start with such a prefix.
bool ScanRadixNumber(std::string_view text, ScannedNumber& number) noexcept {
    if (text.size() < 2 || text[0] != '&') {
        return false;
    }
    const char letter = static_cast<char>(text[1] | 0x20);
    const int radix = letter == 'h' ? 16 : letter == 'o' ? 8 : 0;
    if (radix == 0) {
        return false;
    }
    number.radix = radix;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(),
                                              number.radixValue, number.radix);
    if (error == std::errc::result_out_of_range) {
        number.radixValue = std::numeric_limits<std::uint64_t>::max();
    }
    const auto length = static_cast<std::size_t>(end - text.data());
    number.end = error == std::errc::invalid_argument ? 0 : length;
    return true;
}

// An optional sign, digits grouped by the group sign, and the decimal separator with
// further digits, into `number`; returns where they end.
std::size_t ScanDigits(std::string_view text, const Separators& separators,
                       ScannedNumber& number) noexcept {
    Decimal& decimal = number.decimal;
    const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
    decimal.negative = hasSign && text[0] == '-';
    const std::size_t wholeStart = hasSign ? 1 : 0;
    std::size_t pos = wholeStart;
    std::size_t segment = 0;  // digits since the last group sign
    bool grouped = false;
    for (;;) {
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++segment) {
            decimal.Add(text[pos], true);
        }
        // A group sign stands between digits, where the decimal separator does not.
        if (segment == 0 || pos + 1 >= text.size() || separators.group().empty() ||
            StartsWithAt(text, pos, separators.decimal())) {
            break;
        }
        const std::size_t next = pos + separators.GroupSignLengthAt(text, pos);
        if (next == pos || next >= text.size() || !IsDigit(text[next])) {
            break;
        }
        const bool fits = grouped ? segment == 3 : segment <= 3 && text[wholeStart] != '0';
        number.groupedProperly = number.groupedProperly && fits;
        grouped = true;
        segment = 0;
        pos = next;
    }
    number.groupedProperly = number.groupedProperly && (!grouped || segment == 3);
    if (StartsWithAt(text, pos, separators.decimal())) {
        for (pos += separators.decimal().size(); pos < text.size() && IsDigit(text[pos]); ++pos) {
            decimal.Add(text[pos], false);
        }
    }
    return pos;
}

// An exponent at `pos`: E or D (any case), an optional sign and at least one digit ("12e"
// and "12e+" end at 12), moving `decimal`'s point. Returns where it ends; `pos` where there
// is none. Its value is saturated far beyond every range, so that the point cannot
// overflow.
std::size_t ScanExponent(std::string_view text, std::size_t pos, Decimal& decimal) noexcept {
    if (pos >= text.size() || ((text[pos] | 0x20) != 'e' && (text[pos] | 0x20) != 'd')) {
        return pos;
    }
    const bool sign = pos + 1 < text.size() && (text[pos + 1] == '+' || text[pos + 1] == '-');
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 52;
    std::uint64_t exponent = kLimit;
    const auto [end, error] =
        std::from_chars(text.data() + pos + (sign ? 2 : 1), text.data() + text.size(), exponent);
    if (error == std::errc::invalid_argument) {
        return pos;
    }
    const auto magnitude = static_cast<std::int64_t>(std::min(exponent, kLimit));
    decimal.point += sign && text[pos + 1] == '-' ? -magnitude : magnitude;
    return static_cast<std::size_t>(end - text.data());
}

// The number at the start of `text`: "&H" / "&O" and radix digits; or a sign, grouped
// digits, the decimal separator and digits, and an exponent.
void Scan(std::string_view text, const Separators& separators, ScannedNumber& number) noexcept {
    if (ScanRadixNumber(text, number)) {
        return;
    }
    const std::size_t digitsEnd = ScanDigits(text, separators, number);
    if (!number.decimal.anyDigit) {
        number.decimal.negative = false;  // nothing readable: not even the sign counts
        return;
    }
    number.end = ScanExponent(text, digitsEnd, number.decimal);
}

// Radix digits beyond 64 bits as a double, correctly rounded: the leading 57 to 63 bits
// exactly, the rest as a sticky low bit and a power of two (past 2^1024: infinity).
double WideRadixValue(std::string_view digits, int base) noexcept {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    const int bitsPerDigit = base == 16 ? 4 : 3;
    const auto kept = static_cast<std::size_t>(63 / bitsPerDigit);
    std::uint64_t value = 0;
    // The range ends at kept: no terminating NUL is looked for.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    std::from_chars(digits.data(), digits.data() + kept, value, base);
    value |= digits.find_first_not_of('0', kept) != std::string_view::npos ? 1U : 0U;
    const auto shift = static_cast<int>(std::min<std::size_t>(digits.size() - kept, 2048));
    return std::ldexp(static_cast<double>(value), shift * bitsPerDigit);
}

// The decimal as a double, correctly rounded; the digits get an exponent appended for the
// reading. Through from_chars, and in WebAssembly through the C library's strtod, which
// rounds as correctly and does not bring the 11 KB of tables of from_chars' fast path
// into the page's module (half its size gzip-compressed). The text is digits, "e" and
// the exponent: no decimal point, so strtod's locale has nothing to change in it.
double DecimalValue(Decimal& decimal) noexcept {
    if (decimal.count == 0) {
        return decimal.negative ? -0.0 : 0.0;
    }
    char* out = decimal.digits.data() + decimal.count;
    if (const auto exponent = decimal.point - static_cast<std::int64_t>(decimal.count);
        exponent != 0) {
        *out++ = 'e';
        out = std::to_chars(out, decimal.digits.data() + decimal.digits.size(), exponent).ptr;
    }
#ifdef __wasm__
    *out = '\0';  // room for it: the exponent takes at most 18 of the 24 places after the digits
    // Beyond the doubles strtod gives infinity, below them zero, as the other branch does.
    const double value = std::strtod(decimal.digits.data(), nullptr);
#else
    double value = 0.0;
    if (std::from_chars(decimal.digits.data(), out, value).ec == std::errc::result_out_of_range) {
        value = decimal.point > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
#endif
    return decimal.negative ? -value : value;
}

// The value of the number scanned from the start of `text`, correctly rounded.
double ScannedValue(std::string_view text, ScannedNumber& number) noexcept {
    if (number.radix == 10) {
        return DecimalValue(number.decimal);
    }
    return number.radixValue != std::numeric_limits<std::uint64_t>::max()
               ? static_cast<double>(number.radixValue)
               : WideRadixValue(text.substr(2, number.end - 2), number.radix);
}

// The decimal rounded exactly to a whole number, ties to even; beyond ten digits before
// the point, 10^10 or more.
std::int64_t RoundedWhole(const Decimal& decimal) noexcept {
    const auto point = static_cast<std::size_t>(std::clamp<std::int64_t>(decimal.point, 0, 11));
    std::int64_t whole = 0;
    for (std::size_t i = 0; i < point; ++i) {
        whole = whole * 10 + (i < decimal.count ? decimal.digits[i] - '0' : 0);
    }
    if (decimal.point >= 0 && point < decimal.count) {
        const char rounding = decimal.digits[point];
        const std::string_view digits(decimal.digits.data(), decimal.count);
        const bool restNonZero = digits.find_first_not_of('0', point + 1) != std::string_view::npos;
        whole += rounding > '5' || (rounding == '5' && (restNonZero || whole % 2 != 0)) ? 1 : 0;
    }
    return decimal.negative ? -whole : whole;
}

// "." and "" fit in std::string's own buffer: nothing is allocated, nothing can throw.
const Separators kLeadingForm{".", ""};  // NOLINT(bugprone-throwing-static-initialization)

// Group signs that people type for one another: where the regional group sign is one of a
// family, each member of the family stands for it (see ReadWholeNumber).
constexpr std::array<std::array<std::string_view, 3>, 2> kGroupSignFamilies{{
    {" ", "\u00A0", "\u202F"},
    {"'", "\u2019", ""},
}};

}  // namespace

Separators::Separators(std::string decimal, std::string group)
    : decimal_(decimal.empty() ? "." : std::move(decimal)), group_(std::move(group)) {
    for (const auto& family : kGroupSignFamilies) {
        if (!group_.empty() && std::ranges::find(family, group_) != family.end()) {
            groupFamily_ = &family;
        }
    }
}

std::size_t Separators::GroupSignLengthAt(std::string_view text, std::size_t pos) const noexcept {
    if (groupFamily_ == nullptr) {
        return StartsWithAt(text, pos, group_) ? group_.size() : 0;
    }
    const auto at = static_cast<std::size_t>(
        std::ranges::find_if(*groupFamily_,
                             [&](std::string_view sign) { return StartsWithAt(text, pos, sign); }) -
        groupFamily_->begin());
    return at < groupFamily_->size() ? (*groupFamily_)[at].size() : 0;
}

double ReadLeadingNumber(std::string_view text) noexcept {
    // Most texts have no blanks inside and are read where they are.
    std::string_view readable = TrimBlanks(text);
    std::string compact;
    if (std::ranges::any_of(readable, IsBlank)) {
        compact.assign(readable);
        std::erase_if(compact, IsBlank);
        readable = compact;
    }
    ScannedNumber number;
    Scan(readable, kLeadingForm, number);
    return ScannedValue(readable, number);
}

namespace {

// The whole of `text`, blanks around it aside, as one number of the forms ReadWholeNumber
// accepts, into `number`; false where it is none. Both whole and real readings start here.
bool ScanWhole(std::string_view text, const Separators& separators, ScannedNumber& number,
               std::string_view& body) noexcept {
    body = TrimBlanks(text);
    Scan(body, separators, number);
    return !body.empty() && number.end == body.size() && number.groupedProperly;
}

}  // namespace

WholeNumberReading ReadWholeNumberWithReason(std::string_view text, const Separators& separators) {
    ScannedNumber number;
    std::string_view body;
    if (!ScanWhole(text, separators, number, body)) {
        return {};
    }
    constexpr std::uint64_t kBeyond = std::uint64_t{1} << 32;
    const std::int64_t value =
        number.radix == 10 ? RoundedWhole(number.decimal)
                           : static_cast<std::int64_t>(std::min(number.radixValue, kBeyond));
    if (!std::in_range<std::int32_t>(value)) {
        return {std::nullopt, true};
    }
    return {static_cast<std::int32_t>(value), true};
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text, const Separators& separators) {
    return ReadWholeNumberWithReason(text, separators).value;
}

RealNumberReading ReadRealNumberWithReason(std::string_view text, const Separators& separators) {
    ScannedNumber number;
    std::string_view body;
    if (!ScanWhole(text, separators, number, body)) {
        return {};
    }
    const double value = ScannedValue(body, number);
    if (!std::isfinite(value)) {
        return {std::nullopt, true};
    }
    return {value, true};
}

std::optional<double> ReadRealNumber(std::string_view text, const Separators& separators) {
    return ReadRealNumberWithReason(text, separators).value;
}

namespace {

// A float's exact value in decimal, as far as rounding it to seven digits needs: its
// leading digits (the first one non-zero), whether any digit after them is non-zero, and
// the power of ten of its first digit.
struct LeadingDigits {  // NOLINT(*-member-init): only the first `count` digits are ever read
    static constexpr std::size_t kLimbDigits = 9;
    std::array<char, 2 * kLimbDigits> digits;  // at least ten: the top two limbs'
    std::size_t count = 0;
    bool nonZeroAfter = false;
    int power = 0;
};

// The finite, non-zero float m × 2^q exactly: for q < 0 it is (m × 5^-q) × 10^q, so a whole
// number times a power of ten either way, which a big number in base 10^9 holds digit for
// digit (m × 5^149, the smallest subnormals', has 112 digits). Integer arithmetic only: no
// tables of powers, and exact everywhere.
LeadingDigits ExactLeadingDigits(std::uint32_t mantissa, int binaryExponent) noexcept {
    constexpr std::uint64_t kLimbBase = 1'000'000'000;
    std::array<std::uint32_t, 13> limbs{};  // the lowest first
    limbs[0] = mantissa;                    // below 2^24
    std::size_t used = 1;
    const bool fraction = binaryExponent < 0;
    // A limb times the factor plus the carry stays below 2^64: 5^13 and 2^32 at a time.
    const std::uint64_t base = fraction ? 5 : 2;
    const int stepLimit = fraction ? 13 : 32;
    for (int steps = fraction ? -binaryExponent : binaryExponent; steps > 0;) {
        const int step = std::min(steps, stepLimit);
        steps -= step;
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= base;
        }
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const std::uint64_t product = limbs[i] * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
            carry = product / kLimbBase;
        }
        for (; carry != 0; carry /= kLimbBase) {
            limbs[used++] = static_cast<std::uint32_t>(carry % kLimbBase);
        }
    }
    LeadingDigits leading;
    const std::size_t written = std::min<std::size_t>(used, 2);
    for (std::size_t i = used; i-- > used - written;) {
        std::array<char, LeadingDigits::kLimbDigits> limb{};
        std::uint32_t rest = limbs[i];
        for (std::size_t d = limb.size(); d-- > 0; rest /= 10) {
            limb[d] = static_cast<char>('0' + rest % 10);
        }
        std::size_t from = 0;
        while (i + 1 == used && limb[from] == '0') {  // the top limb's leading zeros
            ++from;
        }
        for (; from < limb.size(); ++from) {
            leading.digits[leading.count++] = limb[from];
        }
    }
    leading.nonZeroAfter =
        std::any_of(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(used - written),
                    [](std::uint32_t limb) { return limb != 0; });
    const auto allDigits = leading.count + LeadingDigits::kLimbDigits * (used - written);
    leading.power = static_cast<int>(allDigits) - 1 + (fraction ? binaryExponent : 0);
    return leading;
}

}  // namespace

std::string FormatResistance(float ohms, const Separators& separators) {
    const auto bits = std::bit_cast<std::uint32_t>(ohms);
    std::string text = (bits >> 31) != 0 ? "-" : "";
    const std::uint32_t biasedExponent = (bits >> 23) & 0xFF;
    const std::uint32_t fractionBits = bits & 0x7FFFFF;
    if (biasedExponent == 0xFF) {
        return text + (fractionBits == 0 ? "inf" : "nan");
    }
    if (biasedExponent == 0 && fractionBits == 0) {
        return text + "0";
    }
    const std::uint32_t mantissa = biasedExponent == 0 ? fractionBits : fractionBits | 0x800000;
    const int binaryExponent = static_cast<int>(std::max<std::uint32_t>(biasedExponent, 1)) - 150;
    const LeadingDigits exact = ExactLeadingDigits(mantissa, binaryExponent);

    // Seven significant digits, rounded to nearest, an exact half to the even neighbour.
    constexpr std::size_t kSignificant = 7;
    std::array<char, kSignificant> digits{};
    for (std::size_t i = 0; i < kSignificant; ++i) {
        digits[i] = i < exact.count ? exact.digits[i] : '0';
    }
    int power = exact.power;
    if (exact.count > kSignificant) {
        const char next = exact.digits[kSignificant];
        const std::string_view rest(exact.digits.data() + kSignificant + 1,
                                    exact.count - kSignificant - 1);
        const bool beyondHalf =
            exact.nonZeroAfter || rest.find_first_not_of('0') != std::string_view::npos;
        const bool odd = (digits.back() - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (beyondHalf || odd))) {
            std::size_t i = kSignificant;
            for (; i > 0 && digits[i - 1] == '9'; --i) {
                digits[i - 1] = '0';
            }
            if (i == 0) {  // 9999999.5… became 10000000
                digits.front() = '1';
                ++power;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // The digits that are written: no trailing zeros.
    const std::string_view significant(digits.data(), digits.size());
    const std::string_view shown = significant.substr(0, significant.find_last_not_of('0') + 1);

    // As printf's %.7g: the exponent form from 10^7 and below 10^-4.
    if (std::cmp_greater_equal(power, kSignificant) || power < -4) {
        text += shown.front();
        if (shown.size() > 1) {
            text.append(separators.decimal()).append(shown.substr(1));
        }
        text += power < 0 ? "e-" : "e+";
        const int magnitude = std::abs(power);
        text += static_cast<char>('0' + magnitude / 10);
        text += static_cast<char>('0' + magnitude % 10);
        return text;
    }
    if (power < 0) {
        text.append("0").append(separators.decimal());
        text.append(static_cast<std::size_t>(-power - 1), '0').append(shown);
        return text;
    }
    const auto wholeDigits = static_cast<std::size_t>(power) + 1;
    text.append(significant.substr(0, wholeDigits));
    if (shown.size() > wholeDigits) {
        text.append(separators.decimal()).append(shown.substr(wholeDigits));
    }
    return text;
}

}  // namespace orvik
