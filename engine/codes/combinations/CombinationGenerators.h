// The load combinations of a member under each of the three design codes.
//
// Each generator takes the member's loads with their categories and returns the combinations of
// its code in a fixed order, never an absent list, and leaves out every combination that has no
// term. Generation builds no text: a combination's Describe() runs only when asked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes {

class CombinationGenerators {
 public:
  // The seven allowable-stress rules in order. std::out_of_range when a load's category lies
  // outside 0 to 21 (it has no kind); no combination is returned then.
  [[nodiscard]] static std::vector<LoadCombination> BuildAllowableStressCode(std::span<const CategorizedLoad> loads);

  // The five strength-design rules in order; std::out_of_range as above.
  [[nodiscard]] static std::vector<LoadCombination> BuildStrengthDesignCode(std::span<const CategorizedLoad> loads);

  // The fundamental combinations, their favourable forms, one accidental combination per number
  // (in order, the number as Parameter), the accidental situation of 6.11b, the seismic,
  // frequent, characteristic and quasi-permanent combinations; in each, only the terms whose
  // effective factor is above 0. A load whose category lies outside
  // 0 to 21 has no class and takes part in none (CombinationRules::ResolveCategory keeps such
  // codes from reaching a generator).
  [[nodiscard]] static std::vector<LoadCombination> BuildPartialFactorCode(
      std::span<const CategorizedLoad> loads, std::span<const std::int32_t> accidentalNumbers);
};

}  // namespace engine::codes
