#include "pt100.h"

namespace orvik {

namespace {
constexpr double kR0 = 100.0;      // ohms at 0 °C
constexpr double kA = 0.0039083;   // per °C
constexpr double kB = -5.775E-07;  // per °C²
constexpr double kC = -4.183E-12;  // per °C⁴, below 0 °C only
}  // namespace

float PT100(std::int32_t wert) noexcept {
    const double t = wert;
    double s = 1.0 + kA * t;
    s = s + (kB * t) * t;
    if (wert < 0) {
        // 64-bit difference: the same value as the 32-bit one wherever that exists,
        // and no overflow near INT32_MIN.
        const auto d = static_cast<double>(static_cast<std::int64_t>(wert) - 100);
        s = s + (((kC * d) * t) * t) * t;
    }
    return static_cast<float>(kR0 * s);
}

}  // namespace orvik
