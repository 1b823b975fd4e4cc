// Double-double numbers: an unevaluated sum hi + lo that carries about 106 bits.
//
// Unit factors are exact rationals whose numerators and denominators outgrow 53 bits once they
// are multiplied (a kip-foot, the sixth power of an inch). Carried as hi + lo they stay exact, so
// a conversion rounds once, at the end, instead of once per factor. The products below use
// std::fma, which is exactly specified, so results do not depend on -ffp-contract or the CPU.
#pragma once

#include <cmath>

namespace numeric::detail {

struct WideDouble {
  double hi = 0.0;
  double lo = 0.0;
};

// a * b exactly, as the rounded product and its rounding error.
inline WideDouble TwoProduct(double a, double b) {
  const double p = a * b;
  return {p, std::fma(a, b, -p)};
}

// a + b exactly, as the rounded sum and its rounding error (no ordering requirement).
inline WideDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Renormalises hi + lo so that hi is the sum rounded to a double.
inline WideDouble Normalize(double hi, double lo) { return TwoSum(hi, lo); }

inline WideDouble Multiply(const WideDouble& a, const WideDouble& b) {
  WideDouble p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return Normalize(p.hi, p.lo);
}

inline WideDouble Subtract(const WideDouble& a, const WideDouble& b) {
  WideDouble s = TwoSum(a.hi, -b.hi);
  s.lo += a.lo - b.lo;
  return Normalize(s.hi, s.lo);
}

// a / b to about 104 bits: three correction steps of long division.
inline WideDouble Divide(const WideDouble& a, const WideDouble& b) {
  const double q1 = a.hi / b.hi;
  WideDouble r = Subtract(a, Multiply(b, {q1, 0.0}));
  const double q2 = r.hi / b.hi;
  r = Subtract(r, Multiply(b, {q2, 0.0}));
  const double q3 = r.hi / b.hi;
  WideDouble q = TwoSum(q1, q2);
  q.lo += q3;
  return Normalize(q.hi, q.lo);
}

// v * q rounded once. Zeros, infinities and NaNs take the plain product so that signs and IEEE
// results are kept; so does a product that overflows.
inline double ScaleRounded(double v, const WideDouble& q) {
  if (v == 0.0 || !std::isfinite(v) || !std::isfinite(q.hi)) return v * q.hi;
  const WideDouble p = TwoProduct(q.hi, v);
  const double result = p.hi + (p.lo + q.lo * v);
  return std::isfinite(result) ? result : v * q.hi;
}

}  // namespace numeric::detail
