/*
 * Fills the height records from a box and derives a fraction and a content box from the stored
 * span.
 */
#include "ui/framework/elements/Extents.h"

#include <cmath>

#include "geometry/values/NumberRounding.h"
#include "numeric/Numeric.h"

namespace ui::framework {

void ExtentTracker::Init(const geometry::Box2D& box) {
  Box = box;
  InitialHeight = box.Height();
  CurrentHeight = InitialHeight;
  IsSet = true;
}

void ExtentRange::Init(const geometry::Box2D& box, double start, double end, double minimum) {
  Box = box;
  End = end;
  const double raw = end - start;
  // With start 10, end 50 and minimum 60, raw is 40 and Span becomes 60.
  Span = std::isnan(raw) || raw >= minimum ? raw : minimum;
  BelowMinimum = raw < Span;
}

double ExtentRange::Fraction() const {
  // NaN is tested first because NaN > 1.0 is false and would select 1.
  const double divisor = std::isnan(End) ? End : (End > 1.0 ? End : 1.0);
  return numeric::Numeric::Clamp01(Span / divisor);
}

geometry::Box2D ExtentRange::ContentBox() const {
  return geometry::Box2D::Init(0.0, 0.0, Box.Width(), geometry::RoundHalfEven(Span));
}

}  // namespace ui::framework
