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
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto cases = std::to_array<float>({
        0.0F, -0.0F, kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
        std::bit_cast<float>(std::uint32_t{0x007FFFFF}),  // the largest subnormal
        std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(), 9999999.0F, 9999999.5F, 10000000.0F, 1234567.5F,
        1234568.5F, 0.0001F, 0.000099999995F, 9.9999995F, 999.99994F, 8589934592.0F,
        // Ties of the eighth digit, which go to the even neighbour.
        1.0000005F, 100.00005F, 0.5F, 1.5F
    });
    for (const float ohms : cases) {
        for (const Separators& separators : kSeparatorsTried) {
            EXPECT_EQ(FormatResistance(ohms, separators), ReferenceText(ohms, separators.decimal()))
                << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(ohms);
        }
    }
}

}  // namespace
}  // namespace orvik
