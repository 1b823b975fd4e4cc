// Shift, evaluation and unit conversion of the analysis polynomials.
#include "engine/analysis/core/BoundedPolynomial.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "numeric/ExactRatio.h"
#include "numeric/UnitKey.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {

using numeric::BoundedDouble;
using numeric::BoundedVector;

namespace {

void CheckCoefficients(const BoundedVector& p, const char* operation) {
  if (p.IsAbsent()) throw services::NullReferenceError(std::string(operation) + ": the polynomial is absent");
  services::Guard::CountsEqual(services::Guard::Strict(), BoundedPolynomial::CoefficientCount, p.Count(),
                               "a polynomial holds six coefficients", operation);
}

// Six coefficients inside the vector's body: one allocation.
BoundedVector Six(const BoundedDouble (&c)[6]) {
  BoundedVector out = BoundedVector::ForOverwrite(6);
  BoundedDouble* items = out.Data();
  for (int32_t k = 0; k < 6; ++k) items[k] = c[k];
  return out;
}

// v = c4 + c5 u; w = c3 + u v; r = c2 + u w; s = c1 + u r; c0 + u s.
BoundedDouble Horner(const BoundedDouble* c, BoundedDouble u) {
  const BoundedDouble v = c[4] + c[5] * u;
  const BoundedDouble w = c[3] + u * v;
  const BoundedDouble r = c[2] + u * w;
  const BoundedDouble s = c[1] + u * r;
  return c[0] + u * s;
}

// Horner's rule at every position for a polynomial whose coefficients above `Degree` have the
// value zero, starting at c[Degree]. At a finite position the general rule carries an exact zero
// (value ±0, bound 0) through those coefficients, and adding c[Degree] to it gives c[Degree]'s
// value and its bound plus that zero's: the start below. The steps after it are the general
// rule's, so every value and bound has the same bits. With no branch in the loop the compiler
// may run several positions at once, which gives the same bits as well.
template <int Degree>
[[gnu::always_inline]] inline void HornerFrom(const BoundedDouble* c, const BoundedDouble* at, BoundedDouble* out,
                                              int32_t count) {
  static_assert(Degree >= 0 && Degree < 5, "degree five takes the general rule");
  const BoundedDouble start(c[Degree].Value(), c[Degree].Error() + 0.0);
  for (int32_t n = 0; n < count; ++n) {
    const BoundedDouble u = at[n];
    BoundedDouble sum = start;
    for (int k = Degree - 1; k >= 0; --k) sum = c[k] + u * sum;
    out[n] = sum;
  }
}

[[gnu::always_inline]] inline void HornerAll(const BoundedDouble* c, const BoundedDouble* at, BoundedDouble* out,
                                             int32_t count) {
  for (int32_t n = 0; n < count; ++n) out[n] = Horner(c, at[n]);
}

// Horner's rule from c[degree] (any other degree: the general rule) at every position. On x86-64
// copies for processors with AVX2 and with AVX-512 are chosen at load time: the same operations
// in the same order, without fused multiply-add (the build turns contraction off), so the same
// bits. Not under ThreadSanitizer: the load-time choice runs before the sanitizer's runtime is
// up, and its instrumented code crashes there.
#if defined(__x86_64__) && defined(__has_attribute) && !defined(__SANITIZE_THREAD__)
#if __has_attribute(target_clones)
#define ENGINE_ANALYSIS_WIDE_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
#ifndef ENGINE_ANALYSIS_WIDE_VECTORS
#define ENGINE_ANALYSIS_WIDE_VECTORS
#endif
ENGINE_ANALYSIS_WIDE_VECTORS
void HornerAtEach(int degree, const BoundedDouble* c, const BoundedDouble* at, BoundedDouble* out, int32_t count) {
  switch (degree) {
    case 0: HornerFrom<0>(c, at, out, count); break;
    case 1: HornerFrom<1>(c, at, out, count); break;
    case 2: HornerFrom<2>(c, at, out, count); break;
    case 3: HornerFrom<3>(c, at, out, count); break;
    case 4: HornerFrom<4>(c, at, out, count); break;
    default: HornerAll(c, at, out, count); break;
  }
}
#undef ENGINE_ANALYSIS_WIDE_VECTORS

// The highest index whose coefficient has a non-zero value (NaN counts as non-zero), or -1.
int HighestNonZero(const BoundedDouble* c) {
  for (int k = BoundedPolynomial::CoefficientCount - 1; k >= 0; --k) {
    if (c[k].Value() != 0) return k;
  }
  return -1;
}

// Whether all six coefficients are +0 (a -0 may turn a step's zero negative).
bool AllPositiveZeros(const BoundedDouble* c) {
  return std::all_of(c, c + BoundedPolynomial::CoefficientCount,
                     [](BoundedDouble e) { return e.Value() == 0 && !std::signbit(e.Value()); });
}

// Whether no position's value is infinite or NaN. On the bits: a value is not finite when its
// exponent field is all ones, and then adding one to that field carries into the sign bit; in
// integers the test runs over several positions at once.
bool AllFinite(const BoundedDouble* at, int32_t count) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ULL;
  constexpr std::uint64_t kExponentOne = 0x0010000000000000ULL;
  std::uint64_t carries = 0;
  for (int32_t n = 0; n < count; ++n) carries |= (std::bit_cast<std::uint64_t>(at[n].Value()) & kExponent) + kExponentOne;
  return (carries >> 63) == 0;
}

}  // namespace

