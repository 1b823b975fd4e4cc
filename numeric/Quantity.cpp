// Quantities: making, reading and deriving values that carry their unit.
#include "numeric/Quantity.h"

#include <cmath>
#include <functional>

#include "numeric/BaseUnitTable.h"
#include "numeric/BoundedDouble.h"
#include "numeric/DecimalRounding.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitPreferences.h"
#include "numeric/UnitTables.h"
#include "numeric/detail/UnitRegistry.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

using services::DoubleText;

std::string KindText(const std::optional<QuantityKind>& kind) { return kind ? QuantityKindName(*kind) : "none"; }

}  // namespace

Quantity Quantity::Create(const UnitDefinition& definition, double value) { return Quantity(definition.Key, value); }

Quantity Quantity::FromBaseValue(QuantityKind kind, double value) {
  return Quantity(UnitTables::BaseUnits().Get(kind), value);
}

Quantity Quantity::FromBoundedBaseValue(QuantityKind kind, const BoundedDouble& value) {
  return FromBaseValue(kind, value.Snapped());
}

Quantity Quantity::FromBounded(UnitKey unit, const BoundedDouble& value) { return Quantity(std::move(unit), value.Snapped()); }

// The bound is made afresh from the converted value; a quantity stores no bound that could be
// carried over.
BoundedDouble Quantity::ToBounded() const { return BoundedDouble::FromDouble(BaseValue()); }

Quantity Quantity::FromBaseValueShownIn(const UnitKey& unit, double value) {
  // The value is stored in the base unit without conversion; the given unit serves for display
  // only.
  return Quantity(unit.BaseUnit(), unit, value);
}

double Quantity::BaseValue() const {
  // The common case without copies or look-ups: a registered unit whose recorded kind, if any,
  // is its definition's kind.
  if (const detail::UnitEntry* entry = detail::ResolveEntry(unit_)) {
    const auto& recorded = unit_.RecordedKind();
    // A recorded kind that differs from the definition's falls through to the general conversion
    // below.
    if (!recorded || recorded == entry->definition.Kind) {
      // No separate base unit means that the stored value is already the base value.
      if (entry->base == nullptr || entry->base == entry) return value_;
      return detail::ConvertBetween(*entry, *entry->base, value_);
    }
  }
  const UnitKey base = unit_.BaseUnit();
  return UnitKey::Convert(unit_, base, value_);
}

std::string Quantity::ToString() const {
  std::string text;
  if (displayUnit_) {
    text += DoubleText(ValueIn(*displayUnit_));
    text += ' ';
    text += displayUnit_->Text();
    text += " = ";
  }
  text += DoubleText(value_);
  text += ' ';
  text += unit_.Text();
  text += " (";
  text += DoubleText(BaseValue());
  text += ' ';
  text += unit_.BaseUnit().Text();
  text += ')';
  return text;
}

Quantity Quantity::WithDisplayUnitChecked(const std::optional<UnitKey>& unit) const {
  if (unit) {
    const auto own = unit_.Kind();
    const auto shown = unit->Kind();
    // Two units without a kind compare equal and pass; a unit with a kind and one without do not.
    if (own != shown) {
      services::Guard::Fail(services::Guard::Strict(), "A quantity of kind " + KindText(own) +
                                                           " cannot be shown in a unit of kind " + KindText(shown));
    }
  }
  return Quantity(unit_, unit, value_);
}

Quantity Quantity::WithDisplayUnitFrom(const UnitPreferences& preferences, std::string_view tag) const {
  // With no preference for the tag the fallback is the unit already shown, so an absent display
  // unit becomes an explicit one.
  return WithDisplayUnitChecked(preferences.GetUnitOr(EffectiveDisplayUnit(), tag));
}

Quantity Quantity::WithPreferredDisplayUnit(std::string_view tag, const UnitPreferences& preferences) const {
  // Returns before the preferences are asked, so a unit without a definition or kind never reaches
  // the kind check.
  const UnitDefinition* shown = UnitTables::TryFind(EffectiveDisplayUnit());
  if (shown == nullptr || !shown->Kind) return *this;
  return WithDisplayUnitChecked(preferences.GetUnit(tag));
}

Quantity Quantity::WithBaseValue(double value) const {
  // The new value is in base units, so it must be paired with the base unit and not with unit_.
  return Quantity(unit_.BaseUnit(), EffectiveDisplayUnit(), value);
}

Quantity Quantity::Abs() const { return Quantity(unit_, displayUnit_, std::fabs(value_)); }

Quantity Quantity::RoundedInDisplayUnit() const {
  const UnitKey& shown = EffectiveDisplayUnit();
  // Converts first and rounds second. A displayed 1235 becomes 1240, and 1245 also becomes 1240
  // because the tie goes to the even digit. The result is stored in the display unit, so its value
  // is the rounded number itself.
  return Quantity(shown, shown, DecimalRounding::RoundToSignificant(3, ValueIn(shown)));
}

void Quantity::Clamp(Quantity& q, double lower, double upper) {
  const double v = q.BaseValue();
  // A value in range leaves q untouched, units included. A clamped one loses its former display
  // unit and shows its former unit_. The lower bound is tested first: with lower 5 and upper 3, a
  // value of 4 becomes 5.
  if (v < lower) {
    q = FromBaseValueShownIn(q.unit_, lower);
  } else if (v > upper) {
    q = FromBaseValueShownIn(q.unit_, upper);
  }
}

// Hashes the stored value and units, matching operator==, which does not convert: equal lengths
// written in different units are different keys.
std::size_t Quantity::GetHashCode() const {
  std::size_t h = std::hash<double>{}(value_);
  h ^= unit_.GetHashCode() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  // An absent display unit adds nothing to the hash.
  if (displayUnit_) h ^= displayUnit_->GetHashCode() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

Quantity UnitKey::ToQuantity(double value) const { return Quantity(*this, value); }

Quantity UnitKey::QuantityFromBaseValue(double value) const {
  // The value is taken in the kind's base unit, and this unit becomes the display unit.
  if (const auto kind = Kind()) return Quantity::FromBaseValue(*kind, value).WithDisplayUnitChecked(*this);
  // Without a kind there is no base unit to go through, so the value is kept in this unit as
  // given.
  return Quantity(*this, value);
}

}  // namespace numeric
