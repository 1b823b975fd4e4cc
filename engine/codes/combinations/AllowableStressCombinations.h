// The load combinations of allowable stress design (ASCE 7-22, section 2.4.1): 0.7 on snow, 0.75
// on the companion loads, 0.6 on wind, 0.6 on the dead load that resists wind.
//
// The rules combine loads by kind: D dead, L live, Lr roof live, S snow, R rain, W wind and W' a
// second, separate wind case. Temperature, earthquake and accidental loads take part in none.
// Every term carries its factor as Override, and a companion factor applied to a factor is their
// product in double arithmetic (0.75 × 0.7 is 0.5249999999999999, not 0.525).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes {

class AllowableStressCombinations {
 public:
  // The loads of the kind in input order, each as the term (load, override = factor); empty when
  // there is none. std::out_of_range for a load whose category lies outside 0 to 21.
  [[nodiscard]] static std::vector<PartialFactor> Terms(std::span<const CategorizedLoad> loads, LoadKind kind,
                                                        double factor);
  // Terms, or absent when it is empty.
  [[nodiscard]] static std::optional<std::vector<PartialFactor>> OptionalTerms(std::span<const CategorizedLoad> loads,
                                                                               LoadKind kind, double factor);

  // The seven rules, in the order the code lists them. Each may give combinations without terms
  // (rule 1 on a member without dead loads); the generator drops those.
  // D: always one combination.
  [[nodiscard]] static std::vector<LoadCombination> Dead(std::span<const CategorizedLoad> loads);
  // D + L: one combination when there is a live load.
  [[nodiscard]] static std::vector<LoadCombination> DeadLive(std::span<const CategorizedLoad> loads);
  // D + (Lr or 0.7S or R).
  [[nodiscard]] static std::vector<LoadCombination> DeadRoof(std::span<const CategorizedLoad> loads);
  // D + 0.75L + 0.75(Lr or 0.7S or R).
  [[nodiscard]] static std::vector<LoadCombination> DeadLiveRoof(std::span<const CategorizedLoad> loads);
  // D + 0.6(W or W').
  [[nodiscard]] static std::vector<LoadCombination> DeadWind(std::span<const CategorizedLoad> loads);
  // D + 0.75L + 0.75(0.6(W or W')) + 0.75(Lr or 0.7S or R), wind-major.
  [[nodiscard]] static std::vector<LoadCombination> DeadLiveWindRoof(std::span<const CategorizedLoad> loads);
  // 0.6D + 0.6(W or W').
  [[nodiscard]] static std::vector<LoadCombination> ReducedDeadWind(std::span<const CategorizedLoad> loads);
};

}  // namespace engine::codes
