// ValueEditState: loading a quantity, the limit test and the unit of an edited value.
#include "ui/sketch/entry/ValueEditState.h"

#include <cmath>

#include "numeric/BoundedDouble.h"
#include "numeric/DecimalRounding.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace ui::sketch {

namespace {

// a - b counted as zero within the error bound of the two plain doubles (|a| + |b| units of
// BoundedDouble::ErrorUnit): 0, or outside the tolerance with its sign.
numeric::BoundedDouble TolerantDifference(double a, double b) {
  return numeric::BoundedDouble::FromDouble(a) - numeric::BoundedDouble::FromDouble(b);
}

}  // namespace

void ValueEditState::SetQuantity(const std::optional<numeric::Quantity>& quantity) {
  if (!quantity) {
    entered_.reset();
    return;
  }
  const numeric::UnitKey& shown = quantity->EffectiveDisplayUnit();
  double value = numeric::UnitKey::Convert(quantity->Unit(), shown, quantity->Value());
  // A converted value carries the conversion's noise in its last digits; five significant digits
  // are what the user would type.
  if (!(shown == quantity->Unit())) value = numeric::DecimalRounding::RoundToSignificant(5, value);
  unit_ = shown;
  entered_ = value;
}

std::optional<numeric::Quantity> ValueEditState::GetQuantity() const {
  if (!entered_) return std::nullopt;
  if (!unit_) throw services::InvalidOperationError("an edit state with an entered number has no unit");
  return numeric::Quantity(*unit_, *entered_);
}

std::shared_ptr<ValueEditState> ValueEditState::Clone() const {
  auto copy = std::make_shared<ValueEditState>();
  copy->unit_ = unit_;
  copy->entered_ = entered_;
  copy->lowerLimit_ = lowerLimit_;
  copy->upperLimit_ = upperLimit_;
  copy->lowerLimitExclusive_ = lowerLimitExclusive_;
  copy->kindTag_ = kindTag_;
  return copy;
}

bool ValueEditState::IsEntryInvalid() const {
  const auto quantity = GetQuantity();
  return quantity && ViolatesLimits(*quantity);
}

bool ValueEditState::ViolatesLimits(const numeric::Quantity& quantity) const {
  if (validator_ && !validator_(quantity)) return true;
  const double value = quantity.BaseValue();
  // Every comparison with NaN is false, so without this a NaN would pass both limits.
  if (!std::isfinite(quantity.Value()) || !std::isfinite(value)) return true;
  if (lowerLimit_) {
    const numeric::BoundedDouble d = TolerantDifference(value, lowerLimit_->BaseValue());
    if (lowerLimitExclusive_ ? (d.IsZero() || d.Value() < 0) : (!d.IsZero() && d.Value() < 0)) return true;
  }
  if (upperLimit_) {
    const numeric::BoundedDouble d = TolerantDifference(value, upperLimit_->BaseValue());
    if (!d.IsZero() && d.Value() > 0) return true;
  }
  return false;
}

numeric::UnitKey ValueEditState::GetUnit(const numeric::UnitPreferences& preferences) const {
  if (unit_) return *unit_;
  if (kindTag_) return preferences.GetUnit(*kindTag_);
  throw services::InvalidOperationError("an edit state has neither a unit nor a kind tag");
}

}  // namespace ui::sketch
