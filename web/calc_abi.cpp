// The calculation for the web page: a C interface over orvik::calc that JavaScript can
// call in the WebAssembly module. Texts cross as UTF-8 in buffers that the page takes from
// orvik_alloc; the last setting stays here until the next orvik_compute that gives one,
// the last span and the last temperature of a resistance likewise until the next call
// that gives one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "abi_text.h"
#include "device_check.h"
#include "number_text.h"
#include "switch_setting.h"

namespace {

using orvik::abi::Outcome;
using orvik::abi::SeparatorsOf;
using orvik::abi::View;

// The last setting, which the accessors below read.
orvik::SwitchSetting& Last() {
    static orvik::SwitchSetting last;
    return last;
}

// The last span of a setting that has one.
orvik::TemperatureSpan& LastSpan() {
    static orvik::TemperatureSpan last;
    return last;
}

// The last temperature of a resistance.
orvik::ResistanceTemperature& LastTemperature() {
    static orvik::ResistanceTemperature last;
    return last;
}

}  // namespace

// The whole calculation for the temperature text under the browser's separators.
// Returns 0 for a setting (then read by the functions below), 1 for a temperature out of
// range, 2 for a text that is no number.
ORVIK_EXPORT("orvik_compute")
std::int32_t OrvikCompute(const char* text, std::size_t textLength, const char* decimal,
                          std::size_t decimalLength, const char* group, std::size_t groupLength) {
    const orvik::SwitchResult result = orvik::ComputeSwitchSetting(
        View(text, textLength), SeparatorsOf(decimal, decimalLength, group, groupLength));
    if (const auto* setting = std::get_if<orvik::SwitchSetting>(&result)) {
        Last() = *setting;
        return static_cast<std::int32_t>(Outcome::Answer);
    }
    return static_cast<std::int32_t>(orvik::abi::OutcomeOf(std::get<orvik::InputError>(result)));
}

ORVIK_EXPORT("orvik_resistance") float OrvikResistance() {
    return Last().resistance;
}

ORVIK_EXPORT("orvik_resistance_text") const char* OrvikResistanceText() {
    return Last().resistanceText.data();
}

ORVIK_EXPORT("orvik_resistance_text_length") std::size_t OrvikResistanceTextLength() {
    return Last().resistanceText.size();
}

// How many switches the calculation decides (SW1 onwards).
ORVIK_EXPORT("orvik_switch_count") std::size_t OrvikSwitchCount() {
    return orvik::SwitchValues.size();
}

// One bit per decided switch, SW1 in bit 0: set where the lower knob is the filled one.
ORVIK_EXPORT("orvik_lower_knobs") std::uint32_t OrvikLowerKnobs() {
    std::uint32_t lower = 0;
    for (std::size_t i = 0; i < Last().positions.size(); ++i) {
        if (Last().positions[i] == orvik::KnobPosition::Lower) {
            lower |= 1U << i;
        }
    }
    return lower;
}

// The number the range check reads from the start of the text.
ORVIK_EXPORT("orvik_read_leading_number")
double OrvikReadLeadingNumber(const char* text, std::size_t textLength) {
    return orvik::ReadLeadingNumber(View(text, textLength));
}

// The span of whole temperatures whose setting is SW1–SW4 as `lowerKnobs` gives them (bit 0:
// SW1, set where the lower knob is the filled one; the bits above SW4 are not looked at).
// Returns 1 for a span (then read by the two functions below), 0 where no temperature has
// this setting.
ORVIK_EXPORT("orvik_span_of_setting") std::int32_t OrvikSpanOfSetting(std::uint32_t lowerKnobs) {
    orvik::KnobPositions positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] =
            (lowerKnobs & (1U << i)) != 0 ? orvik::KnobPosition::Lower : orvik::KnobPosition::Upper;
    }
    const std::optional<orvik::TemperatureSpan> span = orvik::SpanOfSetting(positions);
    if (!span) {
        return 0;
    }
    LastSpan() = *span;
    return 1;
}

ORVIK_EXPORT("orvik_span_first") std::int32_t OrvikSpanFirst() {
    return LastSpan().first;
}

ORVIK_EXPORT("orvik_span_last") std::int32_t OrvikSpanLast() {
    return LastSpan().last;
}

// The temperature of the resistance text under the browser's separators. Returns 0 for a
// temperature (then read by the functions below), 1 for a resistance no sensor temperature
// has, 2 for a text that is no number.
ORVIK_EXPORT("orvik_temperature_of_resistance")
std::int32_t OrvikTemperatureOfResistance(const char* text, std::size_t textLength,
                                          const char* decimal, std::size_t decimalLength,
                                          const char* group, std::size_t groupLength) {
    const orvik::ResistanceResult result = orvik::TemperatureOfResistance(
        View(text, textLength), SeparatorsOf(decimal, decimalLength, group, groupLength));
    if (const auto* temperature = std::get_if<orvik::ResistanceTemperature>(&result)) {
        LastTemperature() = *temperature;
        return static_cast<std::int32_t>(Outcome::Answer);
    }
    return static_cast<std::int32_t>(std::get<orvik::ResistanceError>(result) ==
                                             orvik::ResistanceError::OutOfRange
                                         ? Outcome::OutOfRange
                                         : Outcome::NotANumber);
}

ORVIK_EXPORT("orvik_temperature") double OrvikTemperature() {
    return LastTemperature().temperature;
}

ORVIK_EXPORT("orvik_temperature_text") const char* OrvikTemperatureText() {
    return LastTemperature().temperatureText.data();
}

ORVIK_EXPORT("orvik_temperature_text_length") std::size_t OrvikTemperatureTextLength() {
    return LastTemperature().temperatureText.size();
}

// 1 where the switch can be set to the last temperature (-200…478 °C), else 0.
ORVIK_EXPORT("orvik_temperature_in_switch_range") std::int32_t OrvikTemperatureInSwitchRange() {
    return LastTemperature().inSwitchRange ? 1 : 0;
}
