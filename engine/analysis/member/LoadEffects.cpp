// The closed-form effects of point loads, point moments and linearly varying loads, their sum at
// a position and the effects of an unloaded segment from its end displacements.
#include "engine/analysis/member/LoadEffects.h"

#include "engine/analysis/member/detail/Rejection.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "numeric/BoolVector.h"
#include "numeric/Culture.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {
namespace {

using numeric::BoolVector;
using numeric::BoundedDouble;
using numeric::BoundedVector;

// Constants enter exactly; 1/3 and 1/6 are the doubles nearest them.
const BoundedDouble kHalf = BoundedDouble::Exact(0.5);
const BoundedDouble kThird = BoundedDouble::Exact(1.0 / 3.0);
const BoundedDouble kSixth = BoundedDouble::Exact(1.0 / 6.0);
const BoundedDouble kZero;

// The absolute threshold below which a sum with a zero operand counts as zero, and the relative
// one for two non-zero operands.
constexpr double kAbsoluteCancellation = 1e-8;
constexpr double kRelativeCancellation = 1e-6;

// Absent vectors are ordinary results here: a point moment sets no Shear or Axial, and a
// distributed load of zero length sets nothing. Both read as zero.
BoundedDouble FirstOrZero(const BoundedVector& v) {
  if (v.IsAbsent() || v.Count() == 0) return {};
  return v[0];
}


void RequireLoad(const records::LoadRecord& load) {
  if (load.valueless_by_exception()) {
    throw services::NullReferenceError("the effects of a load were asked for a load entry that holds no load");
  }
}

// ForLoad's values at one position, element by element: every operation of the vector forms in
// the same order and grouping, so the same values and bounds, without a vector. Only the members
// ValuesOf reads are formed.
bool StepsAt(BoundedDouble p) { return p.Value() >= 0 || p.IsZero(); }

// Each value is built from the one before it, with p the distance past the load: B, B·p, B·p²/2
// and B·p³/6. For B = 12 and p = 2 these are 12, 24, 24 and 16. Ahead of the load the shear is
// zero, which makes the whole chain zero without further tests.
EffectValues PointLoadAt(BoundedDouble x, BoundedDouble position, BoundedDouble componentB) {
  const BoundedDouble p = x - position;
  EffectValues v;
  // A distance that is zero within its bound counts as reached, so a rounding residue below zero
  // at the load's own position does not lose the step.
  v.Shear = StepsAt(p) ? componentB : BoundedDouble();
  v.Moment = p * v.Shear;
  v.SlopeTerm = (p * v.Moment) * kHalf;
  v.DeflectionTerm = (p * v.SlopeTerm) * kThird;
  return v;
}

// The moment steps by −value and the shear is left at its default, so the terms are −M, −M·p and
// −M·p²/2: −10, −20 and −20 for M = 10 and p = 2.
EffectValues PointMomentAt(BoundedDouble x, BoundedDouble position, BoundedDouble value) {
  const BoundedDouble p = x - position;
  EffectValues v;
  v.Moment = StepsAt(p) ? -value : BoundedDouble();
  v.SlopeTerm = v.Moment * p;
  v.DeflectionTerm = (p * v.SlopeTerm) * kHalf;
  return v;
}

EffectValues DistributedLoadAt(BoundedDouble x, BoundedDouble start, BoundedDouble startB, BoundedDouble end,
                               BoundedDouble endB) {
  if (end.Snapped() < start.Snapped()) {
    std::swap(start, end);
    std::swap(startB, endB);
  }
  const BoundedDouble a = start;
  const BoundedDouble b = end;
  if ((a - b).IsZero()) return {};
  const BoundedDouble length = b - a;
  const BoundedDouble slopeB = (endB - startB) / length;
  const BoundedDouble hB = kHalf * slopeB;

  // Holding x within the load gives u = 0 ahead of it, where the polynomials vanish, and u equal
  // to the full length behind it, where they give the load's totals.
  const BoundedDouble xc = x < a ? a : (x > b ? b : x);
  const bool beyondEnd = xc >= b;
  const BoundedDouble u = xc - a;
  const BoundedDouble u2 = u * u;
  const BoundedDouble u3 = (u * u) * u;
  // With q the intensity at the start and h half the slope, shear is h·u² + q·u, and each further
  // polynomial is the integral of the previous one, hence the divisors 3, 12, 60 and 2, 6, 24.
  // Adding kZero mirrors the constant term of LinearCombination in the vector form.
  const BoundedDouble shear = ((hB * u2) + (startB * u)) + kZero;
  const BoundedDouble m0 = (((hB / 3) * u3) + ((kHalf * startB) * u2)) + kZero;
  const BoundedDouble u4 = u2 * u2;
  const BoundedDouble s0 = (((hB / 12) * u4) + ((startB / 6) * u3)) + kZero;
  const BoundedDouble d0 = (((hB / 60) * (u3 * u2)) + ((startB / 24) * u4)) + kZero;

  // For a uniform load of 6 from 0 to 2 and x = 3, the load gives shear 12, m0 = 12, s0 = 8 and d0
  // = 4, and w = 1. The moment is 12·1 + 12 = 24, the slope term (12 + 6)·1 + 8 = 26 and the
  // deflection term (2 + 8 + 6)·1 + 4 = 20.
  const BoundedDouble w = x - b;
  const BoundedDouble wBeyond = beyondEnd ? w : BoundedDouble();
  EffectValues v;
  v.Shear = shear;
  v.Moment = (shear * wBeyond) + m0;
  // w itself is negative in front of the end, but it appears only inside factors that wBeyond then
  // multiplies by zero.
  v.SlopeTerm = ((m0 + ((shear * w) * kHalf)) * wBeyond) + s0;
  const BoundedDouble deflectionFactor = ((shear * (w * w)) * kSixth) + (s0 + ((m0 * w) * kHalf));
  v.DeflectionTerm = (deflectionFactor * wBeyond) + d0;
  return v;
}

// Dispatches the load kinds as ForLoad does; a change to one formula must be made in both forms.
// The A components are not passed on, so Axial keeps its default.
EffectValues ValuesAt(BoundedDouble x, const records::LoadRecord& load) {
  RequireLoad(load);
  return std::visit(
      [&](const auto& l) -> EffectValues {
        using L = std::decay_t<decltype(l)>;
        if constexpr (std::is_same_v<L, records::PointLoad>) {
          return PointLoadAt(x, l.Position, LoadEffects::Snap(l.ComponentB()));
        } else if constexpr (std::is_same_v<L, records::PointMoment>) {
          return PointMomentAt(x, l.Position, LoadEffects::Snap(l.Value));
        } else {
          return DistributedLoadAt(x, l.StartPosition, LoadEffects::Snap(l.StartComponentB()), l.EndPosition,
                                   LoadEffects::Snap(l.EndComponentB()));
        }
      },
      load);
}

}  // namespace

