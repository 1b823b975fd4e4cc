// The load combinations of the partial-factor code (EN 1990): the fundamental ultimate
// combinations (expression 6.10: 1.35 on permanent, 1.5 on variable loads, Psi0 on the
// accompanying variable loads), the accidental and seismic combinations, and the
// characteristic, frequent and quasi-permanent serviceability combinations.
//
// Loads are combined by class, with the factors of each variable load's category. Terms carry
// Gamma and Psi; their product, formed only in PartialFactor::EffectiveFactor, is the factor.
// A load whose category has no class (a code outside 0 to 21) takes part in no combination.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes {

// The partial factors of the fundamental combinations; all permanent loads take the same one.
struct PartialFactorSet {
  double GammaPermanent = 0;
  double GammaVariable = 0;
};

class PartialFactorCode {
 public:
  static constexpr PartialFactorSet Factors{1.35, 1.5};

  // The permanent-only combination, then one per variable load in input order as the leading
  // load (the others accompany it with Psi0).
  [[nodiscard]] static std::vector<LoadCombination> Fundamental(std::span<const CategorizedLoad> loads);
  // Permanent loads, variable loads with Psi2 and the accidental loads, carrying the number as
  // Parameter; absent without an accidental load.
  [[nodiscard]] static std::optional<LoadCombination> AccidentalCombination(std::span<const CategorizedLoad> loads,
                                                                            double number);
  // Permanent loads, variable loads with Psi2 and the seismic loads; absent without a seismic
  // load.
  [[nodiscard]] static std::optional<LoadCombination> SeismicCombination(std::span<const CategorizedLoad> loads);
};

class ServiceabilityCombinations {
 public:
  // One per variable load as the leading load; the others with Psi0.
  [[nodiscard]] static std::vector<LoadCombination> Characteristic(std::span<const CategorizedLoad> loads);
  // One per variable load whose Psi1 is above 0, leading with its Psi1; the others with Psi2.
  [[nodiscard]] static std::vector<LoadCombination> Frequent(std::span<const CategorizedLoad> loads);
  // Always one: permanent loads, and the variable loads with Psi2.
  [[nodiscard]] static std::vector<LoadCombination> QuasiPermanent(std::span<const CategorizedLoad> loads);
};

}  // namespace engine::codes
