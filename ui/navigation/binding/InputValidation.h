// InputValidation: the range tests the field binders apply to an entered factor or ratio before
// they store it. Each answers "reject?": true means the value must not be stored. The positivity
// test they start with is engine::records::InputValidation::IsNonPositiveOrNotFinite.
#pragma once

#include <optional>

namespace numeric {
class Quantity;
}

namespace ui::navigation {

class InputValidation {
 public:
  // Rejects a set value that is not positive or not finite in SI, then one whose stored number,
  // in its own unit, lies below 1 or above 10 (1 and 10 pass). An unset value passes.
  [[nodiscard]] static bool IsOutsideOneToTen(const std::optional<numeric::Quantity>& value);
  // The same first test, then a stored number at most 0 or above 1 (1 passes). An unset value
  // passes.
  [[nodiscard]] static bool IsOutsideUnitInterval(const std::optional<numeric::Quantity>& value);
};

}  // namespace ui::navigation
