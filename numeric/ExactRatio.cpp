// Exact ratios: separate products of numerators and denominators, one rounding at the end.
#include "numeric/ExactRatio.h"

#include <cmath>

#include "numeric/BoundedDouble.h"
#include "numeric/detail/WideDouble.h"

namespace numeric {

namespace {

using detail::WideDouble;

// The part as the builders give it (hi, bit for bit what plain double arithmetic gives) with
// the remainder that makes hi + lo the exact product.
struct Part {
  double hi;
  double lo;
};

Part MultiplyParts(double aHi, double aLo, double bHi, double bLo) {
  const WideDouble p = detail::TwoProduct(aHi, bHi);
  return {p.hi, p.lo + (aHi * bLo + aLo * bHi)};
}

Part PowerPart(double hi, double lo, double p) {
  const double rounded = std::pow(hi, p);
  if (!(p >= 0.0 && p <= 64.0 && p == std::floor(p)) || !std::isfinite(rounded)) return {rounded, 0.0};
  // Square-and-multiply in double-double arithmetic; then the remainder against the platform's
  // power, which may differ from the wide result's leading part by an ulp.
  WideDouble result{1.0, 0.0};
  WideDouble base = detail::Normalize(hi, lo);
  for (auto n = static_cast<unsigned>(p); n != 0; n >>= 1) {
    if (n & 1u) result = detail::Multiply(result, base);
    if (n > 1) base = detail::Multiply(base, base);
  }
  const WideDouble diff = detail::TwoSum(result.hi, -rounded);
  return {rounded, diff.hi + (diff.lo + result.lo)};
}

}  // namespace

ExactRatio operator*(const ExactRatio& a, const ExactRatio& b) {
  const Part n = MultiplyParts(a.numerator_, a.numeratorLow_, b.numerator_, b.numeratorLow_);
  const Part d = MultiplyParts(a.denominator_, a.denominatorLow_, b.denominator_, b.denominatorLow_);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

ExactRatio operator/(const ExactRatio& a, const ExactRatio& b) {
  const Part n = MultiplyParts(a.numerator_, a.numeratorLow_, b.denominator_, b.denominatorLow_);
  const Part d = MultiplyParts(a.denominator_, a.denominatorLow_, b.numerator_, b.numeratorLow_);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

ExactRatio ExactRatio::Pow(const ExactRatio& r, double p) {
  const Part n = PowerPart(r.numerator_, r.numeratorLow_, p);
  const Part d = PowerPart(r.denominator_, r.denominatorLow_, p);
  return ExactRatio(n.hi, n.lo, d.hi, d.lo);
}

double ExactRatio::ToDouble() const {
  const double plain = numerator_ / denominator_;
  if (numeratorLow_ == 0.0 && denominatorLow_ == 0.0) return plain;
  if (!std::isfinite(plain) || plain == 0.0) return plain;
  const WideDouble q = detail::Divide(detail::Normalize(numerator_, numeratorLow_),
                                      detail::Normalize(denominator_, denominatorLow_));
  const double once = q.hi + q.lo;
  return std::isfinite(once) ? once : plain;
}

BoundedDouble ExactRatio::ToBoundedDoubleExact() const {
  return BoundedDouble::Exact(numerator_) / BoundedDouble::Exact(denominator_);
}

BoundedDouble ExactRatio::ToBoundedDouble() const {
  return BoundedDouble::FromDouble(numerator_) / BoundedDouble::FromDouble(denominator_);
}

}  // namespace numeric
