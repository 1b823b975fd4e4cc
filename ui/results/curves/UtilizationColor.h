// UtilizationColor: the colour of a utilisation ratio on a green, yellow and red scale, shared by
// the result figures, the utilisation bars of the result sections and the section catalogue.
#pragma once

#include "geometry/values/ColorRgba.h"

namespace ui::results {

class UtilizationColor {
 public:
  // Reached at ratio 0 and below.
  static constexpr geometry::ColorRgba LowStop{255, 38, 168, 116};
  // Reached at ratio 0.6.
  static constexpr geometry::ColorRgba MidStop{255, 246, 199, 55};
  // Reached at ratio 1 and above; also the colour of the regions beyond a limit.
  static constexpr geometry::ColorRgba HighStop{255, 213, 15, 15};

  // The ratio at which the scale reaches MidStop.
  static constexpr double kMidRatio = 0.6;

  // Up to 0.6 the low stop blended toward the mid stop by ratio / 0.6, above it the mid stop
  // toward the high stop by (ratio − 0.6) / 0.4, each fraction held to 0..1 (channels truncated).
  // A ratio that is not a number gives the mid stop.
  [[nodiscard]] static geometry::ColorRgba FromRatio(double ratio);
};

}  // namespace ui::results
