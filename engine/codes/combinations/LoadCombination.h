// A load combination: the factored loads of one combination rule of a design code.
//
// A combination is built from categorized loads (a load's key with its category), each scaled by
// one term (PartialFactor). The allowable-stress and strength-design codes give every term its
// factor as Override; the partial-factor code gives Gamma and Psi, whose product is the factor.
// Combinations never change once made: their term list is shared and immutable, and a change is
// a modified copy (With).
//
// Equality of combinations compares the term list by identity, so two combinations built apart
// are never equal as records; the identity of a combination for the screens, the analysis and
// the checks is its text, Describe(), and a combination stands for itself as the source of the
// load terms of the member analysis by that text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/Record.h"

namespace engine::codes {

// A load's key with its category. Two loads are the same load when both are equal.
struct CategorizedLoad : records::Record<CategorizedLoad> {
  static constexpr std::string_view kRecordName = "CategorizedLoad";

  std::string Key;
  LoadCategory Category = 0;

  CategorizedLoad() = default;
  CategorizedLoad(std::string key, LoadCategory category) : Key(std::move(key)), Category(category) {}

  // "key (category)", the load's text inside a combination's text.
  [[nodiscard]] std::string Describe() const;

  static constexpr auto Fields() {
    return std::tuple{records::Field("Key", &CategorizedLoad::Key),
                      records::Field("Category", &CategorizedLoad::Category)};
  }
};

// One factored load of a combination.
struct PartialFactor : records::Record<PartialFactor> {
  static constexpr std::string_view kRecordName = "PartialFactor";

  CategorizedLoad Load;
  // The partial factor.
  std::optional<double> Gamma;
  // The combination (reduction) factor.
  std::optional<double> Psi;
  // When present, the term's factor whatever Gamma and Psi hold.
  std::optional<double> Override;

  // A term without any factor (it counts with 1).
  PartialFactor() = default;
  explicit PartialFactor(CategorizedLoad load) : Load(std::move(load)) {}
  // A term with partial and combination factor, no override.
  PartialFactor(CategorizedLoad load, std::optional<double> gamma, std::optional<double> psi)
      : Load(std::move(load)), Gamma(gamma), Psi(psi) {}
  // A term with its factor given outright.
  PartialFactor(CategorizedLoad load, double override) : Load(std::move(load)), Override(override) {}

  // Override when present, else (Gamma or 1) * (Psi or 1).
  [[nodiscard]] double EffectiveFactor() const;
  // "load × override", or "load γ=gamma ψ=psi" with an absent factor left empty. Factors are
  // written invariantly with at most 15 significant digits.
  [[nodiscard]] std::string Describe() const;

  static constexpr auto Fields() {
    using P = PartialFactor;
    return std::tuple{records::Field("Load", &P::Load), records::Field("Gamma", &P::Gamma),
                      records::Field("Psi", &P::Psi), records::Field("Override", &P::Override)};
  }
};

enum class CombinationKind : std::int32_t { AllowableStress = 0, Strength = 1, Ultimate = 2, Serviceability = 3 };

[[nodiscard]] std::string_view ToText(CombinationKind value);

// The rule a combination comes from: one fixed text per rule (its formula) and the kind of the
// code's combinations.
struct CombinationLabel {
  std::string Text;
  CombinationKind Kind = CombinationKind::AllowableStress;

  // "[Kind] Text".
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::int32_t GetHashCode() const;

  friend bool operator==(const CombinationLabel&, const CombinationLabel&) = default;
};

// The terms of a combination, shared and never changed.
using TermList = std::shared_ptr<const std::vector<PartialFactor>>;

struct LoadCombination : records::Record<LoadCombination>, records::TermSource {
  static constexpr std::string_view kRecordName = "LoadCombination";

  CombinationLabel Label;
  // Carried with the combination; only the accidental combinations of the partial-factor code
  // set it.
  std::optional<double> Parameter;
  // The factored loads in the order the rule lists them (compared by identity of the list).
  TermList Terms;
  // The key of the leading variable load, for the combinations built around one.
  std::optional<std::string> LeadingKey;

  LoadCombination() = default;
  LoadCombination(CombinationLabel label, std::optional<double> parameter, TermList terms,
                  std::optional<std::string> leadingKey)
      : Label(std::move(label)), Parameter(parameter), Terms(std::move(terms)), LeadingKey(std::move(leadingKey)) {}

  // The number of terms (0 without a list).
  [[nodiscard]] std::size_t TermCount() const { return Terms ? Terms->size() : 0; }

  // "label (parameter): term + term + ...": the label's text form, the parameter when present,
  // then every term's Describe() in order. Two combinations with equal texts combine the same
  // loads with the same factors under the same rule.
  [[nodiscard]] std::string Describe() const;

  // Another combination with the same text.
  [[nodiscard]] bool SameSourceAs(const records::TermSource& other) const override;

  static constexpr auto Fields() {
    using C = LoadCombination;
    return std::tuple{records::Field("Label", &C::Label), records::Field("Parameter", &C::Parameter),
                      records::Field("Terms", &C::Terms), records::Field("LeadingKey", &C::LeadingKey)};
  }
};

}  // namespace engine::codes
