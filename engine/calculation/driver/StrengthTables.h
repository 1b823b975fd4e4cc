// Whether a member's strengths lie beyond its material's thickness table. A catalogue steel whose
// strengths fall with the plate thickness lists them in bands up to a largest thickness; a member
// whose thickest plate is thicker than the last band gets that band's strength, which the
// material's standard does not promise for it, so the user is told.
//
// The stored member model keeps the strengths but not where they came from, so the band lookup
// is repeated here for the section the calculation resolved.
#pragma once

#include <optional>
#include <string>

namespace engine::project {
struct ResolvedMember;
}
namespace engine::records {
struct MemberModel;
}

namespace engine::calculation {

class StrengthTables {
 public:
  // The warning for the model's Fy and Fu that its catalogue material gives from beyond its
  // thickness table at the member's section, e.g. "Fy lies beyond the thickness table of ...".
  // Absent when both lie within it or are stated by the material, when the model's values are
  // the user's own (it names no catalogue material), when the material is not in the visible
  // catalogue, or when the section is not resolved. The length (metres) is the member's.
  [[nodiscard]] static std::optional<std::string> BeyondTableText(const records::MemberModel& model,
                                                                  const project::ResolvedMember& member,
                                                                  std::optional<double> length);
};

}  // namespace engine::calculation
