// The reference FormatResistance is compared with: the text it gave when it was written
// with std::to_chars at seven significant digits; and the comparison over a range of float
// bit patterns under three decimal separators.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "number_text.h"

namespace orvik {

// The reference: the general form of std::to_chars at seven significant digits (printf's
// "%.7g" in the C locale), its "." then replaced by the regional decimal separator.
inline std::string ReferenceText(float ohms, const std::string& decimal) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ohms,
                                       std::chars_format::general, 7);
    std::string text(buffer.data(), written.ptr);
    // libc++ marks some NaNs ("-nan(ind)", "nan(snan)"), libstdc++ none; FormatResistance
    // writes "nan" and "-nan" on every front-end.
    if (std::isnan(ohms)) {
        text.erase(std::min(text.find('('), text.size()));
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, decimal);
    }
    return text;
}

inline const std::array<Separators, 3> kSeparatorsTried{
    Separators{".", ","}, Separators{",", "."}, Separators{"\u066B", "\u066C"},  // two bytes
};

// Every bit pattern from `first` to `last` in steps of `stride`; stops reporting after a
// few differences, so that a fault does not print millions of lines.
inline void ExpectReferenceTexts(std::uint64_t first, std::uint64_t last, std::uint64_t stride) {
    int differences = 0;
    std::uint64_t compared = 0;
    for (std::uint64_t bits = first; bits <= last && differences < 10; bits += stride) {
        const auto ohms = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        for (const Separators& separators : kSeparatorsTried) {
            const std::string expected = ReferenceText(ohms, separators.decimal());
            const std::string written = FormatResistance(ohms, separators);
            if (written != expected) {
                ++differences;
                ADD_FAILURE() << "bits 0x" << std::hex << bits << ": " << written << " instead of "
                              << expected;
            }
            ++compared;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(compared, 0U);
}

}  // namespace orvik
