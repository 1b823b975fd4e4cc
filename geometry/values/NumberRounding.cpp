// Rounding and truncation of doubles that never reach undefined behaviour.
#include "geometry/values/NumberRounding.h"

#include <array>

namespace geometry {

double RoundToDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals <= 0) return std::nearbyint(x);
  const double power = kPowers[decimals < 15 ? decimals : 15];
  // Past 2^52 a double has no fraction left to round.
  if (std::fabs(x) >= 4503599627370496.0) return x;
  const double scaled = x * power;
  if (!std::isfinite(scaled)) return x;
  return std::nearbyint(scaled) / power;
}

std::int32_t RoundToByte(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r <= 0.0) return 0;
  if (r >= 255.0) return 255;
  return static_cast<std::int32_t>(r);
}

std::int32_t ClampTruncateToByte(double x) {
  if (std::isnan(x) || x < 0.0) return 0;
  if (x > 255.0) return 255;
  return static_cast<std::int32_t>(x);
}

}  // namespace geometry
