// The three conversions of plain numbers into error-bounded ones that the unit code uses; the
// same rules as BoundedDouble's own conversions, under names that say which rule is meant.
#pragma once

#include <cstdint>

#include "numeric/BoundedDouble.h"

namespace numeric {

class BoundedConversions {
 public:
  // (n, 0): an integer is exact.
  [[nodiscard]] static constexpr BoundedDouble FromInt(std::int32_t n) { return BoundedDouble(n); }
  // (v, 0).
  [[nodiscard]] static constexpr BoundedDouble Exact(double v) { return BoundedDouble::Exact(v); }
  // (v, |v|): one error unit of relative bound; a zero of either sign stays exact.
  [[nodiscard]] static constexpr BoundedDouble FromDouble(double v) { return BoundedDouble::FromDouble(v); }
};

}  // namespace numeric
