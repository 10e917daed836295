#include "device_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pt100.h"

namespace orvik {

namespace {

constexpr std::int64_t kHundredthsPerDegree = 100;

// A whole number of degrees of the ranges in hundredths.
constexpr std::int64_t Hundredths(double degrees) noexcept {
    return static_cast<std::int64_t>(degrees) * kHundredthsPerDegree;
}
static_assert(Hundredths(kLowestSensorTemperature) == -20000 &&
              Hundredths(kHighestSensorTemperature) == 85000 &&
              Hundredths(kLowestTemperature) == -20000 && Hundredths(kHighestTemperature) == 47800);

// Newton's method halves the digits' error at each step from the quadratic's root, which
// lies within 3 °C of the answer; a few steps reach the last bit, the rest are a bound.
constexpr int kMostNewtonSteps = 40;

// The temperature of `ohms`, rounded to 0.01 °C, as a whole number of hundredths; none
// outside the sensor's range. The resistances far outside are refused before the
// temperature is looked for, so that only finite values near the range reach it.
std::optional<std::int64_t> TemperatureHundredths(double ohms) noexcept {
    if (!(ohms >= CallendarVanDusen(kLowestSensorTemperature - 1.0) &&
          ohms <= CallendarVanDusen(kHighestSensorTemperature + 1.0))) {
        return std::nullopt;
    }
    // Within a degree of the range, so the count fits every integer type.
    const auto hundredths = static_cast<std::int64_t>(std::round(Pt100Temperature(ohms) * 100.0));
    if (hundredths < Hundredths(kLowestSensorTemperature) ||
        hundredths > Hundredths(kHighestSensorTemperature)) {
        return std::nullopt;
    }
    return hundredths;
}

bool HasTemperature(std::int32_t hundredthsOfOhm) noexcept {
    return TemperatureHundredths(static_cast<double>(hundredthsOfOhm) / 100.0).has_value();
}

}  // namespace

std::optional<TemperatureSpan> SpanOfSetting(const KnobPositions& positions) {
    std::optional<TemperatureSpan> span;
    const auto first = static_cast<std::int32_t>(kLowestTemperature);
    const auto last = static_cast<std::int32_t>(kHighestTemperature);
    for (std::int32_t temperature = first; temperature <= last; ++temperature) {
        if (SettingOfTemperature(temperature).positions != positions) {
            continue;
        }
        if (!span) {
            span = TemperatureSpan{temperature, temperature};
        }
        span->last = temperature;
    }
    return span;
}

double Pt100Temperature(double ohms) noexcept {
    // R0·(1 + A·t + B·t²) = ohms: B·t² + A·t + c = 0 with c = (R0 − ohms) / R0. Its root
    // near 0 °C in the form without cancellation, as A > 0: t = −2c / (A + √(A² − 4·B·c)).
    const double c = (kPt100R0 - ohms) / kPt100R0;
    const double discriminant = kPt100A * kPt100A - 4.0 * kPt100B * c;
    double t = -2.0 * c / (kPt100A + std::sqrt(std::max(discriminant, 0.0)));
    if (!(ohms < kPt100R0)) {
        return t;
    }
    // Below 0 °C the C term counts too: Newton's method from the quadratic's root. The
    // resistance rises with the temperature everywhere below 0 °C, so the slope is
    // positive. Once a step no longer shrinks, the rest is rounding noise.
    double lastStep = INFINITY;
    for (int i = 0; i < kMostNewtonSteps; ++i) {
        const double slope =
            kPt100R0 * (kPt100A + 2.0 * kPt100B * t + kPt100C * t * t * (4.0 * t - 300.0));
        const double step = (CallendarVanDusen(t) - ohms) / slope;
        if (!(std::abs(step) < lastStep)) {
            break;
        }
        t -= step;
        lastStep = std::abs(step);
        if (step == 0.0) {
            break;
        }
    }
    return t;
}

ResistanceBounds ResistanceBoundsInHundredths() noexcept {
    // Near the resistances of the range's ends, then hundredth by hundredth to the last
    // ones that have a temperature.
    auto lowest =
        static_cast<std::int32_t>(std::floor(CallendarVanDusen(kLowestSensorTemperature) * 100));
    while (HasTemperature(lowest - 1)) {
        --lowest;
    }
    while (!HasTemperature(lowest)) {
        ++lowest;
    }
    auto highest =
        static_cast<std::int32_t>(std::ceil(CallendarVanDusen(kHighestSensorTemperature) * 100));
    while (HasTemperature(highest + 1)) {
        ++highest;
    }
    while (!HasTemperature(highest)) {
        --highest;
    }
    return {lowest, highest};
}

std::string HundredthsText(std::int64_t hundredths, std::string_view decimal) {
    // In unsigned arithmetic, where the magnitude of the lowest count exists too.
    const auto bits = static_cast<std::uint64_t>(hundredths);
    const std::uint64_t magnitude = hundredths < 0 ? 0 - bits : bits;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100U);
    text += decimal;
    const auto fraction = static_cast<int>(magnitude % 100U);
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

ResistanceResult TemperatureOfResistance(std::string_view text, const Separators& separators) {
    const RealNumberReading ohms = ReadRealNumberWithReason(text, separators);
    if (!ohms.isNumber) {
        return ResistanceError::NotANumber;
    }
    const std::optional<std::int64_t> hundredths =
        ohms.value ? TemperatureHundredths(*ohms.value) : std::nullopt;
    if (!hundredths) {
        return ResistanceError::OutOfRange;
    }
    ResistanceTemperature result;
    result.temperature = static_cast<double>(*hundredths) / 100.0;
    result.temperatureText = HundredthsText(*hundredths, separators.decimal());
    result.inSwitchRange = *hundredths >= Hundredths(kLowestTemperature) &&
                           *hundredths <= Hundredths(kHighestTemperature);
    return result;
}

}  // namespace orvik
