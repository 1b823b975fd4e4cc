// The base unit table and its default content.
#include "numeric/BaseUnitTable.h"

#include <stdexcept>

#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"

namespace numeric {

// Stores just the Key of each definition. A quantity kind without a line here has no entry, so Get
// throws for it and BaseUnitFor hands the key back unconverted.
BaseUnitTable BaseUnitTable::CreateDefault() {
  BaseUnitTable table;
  table.Set(QuantityKind::Length, UnitDefinitions::Metre().Key);
  table.Set(QuantityKind::Area, UnitDefinitions::SquareMetre().Key);
  table.Set(QuantityKind::SectionModulus, UnitDefinitions::CubicMetre().Key);
  table.Set(QuantityKind::WarpingConstant, UnitDefinitions::SexticMetre().Key);
  table.Set(QuantityKind::Force, UnitDefinitions::Newton().Key);
  table.Set(QuantityKind::ForcePerLength, UnitDefinitions::NewtonPerMetre().Key);
  table.Set(QuantityKind::Moment, UnitDefinitions::NewtonMetre().Key);
  table.Set(QuantityKind::Stress, UnitDefinitions::Pascal().Key);
  table.Set(QuantityKind::SecondMoment, UnitDefinitions::QuarticMetre().Key);
  table.Set(QuantityKind::Angle, UnitDefinitions::Radian().Key);
  table.Set(QuantityKind::Dimensionless, UnitDefinitions::Unitless().Key);
  table.Set(QuantityKind::ForcePerVolume, UnitDefinitions::NewtonPerCubicMetre().Key);
  return table;
}

void BaseUnitTable::Set(QuantityKind kind, UnitKey key) { keys_.insert_or_assign(kind, std::move(key)); }

// The reference points into the map: it stays valid while the table lives, but a later Set of the
// same kind changes the value behind it. Do not keep it from a temporary table.
const UnitKey& BaseUnitTable::Get(QuantityKind kind) const {
  const auto it = keys_.find(kind);
  if (it == keys_.end()) {
    throw std::out_of_range("No base unit for quantity kind " + QuantityKindName(kind));
  }
  return it->second;
}

// Returns a copy, which a later Set does not affect.
std::optional<UnitKey> BaseUnitTable::TryGet(QuantityKind kind) const {
  const auto it = keys_.find(kind);
  if (it == keys_.end()) return std::nullopt;
  return it->second;
}

// Any length key gives the metre key. Both failed lookups fall through to returning the input, so
// the caller cannot tell them from a key that already is the base unit.
UnitKey BaseUnitTable::BaseUnitFor(const UnitKey& key) const {
  if (const auto kind = key.Kind()) {
    const auto it = keys_.find(*kind);
    if (it != keys_.end()) return it->second;
  }
  return key;
}

}  // namespace numeric
