// The section profile of a placed section at chosen levels across its depth: the shear stress
// per unit shear and the bending stress per unit moment at each level, as the page of a result
// reads them at one position.
#pragma once

#include "engine/calculation/driver/MemberResolution.h"
#include "numeric/DoubleVector.h"

namespace engine::analysis {

class SectionSegments {
 public:
  // FirstDiagram = Q / (I t) and SecondDiagram = (level - centroid) / I at every level (ordinates
  // of the placed outline, metres), I the second moment (m⁴) the design's summary gives. The
  // factors are the values at the first level (shear and bending) and the bending value at the
  // last level. std::invalid_argument without a level.
  [[nodiscard]] static calculation::SectionProfile SegmentAt(const calculation::MemberSection& span,
                                                             const numeric::DoubleVector& levels, double inertia);
};

}  // namespace engine::analysis
