// SignMath.
#include "ui/symbols/editor/SignMath.h"

#include <cmath>

#include "numeric/Quantity.h"

namespace ui::symbols {

// Reduces a number or a quantity's SI value to a direction of +1 or -1, with no zero result, so
// that a magnitude multiplied by it is kept whole.
double SignMath::Sign(double v) {
  if (v != 0.0) return v / std::fabs(v) >= 0.0 ? 1.0 : -1.0;  // NaN compares false: -1
  return std::signbit(v) ? -1.0 : 1.0;
}

double SignMath::SignOf(const numeric::Quantity& q) { return Sign(q.BaseValue()); }

bool SignMath::IsWithinLimit(const numeric::Quantity& a, const numeric::Quantity& limit) {
  const double v = a.BaseValue();
  return v >= 0.0 && v <= limit.BaseValue();
}

double SignMath::ScaleByMagnitude(double a, double b) { return a * std::fabs(b); }

}  // namespace ui::symbols