BoundedVector BoundedPolynomial::Create() { return BoundedVector(CoefficientCount); }

BoundedVector BoundedPolynomial::FromCoefficients(BoundedDouble c0, BoundedDouble c1, BoundedDouble c2,
                                                  BoundedDouble c3, BoundedDouble c4, BoundedDouble c5) {
  const BoundedDouble c[6] = {c0, c1, c2, c3, c4, c5};
  return Six(c);
}

BoundedVector BoundedPolynomial::ShiftTo(const BoundedVector& p, BoundedDouble a) {
  CheckCoefficients(p, "BoundedPolynomial.ShiftTo");
  return ShiftTo(std::span<const BoundedDouble, CoefficientCount>(p.Data(), CoefficientCount), a);
}

namespace {

// Whether shifting c by a zero gives c back to the last bit: every product with the zero is then a
// zero of error 0, and adding it changes nothing but the sign of a negative zero, so c holds no
// negative zero and nothing large enough that a product of up to ten times it overflows (an
// infinite step times zero is NaN).
bool ShiftByZeroKeeps(const BoundedDouble* c) {
  constexpr double kSafe = 1e300;
  for (int i = 0; i < BoundedPolynomial::CoefficientCount; ++i) {
    const double v = c[i].Value();
    if (!(std::fabs(v) < kSafe && c[i].Error() < kSafe)) return false;
    if (v == 0 && std::signbit(v)) return false;
  }
  return true;
}

// The coefficients of ShiftTo(c, a) written to d.
void Shifted(const BoundedDouble* c, BoundedDouble a, BoundedDouble* out) {
  // A member's first span starts at 0, so most shifts are by zero.
  if (a.Value() == 0 && ShiftByZeroKeeps(c)) {
    std::copy_n(c, BoundedPolynomial::CoefficientCount, out);
    return;
  }
  const BoundedDouble c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4], c5 = c[5];

