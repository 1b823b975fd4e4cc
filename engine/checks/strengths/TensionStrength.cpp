// Tension strength of AISC 360 D2.
#include "engine/checks/strengths/TensionStrength.h"

#include "engine/checks/strengths/detail/LimitStates.h"
#include "engine/records/SectionProperties.h"

namespace engine::checks {

// Multiplies the area by each strength separately, so an absent Fy empties Yielding alone and an
// absent Fu Rupture alone; a ratio of 0.85 on 0.01 m² at Fu = 450 MPa gives a rupture strength of
// 3.825 MN.
records::TensionResult TensionStrength::Compute(const records::SectionProperties& s, double effectiveAreaRatio) {
  records::TensionResult result;
  result.Yielding = detail::ValueOf(s.YieldStrength ? std::optional(*s.YieldStrength * s.Area) : std::nullopt);
  result.Rupture = detail::ValueOf(s.TensileStrength ? std::optional(*s.TensileStrength * (effectiveAreaRatio * s.Area))
                                                     : std::nullopt);
  return result;
}

}  // namespace engine::checks
