// MemberModel: the material data with which one member is analysed and checked; MaterialKey:
// the catalogue material the data came from.
//
// The model's values are those of the catalogue material only while Material and MaterialKind
// are both present; every change of a material value makes a copy without them (WithoutMaterial).
// The change operations take and return shared models because they return the very same model
// when they refuse a value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/Quantity.h"

namespace engine::records {

// The identity of a catalogue material; a plain value compared member by member.
struct MaterialKey : Record<MaterialKey> {
  static constexpr std::string_view kRecordName = "MaterialKey";

  // The material's name.
  std::optional<std::string> MaterialId;
  // The text of the material's type key (its grade).
  std::optional<std::string> Grade;
  // Whether the material follows the section (set by every creator of a default or new design).
  std::optional<bool> Flag;

  static constexpr auto Fields() {
    return std::tuple{Field("MaterialId", &MaterialKey::MaterialId), Field("Grade", &MaterialKey::Grade),
                      Field("Flag", &MaterialKey::Flag)};
  }
};

struct MemberModel : Record<MemberModel> {
  static constexpr std::string_view kRecordName = "MemberModel";

  // The catalogue material; emptied with MaterialKind as soon as a material value is edited.
  std::optional<MaterialKey> Material;
  // The material's category text.
  std::optional<std::string> MaterialKind;
  // The eight material inputs, each shown in the user's unit for its kind (stress; force per
  // volume for UnitWeight).
  numeric::Quantity ElasticModulus;                 // E
  std::optional<numeric::Quantity> ShearModulus;    // G
  numeric::Quantity UnitWeight;                     // weight per volume; times the area, the self-weight
  // The check runners' three member values, repeated for every segment (also known as the
  // first, second and third limit).
  std::optional<numeric::Quantity> MemberStrength1;
  std::optional<numeric::Quantity> MemberStrength2;
  std::optional<numeric::Quantity> MemberStrength3;
  std::optional<numeric::Quantity> YieldStrength;    // Fy
  std::optional<numeric::Quantity> TensileStrength;  // Fu

  // The change operations, one per material input (also known as the WithInput family). Each
  // returns `model` itself when the value is present and InputValidation::IsNonPositiveOrNotFinite
  // refuses it (0, negative, infinite or NaN in SI); otherwise a new model with the value stored
  // and the material identity emptied. An absent value passes and empties the field; clearing a
  // field that is already empty returns `model` itself (the material identity is kept).
  // services::NullReferenceError for an absent model.
  using Shared = std::shared_ptr<const MemberModel>;
  [[nodiscard]] static Shared WithElasticModulus(const Shared& model, const numeric::Quantity& value);
  [[nodiscard]] static Shared WithShearModulus(const Shared& model, const std::optional<numeric::Quantity>& value);
  [[nodiscard]] static Shared WithUnitWeight(const Shared& model, const numeric::Quantity& value);
  [[nodiscard]] static Shared WithMemberStrength1(const Shared& model, const std::optional<numeric::Quantity>& value);
  [[nodiscard]] static Shared WithMemberStrength2(const Shared& model, const std::optional<numeric::Quantity>& value);
  [[nodiscard]] static Shared WithMemberStrength3(const Shared& model, const std::optional<numeric::Quantity>& value);
  [[nodiscard]] static Shared WithYieldStrength(const Shared& model, const std::optional<numeric::Quantity>& value);
  [[nodiscard]] static Shared WithTensileStrength(const Shared& model, const std::optional<numeric::Quantity>& value);

  // A new model with Material and MaterialKind emptied, so an edited model no longer claims to
  // be a catalogue material (also known as WithoutResults). NullReferenceError for no model.
  [[nodiscard]] static Shared WithoutMaterial(const Shared& model);

  static constexpr auto Fields() {
    using M = MemberModel;
    return std::tuple{Field("Material", &M::Material),           Field("MaterialKind", &M::MaterialKind),
                      Field("ElasticModulus", &M::ElasticModulus), Field("ShearModulus", &M::ShearModulus),
                      Field("UnitWeight", &M::UnitWeight),         Field("MemberStrength1", &M::MemberStrength1),
                      Field("MemberStrength2", &M::MemberStrength2), Field("MemberStrength3", &M::MemberStrength3),
                      Field("YieldStrength", &M::YieldStrength),   Field("TensileStrength", &M::TensileStrength)};
  }
};

}  // namespace engine::records
