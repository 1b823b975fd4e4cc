// The copy-on-write setters of the member model's material inputs.
#include "engine/records/MemberModel.h"

#include <optional>
#include <type_traits>

#include "engine/records/InputValidation.h"
#include "services/guard/Exceptions.h"

namespace engine::records {

namespace {

// The reference points into the caller's model and is valid only while a shared pointer keeps that
// model alive.
const MemberModel& Require(const MemberModel::Shared& model) {
  if (!model) throw services::NullReferenceError("the member model to change is absent");
  return *model;
}

// One setter for every input: refuse, or copy with the value and without the material.
template <class V>
MemberModel::Shared Set(const MemberModel::Shared& model, V MemberModel::*field, const V& value) {
  // The model is checked before the value, so an absent model throws even when the value would be
  // refused.
  const MemberModel& source = Require(model);
  // A plain Quantity is wrapped in an optional so that one check serves both kinds of field. A
  // refused value, such as 0, hands back the same pointer with its material intact.
  if (InputValidation::IsNonPositiveOrNotFinite(std::optional<numeric::Quantity>(value))) return model;
  // Clearing an input that is already empty changes no value, so the model still is the
  // catalogue material: a second clear must not lose the chosen material.
  if constexpr (std::is_same_v<V, std::optional<numeric::Quantity>>) {
    if (!value && !(source.*field)) return model;
  }
  // Edits go to a local copy, so other holders of the source see no change. A present value equal
  // to the stored one is not short-circuited: storing 250 over 250 still yields a new model
  // without its material.
  MemberModel copy = source;
  copy.*field = value;
  copy.Material.reset();
  copy.MaterialKind.reset();
  return std::make_shared<const MemberModel>(std::move(copy));
}

}  // namespace

// Unlike the setters, this has no early return: a model whose material is already empty still
// comes back as a new object, so pointer comparison cannot tell whether anything changed.
MemberModel::Shared MemberModel::WithoutMaterial(const Shared& model) {
  MemberModel copy = Require(model);
  copy.Material.reset();
  copy.MaterialKind.reset();
  return std::make_shared<const MemberModel>(std::move(copy));
}

// V is deduced as a plain Quantity from both the field and the value, so this input cannot be
// cleared and the empty-field test is compiled out.
MemberModel::Shared MemberModel::WithElasticModulus(const Shared& model, const numeric::Quantity& value) {
  return Set(model, &MemberModel::ElasticModulus, value);
}
MemberModel::Shared MemberModel::WithShearModulus(const Shared& model, const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::ShearModulus, value);
}
MemberModel::Shared MemberModel::WithUnitWeight(const Shared& model, const numeric::Quantity& value) {
  return Set(model, &MemberModel::UnitWeight, value);
}
// Only this strength is replaced; the other two keep their values in the copy.
MemberModel::Shared MemberModel::WithMemberStrength1(const Shared& model,
                                                     const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::MemberStrength1, value);
}
MemberModel::Shared MemberModel::WithMemberStrength2(const Shared& model,
                                                     const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::MemberStrength2, value);
}
MemberModel::Shared MemberModel::WithMemberStrength3(const Shared& model,
                                                     const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::MemberStrength3, value);
}
MemberModel::Shared MemberModel::WithYieldStrength(const Shared& model, const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::YieldStrength, value);
}
MemberModel::Shared MemberModel::WithTensileStrength(const Shared& model,
                                                     const std::optional<numeric::Quantity>& value) {
  return Set(model, &MemberModel::TensileStrength, value);
}

}  // namespace engine::records
