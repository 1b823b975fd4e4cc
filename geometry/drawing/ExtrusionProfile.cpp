/*
 * Fills X and Y by thinning a sampled line; the overload without positions builds evenly spread
 * ones and hands over to the other.
 */
#include "geometry/drawing/ExtrusionProfile.h"

#include "numeric/PolylineBuffer.h"

namespace geometry {

namespace {
constexpr int32_t kPasses = 8;
constexpr double kTolerance = 0.25;
}  // namespace

void ExtrusionProfile::Set(const numeric::DoubleVector& y) {
  Set(y, numeric::DoubleVector::Linspace(y.Count(), 0.0, 1.0));
}

void ExtrusionProfile::Set(const numeric::DoubleVector& y, const numeric::DoubleVector& x) {
  numeric::PolylineBuffer first(x.Count());
  numeric::PolylineBuffer second(x.Count());
  numeric::DoubleVector xs;
  numeric::DoubleVector ys;
  numeric::DoubleVector::SimplifyPolyline(x, y, xs, ys, kPasses, first, second, kTolerance);
  // Assigned only after the thinning has succeeded, so an exception there leaves the previous
  // profile in place.
  X = std::move(xs);
  Y = std::move(ys);
}

}  // namespace geometry
