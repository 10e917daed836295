// FormatResistance against its reference for every float of the resistances the switch can
// be set to (10 Ω to 1000 Ω), 56 million, and every 257th of all 2^32 bit patterns: each
// exponent, both signs, subnormals, infinities and NaNs. Built optimised (see
// tests/CMakeLists.txt) and run where nothing slows it down; calc_test's sample runs
// everywhere.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "resistance_text_reference.h"

namespace orvik {
namespace {

TEST(ResistanceTextExhaustive, MatchesTheReferenceForEveryFloatFrom10To1000Ohms) {
    ExpectReferenceTexts(std::bit_cast<std::uint32_t>(10.0F), std::bit_cast<std::uint32_t>(1000.0F),
                         1);
}

TEST(ResistanceTextExhaustive, MatchesTheReferenceForEvery257thFloat) {
    ExpectReferenceTexts(0, 0xFFFFFFFF, 257);
}

}  // namespace
}  // namespace orvik
