// Reading the temperature text and writing the resistance text.
//
// None of these functions looks at the C library's locale: the regional separators are
// passed in, numbers are read with std::from_chars (in WebAssembly the decimal digits and
// their exponent with strtod, which no locale changes) and written by integer arithmetic. All
// run in time linear in the length of the text, accept any bytes (the text is UTF-8 as
// typed; invalid sequences are just characters that end or spoil a number) and do not
// throw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// The user's regional number separators, each as UTF-8 text (real group separators
// include U+00A0, U+202F and U+2019, so a single char does not do).
class Separators {
public:
    // An empty `decimal` is taken as "."; an empty `group` means no digit grouping. Where
    // both could be read, the decimal separator wins, so a `group` equal to it groups
    // nothing.
    Separators(std::string decimal, std::string group);

    [[nodiscard]] const std::string& decimal() const noexcept { return decimal_; }
    [[nodiscard]] const std::string& group() const noexcept { return group_; }

    // The length of the group sign at `pos` of `text`: `group()` or a sign typed for it
    // (see ReadWholeNumber); 0 where there is none.
    [[nodiscard]] std::size_t GroupSignLengthAt(std::string_view text,
                                                std::size_t pos) const noexcept;

private:
    std::string decimal_;
    std::string group_;
    // The signs that stand for one another, `group_` among them; none for other signs.
    // Found once here, as the window reads every text with the same separators.
    const std::array<std::string_view, 3>* groupFamily_ = nullptr;
};

// The number at the start of `text`, for the range check.
//
// Every blank, tab, line feed and carriage return is removed from the whole text first
// ("1 2 0" is 120).
// Then either "&H" / "&O" (any case) and hexadecimal / octal digits, or: optional sign,
// digits, optional "." and digits, optional exponent E or D (any case) with optional sign
// and digits. Only "." is a decimal point, whatever the region. Reading stops at the first
// character that does not fit; nothing readable gives 0. A value beyond the double range
// gives ±infinity, one too small to represent gives 0. Never NaN. Every value, also a
// "&H" / "&O" one beyond 2^53 or 2^64, is correctly rounded to the nearest double.
[[nodiscard]] double ReadLeadingNumber(std::string_view text) noexcept;

// The whole of `text` as one number under the regional `separators`, rounded to a whole
// number (an exact half to the even neighbour: 20.5 → 20, 21.5 → 22, exactly, in decimal).
//
// Accepted: blanks, tabs, line feeds and carriage returns around the number (a pasted
// line brings its line end along); a sign directly before the digits; digits grouped by
// the group sign in proper places only (one to three digits, not starting with 0, then
// groups of exactly three, in the whole-number part); optionally `separators.decimal()`
// and digits; optionally an exponent E or D with optional sign and digits; or "&H" / "&O"
// and digits of any length. Empty text, anything else in the text, or a value outside the
// signed 32-bit range: std::nullopt. No length limit: a megabyte of text is read whole.
//
// The group sign is `separators.group()`, or a sign people type for it: where that is a
// no-break space (U+00A0), a narrow no-break space (U+202F) or a blank, each of the three
// stands for it ("1 000", "1\u00A0000" and "1\u202F000" are 1000 under French settings,
// whichever of them the system names); where it is an apostrophe (U+0027) or a right single
// quotation mark (U+2019), each stands for the other (Swiss settings). Nothing else
// changes: under "." or "," a blank groups nothing ("1 000" is no number), the blanks
// around the number are still only blanks ("100 " is 100 under French settings too, as a
// group sign needs digits after it), and the decimal separator still wins over a group
// sign equal to it.
[[nodiscard]] std::optional<std::int32_t> ReadWholeNumber(std::string_view text,
                                                          const Separators& separators);

// ReadWholeNumber's reading, with the reason when it gives no value: `isNumber` is true
// for every text of a form ReadWholeNumber accepts, so a number outside the signed 32-bit
// range has `isNumber` and no `value`.
struct WholeNumberReading {
    std::optional<std::int32_t> value;
    bool isNumber = false;
};
[[nodiscard]] WholeNumberReading ReadWholeNumberWithReason(std::string_view text,
                                                           const Separators& separators);

// The whole of `text` as one real number under the regional `separators`, its fraction
// kept: the forms ReadWholeNumber accepts, read by the same scanner, correctly rounded to
// the nearest double (a "&H" / "&O" value beyond 2^53 too). A value beyond the double
// range gives std::nullopt, as does every text ReadWholeNumber refuses for its form; one
// too small to represent gives zero (with its sign).
[[nodiscard]] std::optional<double> ReadRealNumber(std::string_view text,
                                                   const Separators& separators);

// ReadRealNumber's reading, with the reason when it gives no value: `isNumber` is true for
// every text of an accepted form, so "1e999" has `isNumber` and no `value`.
struct RealNumberReading {
    std::optional<double> value;
    bool isNumber = false;
};
[[nodiscard]] RealNumberReading ReadRealNumberWithReason(std::string_view text,
                                                         const Separators& separators);

// `ohms` as display text: at most 7 significant digits, rounded to nearest, no trailing
// zeros, no trailing separator, no grouping, "-" before a negative value, the regional
// decimal separator. Magnitudes from 1e7 and below 1e-4 take the exponent form
// ("1,234568e+07"), as printf's "%.7g" does in the C locale; "-0", "inf", "-inf", "nan" and
// "-nan" for the others. 100 → "100", 138.5054931640625 → "138.5055". Exact integer
// arithmetic on the float's bits, which needs none of the tables of std::to_chars with a
// precision: they made up most of the web page's WebAssembly module.
[[nodiscard]] std::string FormatResistance(float ohms, const Separators& separators);

}  // namespace orvik
