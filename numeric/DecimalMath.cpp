// DecimalMath: decimal sums, powers and clamps.
#include "numeric/DecimalMath.h"

namespace numeric {

double DecimalMath::ExactSum(double a, double b) { return (Decimal::FromDouble(a) + Decimal::FromDouble(b)).ToDouble(); }

double DecimalMath::ExactDifference(double a, double b) {
  return (Decimal::FromDouble(a) - Decimal::FromDouble(b)).ToDouble();
}

Decimal DecimalMath::Power(int exponent, const Decimal& base) {
  Decimal result = Decimal::One;
  if (exponent > 0) {
    for (int i = 0; i < exponent; ++i) result *= base;
  } else {
    // Counting down to the exponent avoids negating it, which would overflow for the smallest int.
    // Each step divides the running result, so 2 with exponent -2 goes 1, 0.5, 0.25, and every
    // inexact step rounds once more.
    for (int i = 0; i > exponent; --i) result /= base;
  }
  return result;
}

Decimal DecimalMath::Clamp(const Decimal& value, const Decimal& lower, const Decimal& upper) {
  Decimal v = value < lower ? lower : value;
  return v > upper ? upper : v;
}

}  // namespace numeric