  // d0 = p(-a).
  const BoundedDouble o = c4 - c5 * a;
  const BoundedDouble t = o * a - c3;
  const BoundedDouble u = c2 + t * a;
  const BoundedDouble v = u * a - c1;
  const BoundedDouble d0 = c0 + v * a;
  // d1 = c1 - 2 c2 a + 3 c3 a^2 - 4 c4 a^3 + 5 c5 a^4.
  const BoundedDouble g = -2 * c2;
  const BoundedDouble h = -4 * c4;
  const BoundedDouble i = 5 * c5;
  const BoundedDouble j = h + i * a;
  const BoundedDouble k = 3 * c3 + j * a;
  const BoundedDouble l = g + k * a;
  const BoundedDouble d1 = c1 + l * a;
  // d2 = c2 - 3 c3 a + 6 c4 a^2 - 10 c5 a^3.
  const BoundedDouble s = -3 * c3;
  const BoundedDouble w = 10 * c5;
  const BoundedDouble y = 6 * c4 - w * a;
  const BoundedDouble z = s + y * a;
  const BoundedDouble d2 = c2 + z * a;
  // d3 = c3 - 4 c4 a + 10 c5 a^2.
  const BoundedDouble h2 = h + w * a;
  const BoundedDouble d3 = c3 + h2 * a;
  // d4 = c4 - 5 c5 a.
  const BoundedDouble d4 = c4 + (-5 * c5) * a;

  out[0] = d0;
  out[1] = d1;
  out[2] = d2;
  out[3] = d3;
  out[4] = d4;
  out[5] = c5;
}

}  // namespace

BoundedVector BoundedPolynomial::ShiftTo(std::span<const BoundedDouble, CoefficientCount> p, BoundedDouble a) {
  BoundedDouble d[CoefficientCount];
  Shifted(p.data(), a, d);
  return Six(d);
}

BoundedVector BoundedPolynomial::ShiftTo(const BoundedVector& p, BoundedDouble a,
                                         numeric::ItemArray<BoundedDouble> into) {
  CheckCoefficients(p, "BoundedPolynomial.ShiftTo");
  return ShiftTo(std::span<const BoundedDouble, CoefficientCount>(p.Data(), CoefficientCount), a, std::move(into));
}

BoundedVector BoundedPolynomial::ShiftTo(std::span<const BoundedDouble, CoefficientCount> p, BoundedDouble a,
                                         numeric::ItemArray<BoundedDouble> into) {
  if (into.Count() != CoefficientCount) {
    throw std::invalid_argument("a shifted polynomial of six coefficients cannot fill an array of " +
                                std::to_string(into.Count()));
  }
  Shifted(p.data(), a, into.Data());
  return BoundedVector(std::move(into));
}

BoundedVector BoundedPolynomial::ShiftTo(const BoundedVector& p, BoundedDouble a, BoundedVector::BodyBlock& block) {
  CheckCoefficients(p, "BoundedPolynomial.ShiftTo");
  return ShiftTo(std::span<const BoundedDouble, CoefficientCount>(p.Data(), CoefficientCount), a, block);
}

BoundedVector BoundedPolynomial::ShiftTo(std::span<const BoundedDouble, CoefficientCount> p, BoundedDouble a,
                                         BoundedVector::BodyBlock& block) {
  BoundedVector out = BoundedVector::FromBlock(block, CoefficientCount);
  Shifted(p.data(), a, out.Data());
  return out;
}

BoundedVector BoundedPolynomial::ShiftBack(const BoundedVector& p, BoundedDouble a) { return ShiftTo(p, -a); }

BoundedVector BoundedPolynomial::EvaluateAt(const BoundedVector& p, const BoundedVector& positions) {
  const auto at = positions.View();
  if (p.IsAbsent()) return BoundedVector(at.Count());
  CheckCoefficients(p, "BoundedPolynomial.EvaluateAt");
  const BoundedDouble* c = p.Data();
  const int32_t count = at.Count();
  // Past an infinite or NaN position a zero coefficient no longer gives an exact zero step.
  const int degree = AllFinite(at.Data(), count) ? HighestNonZero(c) : BoundedPolynomial::CoefficientCount - 1;
  if (degree < 0 && AllPositiveZeros(c)) {
    // Six +0 coefficients: every step adds +0 to a zero, so every value is the exact +0.
    return BoundedVector(count);
  }
  auto items = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count);
  HornerAtEach(degree, c, at.Data(), items.Data(), count);
  return BoundedVector(std::move(items));
}