// Discards the bound along with the value, so a component that is zero within its bound adds
// neither force nor uncertainty.
BoundedDouble LoadEffects::Snap(BoundedDouble value) { return value.IsZero() ? BoundedDouble() : value; }

EffectVectors LoadEffects::ForLoad(const BoundedVector& positions, const records::LoadRecord& load) {
  RequireLoad(load);
  return std::visit(
      [&](const auto& l) -> EffectVectors {
        using L = std::decay_t<decltype(l)>;
        if constexpr (std::is_same_v<L, records::PointLoad>) {
          return PointLoadEffects(positions, l.Position, Snap(l.ComponentA()), Snap(l.ComponentB()));
        } else if constexpr (std::is_same_v<L, records::PointMoment>) {
          return PointMomentEffects(positions, l.Position, Snap(l.Value));
        } else {
          return DistributedLoadEffects(positions, l.StartPosition, Snap(l.StartComponentA()),
                                        Snap(l.StartComponentB()), l.EndPosition, Snap(l.EndComponentA()),
                                        Snap(l.EndComponentB()));
        }
      },
      load);
}

EffectVectors LoadEffects::PointLoadEffects(const BoundedVector& positions, BoundedDouble position,
                                            BoundedDouble componentA, BoundedDouble componentB) {
  const BoundedVector p = BoundedVector::SubtractScalar(positions, position);
  EffectVectors e;
  e.Axial = p.StepNonNegative(componentA);
  e.Shear = p.StepNonNegative(componentB);
  e.Moment = p * e.Shear;
  e.SlopeTerm = BoundedVector::MultiplyScalar(p * e.Moment, kHalf);
  e.DeflectionTerm = BoundedVector::MultiplyScalar(p * e.SlopeTerm, kThird);
  return e;
}

EffectVectors LoadEffects::PointMomentEffects(const BoundedVector& positions, BoundedDouble position,
                                              BoundedDouble value) {
  const BoundedVector p = BoundedVector::SubtractScalar(positions, position);
  // Axial and Shear stay absent, which readers of the result have to take as zero, as FirstOrZero
  // does.
  EffectVectors e;
  e.Moment = p.StepNonNegative(-value);
  e.SlopeTerm = e.Moment * p;
  e.DeflectionTerm = BoundedVector::MultiplyScalar(p * e.SlopeTerm, kHalf);
  return e;
}

