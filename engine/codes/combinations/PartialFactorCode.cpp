// The rules of the partial-factor code.
#include "engine/codes/combinations/PartialFactorCode.h"

#include <memory>
#include <string_view>
#include <utility>

namespace engine::codes {
namespace {

using TermVector = std::vector<PartialFactor>;

// These texts become the labels of the combinations and so enter Describe(), by which SameSourceAs
// compares. Rewording one changes the identity of every combination made under that rule.
constexpr std::string_view kFundamental = "1.35G + 1.5Q1 + 1.5ψ0Qi";
constexpr std::string_view kFavourablePermanent = "1.0G + 1.5Q1 + 1.5ψ0Qi";
constexpr std::string_view kLeadingOnly = "1.35G + 1.5Q1";
constexpr std::string_view kFavourablePermanentLeadingOnly = "1.0G + 1.5Q1";
constexpr std::string_view kAccidental = "G + Ad + ψ2Q";
constexpr std::string_view kAccidentalLeading = "G + Ad + ψ1Q1 + ψ2Qi";
constexpr std::string_view kSeismic = "G + AEd + ψ2Q";
constexpr std::string_view kCharacteristic = "G + Q1 + ψ0Qi";
constexpr std::string_view kFrequent = "G + ψ1Q1 + ψ2Qi";
constexpr std::string_view kQuasiPermanent = "G + ψ2Q";

// The loads of one class in input order.
std::vector<CategorizedLoad> OfClass(std::span<const CategorizedLoad> loads, LoadClass loadClass) {
  // The filter is false for a load without a class, so codes outside 0 to 21 drop out here. What
  // passes as Variable has a category from 2 to 16, and all of these map to factor rows 2 to 13,
  // which is why the calls to CombinationFactors::Of below do not throw for selected loads.
  const LoadPredicate ofClass = LoadClassFilter::Create(loadClass);
  std::vector<CategorizedLoad> selected;
  for (const CategorizedLoad& load : loads) {
    if (ofClass(load)) selected.push_back(load);
  }
  return selected;
}

// (load) for every load, or (load; gamma g) when a gamma is given.
TermVector Unfactored(const std::vector<CategorizedLoad>& loads, std::optional<double> gamma = std::nullopt) {
  TermVector terms;
  terms.reserve(loads.size());
  for (const CategorizedLoad& load : loads) {
    if (gamma) {
      // Psi stays absent, so the term counts with gamma alone; the other branch leaves both absent
      // and the load counts with 1.
      terms.emplace_back(load, gamma, std::nullopt);
    } else {
      terms.emplace_back(load);
    }
  }
  return terms;
}

// Takes the terms by value and moves them into a new shared, constant list. A caller that still
// needs its vector passes a copy, as the loops below do with the permanent terms.
LoadCombination Make(std::string_view label, CombinationKind kind, TermVector terms,
                     std::optional<double> parameter = std::nullopt,
                     std::optional<std::string> leadingKey = std::nullopt) {
  return LoadCombination(CombinationLabel{std::string(label), kind}, parameter,
                         std::make_shared<const TermVector>(std::move(terms)), std::move(leadingKey));
}

// The permanent terms followed by (X; psi Psi2 of X) for every variable load, then the loads of
// the class that makes the combination; absent when that class has no load.
std::optional<LoadCombination> WithQuasiPermanentVariables(std::span<const CategorizedLoad> loads, LoadClass special,
                                                           std::string_view label, std::optional<double> parameter) {
  const std::vector<CategorizedLoad> actions = OfClass(loads, special);
  if (actions.empty()) return std::nullopt;
  TermVector terms = Unfactored(OfClass(loads, LoadClass::Permanent));
  for (const CategorizedLoad& x : OfClass(loads, LoadClass::Variable)) {
    terms.emplace_back(x, std::nullopt, CombinationFactors::Of(x.Category).Psi2);
  }
  // The special loads come last here, whereas AccidentalSituation lists them before the variable
  // loads. The order shows in the text, so the two forms differ as sources even with the same
  // loads and factors.
  const TermVector extra = Unfactored(actions);
  terms.insert(terms.end(), extra.begin(), extra.end());
  return Make(label, CombinationKind::Ultimate, std::move(terms), parameter);
}

// For each variable load whose Psi1 is above 0 as the leading load: the fixed terms, then (X; psi
// Psi1) for the leading load and (X; psi Psi2 of X) for the others. Loads with Psi1 = 0 (roof live
// and rain) lead none.
std::vector<LoadCombination> LeadingAtPsi1(const TermVector& fixed, const std::vector<CategorizedLoad>& variable,
                                           std::string_view label, CombinationKind kind) {
  std::vector<LoadCombination> combinations;
  for (const CategorizedLoad& leading : variable) {
    const double leadingPsi1 = CombinationFactors::Of(leading.Category).Psi1;
    if (!(leadingPsi1 > 0)) continue;
    TermVector terms = fixed;
    for (const CategorizedLoad& x : variable) {
      // Loads are matched by key and category, not by position, so an entry listed twice takes
      // Psi1 in both places when it leads.
      terms.emplace_back(x, std::nullopt, x == leading ? leadingPsi1 : CombinationFactors::Of(x.Category).Psi2);
    }
    combinations.push_back(Make(label, kind, std::move(terms), std::nullopt, leading.Key));
  }
  return combinations;
}

}  // namespace

// With offices (category 4) and wind (category 13) this gives three combinations: permanent loads
// alone, offices leading at 1.5 with wind at 1.5 × 0.6 = 0.9, and wind leading at 1.5 with offices
// at 1.5 × 0.7 = 1.05.
std::vector<LoadCombination> PartialFactorCode::Fundamental(std::span<const CategorizedLoad> loads) {
  const TermVector permanent = Unfactored(OfClass(loads, LoadClass::Permanent), Factors.GammaPermanent);
  const std::vector<CategorizedLoad> variable = OfClass(loads, LoadClass::Variable);

  std::vector<LoadCombination> combinations;
  combinations.reserve(variable.size() + 1);
  // Made unconditionally, so the result is never empty; without permanent loads this combination
  // has no terms. It copies the permanent terms, which the loop still needs.
  combinations.push_back(Make(kFundamental, CombinationKind::Ultimate, permanent));
  for (const CategorizedLoad& leading : variable) {
    TermVector terms = permanent;
    terms.reserve(permanent.size() + variable.size());
    for (const CategorizedLoad& x : variable) {
      if (x == leading) {
        terms.emplace_back(x, Factors.GammaVariable, std::nullopt);
      } else {
        terms.emplace_back(x, Factors.GammaVariable, CombinationFactors::Of(x.Category).Psi0);
      }
    }
    combinations.push_back(Make(kFundamental, CombinationKind::Ultimate, std::move(terms), std::nullopt, leading.Key));
  }
  return combinations;
}

// Builds up to three combinations per leading load. One permanent and two different variable loads
// give six; without the permanent load only the two leading-only forms remain, and without a
// variable load there are none. The unfavourable form with accompanying loads is left to
// Fundamental, so a full ultimate set needs both methods.
std::vector<LoadCombination> PartialFactorCode::FavourableFundamental(std::span<const CategorizedLoad> loads) {
  const std::vector<CategorizedLoad> permanentLoads = OfClass(loads, LoadClass::Permanent);
  const TermVector unfavourable = Unfactored(permanentLoads, Factors.GammaPermanent);
  const TermVector favourable = Unfactored(permanentLoads, Factors.GammaPermanentFavourable);
  const std::vector<CategorizedLoad> variable = OfClass(loads, LoadClass::Variable);
  const bool hasPermanent = !permanentLoads.empty();

  std::vector<LoadCombination> combinations;
  for (const CategorizedLoad& leading : variable) {
    // The variable terms as the unfavourable combination lists them, and the leading load's alone.
    TermVector withAccompanying;
    TermVector leadingOnly;
    // Stays false when no other variable load exists. The leading-only forms would then repeat the
    // terms of the forms with accompanying loads.
    bool accompanied = false;
    for (const CategorizedLoad& x : variable) {
      if (x == leading) {
        withAccompanying.emplace_back(x, Factors.GammaVariable, std::nullopt);
        leadingOnly.emplace_back(x, Factors.GammaVariable, std::nullopt);
      } else {
        withAccompanying.emplace_back(x, Factors.GammaVariable, CombinationFactors::Of(x.Category).Psi0);
        accompanied = true;
      }
    }
    // Copies both parts, because the same term vectors serve more than one combination of this
    // leading load. The references it captures include the loop's own leading load, so it must not
    // outlive the iteration.
    const auto make = [&](std::string_view label, const TermVector& permanent, const TermVector& variableTerms) {
      TermVector terms = permanent;
      terms.insert(terms.end(), variableTerms.begin(), variableTerms.end());
      combinations.push_back(Make(label, CombinationKind::Ultimate, std::move(terms), std::nullopt, leading.Key));
    };
    // Without permanent loads the favourable factor would touch nothing, and the terms would equal
    // those Fundamental already gives.
    if (hasPermanent) make(kFavourablePermanent, favourable, withAccompanying);
    if (accompanied) {
      // Needs no permanent load: the unfavourable list is then empty and the leading load stands
      // alone at 1.5.
      make(kLeadingOnly, unfavourable, leadingOnly);
      if (hasPermanent) make(kFavourablePermanentLeadingOnly, favourable, leadingOnly);
    }
  }
  return combinations;
}

std::optional<LoadCombination> PartialFactorCode::AccidentalCombination(std::span<const CategorizedLoad> loads,
                                                                        double number) {
  // The number only travels along as Parameter and appears in the text; no factor depends on it.
  return WithQuasiPermanentVariables(loads, LoadClass::Accidental, kAccidental, number);
}

std::vector<LoadCombination> PartialFactorCode::AccidentalSituation(std::span<const CategorizedLoad> loads) {
  const std::vector<CategorizedLoad> accidental = OfClass(loads, LoadClass::Accidental);
  if (accidental.empty()) return {};
  // Permanent and accidental loads carry no gamma or psi and so count with 1. They form the fixed
  // start of every combination below.
  TermVector fixed = Unfactored(OfClass(loads, LoadClass::Permanent));
  const TermVector actions = Unfactored(accidental);
  fixed.insert(fixed.end(), actions.begin(), actions.end());
  const std::vector<CategorizedLoad> variable = OfClass(loads, LoadClass::Variable);
  std::vector<LoadCombination> combinations =
      LeadingAtPsi1(fixed, variable, kAccidentalLeading, CombinationKind::Ultimate);
  // This closing combination has no leading key and is made even when no variable load can lead,
  // so one accidental load is enough for a result. For offices and wind it sets 0.3 and 0, beside
  // the two led combinations.
  TermVector terms = fixed;
  for (const CategorizedLoad& x : variable) terms.emplace_back(x, std::nullopt, CombinationFactors::Of(x.Category).Psi2);
  combinations.push_back(Make(kAccidental, CombinationKind::Ultimate, std::move(terms)));
  return combinations;
}

std::optional<LoadCombination> PartialFactorCode::SeismicCombination(std::span<const CategorizedLoad> loads) {
  return WithQuasiPermanentVariables(loads, LoadClass::Seismic, kSeismic, std::nullopt);
}

std::vector<LoadCombination> ServiceabilityCombinations::Characteristic(std::span<const CategorizedLoad> loads) {
  const TermVector permanent = Unfactored(OfClass(loads, LoadClass::Permanent));
  const std::vector<CategorizedLoad> variable = OfClass(loads, LoadClass::Variable);
  std::vector<LoadCombination> combinations;
  combinations.reserve(variable.size());
  // Without a variable load the loop makes nothing, so permanent loads alone do not appear here;
  // QuasiPermanent covers that case.
  for (const CategorizedLoad& leading : variable) {
    TermVector terms = permanent;
    for (const CategorizedLoad& x : variable) {
      if (x == leading) {
        // The leading load gets neither factor and counts with its full value, while in the same
        // combination an accompanying wind load counts with 0.6.
        terms.emplace_back(x);
      } else {
        terms.emplace_back(x, std::nullopt, CombinationFactors::Of(x.Category).Psi0);
      }
    }
    combinations.push_back(
        Make(kCharacteristic, CombinationKind::Serviceability, std::move(terms), std::nullopt, leading.Key));
  }
  return combinations;
}

std::vector<LoadCombination> ServiceabilityCombinations::Frequent(std::span<const CategorizedLoad> loads) {
  // Shares the psi rule of the accidental situation, but the fixed terms hold permanent loads
  // only. If roof live and rain loads are the only variable ones, the result is empty, since their
  // Psi1 is 0.
  return LeadingAtPsi1(Unfactored(OfClass(loads, LoadClass::Permanent)), OfClass(loads, LoadClass::Variable), kFrequent,
                       CombinationKind::Serviceability);
}

std::vector<LoadCombination> ServiceabilityCombinations::QuasiPermanent(std::span<const CategorizedLoad> loads) {
  TermVector terms = Unfactored(OfClass(loads, LoadClass::Permanent));
  // Loads whose Psi2 is 0, such as wind, stay in the list as terms with factor 0, so they still
  // show in the combination's text.
  for (const CategorizedLoad& x : OfClass(loads, LoadClass::Variable)) {
    terms.emplace_back(x, std::nullopt, CombinationFactors::Of(x.Category).Psi2);
  }
  std::vector<LoadCombination> combinations;
  combinations.push_back(Make(kQuasiPermanent, CombinationKind::Serviceability, std::move(terms)));
  return combinations;
}

}  // namespace engine::codes
