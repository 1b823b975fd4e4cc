// DecimalRounding: rounding to significant digits and scaling by powers of ten without early
// overflow or underflow, the arithmetic under every number the application writes.
//
// Only the numeric half lives here; the user-facing number text that uses it is
// services::NumberText.
#pragma once

namespace numeric {

class DecimalRounding {
 public:
  // x rounded once to `digits` significant digits: the double nearest the decimal that x's
  // exact binary value rounds to, ties to even (2.5 → 2 at one digit, 0.125 → 0.12 at two;
  // 0.055 → 0.06, as the double nearest 0.055 lies above it). Right at every magnitude,
  // subnormals included. NaN, infinities and zeros come back unchanged, and so does x when the
  // rounded value would not be finite. A digit count below 1 fails through the strict guard.
  [[nodiscard]] static double RoundToSignificant(int digits, double x);

  // The fewest significant digits below `maximum` that reproduce x to a relative 1e-14, or
  // `maximum` when none does (always for 0, and for a maximum below 2).
  [[nodiscard]] static int MinimalSignificantDigits(int maximum, double x);

  // x · 10^p, finite whenever the exact result is (1e-300 · 10^310 = 1e10). A non-finite x or
  // p fails through the strict guard.
  [[nodiscard]] static double MultiplyByPowerOfTen(double x, double p);
  // x / 10^p, non-zero whenever the exact result is a normal double (1e300 / 10^310 = 1e-10).
  // A non-finite x or p fails through the strict guard.
  [[nodiscard]] static double DivideByPowerOfTen(double x, double p);

  // True when the top byte of x's encoding is 0x80: −0.0 and negative values of magnitude
  // below 2^-1007.
  [[nodiscard]] static bool IsNegativeZero(double x);
};

}  // namespace numeric
