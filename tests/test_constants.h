// The switch's range as the tests use it, in whole degrees, taken from the calculation's own
// ends (which define it), and the first temperatures beyond it: each test names these
// instead of writing the numbers.
#pragma once

#include <string>

#include "switch_setting.h"

namespace orvik::test_range {

inline constexpr int kLowest = static_cast<int>(kLowestTemperature);
inline constexpr int kHighest = static_cast<int>(kHighestTemperature);
static_assert(kLowest == kLowestTemperature && kHighest == kHighestTemperature,
              "the tests take the range's ends as whole degrees");
inline constexpr int kFirstBelow = kLowest - 1;
inline constexpr int kFirstAbove = kHighest + 1;
// How many whole temperatures the range holds.
inline constexpr int kCount = kHighest - kLowest + 1;

// As typed: "-200", "478", "479".
inline std::string Typed(int temperature) {
    return std::to_string(temperature);
}

}  // namespace orvik::test_range
