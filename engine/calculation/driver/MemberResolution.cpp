/*
 * Resolves a member's section and derives the outline and the stress profile that scale its shear
 * and moment series. Build works in a fixed order: the definition first, then the outline with its
 * measures, then levels across the depth, and last the factors taken from the two diagrams. The
 * levels and the centroid come from the placed outline, the second moment from the member summary.
 */
#include "engine/calculation/driver/MemberResolution.h"

#include <cmath>

#include "engine/codes/sections/SectionStress.h"
#include "engine/records/MemberSummary.h"

namespace engine::calculation {

// Written out by hand, so a field added to either struct is ignored until it is listed here.
bool operator==(const MemberResolution& a, const MemberResolution& b) {
  const project::ResolvedMember& x = a.Definition;
  const project::ResolvedMember& y = b.Definition;
  return x.Resolved == y.Resolved && x.Section == y.Section && x.Item == y.Item && x.Rotation == y.Rotation &&
         a.Section == b.Section && a.SectionDiagram == b.SectionDiagram;
}

MemberResolution MemberResolution::Build(const records::MemberSummary& summary,
                                         const std::shared_ptr<const records::ShapeModel>& sectionSource,
                                         bool coarse) {
  MemberResolution resolution;
  resolution.Definition = project::MemberDefinition::Resolve(sectionSource, summary);
  // An unresolved section is not an error: the definition is returned with Section and
  // SectionDiagram absent, which callers must test.
  if (!resolution.Definition.Resolved || !resolution.Definition.Section) return resolution;

  const int points = coarse ? kOutlinePointsCoarse : kOutlinePointsFine;
  MemberSection section{codes::ShapeOutlines::BuildWithProperties(*resolution.Definition.Section,
                                                                  resolution.Definition.Rotation, points),
                        resolution.Definition.Item, resolution.Definition.Rotation};

  // The profile runs from the bottom to the top of the placed section, about its centroid.
  const geometry::OutlineProperties& measures = section.Outline.Properties;
  const std::int32_t count = coarse ? kProfileLevelsCoarse : kProfileLevelsFine;
  const numeric::DoubleVector levels = codes::SectionStress::Levels(measures.Bounds.Start(), measures.Bounds.End(), count);
  const double inertia = summary.SecondMoment.BaseValue();
  const double centroid = measures.Combined.Centroid.Y();

  SectionProfile profile;
  profile.Levels = numeric::BoundedVector::FromDoubleVector(levels);
  profile.FirstDiagram = codes::SectionStress::ShearFactors(levels, section.Outline.Outline, inertia, centroid);
  // With levels from 0 to 300 and the centroid at 150, the factors run from -150/I to 150/I.
  profile.SecondDiagram = codes::SectionStress::BendingFactors(levels, inertia, centroid);
  const numeric::ValueRange shear = profile.FirstDiagram.Range();
  // The factor keeps its sign: a range from -0.8 to 0.5 gives -0.8. On equal magnitudes the
  // minimum is taken.
  profile.FirstFactor = std::fabs(shear.Max) > std::fabs(shear.Min) ? shear.Max : shear.Min;
  // The bending factors at the two extreme levels: the bottom and the top fibre.
  profile.SecondFactor = profile.SecondDiagram.First();
  profile.ThirdFactor = profile.SecondDiagram.Last();

  // measures refers into section, so the move waits until nothing reads it any more.
  resolution.Section = std::move(section);
  resolution.SectionDiagram = std::move(profile);
  return resolution;
}

}  // namespace engine::calculation
