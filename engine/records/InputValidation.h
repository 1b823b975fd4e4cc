// InputValidation: the test by which the member model's setters and the entry fields refuse a
// value. An absent value always passes.
#pragma once

#include <optional>

#include "numeric/Quantity.h"

namespace engine::records {

class InputValidation {
 public:
  // True when present and its SI value is <= 0 (NaN is not <= 0).
  [[nodiscard]] static bool IsNonPositive(const std::optional<numeric::Quantity>& value);
  // True when present and its SI value is +/-infinity or NaN.
  [[nodiscard]] static bool IsNotFinite(const std::optional<numeric::Quantity>& value);
  // Either of the two.
  [[nodiscard]] static bool IsNonPositiveOrNotFinite(const std::optional<numeric::Quantity>& value) {
    return IsNonPositive(value) || IsNotFinite(value);
  }
};

}  // namespace engine::records
