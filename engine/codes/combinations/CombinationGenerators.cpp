// The three generators: the rules of each code, concatenated and cleaned.
#include "engine/codes/combinations/CombinationGenerators.h"

#include <memory>
#include <utility>

#include "engine/codes/combinations/AllowableStressCombinations.h"
#include "engine/codes/combinations/PartialFactorCode.h"
#include "engine/codes/combinations/StrengthDesignCombinations.h"
#include "engine/codes/combinations/detail/Alternatives.h"

namespace engine::codes {
namespace {

// Taking the second list by value lets each rule's temporary result be moved in, element by
// element, behind what is already there.
void Append(std::vector<LoadCombination>& out, std::vector<LoadCombination> more) {
  out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A copy whose terms are only those with an effective factor above 0; the list is shared again
// when nothing is dropped.
LoadCombination WithPositiveTerms(LoadCombination combination) {
  if (!combination.Terms) return combination;
  const std::vector<PartialFactor>& terms = *combination.Terms;
  std::vector<PartialFactor> kept;
  kept.reserve(terms.size());
  for (const PartialFactor& term : terms) {
    // The comparison is strict, so a factor of exactly 0 drops the term as well as a negative one:
    // factors 1.35, 0 and 1.5 leave two terms.
    if (term.EffectiveFactor() > 0) kept.push_back(term);
  }
  // The shared list is const and may have other holders, so a shortened list is a new object. The
  // reference terms points into the old one and must not be used after this assignment.
  if (kept.size() != terms.size())
    combination.Terms = std::make_shared<const std::vector<PartialFactor>>(std::move(kept));
  return combination;
}

}  // namespace

std::vector<LoadCombination> CombinationGenerators::BuildAllowableStressCode(std::span<const CategorizedLoad> loads) {
  using R = AllowableStressCombinations;
  // The order of these calls is the order of the returned combinations.
  std::vector<LoadCombination> all = R::Dead(loads);
  Append(all, R::DeadLive(loads));
  Append(all, R::DeadRoof(loads));
  Append(all, R::DeadLiveRoof(loads));
  Append(all, R::DeadWind(loads));
  Append(all, R::DeadLiveWindRoof(loads));
  Append(all, R::ReducedDeadWind(loads));
  // Emptiness is checked once, after all rules have run, so the rules themselves may return
  // combinations without terms.
  return detail::WithoutEmpty(std::move(all));
}

std::vector<LoadCombination> CombinationGenerators::BuildStrengthDesignCode(std::span<const CategorizedLoad> loads) {
  using R = StrengthDesignCombinations;
  std::vector<LoadCombination> all = R::Dead(loads);
  Append(all, R::DeadLiveRoof(loads));
  Append(all, R::DeadRoofLiveOrWind(loads));
  Append(all, R::DeadWindLiveRoof(loads));
  Append(all, R::ReducedDeadWind(loads));
  return detail::WithoutEmpty(std::move(all));
}

std::vector<LoadCombination> CombinationGenerators::BuildPartialFactorCode(
    std::span<const CategorizedLoad> loads, std::span<const std::int32_t> accidentalNumbers) {
  std::vector<LoadCombination> all = PartialFactorCode::Fundamental(loads);
  Append(all, PartialFactorCode::FavourableFundamental(loads));
  // An empty span adds no accidental combination, and a number for which the rule returns nothing
  // is skipped without leaving a gap. Repeated numbers are not merged in this loop.
  for (const std::int32_t number : accidentalNumbers) {
    if (auto accidental = PartialFactorCode::AccidentalCombination(loads, static_cast<double>(number))) {
      all.push_back(std::move(*accidental));
    }
  }
  Append(all, PartialFactorCode::AccidentalSituation(loads));
  if (auto seismic = PartialFactorCode::SeismicCombination(loads)) all.push_back(std::move(*seismic));
  Append(all, ServiceabilityCombinations::Frequent(loads));
  Append(all, ServiceabilityCombinations::Characteristic(loads));
  Append(all, ServiceabilityCombinations::QuasiPermanent(loads));
  // This has to run before WithoutEmpty, because a combination whose factors are all 0 becomes
  // empty only here.
  for (LoadCombination& combination : all) combination = WithPositiveTerms(std::move(combination));
  return detail::WithoutEmpty(std::move(all));
}

}  // namespace engine::codes
