#include "pt100.h"

namespace orvik {

double CallendarVanDusen(double t) noexcept {
    double s = 1.0 + kPt100A * t;
    s = s + (kPt100B * t) * t;
    if (t < 0.0) {
        s = s + (((kPt100C * (t - 100.0)) * t) * t) * t;
    }
    return kPt100R0 * s;
}

float PT100(std::int32_t wert) noexcept {
    // A 32-bit whole number and its difference to 100 are exact in double: the same
    // steps as with whole numbers, and no overflow near INT32_MIN.
    return static_cast<float>(CallendarVanDusen(static_cast<double>(wert)));
}

}  // namespace orvik
