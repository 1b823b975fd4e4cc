#include "ui/results/curves/UtilizationColor.h"

#include <algorithm>
#include <cmath>

namespace ui::results {

geometry::ColorRgba UtilizationColor::FromRatio(double ratio) {
  // A NaN fraction would reach the blend's conversion to an integer channel; an unknown ratio
  // shows as neither good nor bad.
  if (std::isnan(ratio)) return MidStop;
  if (ratio <= kMidRatio) return LowStop.Blend(MidStop, std::clamp(ratio / kMidRatio, 0.0, 1.0));
  return MidStop.Blend(HighStop, std::clamp((ratio - kMidRatio) / 0.4, 0.0, 1.0));
}

}  // namespace ui::results
