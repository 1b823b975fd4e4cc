// The member model a design carries, made from a catalogue material and the member's strengths.
#pragma once

#include <optional>

#include "engine/records/MemberModel.h"
#include "engine/records/MemberStrengths.h"

namespace engine::codes {
struct MaterialRecord;
}

namespace numeric {
class UnitPreferences;
}

namespace engine::analysis {

class MemberModels {
 public:
  // A new model (also known as the member model's creation), its fields in record order:
  //   Material        = {the material's Name, its TypeKey, followsSection};
  //   MaterialKind    = the material's Category;
  //   ElasticModulus, ShearModulus, UnitWeight = the material's;
  //   MemberStrength1 = the member's yield strength, else its strength for positive bending;
  //   MemberStrength2 = its strength for negative bending;
  //   MemberStrength3 = its shear yield strength, else its ultimate shear strength;
  //   YieldStrength, TensileStrength = the member's.
  // Every quantity is shown in the unit the preferences choose: the moduli under the second
  // stress tag (the moduli's own category), the unit weight as force per volume, the strengths
  // as stresses. Without member strengths the five strengths are absent; the compressive
  // strength is never taken over. services::NullReferenceError for a null material.
  [[nodiscard]] static records::MemberModel::Shared Create(const codes::MaterialRecord* material,
                                                           const std::optional<records::MemberStrengths>& strengths,
                                                           const numeric::UnitPreferences& preferences,
                                                           bool followsSection);
};

}  // namespace engine::analysis
