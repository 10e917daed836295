// Resistance of a Pt100 platinum sensor after Callendar–Van Dusen (IEC 60751).
#pragma once

#include <cstdint>

namespace orvik {

// Resistance in ohms of a Pt100 sensor (100 ohms at 0 °C) at `wert` whole degrees Celsius.
//
// All steps are double precision in a fixed order, so the result is the same on every
// platform to the last bit:
//   s = 1 + A·t;  s = s + (B·t)·t;
//   for t < 0 only: s = s + (((C·(t − 100))·t)·t)·t;
//   result = 100·s, rounded once to the nearest float.
// Defined for every 32-bit `wert`: no range check (the caller checks the range), no
// overflow (t − 100 is formed in 64 bits), no failure. Does not throw.
[[nodiscard]] float PT100(std::int32_t wert) noexcept;

}  // namespace orvik
