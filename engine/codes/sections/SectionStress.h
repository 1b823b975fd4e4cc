// The stress profile across the depth of a section: at levels between the bottom and the top of
// the section, the bending stress per unit bending moment, (y - ȳ) / I, and the shear stress per
// unit shear force, Q / (I t), with Q the first moment about the centroidal axis of the part of
// the section above the level and t the section's width at the level.
//
// Lengths in metres, I in m⁴; the outline is the section as it is placed (turned), ȳ its
// centroid's ordinate.
#pragma once

#include <cstdint>
#include <span>

#include "numeric/DoubleVector.h"

namespace geometry {
struct SectionOutline;
}

namespace engine::codes {

// Two stress factors carried together (a plain value).
struct StressFactorPair {
  double First = 0.0;
  double Second = 0.0;

  friend bool operator==(const StressFactorPair&, const StressFactorPair&) = default;
};

struct SectionStress {
  // count levels evenly spaced from component 1 of the lower point to component 1 of the upper
  // point (DoubleVector::Linspace). std::invalid_argument when a point has fewer than two
  // components.
  [[nodiscard]] static numeric::DoubleVector Levels(const numeric::DoubleVector& lower,
                                                    const numeric::DoubleVector& upper, std::int32_t count);
  // (y - ȳ) / I.
  [[nodiscard]] static double BendingFactor(double y, double inertia, double centroidY);
  // A new vector of BendingFactor at each level.
  [[nodiscard]] static numeric::DoubleVector BendingFactors(const numeric::DoubleVector& levels, double inertia,
                                                            double centroidY);
  // Q / (I t) at the level: every polygon of the outline is cut at the level keeping the part on
  // or above it, the kept parts are measured together (area A' and centroid ordinate c', for the
  // outline's orientation) and Q = A' (c' - ȳ). 0 when A' <= 0 or t <= 0 (a level at or beyond
  // the top or bottom, or touching the section at a vertex only).
  [[nodiscard]] static double ShearFactorAt(const geometry::SectionOutline& outline, double y, double inertia,
                                            double centroidY);
  // A new vector of ShearFactorAt at each level.
  [[nodiscard]] static numeric::DoubleVector ShearFactors(const numeric::DoubleVector& levels,
                                                          const geometry::SectionOutline& outline, double inertia,
                                                          double centroidY);
  // The width along a cut from the x of its crossings: sorted, then paired in order and the gaps
  // between the pairs left out; no crossing gives 0. An odd count is reported through the soft
  // analysis guard and the last (unpaired) abscissa is ignored.
  [[nodiscard]] static double CutWidth(std::span<const double> crossings);
};

}  // namespace engine::codes
