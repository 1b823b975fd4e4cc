// The inputs of one calculation collected from a design, and the member's own-weight load.
#pragma once

#include <optional>

#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "numeric/Quantity.h"

namespace numeric {
class UnitPreferences;
}

namespace engine::records {

class CalculationInputs {
 public:
  // The block of the design: the given length over the design's (else a zero length), the given
  // inclination over the design's (may stay absent), SelfWeight = area x unit weight (SI, always
  // present), and snapshots of the three item sets, so that a calculation on a worker never walks
  // a set the interface changes.
  [[nodiscard]] static CalculationInputBlock Collect(const IDesignDocument& design,
                                                     const std::optional<numeric::Quantity>& length,
                                                     const std::optional<numeric::Quantity>& inclination);
};

class SelfWeightLoad {
 public:
  // The member's own weight as a uniform load from 0 to MemberLength of intensity -SelfWeight
  // (shown in the preferences' unit for forces per length), category "0", IsSelfWeight set; none
  // when own weight is off. Its direction is pi/2 - inclination from the member axis when the
  // inclination is known (a column carries its weight along its axis, a beam across it), else
  // absent (across the member). The Id stays empty: callers give it the design's.
  [[nodiscard]] static std::optional<RangeInputValue> FromInput(const CalculationInputBlock& inputs,
                                                                const numeric::UnitPreferences* preferences);
};

}  // namespace engine::records
