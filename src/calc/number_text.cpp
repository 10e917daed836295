#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

// The radix of an "&H" / "&O" prefix made of `amp` and `letter`, or 0.
constexpr int AmpersandRadix(char amp, char letter) noexcept {
    if (amp != '&') {
        return 0;
    }
    if (letter == 'h' || letter == 'H') {
        return 16;
    }
    if (letter == 'o' || letter == 'O') {
        return 8;
    }
    return 0;
}

// Counters that can be fed a megabyte of digits stop growing long before they could
// overflow; any value past the cap means the same thing (far out of every range).
constexpr std::int64_t kCountCap = std::int64_t{1} << 52;
constexpr void AddCapped(std::int64_t& counter, std::int64_t amount) noexcept {
    counter = std::clamp(counter + amount, -kCountCap, kCountCap);
}
constexpr void AppendExponentDigit(std::int64_t& exponent, char digit) noexcept {
    if (exponent < kCountCap / 10) {
        exponent = exponent * 10 + (digit - '0');
    }
}

// Reads characters of a text while skipping blanks, tabs and line feeds, as the range
// check's reading does.
class BlankSkippingCursor {
public:
    explicit BlankSkippingCursor(std::string_view text) noexcept : text_(text) { Skip(); }
    [[nodiscard]] bool AtEnd() const noexcept { return pos_ >= text_.size(); }
    [[nodiscard]] char Peek() const noexcept { return AtEnd() ? '\0' : text_[pos_]; }
    void Advance() noexcept {
        ++pos_;
        Skip();
    }
    // The character after the current one, blanks skipped; '\0' at the end.
    [[nodiscard]] char PeekSecond() const noexcept {
        BlankSkippingCursor next = *this;
        next.Advance();
        return next.Peek();
    }

private:
    void Skip() noexcept {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) {
            ++pos_;
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

double ReadRadixDigits(BlankSkippingCursor& cursor, int base) noexcept {
    // Doubles, not integers: any number of digits is well defined; past 2^1024 the value
    // is infinity, which the range check rejects like any other huge number.
    double value = 0.0;
    for (int digit = RadixDigit(cursor.Peek(), base); digit >= 0;
         digit = RadixDigit(cursor.Peek(), base)) {
        value = value * base + digit;
        cursor.Advance();
    }
    return value;
}

// Significant decimal digits of a mantissa, kept to what decides a double's rounding.
// The digits past the limit only matter as "some were non-zero", which one extra
// non-zero digit at the end preserves.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): digits_ is written before read
class SignificantDigits {
public:
    // 17 significant digits decide a double's value in most cases, 768 in all.
    static constexpr std::size_t kKept = 800;

    // Adds one digit of the whole-number part (`fraction` false) or of the fraction.
    void Add(char digit, bool fraction) noexcept {
        if (count_ == 0 && digit == '0') {
            if (fraction) {
                AddCapped(scale_, -1);
            }
            return;
        }
        if (count_ < kKept) {
            digits_[count_++] = digit;
            if (fraction) {
                AddCapped(scale_, -1);
            }
            return;
        }
        if (!fraction) {
            AddCapped(scale_, 1);
        }
        sticky_ = sticky_ || digit != '0';
    }

    // The value digits × 10^(scale + exponent), correctly rounded; ±inf on overflow,
    // 0 on underflow.
    [[nodiscard]] double Value(std::int64_t exponent) noexcept {
        if (count_ == 0) {
            return 0.0;
        }
        std::size_t length = count_;
        if (sticky_) {
            digits_[length++] = '1';
        }
        std::int64_t power = scale_;
        AddCapped(power, exponent);
        if (sticky_) {
            AddCapped(power, -1);
        }
        // Far outside the double range either way: no need to ask from_chars.
        const std::int64_t order = power + static_cast<std::int64_t>(length);
        if (order > 400) {
            return std::numeric_limits<double>::infinity();
        }
        if (order < -400) {
            return 0.0;
        }
        char* end = digits_.data() + length;
        *end++ = 'e';
        end = std::to_chars(end, digits_.data() + digits_.size(), power).ptr;
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(digits_.data(), end, value);
        if (ec == std::errc::result_out_of_range) {
            return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
        return value;
    }

private:
    // Digits, sticky digit, 'e', exponent. Left uninitialised: it is written before it is
    // read, and clearing 800 bytes would be most of the cost of reading "100".
    std::array<char, kKept + 1 + 1 + 24> digits_;
    std::size_t count_ = 0;
    std::int64_t scale_ = 0;
    bool sticky_ = false;
};

double ReadDecimal(BlankSkippingCursor& cursor) noexcept {
    bool negative = false;
    if (IsSign(cursor.Peek())) {
        negative = cursor.Peek() == '-';
        cursor.Advance();
    }
    SignificantDigits digits;
    bool anyDigit = false;
    for (; IsDigit(cursor.Peek()); cursor.Advance()) {
        digits.Add(cursor.Peek(), false);
        anyDigit = true;
    }
    if (cursor.Peek() == '.') {
        cursor.Advance();
        for (; IsDigit(cursor.Peek()); cursor.Advance()) {
            digits.Add(cursor.Peek(), true);
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    std::int64_t exponent = 0;
    if (IsExponentLetter(cursor.Peek())) {
        // The exponent counts only with at least one digit: "12e" and "12e+" read as 12.
        BlankSkippingCursor exponentCursor = cursor;
        exponentCursor.Advance();
        bool exponentNegative = false;
        if (IsSign(exponentCursor.Peek())) {
            exponentNegative = exponentCursor.Peek() == '-';
            exponentCursor.Advance();
        }
        for (; IsDigit(exponentCursor.Peek()); exponentCursor.Advance()) {
            AppendExponentDigit(exponent, exponentCursor.Peek());
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    const double magnitude = digits.Value(exponent);
    return negative ? -magnitude : magnitude;
}

// True if `text` continues at `pos` with the non-empty `token`.
bool StartsWithAt(std::string_view text, std::size_t pos, std::string_view token) noexcept {
    return !token.empty() && text.substr(pos).substr(0, token.size()) == token;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::optional<std::int32_t> ReadRadixWhole(std::string_view digits, int base) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = RadixDigit(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > kInt32Max) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

// The decimal digits of a whole-number reading, without separators, with the position of
// the decimal point after applying the exponent.
struct DecimalDigits {
    std::string digits;
    std::int64_t pointPosition = 0;  // digits before the point; may be < 0 or > size
    bool negative = false;
};

std::optional<DecimalDigits> ParseRegionalDecimal(std::string_view body,
                                                  const Separators& separators) {
    const std::string_view decimal =
        separators.decimal.empty() ? std::string_view(".") : std::string_view(separators.decimal);
    const std::string_view group = separators.group;

    DecimalDigits result;
    std::size_t pos = 0;
    if (pos < body.size() && IsSign(body[pos])) {
        result.negative = body[pos] == '-';
        ++pos;
    }
    // Whole-number part, with grouping checked as it goes.
    std::size_t segmentLength = 0;
    bool grouped = false;
    bool firstSegmentStartsWithZero = false;
    std::size_t wholeDigits = 0;
    for (;;) {
        if (pos < body.size() && IsDigit(body[pos])) {
            if (wholeDigits == 0) {
                firstSegmentStartsWithZero = body[pos] == '0';
            }
            result.digits.push_back(body[pos]);
            ++wholeDigits;
            ++segmentLength;
            ++pos;
        } else if (!StartsWithAt(body, pos, decimal) && StartsWithAt(body, pos, group)) {
            const bool firstSegmentFits =
                segmentLength >= 1 && segmentLength <= 3 && !firstSegmentStartsWithZero;
            if ((grouped && segmentLength != 3) || (!grouped && !firstSegmentFits)) {
                return std::nullopt;
            }
            grouped = true;
            segmentLength = 0;
            pos += group.size();
        } else {
            break;
        }
    }
    if (grouped && segmentLength != 3) {
        return std::nullopt;
    }
    result.pointPosition = static_cast<std::int64_t>(std::min<std::size_t>(wholeDigits, kCountCap));
    if (StartsWithAt(body, pos, decimal)) {
        pos += decimal.size();
        for (; pos < body.size() && IsDigit(body[pos]); ++pos) {
            result.digits.push_back(body[pos]);
        }
    }
    if (result.digits.empty()) {
        return std::nullopt;
    }
    if (pos < body.size() && IsExponentLetter(body[pos])) {
        ++pos;
        bool exponentNegative = false;
        if (pos < body.size() && IsSign(body[pos])) {
            exponentNegative = body[pos] == '-';
            ++pos;
        }
        if (pos >= body.size() || !IsDigit(body[pos])) {
            return std::nullopt;
        }
        std::int64_t exponent = 0;
        for (; pos < body.size() && IsDigit(body[pos]); ++pos) {
            AppendExponentDigit(exponent, body[pos]);
        }
        AddCapped(result.pointPosition, exponentNegative ? -exponent : exponent);
    }
    if (pos != body.size()) {
        return std::nullopt;
    }
    return result;
}

// Rounds the decimal number exactly to a whole number, ties to even; nullopt outside the
// signed 32-bit range.
std::optional<std::int32_t> RoundToInt32(const DecimalDigits& number) noexcept {
    const std::string& digits = number.digits;
    const auto length = static_cast<std::int64_t>(digits.size());
    const std::size_t nonZero = digits.find_first_not_of('0');
    if (nonZero == std::string::npos) {
        return 0;
    }
    const auto firstNonZero = static_cast<std::int64_t>(nonZero);
    const std::int64_t point = number.pointPosition;
    // A whole-number part of more than ten significant digits is beyond 2^31 for sure.
    if (point - firstNonZero > 10) {
        return std::nullopt;
    }
    std::int64_t whole = 0;
    for (std::int64_t i = firstNonZero; i < point; ++i) {
        whole = whole * 10 + (i < length ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    if (point >= 0 && point < length) {
        const int roundingDigit = digits[static_cast<std::size_t>(point)] - '0';
        const bool restNonZero =
            digits.find_first_not_of('0', static_cast<std::size_t>(point) + 1) != std::string::npos;
        if (roundingDigit > 5 || (roundingDigit == 5 && (restNonZero || whole % 2 != 0))) {
            ++whole;
        }
    }
    const std::int64_t value = number.negative ? -whole : whole;
    if (value < kInt32Min || value > kInt32Max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

double ReadLeadingNumber(std::string_view text) noexcept {
    BlankSkippingCursor cursor(text);
    if (const int base = AmpersandRadix(cursor.Peek(), cursor.PeekSecond()); base != 0) {
        cursor.Advance();
        cursor.Advance();
        return ReadRadixDigits(cursor, base);
    }
    return ReadDecimal(cursor);
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text, const Separators& separators) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view body = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    if (body.size() >= 2) {
        if (const int base = AmpersandRadix(body[0], body[1]); base != 0) {
            return ReadRadixWhole(body.substr(2), base);
        }
    }
    const std::optional<DecimalDigits> number = ParseRegionalDecimal(body, separators);
    if (!number) {
        return std::nullopt;
    }
    return RoundToInt32(*number);
}

std::string FormatResistance(float ohms, const Separators& separators) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ohms,
                                         std::chars_format::general, 7);
    // 32 bytes hold every float at 7 digits ("-1.175494e-38"), so ec is always success.
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separators.decimal.empty() ? "." : separators.decimal);
    }
    return text;
}

}  // namespace orvik
