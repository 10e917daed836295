// ComputeSwitchSetting: every result belongs to a whole temperature in the range, and its
// text shows the resistance to within half a unit of the last digit.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "fuzz_input.h"
#include "pt100.h"
#include "switch_setting.h"

namespace {

// The resistance text read back as a double, whatever decimal separator it was written
// with.
double ReadBack(const std::string& shown, const orvik::Separators& separators) {
    const std::string& decimal = separators.decimal();
    std::string text = shown;
    if (const auto at = shown.find(decimal); at != std::string::npos) {
        text = shown.substr(0, at) + "." + shown.substr(at + decimal.size());
    }
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsResistanceOfARangeTemperature(float resistance) {
    for (int t = static_cast<int>(orvik::kLowestTemperature);
         t <= static_cast<int>(orvik::kHighestTemperature); ++t) {
        if (orvik::PT100(t) == resistance) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvik::fuzz::Require;
    const auto [separators, text] = orvik::fuzz::Split(data, size);
    const orvik::SwitchResult result = orvik::ComputeSwitchSetting(text, separators);
    const auto* setting = std::get_if<orvik::SwitchSetting>(&result);
    if (setting == nullptr) {
        return 0;
    }
    const double leading = orvik::ReadLeadingNumber(text);
    Require(leading >= orvik::kLowestTemperature && leading <= orvik::kHighestTemperature,
            "a result's text passes the range check");
    Require(IsResistanceOfARangeTemperature(setting->resistance),
            "a result's resistance is PT100 of a whole temperature in the range");
    // Seven significant digits: the last one is worth 10^(exponent - 6).
    const double shown = ReadBack(setting->resistanceText, separators);
    const double exponent = std::floor(std::log10(std::fabs(double{setting->resistance})));
    const double halfUnit = 0.5 * std::pow(10.0, exponent - 6);
    Require(std::fabs(shown - double{setting->resistance}) <= halfUnit * (1 + 1e-9),
            "the resistance text lies within half a unit of its last digit");
    return 0;
}
