// A value with its unit and an optional display unit. Engines read BaseValue (SI units) and
// make results with FromBaseValue; the user's units only change what is shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace numeric {

class BoundedDouble;
class UnitPreferences;
struct UnitDefinition;

class Quantity {
 public:
  // 0 in a key without unit; records start from it before they are filled.
  Quantity() = default;
  // {value, unit, no display unit}.
  Quantity(UnitKey unit, double value) : value_(value), unit_(std::move(unit)) {}
  Quantity(UnitKey unit, std::optional<UnitKey> displayUnit, double value)
      : value_(value), unit_(std::move(unit)), displayUnit_(std::move(displayUnit)) {}

  [[nodiscard]] static Quantity Init(UnitKey unit, std::optional<UnitKey> displayUnit, double value) {
    return Quantity(std::move(unit), std::move(displayUnit), value);
  }
  [[nodiscard]] static Quantity Of(UnitKey unit, double value) { return Quantity(std::move(unit), value); }
  [[nodiscard]] static Quantity Create(const UnitDefinition& definition, double value);
  // {value, the base unit of the kind}; std::out_of_range for a kind without a base unit.
  [[nodiscard]] static Quantity FromBaseValue(QuantityKind kind, double value);
  [[nodiscard]] static Quantity FromBoundedBaseValue(QuantityKind kind, const BoundedDouble& value);
  // The snapped value: one within its error bound of zero becomes exactly 0.
  [[nodiscard]] static Quantity FromBounded(UnitKey unit, const BoundedDouble& value);
  // A value given in the base unit of the unit's kind, shown in the unit.
  [[nodiscard]] static Quantity FromBaseValueShownIn(const UnitKey& unit, double value);

  [[nodiscard]] double Value() const { return value_; }
  void SetValue(double value) { value_ = value; }
  [[nodiscard]] const UnitKey& Unit() const { return unit_; }
  void SetUnit(UnitKey unit) { unit_ = std::move(unit); }
  [[nodiscard]] const std::optional<UnitKey>& DisplayUnit() const { return displayUnit_; }
  void SetDisplayUnit(std::optional<UnitKey> unit) { displayUnit_ = std::move(unit); }
  [[nodiscard]] const UnitKey& EffectiveDisplayUnit() const { return displayUnit_ ? *displayUnit_ : unit_; }

  // The value in the base unit of its kind, unchanged when the unit is the base unit or has no
  // kind. Allocation-free; a resolved unit is not looked up again. Fails through the strict
  // guard when the unit records a kind but is not registered.
  [[nodiscard]] double BaseValue() const;
  [[nodiscard]] explicit operator double() const { return BaseValue(); }
  // The base value with the bound of a plain double.
  [[nodiscard]] BoundedDouble ToBounded() const;
  [[nodiscard]] double ValueIn(const UnitKey& unit) const { return UnitKey::Convert(unit_, unit, value_); }
  [[nodiscard]] double DisplayValue() const { return ValueIn(EffectiveDisplayUnit()); }
  // "<display value> <display unit> = " when a display unit is set, then "<value> <unit> (<base
  // value> <base unit>)"; numbers in their shortest round-trip form.
  [[nodiscard]] std::string ToString() const;

  // The display unit set without a kind check.
  [[nodiscard]] Quantity WithDisplayUnit(UnitKey unit) const { return Quantity(unit_, std::move(unit), value_); }
  // The display unit set (cleared when absent); a unit of another kind fails through the strict
  // guard.
  [[nodiscard]] Quantity WithDisplayUnitChecked(const std::optional<UnitKey>& unit) const;
  [[nodiscard]] Quantity WithDisplayUnitOf(const Quantity& other) const {
    return WithDisplayUnitChecked(other.EffectiveDisplayUnit());
  }
  // The unit the preferences hold for the tag, else the current display unit.
  [[nodiscard]] Quantity WithDisplayUnitFrom(const UnitPreferences& preferences, std::string_view tag) const;
  // The user's unit for the tag when the display unit is a registered unit with a kind;
  // otherwise unchanged.
  [[nodiscard]] Quantity WithPreferredDisplayUnit(std::string_view tag, const UnitPreferences& preferences) const;
  // A new base value, shown in this quantity's display unit.
  [[nodiscard]] Quantity WithBaseValue(double value) const;
  [[nodiscard]] Quantity WithValue(double value) const { return Quantity(unit_, displayUnit_, value); }
  [[nodiscard]] Quantity Abs() const;
  // Re-expressed in its display unit and rounded there to three significant digits (ties to
  // even): three digits of what the user sees, not of the base value.
  [[nodiscard]] Quantity RoundedInDisplayUnit() const;
  [[nodiscard]] Quantity Copy() const { return *this; }
  // Holds q's base value within [lower, upper] (base units): a value outside becomes the bound,
  // in the base unit and shown in q's unit. NaN stays.
  static void Clamp(Quantity& q, double lower, double upper);

  friend Quantity operator*(const Quantity& q, double factor) {
    return Quantity(q.unit_, q.displayUnit_, q.value_ * factor);
  }
  friend bool operator==(const Quantity&, const Quantity&) = default;
  [[nodiscard]] std::size_t GetHashCode() const;

 private:
  double value_ = 0.0;
  UnitKey unit_;
  std::optional<UnitKey> displayUnit_;
};

}  // namespace numeric

template <>
struct std::hash<numeric::Quantity> {
  std::size_t operator()(const numeric::Quantity& q) const { return q.GetHashCode(); }
};
