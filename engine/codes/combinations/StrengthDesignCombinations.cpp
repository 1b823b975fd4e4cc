// The rules of strength design.
#include "engine/codes/combinations/StrengthDesignCombinations.h"

#include <array>

#include "engine/codes/combinations/detail/Alternatives.h"

namespace engine::codes {
namespace {

using detail::Alternatives;
using detail::Combine;
using detail::EmptyAlternative;
using detail::FixedTerms;
using detail::KindFactor;
using detail::Production;

// Each rule method turns the load list into factored terms and lets Combine build one combination
// per alternative. The constant tables below pair load kinds with factors: some feed FixedTerms,
// whose loads enter every combination of a rule, others feed Alternatives, from which one kind at
// most is taken at a time. Rules with two independent choices cross two alternative lists first.
// No state is kept between calls.
constexpr CombinationKind kKind = CombinationKind::Strength;

// Table order sets the order of the resulting combinations.
constexpr std::array<KindFactor, 3> kCompanionRoof{
    {{LoadKind::RoofLive, 0.5}, {LoadKind::Snow, 0.3}, {LoadKind::Rain, 0.5}}};
constexpr std::array<KindFactor, 3> kPrincipalRoof{
    {{LoadKind::RoofLive, 1.6}, {LoadKind::Snow, 1.0}, {LoadKind::Rain, 1.6}}};
constexpr std::array<KindFactor, 2> kLiveOrWind{{{LoadKind::Live, 1.0}, {LoadKind::Wind, 0.5}}};
// Two separate alternatives, so W and W' never act in the same combination.
constexpr std::array<KindFactor, 2> kWinds{{{LoadKind::Wind, 1.0}, {LoadKind::WindAlternate, 1.0}}};

constexpr std::array<KindFactor, 1> kDead{{{LoadKind::Dead, 1.4}}};
constexpr std::array<KindFactor, 2> kDeadLive{{{LoadKind::Dead, 1.2}, {LoadKind::Live, 1.6}}};
constexpr std::array<KindFactor, 1> kDeadAlone{{{LoadKind::Dead, 1.2}}};
constexpr std::array<KindFactor, 2> kDeadCompanionLive{{{LoadKind::Dead, 1.2}, {LoadKind::Live, 1.0}}};
constexpr std::array<KindFactor, 1> kReducedDead{{{LoadKind::Dead, 0.9}}};

}  // namespace

std::vector<PartialFactor> StrengthDesignCombinations::Terms(std::span<const CategorizedLoad> loads, LoadKind kind,
                                                             double factor) {
  return detail::KindTerms(loads, kind, factor);
}

std::optional<std::vector<PartialFactor>> StrengthDesignCombinations::OptionalTerms(
    std::span<const CategorizedLoad> loads, LoadKind kind, double factor) {
  return detail::OptionalKindTerms(loads, kind, factor);
}

// FixedTermsOnly supplies one empty alternative, so exactly one combination results, even without
// dead loads, when it has no terms.
std::vector<LoadCombination> StrengthDesignCombinations::Dead(std::span<const CategorizedLoad> loads) {
  return Combine("1.4D", kKind, FixedTerms(loads, kDead), detail::FixedTermsOnly(), Production::Always);
}

std::vector<LoadCombination> StrengthDesignCombinations::DeadLiveRoof(std::span<const CategorizedLoad> loads) {
  return Combine("1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R)", kKind, FixedTerms(loads, kDeadLive),
                 Alternatives(loads, kCompanionRoof, EmptyAlternative::Offered), Production::Always);
}

// With dead, snow and live loads the crossing gives four combinations: 1.2D, 1.2D + 1.0L, 1.2D +
// 1.0S and 1.2D + 1.0S + 1.0L. With dead load alone every pair is empty and nothing is returned.
std::vector<LoadCombination> StrengthDesignCombinations::DeadRoofLiveOrWind(std::span<const CategorizedLoad> loads) {
  return Combine("1.2D + (1.6Lr or 1.0S or 1.6R) + (1.0L or 0.5W)", kKind, FixedTerms(loads, kDeadAlone),
                 detail::Cross(Alternatives(loads, kPrincipalRoof, EmptyAlternative::Offered),
                               Alternatives(loads, kLiveOrWind, EmptyAlternative::Offered)),
                 Production::OnlyIfAny);
}

// Live load is a fixed term here, so it does not count for OnlyIfAny: dead and live alone give
// nothing, while one wind or roof load is enough to produce the rule.
std::vector<LoadCombination> StrengthDesignCombinations::DeadWindLiveRoof(std::span<const CategorizedLoad> loads) {
  return Combine("1.2D + 1.0(W or W') + 1.0L + (0.5Lr or 0.3S or 0.5R)", kKind, FixedTerms(loads, kDeadCompanionLive),
                 detail::Cross(Alternatives(loads, kWinds, EmptyAlternative::Offered),
                               Alternatives(loads, kCompanionRoof, EmptyAlternative::Offered)),
                 Production::OnlyIfAny);
}

// Leaving out the empty alternative prevents a bare 0.9D combination; without wind the list is
// empty and so is the result.
std::vector<LoadCombination> StrengthDesignCombinations::ReducedDeadWind(std::span<const CategorizedLoad> loads) {
  return Combine("0.9D + 1.0(W or W')", kKind, FixedTerms(loads, kReducedDead),
                 Alternatives(loads, kWinds, EmptyAlternative::NotOffered), Production::OnlyIfAny);
}

}  // namespace engine::codes