namespace {

// p at the count positions `at`, written to out (EvaluateAt's values).
void EvaluateInto(const BoundedVector& p, const BoundedDouble* at, int32_t count, BoundedDouble* out) {
  int degree = -1;
  if (!p.IsAbsent()) {
    CheckCoefficients(p, "BoundedPolynomial.EvaluateAt");
    // The positions are looked at only when the top coefficients are zeros.
    degree = HighestNonZero(p.Data());
    if (degree < BoundedPolynomial::CoefficientCount - 1 && !AllFinite(at, count)) {
      degree = BoundedPolynomial::CoefficientCount - 1;
    }
  }
  if (degree < 0 && (p.IsAbsent() || AllPositiveZeros(p.Data()))) {
    std::fill_n(out, count, BoundedDouble());
  } else {
    HornerAtEach(degree, p.Data(), at, out, count);
  }
}

}  // namespace

BoundedVector BoundedPolynomial::EvaluateAt(const BoundedVector& p, const BoundedVector& positions,
                                            numeric::ItemArray<BoundedDouble> into) {
  const auto at = positions.View();
  const int32_t count = at.Count();
  if (into.Count() != count) {
    throw std::invalid_argument("the values of a polynomial at " + std::to_string(count) +
                                " positions cannot fill an array of " + std::to_string(into.Count()));
  }
  EvaluateInto(p, at.Data(), count, into.Data());
  return BoundedVector(std::move(into));
}

BoundedVector BoundedPolynomial::EvaluateAt(const BoundedVector& p, const BoundedVector& positions,
                                            BoundedVector::BodyBlock& block) {
  const auto at = positions.View();
  BoundedVector out = BoundedVector::FromBlock(block, at.Count());
  EvaluateInto(p, at.Data(), at.Count(), out.Data());
  return out;
}

bool BoundedPolynomial::IsZeroAt(const BoundedVector& p, const BoundedVector& positions) {
  const auto at = positions.View();
  if (p.IsAbsent()) return true;
  CheckCoefficients(p, "BoundedPolynomial.EvaluateAt");
  return AllPositiveZeros(p.Data()) && AllFinite(at.Data(), at.Count());
}

BoundedDouble BoundedPolynomial::Evaluate(const BoundedVector& p, BoundedDouble x) {
  if (p.IsAbsent()) return BoundedDouble();
  CheckCoefficients(p, "BoundedPolynomial.Evaluate");
  return Horner(p.Data(), x);
}

BoundedDouble BoundedPolynomial::Evaluate(std::span<const BoundedDouble, CoefficientCount> p, BoundedDouble x) {
  return Horner(p.data(), x);
}

BoundedVector BoundedPolynomial::ConvertUnits(const BoundedVector& p, const numeric::UnitKey& valueUnit,
                                              const numeric::UnitKey& positionUnit) {
  CheckCoefficients(p, "BoundedPolynomial.ConvertUnits");
  const numeric::ExactRatio r1 = numeric::UnitKey::ConversionRatio(valueUnit.BaseUnit(), valueUnit);
  const numeric::ExactRatio r2 = numeric::UnitKey::ConversionRatio(positionUnit.BaseUnit(), positionUnit);
  const double A = r1.Numerator();
  const double B = r1.Denominator();
  const double C = r2.Numerator();
  const double D = r2.Denominator();

  // f_i = (A D^i) / (B C^i), the powers by repeated multiplication.
  BoundedDouble factors[6];
  double powerC = 1;
  double powerD = 1;
  for (int32_t k = 0; k < CoefficientCount; ++k) {
    factors[k] = BoundedDouble::FromDouble(A * powerD) / BoundedDouble::FromDouble(B * powerC);
    powerC *= C;
    powerD *= D;
  }
  return p * Six(factors);
}

}  // namespace engine::analysis
