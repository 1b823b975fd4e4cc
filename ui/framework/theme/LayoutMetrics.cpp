// The framework's rounding of layout sizes.
#include "ui/framework/theme/LayoutMetrics.h"

#include "geometry/values/NumberRounding.h"

namespace ui::framework {

double LayoutMetrics::Snap(double points) { return geometry::RoundHalfEven(points); }

}  // namespace ui::framework
