// The rules of allowable stress design.
#include "engine/codes/combinations/AllowableStressCombinations.h"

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

// Each rule below passes this kind to Combine. CombinationUses::UseOf later reads such a kind as
// serving both strength and service, or service alone beside strength-level combinations.
constexpr CombinationKind kKind = CombinationKind::AllowableStress;

// The companion-load factor and the factors it scales; the products are formed here, in double
// arithmetic, once.
constexpr double kCompanion = 0.75;
// Snow and wind factors are named because each is used twice: alone in the two-load rules, and
// multiplied by kCompanion in the rules that add live load.
constexpr double kSnow = 0.7;
constexpr double kWind = 0.6;
constexpr double kCompanionSnow = kCompanion * kSnow;
constexpr double kCompanionWind = kCompanion * kWind;

// Each entry is one choice of the bracket "(Lr or 0.7S or R)" with the factor it takes there.
constexpr std::array<KindFactor, 3> kRoof{{{LoadKind::RoofLive, 1.0}, {LoadKind::Snow, kSnow}, {LoadKind::Rain, 1.0}}};
// The same kinds as kRoof, each scaled by kCompanion: 0.75 for roof live and rain, about 0.525 for
// snow. A kind added to one table has to be added to the other, or the rules would disagree about
// what counts as a roof load.
constexpr std::array<KindFactor, 3> kCompanionRoof{
    {{LoadKind::RoofLive, kCompanion}, {LoadKind::Snow, kCompanionSnow}, {LoadKind::Rain, kCompanion}}};
constexpr std::array<KindFactor, 2> kWinds{{{LoadKind::Wind, kWind}, {LoadKind::WindAlternate, kWind}}};
// A wind load of 100 enters here at about 45, against 60 through kWinds.
constexpr std::array<KindFactor, 2> kCompanionWinds{
    {{LoadKind::Wind, kCompanionWind}, {LoadKind::WindAlternate, kCompanionWind}}};

constexpr std::array<KindFactor, 1> kDead{{{LoadKind::Dead, 1.0}}};
constexpr std::array<KindFactor, 2> kDeadLive{{{LoadKind::Dead, 1.0}, {LoadKind::Live, 1.0}}};
constexpr std::array<KindFactor, 2> kDeadCompanionLive{{{LoadKind::Dead, 1.0}, {LoadKind::Live, kCompanion}}};
// This 0.6 is the dead-load reduction and is written apart from kWind, which merely has the same
// value; changing the wind factor must not change it.
constexpr std::array<KindFactor, 1> kReducedDead{{{LoadKind::Dead, 0.6}}};

}  // namespace

std::vector<PartialFactor> AllowableStressCombinations::Terms(std::span<const CategorizedLoad> loads, LoadKind kind,
                                                              double factor) {
  return detail::KindTerms(loads, kind, factor);
}

std::optional<std::vector<PartialFactor>> AllowableStressCombinations::OptionalTerms(
    std::span<const CategorizedLoad> loads, LoadKind kind, double factor) {
  return detail::OptionalKindTerms(loads, kind, factor);
}

std::vector<LoadCombination> AllowableStressCombinations::Dead(std::span<const CategorizedLoad> loads) {
  return Combine("D", kKind, FixedTerms(loads, kDead), detail::FixedTermsOnly(), Production::Always);
}

std::vector<LoadCombination> AllowableStressCombinations::DeadLive(std::span<const CategorizedLoad> loads) {
  // Without this test, Production::Always would yield a "D + L" combination holding just the dead
  // terms, repeating rule 1 under another name. The factor passed here does not matter, since only
  // emptiness is checked.
  if (Terms(loads, LoadKind::Live, 1.0).empty()) return {};
  return Combine("D + L", kKind, FixedTerms(loads, kDeadLive), detail::FixedTermsOnly(), Production::Always);
}

std::vector<LoadCombination> AllowableStressCombinations::DeadRoof(std::span<const CategorizedLoad> loads) {
  // The dead terms are the fixed part, and the roof table supplies the part that varies from one
  // combination to the next.
  return Combine("D + (Lr or 0.7S or R)", kKind, FixedTerms(loads, kDead),
                 Alternatives(loads, kRoof, EmptyAlternative::Offered), Production::OnlyIfAny);
}

std::vector<LoadCombination> AllowableStressCombinations::DeadLiveRoof(std::span<const CategorizedLoad> loads) {
  // Live load sits in the fixed terms at 0.75, so a member without live load can still get
  // combinations from this rule, made of dead and roof loads.
  return Combine("D + 0.75L + 0.75(Lr or 0.7S or R)", kKind, FixedTerms(loads, kDeadCompanionLive),
                 Alternatives(loads, kCompanionRoof, EmptyAlternative::Offered), Production::OnlyIfAny);
}

std::vector<LoadCombination> AllowableStressCombinations::DeadWind(std::span<const CategorizedLoad> loads) {
  return Combine("D + 0.6(W or W')", kKind, FixedTerms(loads, kDead),
                 Alternatives(loads, kWinds, EmptyAlternative::Offered), Production::OnlyIfAny);
}

std::vector<LoadCombination> AllowableStressCombinations::DeadLiveWindRoof(std::span<const CategorizedLoad> loads) {
  // Wind is the first argument of Cross and so sets the outer order: the roof choices run through
  // for W before W' begins. Both tables already contain the 0.75, so nothing is scaled again here.
  return Combine("D + 0.75L + 0.75(0.6(W or W')) + 0.75(Lr or 0.7S or R)", kKind, FixedTerms(loads, kDeadCompanionLive),
                 detail::Cross(Alternatives(loads, kCompanionWinds, EmptyAlternative::Offered),
                               Alternatives(loads, kCompanionRoof, EmptyAlternative::Offered)),
                 Production::OnlyIfAny);
}

std::vector<LoadCombination> AllowableStressCombinations::ReducedDeadWind(std::span<const CategorizedLoad> loads) {
  // Differs from DeadWind only in the dead factor, which governs when wind lifts. With dead load
  // 10 and wind -20, this rule gives 6 - 12 = -6, while DeadWind gives 10 - 12 = -2.
  return Combine("0.6D + 0.6(W or W')", kKind, FixedTerms(loads, kReducedDead),
                 Alternatives(loads, kWinds, EmptyAlternative::Offered), Production::OnlyIfAny);
}

}  // namespace engine::codes
