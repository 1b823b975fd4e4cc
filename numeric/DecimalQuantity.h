// The stored form of a quantity in data records: an exact decimal value with its unit held as
// text (the unit's symbol, or its alternate text, as UnitTables::FindByText accepts it).
//
// The text is resolved whenever the unit is needed; a text that names no family unit fails then
// with services::InvalidOperationError naming the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/Decimal.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace numeric {

class BoundedDouble;
class Quantity;
class UnitPreferences;

class DecimalQuantity {
 public:
  DecimalQuantity() = default;
  // {value, the unit's symbol, no display unit}.
  DecimalQuantity(const UnitKey& unit, const Decimal& value);
  // The raw form: the unit as stored text.
  DecimalQuantity(const Decimal& value, std::string unitSymbol, std::optional<UnitKey> displayUnit = std::nullopt)
      : value_(value), unitSymbol_(std::move(unitSymbol)), displayUnit_(std::move(displayUnit)) {}

  // Keeps the unit's symbol text only (a key without symbol is stored under its registered
  // unit's symbol).
  [[nodiscard]] static DecimalQuantity Init(const UnitKey& unit, std::optional<UnitKey> displayUnit, const Decimal& value);
  // The quantity's value as a decimal (15 significant digits; std::overflow_error beyond the
  // decimal range), its unit's symbol and its display unit.
  [[nodiscard]] static DecimalQuantity FromQuantity(const Quantity& quantity);
  [[nodiscard]] static DecimalQuantity FromBaseValue(QuantityKind kind, const Decimal& value);
  [[nodiscard]] static DecimalQuantity FromBaseValue(QuantityKind kind, double value);
  [[nodiscard]] static DecimalQuantity FromBaseValue(QuantityKind kind, const BoundedDouble& value);
  [[nodiscard]] static DecimalQuantity FromBounded(const UnitKey& unit, const BoundedDouble& value);

  [[nodiscard]] const Decimal& Value() const { return value_; }
  void SetValue(const Decimal& value) { value_ = value; }
  [[nodiscard]] const std::string& UnitSymbol() const { return unitSymbol_; }
  void SetUnitSymbol(std::string symbol) { unitSymbol_ = std::move(symbol); }
  [[nodiscard]] const std::optional<UnitKey>& DisplayUnit() const { return displayUnit_; }
  void SetDisplayUnit(std::optional<UnitKey> unit) { displayUnit_ = std::move(unit); }

  // The unit the stored text names; services::InvalidOperationError when it names none.
  [[nodiscard]] UnitKey Unit() const;
  [[nodiscard]] UnitKey EffectiveDisplayUnit() const { return displayUnit_ ? *displayUnit_ : Unit(); }
  [[nodiscard]] Quantity ToQuantity() const;

  // As the quantity's: the value is converted to a double first.
  [[nodiscard]] double BaseValue() const;
  [[nodiscard]] double ValueIn(const UnitKey& unit) const;
  [[nodiscard]] double DisplayValue() const { return ValueIn(EffectiveDisplayUnit()); }
  // The value in `to` of a value in `from`: UnitKey::Convert.
  [[nodiscard]] static double Convert(const UnitKey& from, const UnitKey& to, double value);

  [[nodiscard]] DecimalQuantity WithDisplayUnit(UnitKey unit) const { return DecimalQuantity(value_, unitSymbol_, std::move(unit)); }
  // A unit of another kind fails through the strict guard; an absent unit clears it.
  [[nodiscard]] DecimalQuantity WithDisplayUnitChecked(const std::optional<UnitKey>& unit) const;
  [[nodiscard]] DecimalQuantity WithDisplayUnitOf(const Quantity& other) const;
  [[nodiscard]] DecimalQuantity WithDisplayUnitFrom(const UnitPreferences& preferences, std::string_view tag) const;
  [[nodiscard]] DecimalQuantity WithPreferredDisplayUnit(std::string_view tag, const UnitPreferences& preferences) const;
  [[nodiscard]] DecimalQuantity WithValue(const Decimal& value) const { return DecimalQuantity(value, unitSymbol_, displayUnit_); }
  [[nodiscard]] DecimalQuantity Copy() const { return *this; }

  friend DecimalQuantity operator*(const DecimalQuantity& q, const Decimal& factor) {
    return DecimalQuantity(q.value_ * factor, q.unitSymbol_, q.displayUnit_);
  }
  // Values compare as numbers (1.5 equals 1.50); the unit texts as texts.
  friend bool operator==(const DecimalQuantity&, const DecimalQuantity&) = default;
  [[nodiscard]] std::size_t GetHashCode() const;

  // As Quantity::ToString, with the stored unit text in place of the unit's display text.
  [[nodiscard]] std::string ToString() const;

 private:
  Decimal value_;
  std::string unitSymbol_;
  std::optional<UnitKey> displayUnit_;
};

}  // namespace numeric

template <>
struct std::hash<numeric::DecimalQuantity> {
  std::size_t operator()(const numeric::DecimalQuantity& q) const { return q.GetHashCode(); }
};
