// Alternatives, their crossing and the combinations of a rule.
#include "engine/codes/combinations/detail/Alternatives.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine::codes::detail {

// Loads become combinations in two stages: the load list is filtered by kind into factored term
// lists, then Combine joins the fixed terms to each alternative. An empty term list is a valid
// alternative meaning "add nothing", whereas an empty list of alternatives yields no combinations
// at all. Input order is kept within a kind, and table order between kinds.
TermVector KindTerms(std::span<const CategorizedLoad> loads, LoadKind kind, double factor) {
  const LoadPredicate ofKind = LoadKindFilter::Create(kind);
  TermVector terms;
  for (const CategorizedLoad& load : loads) {
    if (ofKind(load)) terms.emplace_back(load, factor);
  }
  return terms;
}

std::optional<TermVector> OptionalKindTerms(std::span<const CategorizedLoad> loads, LoadKind kind, double factor) {
  TermVector terms = KindTerms(loads, kind, factor);
  if (terms.empty()) return std::nullopt;
  return terms;
}

// Given only two snow loads and a roof table with snow at 0.3, the offered form returns two
// alternatives: the empty one, and one holding both loads at 0.3.
std::vector<TermVector> Alternatives(std::span<const CategorizedLoad> loads, std::span<const KindFactor> kinds,
                                     EmptyAlternative empty) {
  std::vector<TermVector> alternatives;
  alternatives.reserve(kinds.size() + 1);
  if (empty == EmptyAlternative::Offered) alternatives.emplace_back();
  for (const KindFactor& k : kinds) {
    TermVector terms = KindTerms(loads, k.Kind, k.Factor);
    if (!terms.empty()) alternatives.push_back(std::move(terms));
  }
  return alternatives;
}

// If either list has no alternatives the result is empty, so an optional side must bring its empty
// alternative.
std::vector<TermVector> Cross(const std::vector<TermVector>& outer, const std::vector<TermVector>& inner) {
  std::vector<TermVector> pairs;
  pairs.reserve(outer.size() * inner.size());
  for (const TermVector& o : outer) {
    for (const TermVector& i : inner) {
      TermVector terms;
      terms.reserve(o.size() + i.size());
      terms.insert(terms.end(), o.begin(), o.end());
      terms.insert(terms.end(), i.begin(), i.end());
      pairs.push_back(std::move(terms));
    }
  }
  return pairs;
}

std::vector<LoadCombination> Combine(std::string_view labelText, CombinationKind kind, const TermVector& fixed,
                                     const std::vector<TermVector>& alternatives, Production production) {
  // all_of is also true for an empty list, so a rule without alternatives ends here too.
  if (production == Production::OnlyIfAny &&
      std::all_of(alternatives.begin(), alternatives.end(), [](const TermVector& a) { return a.empty(); })) {
    return {};
  }
  std::vector<LoadCombination> combinations;
  combinations.reserve(alternatives.size());
  for (const TermVector& alternative : alternatives) {
    TermVector terms;
    terms.reserve(fixed.size() + alternative.size());
    terms.insert(terms.end(), fixed.begin(), fixed.end());
    terms.insert(terms.end(), alternative.begin(), alternative.end());
    // Every combination of a rule carries the same label text; the terms tell them apart.
    combinations.emplace_back(CombinationLabel{std::string(labelText), kind}, std::nullopt,
                              std::make_shared<const TermVector>(std::move(terms)), std::nullopt);
  }
  return combinations;
}

// One empty list, not zero lists: Combine loops over alternatives and would otherwise produce
// nothing.
std::vector<TermVector> FixedTermsOnly() { return std::vector<TermVector>(1); }

// Terms follow the table, not the input: live then dead loads with a dead-live table still give
// dead first.
TermVector FixedTerms(std::span<const CategorizedLoad> loads, std::span<const KindFactor> kinds) {
  TermVector terms;
  for (const KindFactor& k : kinds) {
    TermVector part = KindTerms(loads, k.Kind, k.Factor);
    terms.insert(terms.end(), part.begin(), part.end());
  }
  return terms;
}

std::vector<LoadCombination> WithoutEmpty(std::vector<LoadCombination> combinations) {
  std::erase_if(combinations, [](const LoadCombination& c) { return c.TermCount() == 0; });
  return combinations;
}

}  // namespace engine::codes::detail
