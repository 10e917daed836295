// Resistance of a Pt100 platinum sensor after Callendar–Van Dusen (IEC 60751).
#pragma once

#include <cstdint>

namespace orvik {

// The Callendar–Van Dusen coefficients of a Pt100 sensor.
inline constexpr double kPt100R0 = 100.0;      // ohms at 0 °C
inline constexpr double kPt100A = 0.0039083;   // per °C
inline constexpr double kPt100B = -5.775E-07;  // per °C²
inline constexpr double kPt100C = -4.183E-12;  // per °C⁴, below 0 °C only

// Resistance in ohms of a Pt100 sensor at the real temperature `t` in °C, in double
// precision, in this order:
//   s = 1 + A·t;  s = s + (B·t)·t;
//   for t < 0 only: s = s + (((C·(t − 100))·t)·t)·t;
//   result = R0·s.
// For every finite `t`; does not throw.
[[nodiscard]] double CallendarVanDusen(double t) noexcept;

// Resistance in ohms of a Pt100 sensor (100 ohms at 0 °C) at `wert` whole degrees Celsius:
// CallendarVanDusen(wert), rounded once to the nearest float. All steps are double
// precision in a fixed order, so the result is the same on every platform to the last bit.
// Defined for every 32-bit `wert`: no range check (the caller checks the range), no
// overflow (every 32-bit t − 100 is exact in double), no failure. Does not throw.
[[nodiscard]] float PT100(std::int32_t wert) noexcept;

}  // namespace orvik
