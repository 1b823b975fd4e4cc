// The load combinations of the partial-factor code (EN 1990): the fundamental ultimate
// combinations (expression 6.10: 1.35 on permanent, 1.5 on variable loads, Psi0 on the
// accompanying variable loads), the same with the favourable values of Table A1.2(B) (permanent
// loads at 1.0, accompanying variable loads left out), the accidental and seismic combinations,
// and the characteristic, frequent and quasi-permanent serviceability combinations.
//
// The favourable forms are added beside the unfavourable ones rather than chosen per load: the
// envelope over all of them takes the larger effect wherever a load relieves the member (uplift,
// a back span), which the unfavourable forms alone would under-estimate.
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

// The partial factors of the fundamental combinations. All permanent loads of one combination
// take the same factor: GammaPermanent where they act against the member, GammaPermanentFavourable
// where they relieve it.
struct PartialFactorSet {
  double GammaPermanent = 0;
  double GammaVariable = 0;
  double GammaPermanentFavourable = 0;
};

class PartialFactorCode {
 public:
  static constexpr PartialFactorSet Factors{1.35, 1.5, 1.0};

  // The permanent-only combination, then one per variable load in input order as the leading
  // load (the others accompany it with Psi0).
  [[nodiscard]] static std::vector<LoadCombination> Fundamental(std::span<const CategorizedLoad> loads);
  // For each variable load in input order as the leading load: the fundamental combination with
  // every permanent load at GammaPermanentFavourable (when there is a permanent load), then with
  // the accompanying variable loads left out (when there is one), then with both.
  [[nodiscard]] static std::vector<LoadCombination> FavourableFundamental(std::span<const CategorizedLoad> loads);
  // Permanent loads, variable loads with Psi2 and the accidental loads, carrying the number as
  // Parameter; absent without an accidental load.
  [[nodiscard]] static std::optional<LoadCombination> AccidentalCombination(std::span<const CategorizedLoad> loads,
                                                                            double number);
  // The accidental design situation of expression 6.11b, nothing without an accidental load:
  // the permanent loads at 1.0 and the accidental loads with, for each variable load whose Psi1
  // is above 0, that load with its Psi1 and the others with Psi2 (leading key: that load), and
  // once with every variable load at Psi2 (the other choice of 6.11b for the main variable load).
  [[nodiscard]] static std::vector<LoadCombination> AccidentalSituation(std::span<const CategorizedLoad> loads);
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
