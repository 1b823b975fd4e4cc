// The sign rules of the symbol drawing: a symbol shows a value's sign by its direction, so every
// value, also 0 and a value that is not a number, has a sign of +1 or -1.
#pragma once

namespace numeric {
class Quantity;
}

namespace ui::symbols {

struct SignMath {
  // +1 when v / |v| >= 0, else -1 for v != 0 (so NaN gives -1); for 0 the sign bit decides
  // (-0.0 gives -1).
  [[nodiscard]] static double Sign(double v);
  // Sign of the quantity's SI value.
  [[nodiscard]] static double SignOf(const numeric::Quantity& q);
  // 0 <= a <= limit on SI values.
  [[nodiscard]] static bool IsWithinLimit(const numeric::Quantity& a, const numeric::Quantity& limit);
  // a |b|.
  [[nodiscard]] static double ScaleByMagnitude(double a, double b);
};

}  // namespace ui::symbols
