// The effects of loads along a straight member: running axial force, shear force, bending
// moment, and the first and second integrals of the moment (bending stiffness times slope and
// times deflection), sampled at positions along the member.
//
// Everything is error-bounded arithmetic: each sampled value carries its bound, and the order
// and grouping of every operation below is part of the result, because later steps snap values
// that lie within their bounds. Positions are never snapped; load components are (Snap).
//
// Sign conventions: Shear is the sum of the transverse forces to the left of a position, Moment
// the moment of those forces about it (a force B at a gives B·(x − a) beyond it), and a point
// moment m lowers the moment by m at and beyond its position. Component A of a load acts along
// the member (axial force only), component B across it.
#pragma once

#include <span>

#include "engine/records/LoadRecords.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::analysis {

// The effects of one load, or of a segment, at the positions of one position vector. An absent
// member stands for zero at every position; a present one has one element per position.
struct EffectVectors {
  // Not set by LoadEffects; the result envelope's positions.
  numeric::BoundedVector Positions;
  numeric::BoundedVector Shear;
  numeric::BoundedVector Axial;
  // Not set by LoadEffects; the result envelope's compression.
  numeric::BoundedVector Compression;
  // Not set by LoadEffects; the result envelope's tension.
  numeric::BoundedVector Tension;
  numeric::BoundedVector Moment;
  // EI times the slope: the first integral of the moment.
  numeric::BoundedVector SlopeTerm;
  // Not set by LoadEffects; the result envelope's extra series.
  numeric::BoundedVector Extra;
  // EI times the deflection: the second integral of the moment.
  numeric::BoundedVector DeflectionTerm;
};

// The effects at one position; all exact zeros by default.
struct EffectValues {
  numeric::BoundedDouble Shear;
  numeric::BoundedDouble Axial;
  numeric::BoundedDouble Moment;
  numeric::BoundedDouble SlopeTerm;
  numeric::BoundedDouble DeflectionTerm;
};

// Whether two load lists fail to balance at a position.
struct SumBalance {
  bool ShearUnbalanced = false;
  bool MomentUnbalanced = false;

  friend bool operator==(const SumBalance&, const SumBalance&) = default;
};

class LoadEffects {
 public:
  // The effects of one load at the positions; its components pass through Snap. A valueless
  // load is a services::NullReferenceError.
  [[nodiscard]] static EffectVectors ForLoad(const numeric::BoundedVector& positions, const records::LoadRecord& load);

  // A force with components A (along) and B (across) at `position`: Axial and Shear step to A
  // and B there, Moment = p·Shear, SlopeTerm = B·p²/2, DeflectionTerm = B·p³/6 beyond it
  // (p = x − position).
  [[nodiscard]] static EffectVectors PointLoadEffects(const numeric::BoundedVector& positions,
                                                      numeric::BoundedDouble position,
                                                      numeric::BoundedDouble componentA,
                                                      numeric::BoundedDouble componentB);

  // A moment `value` at `position`: Moment −value beyond it, SlopeTerm −value·p,
  // DeflectionTerm −value·p²/2; Shear and Axial absent.
  [[nodiscard]] static EffectVectors PointMomentEffects(const numeric::BoundedVector& positions,
                                                        numeric::BoundedDouble position, numeric::BoundedDouble value);

  // A load varying linearly from (startA, startB) at `start` to (endA, endB) at `end`. A load
  // whose end lies before its start (snapped positions, strictly) is taken with its two ends
  // exchanged, each position with its values; a load of zero length within the bounds of its
  // positions has no effect (every member absent).
  [[nodiscard]] static EffectVectors DistributedLoadEffects(const numeric::BoundedVector& positions,
                                                            numeric::BoundedDouble start, numeric::BoundedDouble startA,
                                                            numeric::BoundedDouble startB, numeric::BoundedDouble end,
                                                            numeric::BoundedDouble endA, numeric::BoundedDouble endB);

  // Shear, Moment, SlopeTerm and DeflectionTerm at the first position (an absent or empty
  // member gives zero); Axial is left zero.
  [[nodiscard]] static EffectValues ValuesOf(const EffectVectors& effects);

  // The sum of ValuesOf(ForLoad) over the loads at x, in sequence order; all zero for no loads.
  // Each load's values are formed element by element, with ForLoad's operations in its order (the
  // same values and bounds), and no vector is built.
  [[nodiscard]] static EffectValues SumAt(std::span<const records::LoadRecord> loads, double x);

  // Whether a + b counts as zero: exactly, within the two bounds, below 1e-8 when either is
  // zero, or below a relative 1e-6 of the mean magnitude of the two.
  [[nodiscard]] static bool SumCancels(numeric::BoundedDouble a, numeric::BoundedDouble b);

  // Whether the shears and the moments of two load lists at x fail to cancel (SumCancels).
  [[nodiscard]] static SumBalance CompareSums(std::span<const records::LoadRecord> loadsA,
                                              std::span<const records::LoadRecord> loadsB, double x);

  // The effects along a segment without loads between its ends, from its end displacements
  // (deflection and rotation at the start, deflection and rotation at the end), its start, its
  // length and its bending stiffness. A position before the start or beyond the end is reported
  // through Guard::SoftAnalysis and still evaluated; an empty position vector or fewer than four
  // end values are std::out_of_range.
  [[nodiscard]] static EffectVectors FromEndDisplacements(const numeric::BoundedVector& positions,
                                                          std::span<const numeric::BoundedDouble> endValues,
                                                          numeric::BoundedDouble start, numeric::BoundedDouble length,
                                                          numeric::BoundedDouble stiffness);

  // The value, or the exact zero when it lies within its bound.
  [[nodiscard]] static numeric::BoundedDouble Snap(numeric::BoundedDouble value);
};

}  // namespace engine::analysis