EffectVectors LoadEffects::DistributedLoadEffects(const BoundedVector& positions, BoundedDouble start,
                                                  BoundedDouble startA, BoundedDouble startB, BoundedDouble end,
                                                  BoundedDouble endA, BoundedDouble endB) {
  // A load entered from its end to its start is the same load: exchange the ends, each
  // position with its values, so that the clamp below has its lower bound first.
  if (end.Snapped() < start.Snapped()) {
    std::swap(start, end);
    std::swap(startA, endA);
    std::swap(startB, endB);
  }
  const BoundedDouble a = start;
  const BoundedDouble b = end;
  if ((a - b).IsZero()) return {};

  const BoundedDouble length = b - a;
  const BoundedDouble slopeA = (endA - startA) / length;
  const BoundedDouble slopeB = (endB - startB) / length;
  const BoundedDouble hA = kHalf * slopeA;
  const BoundedDouble hB = kHalf * slopeB;

  // Intermediate vectors are let go as soon as they are used, so that a call at many positions
  // keeps few of them alive at once.
  EffectVectors e;
  // Declared outside the block because the formulas past the load's end still need them; the
  // powers of u are released at its closing brace.
  BoundedVector m0, s0, d0;
  BoolVector beyondEnd;
  {
    const BoundedVector xc = positions.Clamp(a, b);
    beyondEnd = xc.GreaterOrEqual(b);
    const BoundedVector u = BoundedVector::SubtractScalar(xc, a);
    const BoundedVector u2 = u.Square();
    const BoundedVector u3 = u.Cube();
    e.Axial = BoundedVector::LinearCombination(hA, u2, startA, u, kZero);
    e.Shear = BoundedVector::LinearCombination(hB, u2, startB, u, kZero);
    m0 = BoundedVector::LinearCombination(hB / 3, u3, kHalf * startB, u2, kZero);
    const BoundedVector u4 = u2.Square();
    s0 = BoundedVector::LinearCombination(hB / 12, u4, startB / 6, u3, kZero);
    d0 = BoundedVector::LinearCombination(hB / 60, u3 * u2, startB / 24, u4, kZero);
  }

  // Beyond the end the load acts as its resultants: w is the distance past the end there, zero
  // elsewhere.
  const BoundedVector w = BoundedVector::SubtractScalar(positions, b);
  const BoundedVector wBeyond = w.Where(beyondEnd);
  // Same closed form as DistributedLoadAt: the totals at the load's end carried over the further
  // distance. Inside the load wBeyond is zero, leaving m0, s0 and d0 alone.
  e.Moment = BoundedVector::FusedMultiplyAdd(e.Shear, wBeyond, m0);
  e.SlopeTerm = BoundedVector::FusedMultiplyAdd(m0 + BoundedVector::MultiplyScalar(e.Shear * w, kHalf), wBeyond, s0);
  const BoundedVector deflectionFactor =
      BoundedVector::MultiplyScalar(e.Shear * w.Square(), kSixth) + (s0 + BoundedVector::MultiplyScalar(m0 * w, kHalf));
  e.DeflectionTerm = BoundedVector::FusedMultiplyAdd(deflectionFactor, wBeyond, d0);
  return e;
}

EffectValues LoadEffects::ValuesOf(const EffectVectors& effects) {
  EffectValues v;
  v.Shear = FirstOrZero(effects.Shear);
  v.Moment = FirstOrZero(effects.Moment);
  v.SlopeTerm = FirstOrZero(effects.SlopeTerm);
  v.DeflectionTerm = FirstOrZero(effects.DeflectionTerm);
  return v;
}

EffectValues LoadEffects::SumAt(std::span<const records::LoadRecord> loads, double x) {
  const BoundedDouble position = BoundedDouble::FromDouble(x);
  EffectValues sum;
  for (const records::LoadRecord& load : loads) {
    const EffectValues v = ValuesAt(position, load);
    sum.Shear = sum.Shear + v.Shear;
    sum.Axial = sum.Axial + v.Axial;
    sum.Moment = sum.Moment + v.Moment;
    sum.SlopeTerm = sum.SlopeTerm + v.SlopeTerm;
    sum.DeflectionTerm = sum.DeflectionTerm + v.DeflectionTerm;
  }
  return sum;
}

