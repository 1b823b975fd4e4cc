// The strengths of one member, resolved from its material for the section it is used in (also
// known as the member value): yield and tensile strength for the section's thickness, shear
// yield strength, compressive strength and the oriented bending strengths.
//
// Strength bands: a section reads the bands of its product form (ParametricShape::ProductKind:
// 1 sections, 2 solid bars) together with the bands for every form (kind 0), in list order; the
// first band whose inclusive limit is at or above the section's largest plate thickness gives
// the strength. A thickness beyond every band keeps the last band's strength with InBand false,
// so the calculation can warn that the member is thicker than the material's table. A section
// of no particular product form (kind 0) may be any of them: each form's bands are read and the
// smallest strength is taken. No band for the section's form gives no strength (the checks then
// report that they could not run), never a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/records/MemberStrengths.h"

namespace engine::codes {
struct MaterialRecord;
class ParametricShape;
struct StrengthBand;
}  // namespace engine::codes

namespace engine::analysis {

class MemberValue {
 public:
  // The shear yield strength of a steel that states none: the yield strength times 0.577
  // (1/sqrt(3) to three digits, the von Mises ratio).
  static constexpr double kShearYieldRatio = 0.577;

  // The member's strengths (the fields of records::MemberStrengths):
  //   YieldStrength      = the material's stated Fy, else its yield bands at the section;
  //   ThirdStress        = the stated shear yield strength, else Fy x 0.577 for steel;
  //   TensileStrength    = the stated Fu, else the lower end of its range, else its bands;
  //   TensileStress      = the stated compressive strength, else the tensile strength;
  //   ThirdStressFallback = the material's ultimate shear strength;
  //   Stresses           = OrientedBendingValues::Build, always present.
  // The section may be null: then only the material's own values count and no band is read.
  // services::NullReferenceError for a null material.
  [[nodiscard]] static records::MemberStrengths Build(const codes::ParametricShape* section,
                                                      const codes::MaterialRecord* material, std::optional<int> angle,
                                                      std::optional<double> length);

  // 0.577 for the family whose shear yield strength follows from its yield strength (steel);
  // absent for every other family.
  [[nodiscard]] static std::optional<double> ShearFactor(const std::optional<std::string>& family);

  // The strength of the bands for a section of the product kind at the thickness (metres).
  // Absent when no band applies to the kind.
  [[nodiscard]] static std::optional<records::BandedStrength> BandStrength(std::int32_t productKind,
                                                                           std::span<const codes::StrengthBand> bands,
                                                                           double thickness);
};

}  // namespace engine::analysis
