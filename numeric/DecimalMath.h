// DecimalMath: sums and differences of doubles through decimal arithmetic, the decimal range
// test, integer powers and the clamp of decimals.
#pragma once

#include "numeric/Decimal.h"

namespace numeric {

class DecimalMath {
 public:
  // True when x lies outside what a decimal holds: |x| ≥ 2^96 (7.922816251426434e28).
  // NaN gives false.
  [[nodiscard]] static constexpr bool IsOutsideRange(double x) { return x >= kLimit || x <= -kLimit; }

  // a + b and a − b with both operands first rounded to 15 significant digits as decimals, so
  // that 0.1 + 0.2 gives the double nearest 0.3. An operand outside the decimal range throws
  // std::overflow_error.
  [[nodiscard]] static double ExactSum(double a, double b);
  [[nodiscard]] static double ExactDifference(double a, double b);

  // base^exponent by repeated multiplication (or division for a negative exponent); 1 for 0.
  // A zero base with a negative exponent throws DivideByZeroError; std::overflow_error when a
  // step overflows.
  [[nodiscard]] static Decimal Power(int exponent, const Decimal& base);

  // lower when the value is below it; then upper when the value is above that. So with
  // lower > upper every value gives upper.
  [[nodiscard]] static Decimal Clamp(const Decimal& value, const Decimal& lower, const Decimal& upper);

 private:
  static constexpr double kLimit = 7.922816251426434e28;
};

}  // namespace numeric