bool LoadEffects::SumCancels(BoundedDouble a, BoundedDouble b) {
  const double s = a.Value() + b.Value();
  if (s == 0) return true;
  if (std::fabs(s) <= (a.Error() + b.Error()) * BoundedDouble::ErrorUnit) return true;
  const bool aZero = a.IsZero();
  const bool bZero = b.IsZero();
  if ((aZero || bZero) && std::fabs(s) < kAbsoluteCancellation) return true;
  // An operand that is zero within its bound enters the mean as 0, so it cannot enlarge the scale.
  // If both are, the mean is 0 and the early return avoids the division.
  const double aValue = aZero ? 0.0 : a.Value();
  const double bValue = bZero ? 0.0 : b.Value();
  const double mean = (std::fabs(aValue) + std::fabs(bValue)) * 0.5;
  if (mean == 0) return true;
  return std::fabs(s) / mean < kRelativeCancellation;
}

SumBalance LoadEffects::CompareSums(std::span<const records::LoadRecord> loadsA,
                                    std::span<const records::LoadRecord> loadsB, double x) {
  const EffectValues a = SumAt(loadsA, x);
  const EffectValues b = SumAt(loadsB, x);
  // Negated: true marks a quantity whose two sums do not cancel. The second list must carry the
  // opposite sign for a balance, since the sums are added.
  return {!SumCancels(a.Shear, b.Shear), !SumCancels(a.Moment, b.Moment)};
}

EffectVectors LoadEffects::FromEndDisplacements(const BoundedVector& positions,
                                                std::span<const BoundedDouble> endValues, BoundedDouble start,
                                                BoundedDouble length, BoundedDouble stiffness) {
  // Only the first and last position are compared with the segment, so the positions have to be
  // ascending.
  const double first = positions.First().Value();
  const double last = positions.Last().Value();
  // The four values are the deflection and slope at the start, then the deflection and slope at
  // the end, in that order.
  if (endValues.size() < 4) {
    throw std::out_of_range("a segment's effects need its four end displacements; found " +
                            std::to_string(endValues.size()));
  }
  const double segmentEnd = (start + length).Value();
  if (first < start.Value()) {
    services::Guard::Fail(services::Guard::SoftAnalysis(),
                          "the positions of a segment's effects must lie on it, from " + detail::NumberText(start.Value()) +
                              " to " + detail::NumberText(segmentEnd) + "; the first is " + detail::NumberText(first));
  }
  if (last > segmentEnd) {
    services::Guard::Fail(services::Guard::SoftAnalysis(),
                          "the positions of a segment's effects must lie on it, from " + detail::NumberText(start.Value()) +
                              " to " + detail::NumberText(segmentEnd) + "; the last is " + detail::NumberText(last));
  }

  const BoundedDouble& L = length;
  const BoundedDouble L2 = L * L;
  const BoundedDouble L3 = L2 * L;
  // length must not be zero. Dividing the stiffness by L³ for the deflections and by L² for the
  // slopes brings all four terms to the unit of a shear force.
  const BoundedDouble c3 = stiffness / L3;
  const BoundedDouble c2 = stiffness / L2;
  const BoundedDouble t0 = c3 * endValues[0];
  const BoundedDouble t1 = c2 * endValues[1];
  const BoundedDouble t2 = c3 * endValues[2];
  const BoundedDouble t3 = c2 * endValues[3];
  const BoundedDouble d = t0 - t2;

  // With stiffness 8, L = 2 and end values 0, 0, 1, 0, c3 is 1, d is −1, the shear −12 and the
  // start moment 12. The deflection term is then 6t² − 2t³, which at t = 2 gives 8, the stiffness
  // times the end deflection of 1.
  const BoundedDouble shear = 12 * t0 + 6 * t1 - 12 * t2 + 6 * t3;
  const BoundedDouble startMoment = -L * (6 * d + 4 * t1 + 2 * t3);

  const BoundedVector t = BoundedVector::SubtractScalar(positions, start);
  EffectVectors e;
  e.Shear = BoundedVector::Fill(BoundedVector(positions.Count()), shear);
  e.Moment = BoundedVector::MultiplyAdd(shear, t, startMoment);
  // Coefficients are passed as linear, quadratic, then constant term. They integrate the moment:
  // the quadratic one is half the shear, and the constant is the stiffness times the start slope.
  e.SlopeTerm = BoundedVector::EvaluateQuadratic(t, startMoment, 6 * d + 3 * t1 + 3 * t3, t1 * L2);
  // Passed as linear, quadratic, cubic, then constant term: the scaled start slope, half the start
  // moment, a sixth of the shear, and the stiffness times the start deflection.
  e.DeflectionTerm = BoundedVector::EvaluateCubic(t, t1 * L2, -L * (3 * d + 2 * t1 + t3), 2 * d + t1 + t3, t0 * L3);
  return e;
}

}  // namespace engine::analysis
