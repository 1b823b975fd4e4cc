// Unit preferences over a shared map of tag choices.
#include "numeric/UnitPreferences.h"

#include "numeric/BaseUnitTable.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitTables.h"
#include "services/guard/Exceptions.h"

namespace numeric {

namespace {

// Answers which unit a tag uses by looking in the map of choices first and then in the registry's
// base units. GetUnit, GetUnitOr, the metric tests and CreateQuantity all go through TryGetUnit,
// so they share that order. Both ways of supplying a map pass through the null check here, which
// lets the other methods dereference map_ without testing it.
std::shared_ptr<UnitPreferenceMap> Checked(std::shared_ptr<UnitPreferenceMap> map) {
  if (!map) throw services::NullReferenceError("Unit preferences need a map of unit choices");
  return map;
}

}  // namespace

UnitPreferences::UnitPreferences() : map_(std::make_shared<UnitPreferenceMap>()) {}

UnitPreferences::UnitPreferences(std::shared_ptr<UnitPreferenceMap> map) : map_(Checked(std::move(map))) {}

UnitPreferences UnitPreferences::FromMap(std::shared_ptr<UnitPreferenceMap> map) { return UnitPreferences(std::move(map)); }

// The check runs before the assignment, so a null argument throws and leaves the current map in
// place.
void UnitPreferences::SetMap(std::shared_ptr<UnitPreferenceMap> map) { map_ = Checked(std::move(map)); }

std::optional<UnitKey> UnitPreferences::TryGetUnit(std::string_view tag) const {
  const auto it = map_->find(tag);
  if (it != map_->end()) return it->second;
  // Reached only without a stored choice, so a tag that has one never needs a known kind.
  return UnitTables::BaseUnits().TryGet(QuantityKindTags::KindOf(tag));
}

UnitKey UnitPreferences::GetUnit(std::string_view tag) const {
  auto unit = TryGetUnit(tag);
  if (!unit) throw services::InvalidOperationError("No unit for the kind tag '" + std::string(tag) + "'");
  return std::move(*unit);
}

UnitKey UnitPreferences::GetUnitOr(const UnitKey& fallback, std::string_view tag) const {
  auto unit = TryGetUnit(tag);
  // The fallback covers an empty result only; an exception thrown while finding the tag's kind
  // still reaches the caller.
  return unit ? std::move(*unit) : fallback;
}

void UnitPreferences::SetUnit(std::string_view tag, UnitKey unit) { map_->insert_or_assign(std::string(tag), std::move(unit)); }

bool UnitPreferences::IsMetric(std::string_view tag) const {
  const UnitDefinition* definition = UnitTables::TryFind(GetUnit(tag));
  // An unregistered unit counts as not metric, whereas a tag with no unit has already thrown in
  // GetUnit.
  return definition != nullptr && definition->System == UnitSystem::Metric;
}

bool UnitPreferences::IsLengthMetric() const { return IsMetric(QuantityKindTags::Length); }

bool UnitPreferences::IsOtherLengthMetric() const { return IsMetric(QuantityKindTags::SectionLength); }

Quantity UnitPreferences::CreateQuantity(std::string_view tag, double value) const { return Quantity(GetUnit(tag), value); }

}  // namespace numeric
