// The two questions asked of a device as it is found in a plant: which switching
// temperatures its setting of SW1–SW4 can serve, and which temperature a measured Pt100
// resistance stands for. Both answer from the calculation the window uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "number_text.h"
#include "switch_setting.h"

namespace orvik {

// The whole temperatures, in °C, from `first` to `last`, both included.
struct TemperatureSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The whole temperatures of the switch's range (kLowestTemperature to kHighestTemperature)
// whose calculated setting is exactly `positions`, or std::nullopt where none is (SW1–SW4
// all Upper). Within that span the trimmer decides the switching point.
[[nodiscard]] std::optional<TemperatureSpan> SpanOfSetting(const KnobPositions& positions);

// The sensor temperatures a measured resistance is read back to, in °C, both ends included.
inline constexpr double kLowestSensorTemperature = -200.0;
inline constexpr double kHighestSensorTemperature = 850.0;

// Why a resistance text gives no temperature.
enum class ResistanceError : std::uint8_t {
    OutOfRange,  // its temperature, to 0.01 °C, is not from -200.00 to +850.00 °C
    NotANumber,  // not a number under the regional settings ("", "abc", "12abc")
};

// The resistances that have a temperature, in hundredths of an ohm: the lowest and the
// highest hundredth whose temperature, rounded to 0.01 °C, lies from -200.00 to +850.00 °C
// (18.52 and 390.48 Ω). Every resistance between them, not only each hundredth, has one,
// so a message naming them is true.
struct ResistanceBounds {
    std::int32_t lowestHundredths = 0;
    std::int32_t highestHundredths = 0;
};
[[nodiscard]] ResistanceBounds ResistanceBoundsInHundredths() noexcept;

// A count of hundredths as text with two decimals and `decimal` before them: "-200,00",
// "0,05", "18,52"; never "-0,00". No grouping.
[[nodiscard]] std::string HundredthsText(std::int64_t hundredths, std::string_view decimal);

// The temperature of one measured resistance.
struct ResistanceTemperature {
    double temperature = 0.0;     // °C, rounded to 0.01
    std::string temperatureText;  // `temperature` with two decimals, regional decimal sign
    bool inSwitchRange = false;   // the switch can be set to it: -200.00…478.00 °C
};

using ResistanceResult = std::variant<ResistanceTemperature, ResistanceError>;

// The temperature whose Callendar–Van Dusen resistance (CallendarVanDusen: the
// coefficients of PT100, the C term below 0 °C, temperature as a real number) is `ohms`:
// at and above 100 Ω the quadratic's root, below it Newton's method to the last bits. Meant
// for the sensor's range and a little beyond; any other value, NaN too, gives some double
// without failing.
[[nodiscard]] double Pt100Temperature(double ohms) noexcept;

// The resistance typed into a field, in ohms, read by ReadRealNumberWithReason (regional
// separators, grouping, exponent, its fraction kept), and its temperature. A text of no
// accepted form is NotANumber; a number whose temperature, rounded to 0.01 °C, lies
// outside -200.00…+850.00 °C (also one beyond the double range, "1e999") is OutOfRange.
[[nodiscard]] ResistanceResult TemperatureOfResistance(std::string_view text,
                                                       const Separators& separators);

}  // namespace orvik
