// FormatResistance against its reference (resistance_text_reference.h) at the edges of the
// float range and on a sample of all bit patterns; every float from 10 Ω to 1000 Ω in
// resistance_text_exhaustive_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "number_text.h"
#include "resistance_text_reference.h"

namespace orvik {
namespace {

// Every 16411th bit pattern (262,000): each exponent, both signs, subnormals, infinities
// and NaNs, cheap enough for the sanitizers and WebAssembly.
TEST(ResistanceText, MatchesTheReferenceForASampleOfAllFloats) {
    ExpectReferenceTexts(0, 0xFFFFFFFF, 16411);
}

// The ends of the float range and the places where the form or the rounding turns.
TEST(ResistanceText, MatchesTheReferenceAtTheEdges) {
    struct Case {
        float ohms;
        const char* what;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const auto cases = std::to_array<Case>({
        {0.0F, "zero"},
        {-0.0F, "negative zero"},
        {kInfinity, "infinity"},
        {-kInfinity, "negative infinity"},
        {kNaN, "NaN"},
        {-kNaN, "negative NaN"},
        {std::numeric_limits<float>::denorm_min(), "the smallest subnormal"},
        {std::bit_cast<float>(std::uint32_t{0x007FFFFF}), "the largest subnormal"},
        {std::numeric_limits<float>::min(), "the smallest normal"},
        {std::numeric_limits<float>::max(), "the largest"},
        {-std::numeric_limits<float>::max(), "the lowest"},
        {9999999.0F, "the last without exponent"},
        {9999999.5F, "rounded up into the exponent form"},
        {10000000.0F, "the first with exponent"},
        {0.0001F, "the smallest without exponent"},
        {0.000099999995F, "below it"},
        {9.9999995F, "rounded up to one more whole digit"},
        {999.99994F, "rounded up to 1000"},
        {1234567.5F, "an exact tie, up to the even neighbour"},
        {1234568.5F, "an exact tie, down to the even neighbour"},
        {8111.3125F, "an exact tie in the fraction"},
        {10.015625F, "an exact tie at 10 ohms"},
        {1.0000005F, "just off a tie"},
        {8589934592.0F, "2^33, with ulps wider than the seventh digit"},
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Separators& separators : kSeparatorsTried) {
            EXPECT_EQ(FormatResistance(c.ohms, separators),
                      ReferenceText(c.ohms, separators.decimal()));
        }
    }
}

}  // namespace
}  // namespace orvik
