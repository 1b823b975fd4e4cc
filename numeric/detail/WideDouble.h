// Double-double numbers: an unevaluated sum hi + lo that carries about 106 bits.
//
// Unit factors are exact rationals whose numerators and denominators outgrow 53 bits once they
// are multiplied (a kip-foot, the sixth power of an inch). Carried as hi + lo they stay exact, so
// a conversion rounds once, at the end, instead of once per factor. The products below use
// std::fma, which is exactly specified, so results do not depend on -ffp-contract or the CPU.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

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

// v * q rounded once into `result`, where q's own error cannot decide the rounding. Zeros,
// infinities and NaNs take the plain product so that signs and IEEE results are kept; so does a
// product that overflows. False, with `result` untouched, when the 106-bit product lies so near
// the midpoint between two doubles (a tie: 1.0000000000000009 ft² in in²) or so deep in the
// subnormal range that q's error of about 2^-100 could tip it: the caller then rounds the
// exact product.
inline bool TryScaleRounded(double v, const WideDouble& q, double& result) {
  if (v == 0.0 || !std::isfinite(v) || !std::isfinite(q.hi)) {
    result = v * q.hi;
    return true;
  }
  const WideDouble p = TwoProduct(q.hi, v);
  // s.hi is the product rounded to a double, s.lo what that rounding left out.
  const WideDouble s = TwoSum(p.hi, p.lo + q.lo * v);
  if (!std::isfinite(s.hi)) {
    result = v * q.hi;
    return true;
  }
  // Below 2^-969 the remainder of a product is no longer exact.
  if (std::fabs(s.hi) < 0x1p-969) return false;
  // The neighbour on the side of the remainder (one step in the encoding, away from zero when
  // the remainder has the sign of the product), and the midpoint to it.
  const auto bits = std::bit_cast<std::uint64_t>(s.hi);
  const double neighbour = std::bit_cast<double>((s.lo < 0) == (s.hi < 0) ? bits + 1 : bits - 1);
  const double halfGap = std::fabs(neighbour - s.hi) / 2;
  if (std::fabs(std::fabs(s.lo) - halfGap) <= std::fabs(s.hi) * 0x1p-95) return false;
  result = s.hi;
  return true;
}

}  // namespace numeric::detail
