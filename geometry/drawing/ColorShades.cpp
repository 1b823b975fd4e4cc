// The shade rule of a colour triple.
#include "geometry/drawing/ColorShades.h"

#include <algorithm>
#include <cmath>

namespace geometry {

ColorRgba ColorShades::Shade(double x) const {
  const double t = std::min(std::fabs(x), 1.0);
  return Base.Blend(x > 0.0 ? Positive : Negative, t);
}

}  // namespace geometry
