// The load combinations of strength design (ASCE 7-22, section 2.3.1): 1.4 and 1.2 on dead load,
// 1.6 on live and roof loads, 0.3 on snow as a companion load, 1.0 on wind, 0.9 on the dead load
// that resists wind.
//
// The rules combine loads by kind, with the alternatives of the allowable-stress rules (an
// alternative is every load of one kind, or none); every term carries its factor as Override.
// Temperature, earthquake and accidental loads take part in none; the second wind case W' enters
// only the rules with wind as the principal load (4 and 5).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes {

class StrengthDesignCombinations {
 public:
  // As AllowableStressCombinations::Terms and OptionalTerms.
  [[nodiscard]] static std::vector<PartialFactor> Terms(std::span<const CategorizedLoad> loads, LoadKind kind,
                                                        double factor);
  [[nodiscard]] static std::optional<std::vector<PartialFactor>> OptionalTerms(std::span<const CategorizedLoad> loads,
                                                                               LoadKind kind, double factor);

  // The five rules, in the order the code lists them.
  // 1.4D: always one combination.
  [[nodiscard]] static std::vector<LoadCombination> Dead(std::span<const CategorizedLoad> loads);
  // 1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R): always, the empty alternative included.
  [[nodiscard]] static std::vector<LoadCombination> DeadLiveRoof(std::span<const CategorizedLoad> loads);
  // 1.2D + (1.6Lr or 1.0S or 1.6R) + (1.0L or 0.5W), roof-major.
  [[nodiscard]] static std::vector<LoadCombination> DeadRoofLiveOrWind(std::span<const CategorizedLoad> loads);
  // 1.2D + 1.0(W or W') + 1.0L + (0.5Lr or 0.3S or 0.5R), wind-major.
  [[nodiscard]] static std::vector<LoadCombination> DeadWindLiveRoof(std::span<const CategorizedLoad> loads);
  // 0.9D + 1.0(W or W'): one combination per wind case present.
  [[nodiscard]] static std::vector<LoadCombination> ReducedDeadWind(std::span<const CategorizedLoad> loads);
};

}  // namespace engine::codes
