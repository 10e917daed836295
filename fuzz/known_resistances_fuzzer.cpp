// TemperatureOfResistance against temperatures known by construction: the fuzzer's bytes
// choose a temperature in hundredths of a degree from -200 to +850 °C, its Callendar–Van
// Dusen resistance is written with 9 to 17 significant digits in a separator setting's
// form, and the answer must be that temperature, as printf writes it with two decimals,
// and settable exactly up to +478 °C. A whole temperature the switch can be set to goes
// through the resistance text the window shows. The rest of the bytes, read as text, must
// give an answer only for a number whose resistance lies within half a hundredth of a
// degree of it, and a range error for no number whose temperature lies in the range.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "device_check.h"
#include "fuzz_input.h"
#include "pt100.h"

namespace {

using orvik::fuzz::Bytes;
using orvik::fuzz::Require;

// `printed` with its "." turned into the regional decimal sign.
std::string Regional(std::string printed, const orvik::Separators& separators) {
    if (const auto point = printed.find('.'); point != std::string::npos) {
        printed.replace(point, 1, separators.decimal());
    }
    return printed;
}

void RequireAnswer(const std::string& text, const orvik::Separators& separators,
                   const std::string& expected, bool settable) {
    const orvik::ResistanceResult result = orvik::TemperatureOfResistance(text, separators);
    const auto* answer = std::get_if<orvik::ResistanceTemperature>(&result);
    Require(answer != nullptr, "a resistance of the range has a temperature");
    Require(answer->temperatureText == Regional(expected, separators),
            "the temperature is the one whose resistance was written, to 0.01 °C");
    Require(answer->inSwitchRange == settable, "the switch takes it up to +478 °C");
}

void RequireKnownTemperature(Bytes& bytes) {
    const orvik::Separators& separators = orvik::fuzz::kSeparatorPairs[bytes.Below(
        static_cast<unsigned>(orvik::fuzz::kSeparatorPairs.size()))];
    const auto hundredths = static_cast<std::int32_t>(bytes.Wide(3) % 105001U) - 20000;
    const double temperature = hundredths / 100.0;
    const double ohms = orvik::CallendarVanDusen(temperature);
    std::array<char, 48> printed{};
    const int digits = 9 + static_cast<int>(bytes.Below(9));
    std::snprintf(printed.data(), printed.size(), bytes.Below(3) == 0 ? "%.*e" : "%.*g", digits - 1,
                  ohms);
    static constexpr std::array<std::string_view, 5> kBlanks{"", "", " ", "\t", "\r\n"};
    std::string text = std::string(bytes.From(kBlanks)) + Regional(printed.data(), separators);
    if (bytes.Below(4) == 0 && text.find('e') != std::string::npos) {
        text[text.find('e')] = 'D';
    }
    text += bytes.From(kBlanks);
    std::array<char, 16> expected{};
    std::snprintf(expected.data(), expected.size(), "%.2f", temperature);
    RequireAnswer(text, separators, expected.data(), hundredths <= 47800);

    // A whole temperature of the switch's range, through the text the window shows.
    const auto whole = static_cast<std::int32_t>(bytes.Below(679)) - 200;
    std::snprintf(expected.data(), expected.size(), "%d.00", whole);
    RequireAnswer(orvik::FormatResistance(orvik::PT100(whole), separators), separators,
                  expected.data(), true);
}

// Any text: an answer is a temperature of the range whose resistance lies within half a
// hundredth of a degree (dR/dt is at most 0.4324 Ω/°C, at -200 °C) of the number read;
// a range error comes only for a number outside the resistances of -200 and +850 °C.
void RequireAnyText(const orvik::Separators& separators, std::string_view text) {
    const orvik::RealNumberReading ohms = orvik::ReadRealNumberWithReason(text, separators);
    const orvik::ResistanceResult result = orvik::TemperatureOfResistance(text, separators);
    if (const auto* error = std::get_if<orvik::ResistanceError>(&result)) {
        Require((*error == orvik::ResistanceError::NotANumber) == !ohms.isNumber,
                "no number is said to be none, and only then");
        Require(!ohms.value || *ohms.value < orvik::CallendarVanDusen(-200.0) ||
                    *ohms.value > orvik::CallendarVanDusen(850.0),
                "every resistance of a temperature of the range has an answer");
        return;
    }
    const auto& answer = std::get<orvik::ResistanceTemperature>(result);
    Require(ohms.value.has_value(), "an answer comes from a number");
    Require(answer.temperature >= -200.0 && answer.temperature <= 850.0,
            "an answer lies in the sensor's range");
    Require(std::fabs(orvik::CallendarVanDusen(answer.temperature) - *ohms.value) <=
                0.005 * 0.4324 + 1e-9,
            "the answer's resistance lies within half a hundredth of a degree of the number");
    Require(answer.inSwitchRange == (answer.temperature <= 478.0),
            "the switch takes the answer up to +478 °C");
    std::array<char, 16> expected{};
    std::snprintf(expected.data(), expected.size(), "%.2f", answer.temperature);
    Require(answer.temperatureText == Regional(expected.data(), separators),
            "the answer's text is its temperature with two decimals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    RequireKnownTemperature(bytes);
    const auto [separators, text] = orvik::fuzz::Split(data, size);
    RequireAnyText(separators, text);
    return 0;
}
