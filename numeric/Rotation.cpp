// The reading of a stored angle as a whole degree.
#include "numeric/Rotation.h"

#include <cmath>

namespace numeric {

std::optional<std::int32_t> Rotation::NearestWholeDegree(double degrees) {
  // nearbyint rounds in the current mode, which is round-half-to-even unless someone changed it;
  // std::round would send every half away from zero.
  const double whole = std::nearbyint(degrees);
  // Both bounds are exact doubles; NaN fails both comparisons.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace numeric
