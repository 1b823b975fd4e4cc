// The refusal tests of entered quantities.
#include "engine/records/InputValidation.h"

#include "numeric/Numeric.h"

namespace engine::records {

// Presence is tested before the SI value is read, so an absent quantity is never dereferenced.
// Negative infinity meets both tests, NaN only the second.
bool InputValidation::IsNonPositive(const std::optional<numeric::Quantity>& value) {
  return value.has_value() && value->BaseValue() <= 0;
}

bool InputValidation::IsNotFinite(const std::optional<numeric::Quantity>& value) {
  return value.has_value() && numeric::Numeric::IsNonFinite(value->BaseValue());
}

}  // namespace engine::records
