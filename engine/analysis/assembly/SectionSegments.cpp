/*
 * Turns a list of levels into shear and bending diagrams for one section, then picks the end
 * values out of those diagrams as the profile's factors.
 */
#include "engine/analysis/assembly/SectionSegments.h"

#include <stdexcept>

#include "engine/codes/sections/SectionStress.h"
#include "numeric/BoundedVector.h"

namespace engine::analysis {

calculation::SectionProfile SectionSegments::SegmentAt(const calculation::MemberSection& span,
                                                       const numeric::DoubleVector& levels, double inertia) {
  // The factors below read index 0 and Count() - 1, which do not exist for an empty list.
  if (levels.Count() == 0) throw std::invalid_argument("A section profile needs at least one level; none was given");
  const double centroid = span.Outline.Properties.Combined.Centroid.Y();
  calculation::SectionProfile profile;
  profile.Levels = numeric::BoundedVector::FromDoubleVector(levels);
  profile.FirstDiagram = codes::SectionStress::ShearFactors(levels, span.Outline.Outline, inertia, centroid);
  profile.SecondDiagram = codes::SectionStress::BendingFactors(levels, inertia, centroid);
  profile.FirstFactor = profile.FirstDiagram[0];
  profile.SecondFactor = profile.SecondDiagram[0];
  // With the centroid at 0.1, inertia 0.001 and levels 0 and 0.3, SecondFactor is -100 and this is
  // 200; a single level makes them equal.
  profile.ThirdFactor = profile.SecondDiagram[levels.Count() - 1];
  return profile;
}

}  // namespace engine::analysis
