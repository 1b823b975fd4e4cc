// The scaling of one limit state by a resistance multiplier.
#include "engine/records/CheckResults.h"

namespace engine::records {

CheckResult CheckResult::WithFactor(double factor) const {
  CheckResult copy = *this;
  if (Value) copy.Value = *Value * factor;
  return copy;
}

}  // namespace engine::records
