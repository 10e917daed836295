// From the typed switching temperature to the DIP switches SW1–SW4 and the resistance
// for the fine adjustment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "number_text.h"

namespace orvik {

// The temperatures the device can switch at, in °C, both ends included.
inline constexpr double kLowestTemperature = -200.0;
inline constexpr double kHighestTemperature = 478.0;

// The reference value is the sensor resistance times this factor.
inline constexpr double kReferenceFactor = 4.7;

// The resistor switches SW1–SW4, in the order they are decided, with the value each
// stands for.
inline constexpr std::array<int, 4> SwitchValues{620, 330, 160, 82};

// Where a switch's knob sits: Upper is the row under the "ON" mark.
enum class KnobPosition : std::uint8_t { Upper, Lower };

using KnobPositions = std::array<KnobPosition, SwitchValues.size()>;

// One calculation's result.
struct SwitchSetting {
    float resistance = 0.0F;     // PT100 of the temperature, ohms
    std::string resistanceText;  // `resistance` as shown to the user
    KnobPositions positions{};   // SW1, SW2, SW3, SW4
};

// Why a temperature text gives no setting.
enum class InputError : std::uint8_t {
    OutOfRange,  // outside -200…478 °C
    NotANumber,  // passes the range check but is no number ("", "abc", "12abc")
};

using SwitchResult = std::variant<SwitchSetting, InputError>;

// `ohms` times the reference factor, in double precision.
[[nodiscard]] double ReferenceValue(float ohms) noexcept;

// SW1–SW4 from a reference value, greedily: SW1 to SW3 go Lower and take their value off
// when the rest is greater than it; SW4 goes Lower when the rest is greater than 82.
// A rest equal to a switch value leaves that switch Upper.
[[nodiscard]] KnobPositions DecideSwitches(double referenceValue) noexcept;

// The setting of one whole temperature, from which both the window's answer and the span
// of a setting come: the resistance PT100(temperature) and DecideSwitches of its
// reference value. For every 32-bit `temperature`, without range check.
struct WholeTemperatureSetting {
    float resistance = 0.0F;
    KnobPositions positions{};
};
[[nodiscard]] WholeTemperatureSetting SettingOfTemperature(std::int32_t temperature) noexcept;

// The whole calculation for the text typed into the temperature field.
//
// The text is read loosely for the range check (ReadLeadingNumber), then as a whole
// number under `separators` (ReadWholeNumber); that whole number must lie in the range
// too, so "1.000" under German settings is 1000 °C and a range error, not 1 °C, and so is
// a number beyond 32 bits ("1.000.000.000.000").
[[nodiscard]] SwitchResult ComputeSwitchSetting(std::string_view text,
                                                const Separators& separators);

}  // namespace orvik
