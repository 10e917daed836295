#include "switch_setting.h"

#include <cstddef>

#include "pt100.h"

namespace orvik {

namespace {
constexpr bool InRange(double temperature) noexcept {
    return !(temperature < kLowestTemperature || temperature > kHighestTemperature);
}
}  // namespace

double ReferenceValue(float ohms) noexcept {
    return static_cast<double>(ohms) * kReferenceFactor;
}

KnobPositions DecideSwitches(double referenceValue) noexcept {
    KnobPositions positions{};
    double rest = referenceValue;
    for (std::size_t i = 0; i < SwitchValues.size(); ++i) {
        const bool lower = rest > SwitchValues[i];
        positions[i] = lower ? KnobPosition::Lower : KnobPosition::Upper;
        // What SW4 leaves over is for the trimmer, so it is not taken off.
        if (lower && i + 1 < SwitchValues.size()) {
            rest -= SwitchValues[i];
        }
    }
    return positions;
}

WholeTemperatureSetting SettingOfTemperature(std::int32_t temperature) noexcept {
    WholeTemperatureSetting setting;
    setting.resistance = PT100(temperature);
    setting.positions = DecideSwitches(ReferenceValue(setting.resistance));
    return setting;
}

SwitchResult ComputeSwitchSetting(std::string_view text, const Separators& separators) {
    if (!InRange(ReadLeadingNumber(text))) {
        return InputError::OutOfRange;
    }
    const WholeNumberReading temperature = ReadWholeNumberWithReason(text, separators);
    if (!temperature.isNumber) {
        return InputError::NotANumber;
    }
    if (!temperature.value || !InRange(*temperature.value)) {
        return InputError::OutOfRange;
    }
    const WholeTemperatureSetting whole = SettingOfTemperature(*temperature.value);
    SwitchSetting setting;
    setting.resistance = whole.resistance;
    setting.positions = whole.positions;
    setting.resistanceText = FormatResistance(setting.resistance, separators);
    return setting;
}

}  // namespace orvik
