// ReadLeadingNumber: never NaN; blanks, tabs and line feeds anywhere change nothing; and
// it gives what the C library's strtod (in the C locale) reads from the same text with its
// blanks removed, where the two read the same forms: strtod reads no "&H" / "&O" (those are
// compared with strtod's reading of "0x" and the same value in hexadecimal digits) and no
// "D" exponent (given to it as "E"); it reads hexadecimal floating "0x" numbers, "inf" and
// "nan", and skips form feeds and vertical tabs before the number, where ReadLeadingNumber
// reads 0 and stops.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The octal digits as hexadecimal ones of the same value.
std::string OctalAsHex(std::string_view octal) {
    std::string bits;
    for (const char digit : octal) {
        const int value = digit - '0';
        for (int bit = 2; bit >= 0; --bit) {
            bits += static_cast<char>('0' + ((value >> bit) & 1));
        }
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const auto nibble = std::stoi(bits.substr(i, 4), nullptr, 2);
        hex += "0123456789abcdef"[nibble];
    }
    return hex;
}

// What strtod reads from `text` with its blanks removed, in the forms both readings share.
double StrtodReading(std::string_view text) {
    std::string compact;
    std::ranges::copy_if(text, std::back_inserter(compact),
                         [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
    if (compact.size() >= 2 && compact[0] == '&') {
        const char letter = static_cast<char>(compact[1] | 0x20);
        if (letter == 'h' || letter == 'o') {
            const char* const digits = letter == 'h' ? "0123456789abcdefABCDEF" : "01234567";
            const std::size_t end = std::min(compact.find_first_not_of(digits, 2), compact.size());
            const std::string part = compact.substr(2, end - 2);
            const std::string hex = "0x" + (letter == 'h' ? part : OctalAsHex(part));
            return std::strtod(hex.c_str(), nullptr);
        }
    }
    if (!compact.empty() && (compact[0] == '\f' || compact[0] == '\v')) {
        return 0.0;
    }
    const std::size_t start = !compact.empty() && (compact[0] == '+' || compact[0] == '-') ? 1 : 0;
    const char first = start < compact.size() ? static_cast<char>(compact[start] | 0x20) : '\0';
    if (first == 'i' || first == 'n') {
        compact.erase(start);  // "inf", "nan": no number here
    } else if (compact.compare(start, 2, "0x") == 0 || compact.compare(start, 2, "0X") == 0) {
        compact.erase(start + 1);  // a hexadecimal float here is "0" and a letter
    }
    std::size_t mantissaEnd = start;
    while (mantissaEnd < compact.size() && IsDigit(compact[mantissaEnd])) {
        ++mantissaEnd;
    }
    if (mantissaEnd < compact.size() && compact[mantissaEnd] == '.') {
        ++mantissaEnd;
        while (mantissaEnd < compact.size() && IsDigit(compact[mantissaEnd])) {
            ++mantissaEnd;
        }
    }
    if (mantissaEnd < compact.size() && (compact[mantissaEnd] | 0x20) == 'd') {
        compact[mantissaEnd] = 'e';
    }
    return std::strtod(compact.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvik::fuzz::Require;
    const std::string_view text = orvik::fuzz::Split(data, size).text;
    const double value = orvik::ReadLeadingNumber(text);
    Require(!std::isnan(value), "ReadLeadingNumber never gives NaN");

    // The same text with blanks put in at places the input's first byte chooses.
    const unsigned every = size == 0 ? 1U : 1U + data[0] % 7U;
    static constexpr char kBlanks[] = {' ', '\t', '\n'};
    std::string spaced;
    spaced.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % every == 0) {
            spaced.push_back(kBlanks[i % 3]);
        }
        spaced.push_back(text[i]);
    }
    spaced.push_back('\n');
    const double spacedValue = orvik::ReadLeadingNumber(spaced);
    Require(spacedValue == value && std::signbit(spacedValue) == std::signbit(value),
            "blanks, tabs and line feeds do not change the leading number");

    // A zero byte ends the number for both (strtod sees the text up to it).
    const double expected = StrtodReading(text);
    Require(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected),
            "ReadLeadingNumber reads what strtod reads in the C locale");
    return 0;
}
