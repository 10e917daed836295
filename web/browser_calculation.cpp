/*
 * Computes once under the caller's separators and, only if that gives NotANumber, repeats the
 * calculation with the related group signs in table order until one reads.
 */
#include "browser_calculation.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

namespace orvik::web {

namespace {

// Each family lists group signs that stand for one another.
constexpr std::array<std::array<std::string_view, 3>, 2> kInterchangeableGroups{{
    {"'", "\u2019", ""},
    {"\u202F", "\u00A0", " "},
}};

SwitchResult Compute(std::string_view text, std::string_view decimal, std::string_view group) {
    return ComputeSwitchSetting(text, Separators(std::string(decimal), std::string(group)));
}

// False for OutOfRange as well as for a setting: such a text did read as a number, so its result
// stands.
bool IsNotANumber(const SwitchResult& result) {
    const auto* error = std::get_if<InputError>(&result);
    return error != nullptr && *error == InputError::NotANumber;
}

}  // namespace

SwitchResult ComputeForBrowser(std::string_view text, std::string_view decimal,
                               std::string_view group) {
    SwitchResult result = Compute(text, decimal, group);
    if (!IsNotANumber(result) || group.empty()) {
        return result;
    }
    for (const auto& family : kInterchangeableGroups) {
        // A group in neither family, such as "." or ",", gets no second reading.
        if (std::find(family.begin(), family.end(), group) == family.end()) {
            continue;
        }
        for (const std::string_view other : family) {
            if (other.empty() || other == group) {
                continue;
            }
            SwitchResult again = Compute(text, decimal, other);
            // For U+202F, U+00A0 is tried before the blank; an OutOfRange ends the search too.
            if (!IsNotANumber(again)) {
                return again;
            }
        }
    }
    // Still the first reading's NotANumber.
    return result;
}

}  // namespace orvik::web
