// Texts as UTF-8: command-line arguments may hold any bytes (Linux) or any 16-bit units
// (Windows), files of measuring points come as spreadsheets save them, while every form of
// output must be valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace orvik {

// The replacement character U+FFFD, which stands for what is no character.
inline constexpr std::string_view kReplacementCharacter = "\uFFFD";

// Whether `text` is well-formed UTF-8 as Unicode defines it: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

// `character` (a Unicode scalar value) appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// `text` with each ill-formed part replaced by U+FFFD, one for each maximal part that could
// begin a character (as the Unicode standard recommends and browsers decode): "a\xC3(" →
// "a\uFFFD(", "\xF0\x9F\x98" → one U+FFFD, "\xED\xA0\x80" (a surrogate) → three. Valid text
// comes back unchanged.
[[nodiscard]] std::string ValidUtf8(std::string_view text);

// UTF-16 (as Windows hands the command line over) as UTF-8; a lone surrogate becomes
// U+FFFD.
[[nodiscard]] std::string Utf8OfUtf16(std::u16string_view text);

// UTF-8 as UTF-16, for the Windows console; what is no character becomes U+FFFD.
[[nodiscard]] std::u16string Utf16OfUtf8(std::string_view text);

}  // namespace orvik
