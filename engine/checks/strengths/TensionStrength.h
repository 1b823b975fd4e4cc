// The nominal tensile strength of a member (AISC 360 D2): yielding on the gross section and
// rupture on an effective net area that is the gross area times the caller's ratio. SI: N, m², Pa.
#pragma once

#include "engine/records/CheckResults.h"

namespace engine::records {
struct SectionProperties;
}

namespace engine::checks {

class TensionStrength {
 public:
  // Yielding Fy Ag (D2-1) and rupture Fu (ratio Ag) (D2-2); each without value when its
  // strength is absent, never not applicable.
  [[nodiscard]] static records::TensionResult Compute(const records::SectionProperties& section,
                                                      double effectiveAreaRatio);
};

}  // namespace engine::checks
