// Decimal quantities: the stored form of quantities, resolved through their unit text.
#include "numeric/DecimalQuantity.h"

#include <functional>

#include "numeric/BaseUnitTable.h"
#include "numeric/BoundedDouble.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitTables.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"

namespace numeric {

namespace {

// The key's own symbol wins, and the unit tables are searched only for a key without one. When
// neither gives a symbol the result is an empty text and nothing fails here, because the text is
// resolved later, in Unit().
std::string SymbolOf(const UnitKey& unit) {
  if (unit.Symbol()) return *unit.Symbol();
  if (const UnitDefinition* definition = UnitTables::TryFind(unit)) return definition->Symbol;
  return std::string();
}

using services::DoubleText;

}  // namespace

DecimalQuantity::DecimalQuantity(const UnitKey& unit, const Decimal& value) : value_(value), unitSymbol_(SymbolOf(unit)) {}

DecimalQuantity DecimalQuantity::Init(const UnitKey& unit, std::optional<UnitKey> displayUnit, const Decimal& value) {
  return DecimalQuantity(value, SymbolOf(unit), std::move(displayUnit));
}

DecimalQuantity DecimalQuantity::FromQuantity(const Quantity& quantity) {
  return DecimalQuantity(Decimal::FromDouble(quantity.Value()), SymbolOf(quantity.Unit()), quantity.DisplayUnit());
}

// No conversion happens: the value is taken as already expressed in the base unit of the kind. The
// two overloads below turn their argument into a decimal and end here.
DecimalQuantity DecimalQuantity::FromBaseValue(QuantityKind kind, const Decimal& value) {
  return DecimalQuantity(UnitTables::BaseUnits().Get(kind), value);
}

DecimalQuantity DecimalQuantity::FromBaseValue(QuantityKind kind, double value) {
  return FromBaseValue(kind, Decimal::FromDouble(value));
}

// The number passes through Snapped() before it is rounded to a decimal, exactly as in
// FromBounded, so both routes store the same decimal for the same bounded value.
DecimalQuantity DecimalQuantity::FromBaseValue(QuantityKind kind, const BoundedDouble& value) {
  return FromBaseValue(kind, Decimal::FromDouble(value.Snapped()));
}

DecimalQuantity DecimalQuantity::FromBounded(const UnitKey& unit, const BoundedDouble& value) {
  return DecimalQuantity(unit, Decimal::FromDouble(value.Snapped()));
}

UnitKey DecimalQuantity::Unit() const {
  auto unit = UnitTables::FindByText(unitSymbol_);
  if (!unit) throw services::InvalidOperationError("No unit is named '" + unitSymbol_ + "'");
  return std::move(*unit);
}

Quantity DecimalQuantity::ToQuantity() const { return Quantity(Unit(), displayUnit_, value_.ToDouble()); }

double DecimalQuantity::BaseValue() const { return Quantity(Unit(), value_.ToDouble()).BaseValue(); }

double DecimalQuantity::ValueIn(const UnitKey& unit) const { return Convert(Unit(), unit, value_.ToDouble()); }

double DecimalQuantity::Convert(const UnitKey& from, const UnitKey& to, double value) {
  return UnitKey::Convert(from, to, value);
}

DecimalQuantity DecimalQuantity::WithDisplayUnitChecked(const std::optional<UnitKey>& unit) const {
  // The quantity's rule, so that both report a kind mismatch alike.
  const Quantity checked = Quantity(Unit(), value_.ToDouble()).WithDisplayUnitChecked(unit);
  // Only the display unit comes from the checked quantity. Value and unit text are the stored
  // ones, so the trip through double costs the decimal no digits.
  return DecimalQuantity(value_, unitSymbol_, checked.DisplayUnit());
}

DecimalQuantity DecimalQuantity::WithDisplayUnitOf(const Quantity& other) const {
  return WithDisplayUnitChecked(other.EffectiveDisplayUnit());
}

DecimalQuantity DecimalQuantity::WithDisplayUnitFrom(const UnitPreferences& preferences, std::string_view tag) const {
  // Unlike WithDisplayUnitChecked, the temporary quantity is given the current display unit, so
  // the preference rule starts from it.
  const Quantity shown = Quantity(Unit(), displayUnit_, value_.ToDouble()).WithDisplayUnitFrom(preferences, tag);
  return DecimalQuantity(value_, unitSymbol_, shown.DisplayUnit());
}

DecimalQuantity DecimalQuantity::WithPreferredDisplayUnit(std::string_view tag, const UnitPreferences& preferences) const {
  const Quantity shown = Quantity(Unit(), displayUnit_, value_.ToDouble()).WithPreferredDisplayUnit(tag, preferences);
  return DecimalQuantity(value_, unitSymbol_, shown.DisplayUnit());
}

// Agrees with operator==: the decimal's hash ignores the scale, so 1.5 and 1.50 in the same unit
// text hash alike. An absent display unit mixes in nothing.
std::size_t DecimalQuantity::GetHashCode() const {
  std::size_t h = std::hash<Decimal>{}(value_);
  h ^= std::hash<std::string>{}(unitSymbol_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  if (displayUnit_) h ^= displayUnit_->GetHashCode() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

std::string DecimalQuantity::ToString() const {
  // Resolving the unit first means that a text naming no unit throws before anything is written.
  const UnitKey unit = Unit();
  std::string text;
  if (displayUnit_) {
    text += DoubleText(UnitKey::Convert(unit, *displayUnit_, value_.ToDouble()));
    text += ' ';
    text += displayUnit_->Text();
    text += " = ";
  }
  // The stored value is written as a decimal with its full scale, so 1.50 stays "1.50". The
  // display value before it and the base value after it are computed as doubles.
  text += value_.ToString();
  text += ' ';
  text += unitSymbol_;
  text += " (";
  text += DoubleText(BaseValue());
  text += ' ';
  text += unit.BaseUnit().Text();
  text += ')';
  return text;
}

}  // namespace numeric
