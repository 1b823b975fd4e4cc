// The alternatives mechanism shared by the allowable-stress and the strength-design rules: a rule
// takes its fixed terms and, with each of several alternatives (the loads of one named kind, or
// none of them), makes one combination.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::codes::detail {

using TermVector = std::vector<PartialFactor>;

// One alternative a rule names: every load of the kind, each with the factor.
struct KindFactor {
  LoadKind Kind;
  double Factor;
};

enum class EmptyAlternative { Offered, NotOffered };

enum class Production {
  // One combination per alternative.
  Always,
  // Nothing at all when no alternative holds a term (the fixed terms do not count).
  OnlyIfAny,
};

// The loads of the kind in input order, each as the term (load, override = factor).
// std::out_of_range for a load whose category lies outside 0 to 21.
[[nodiscard]] TermVector KindTerms(std::span<const CategorizedLoad> loads, LoadKind kind, double factor);
// The same, absent when no load is of the kind.
[[nodiscard]] std::optional<TermVector> OptionalKindTerms(std::span<const CategorizedLoad> loads, LoadKind kind,
                                                          double factor);

// The empty alternative first (when offered), then one alternative per named kind in the given
// order holding all loads of that kind; a kind without loads gives no alternative.
[[nodiscard]] std::vector<TermVector> Alternatives(std::span<const CategorizedLoad> loads,
                                                   std::span<const KindFactor> kinds, EmptyAlternative empty);

// Every outer alternative (in order) with every inner one (in order): outer terms, then inner.
[[nodiscard]] std::vector<TermVector> Cross(const std::vector<TermVector>& outer, const std::vector<TermVector>& inner);

// The combinations of one rule: for each alternative, the fixed terms followed by the
// alternative's, under the label; no parameter, no leading key.
[[nodiscard]] std::vector<LoadCombination> Combine(std::string_view labelText, CombinationKind kind,
                                                   const TermVector& fixed, const std::vector<TermVector>& alternatives,
                                                   Production production);

// The one alternative of a rule without alternatives: no term beyond the fixed ones.
[[nodiscard]] std::vector<TermVector> FixedTermsOnly();

// The terms of several kinds one after the other, e.g. D x 1.2 then L x 1.6.
[[nodiscard]] TermVector FixedTerms(std::span<const CategorizedLoad> loads, std::span<const KindFactor> kinds);

// The combinations in order, without those that have no term.
[[nodiscard]] std::vector<LoadCombination> WithoutEmpty(std::vector<LoadCombination> combinations);

}  // namespace engine::codes::detail
