// Rounding and truncation of doubles that never reach undefined behaviour.
//
// A double-to-integer conversion of NaN or of a value outside the target range is undefined in
// C++; the drawing layer converts measured and computed values all the time, so every such
// conversion goes through these helpers. They saturate: NaN gives 0, values beyond the range
// give the nearest end. Rounding to decimals ties to even, as the documents we write require.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace geometry {

// x truncated toward zero; NaN gives 0, out-of-range values saturate at the int32 limits.
[[nodiscard]] inline std::int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

// x rounded to the nearest whole number, ties to even (in the default rounding mode).
[[nodiscard]] inline double RoundHalfEven(double x) { return std::nearbyint(x); }

// x rounded to the given count of decimals, ties to even on the scaled value. Non-finite values
// come back unchanged, and so do values too large to carry any fraction.
[[nodiscard]] double RoundToDecimals(double x, int decimals);

// x rounded to the nearest whole number (ties to even) and clamped to 0..255; NaN gives 0.
[[nodiscard]] std::int32_t RoundToByte(double x);

// x clamped to 0..255 in doubles (NaN gives 0), then truncated toward zero.
[[nodiscard]] std::int32_t ClampTruncateToByte(double x);

}  // namespace geometry
