// ValueEditState: one value that the user may change on the keypad: the number entered, the unit
// it is in, the kind of quantity it is, its optional limits and an optional extra test.
//
// Whoever shows an editable value builds a state, sets the limits and the validator and loads the
// current value with SetQuantity; the keypad reads it and checks the typed value against it. The
// limit test compares SI values with the error-bound tolerance of BoundedDouble, so a value equal
// to a limit up to rounding counts as equal, and limits may be given in any unit of the kind.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"

namespace numeric {
class UnitPreferences;
}

namespace ui::sketch {

class ValueEditState {
 public:
  // An extra acceptance test: true when the quantity is acceptable.
  using ValueValidator = std::function<bool(const numeric::Quantity&)>;

  // Nothing entered, no unit, kind, limits or validator.
  ValueEditState() = default;

  // The unit `Entered` is in, also the unit the keypad shows it in.
  [[nodiscard]] const std::optional<numeric::UnitKey>& Unit() const { return unit_; }
  void SetUnit(std::optional<numeric::UnitKey> unit) { unit_ = std::move(unit); }
  // The quantity kind tag (numeric::QuantityKindTags); picks the user's unit when Unit is absent.
  [[nodiscard]] const std::optional<std::string>& KindTag() const { return kindTag_; }
  void SetKindTag(std::optional<std::string> tag) { kindTag_ = std::move(tag); }
  [[nodiscard]] const std::optional<numeric::Quantity>& LowerLimit() const { return lowerLimit_; }
  void SetLowerLimit(std::optional<numeric::Quantity> limit) { lowerLimit_ = std::move(limit); }
  // The value must then lie above LowerLimit by more than the tolerance.
  [[nodiscard]] bool IsLowerLimitExclusive() const { return lowerLimitExclusive_; }
  void SetIsLowerLimitExclusive(bool exclusive) { lowerLimitExclusive_ = exclusive; }
  // Always inclusive.
  [[nodiscard]] const std::optional<numeric::Quantity>& UpperLimit() const { return upperLimit_; }
  void SetUpperLimit(std::optional<numeric::Quantity> limit) { upperLimit_ = std::move(limit); }
  [[nodiscard]] const ValueValidator& Validator() const { return validator_; }
  void SetValidator(ValueValidator validator) { validator_ = std::move(validator); }
  // The entered number in Unit; absent when nothing is entered. Set only by SetQuantity.
  [[nodiscard]] const std::optional<double>& Entered() const { return entered_; }

  // Loads a quantity: Unit becomes its display unit (its own unit when it has none) and Entered
  // its value in that unit, rounded to 5 significant digits (ties to even) when that needed a
  // conversion; a value already in its display unit stays exact. An absent quantity clears
  // Entered and keeps Unit. A display unit of another kind fails through the strict guard.
  void SetQuantity(const std::optional<numeric::Quantity>& quantity);
  // Entered in Unit with no display unit; absent when nothing is entered.
  // services::InvalidOperationError when a number is entered but the unit was taken away.
  [[nodiscard]] std::optional<numeric::Quantity> GetQuantity() const;
  // A new state with the same unit, number, limits and kind tag, and no validator.
  [[nodiscard]] std::shared_ptr<ValueEditState> Clone() const;

  // False when nothing is entered; otherwise whether the entered quantity violates the limits.
  [[nodiscard]] bool IsEntryInvalid() const;
  // True when the quantity is not acceptable: the validator (when set) rejects it, it is not
  // finite (NaN or infinite, also in SI units), it lies below the lower limit (or not above it,
  // when exclusive) or above the upper limit, beyond the error-bound tolerance.
  [[nodiscard]] bool ViolatesLimits(const numeric::Quantity& quantity) const;
  // Unit when set, else the user's unit for KindTag (failing as UnitPreferences::GetUnit does).
  // services::InvalidOperationError with neither a unit nor a kind tag.
  [[nodiscard]] numeric::UnitKey GetUnit(const numeric::UnitPreferences& preferences) const;

 private:
  std::optional<numeric::UnitKey> unit_;
  std::optional<std::string> kindTag_;
  std::optional<numeric::Quantity> lowerLimit_;
  bool lowerLimitExclusive_ = false;
  std::optional<numeric::Quantity> upperLimit_;
  ValueValidator validator_;
  std::optional<double> entered_;
};

}  // namespace ui::sketch
