// The range tests of entered factors and ratios.
#include "ui/navigation/binding/InputValidation.h"

#include "engine/records/InputValidation.h"
#include "numeric/Quantity.h"

namespace ui::navigation {

// The bounds apply to the number as entered, in the quantity's own unit: factors and ratios are
// dimensionless, and a unit whose factor to SI is not 1 must not move them.

bool InputValidation::IsOutsideOneToTen(const std::optional<numeric::Quantity>& value) {
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return true;
  if (!value) return false;
  const double entered = value->Value();
  return entered < 1.0 || entered > 10.0;
}

bool InputValidation::IsOutsideUnitInterval(const std::optional<numeric::Quantity>& value) {
  if (engine::records::InputValidation::IsNonPositiveOrNotFinite(value)) return true;
  if (!value) return false;
  const double entered = value->Value();
  return entered <= 0.0 || entered > 1.0;
}

}  // namespace ui::navigation
