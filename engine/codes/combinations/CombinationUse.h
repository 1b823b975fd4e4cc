// Which checks read the results of a load combination.
//
// A strength check reads the combinations at the level its strengths are meant for: the factored
// combinations of strength design and the ultimate ones of the partial-factor code. Deflection is
// a serviceability check in every code: it reads the combinations at service level, the
// serviceability ones of the partial-factor code and the allowable-stress ones. Allowable-stress
// design checks its allowable strengths against those same service-level combinations, so in a
// list without strength-level combinations they serve both; beside strength-level combinations
// (strength design with its service-level companions) they serve deflection only.
#pragma once

#include <span>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes {

enum class CombinationUse { Strength, Service, StrengthAndService };

class CombinationUses {
 public:
  // Strength-design and ultimate combinations.
  [[nodiscard]] static bool IsStrengthLevel(CombinationKind kind);
  // The use of a combination of the kind in a list that holds (or holds no) strength-level
  // combination.
  [[nodiscard]] static CombinationUse UseOf(CombinationKind kind, bool listHasStrengthLevel);
  // The use of every combination of one list, given by the kinds of its labels in order.
  [[nodiscard]] static std::vector<CombinationUse> Of(std::span<const CombinationKind> kinds);

  [[nodiscard]] static bool ForStrength(CombinationUse use) { return use != CombinationUse::Service; }
  [[nodiscard]] static bool ForService(CombinationUse use) { return use != CombinationUse::Strength; }
};

}  // namespace engine::codes
