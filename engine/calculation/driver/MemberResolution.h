// The section of a member as a calculation uses it: the section resolved from the design (a
// custom shape or a catalogue name), its outline at the calculation's resolution, and the stress
// profile across its depth whose factors turn the shear and moment series into section stresses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/documents/DocumentAccess.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"

namespace engine::records {
struct MemberSummary;
class ShapeModel;
}  // namespace engine::records

namespace engine::calculation {

// The resolved section as placed: its turned outline with the area measures of that outline, the
// catalogue row (absent for a custom shape) and the rotation in whole degrees.
struct MemberSection {
  codes::OutlineWithProperties Outline;
  std::shared_ptr<const codes::PropertySet> Item;
  std::int32_t Rotation = 0;

  friend bool operator==(const MemberSection&, const MemberSection&) = default;
};

// The stress profile across the section's depth, one value per level from the bottom to the top
// of the outline: shear stress per unit shear (FirstDiagram) and bending stress per unit moment,
// (level − centroid) / I (SecondDiagram). The three factors scale the shear and moment series into
// the derived series: the shear factor of largest magnitude, and the bending factors at the
// bottom and at the top level.
struct SectionProfile {
  numeric::BoundedVector Levels;
  numeric::DoubleVector FirstDiagram;
  numeric::DoubleVector SecondDiagram;
  double FirstFactor = 0;
  double SecondFactor = 0;
  double ThirdFactor = 0;

  friend bool operator==(const SectionProfile&, const SectionProfile&) = default;
};

struct MemberResolution {
  // Outline points and profile levels of the two resolutions.
  static constexpr int kOutlinePointsCoarse = 64;
  static constexpr int kOutlinePointsFine = 1024;
  static constexpr std::int32_t kProfileLevelsCoarse = 20;
  static constexpr std::int32_t kProfileLevelsFine = 600;

  project::ResolvedMember Definition;
  // Both absent when the section is not resolved.
  std::optional<MemberSection> Section;
  std::optional<SectionProfile> SectionDiagram;

  friend bool operator==(const MemberResolution& a, const MemberResolution& b);

  [[nodiscard]] static MemberResolution Build(const records::MemberSummary& summary,
                                              const std::shared_ptr<const records::ShapeModel>& sectionSource,
                                              bool coarse);
};

}  // namespace engine::calculation
