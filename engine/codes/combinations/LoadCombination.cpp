// Factors and the text forms of combinations.
#include "engine/codes/combinations/LoadCombination.h"

#include "numeric/Culture.h"
#include "numeric/DecimalRounding.h"

namespace engine::codes {
namespace {

// Factors are products formed in double arithmetic (0.75 × 0.7 is 0.5249999999999999); their
// text shows the intended decimal (0.525), which 15 significant digits recover.
constexpr int kFactorDigits = 15;

void AppendFactor(std::string& out, double factor) {
  out +=
      numeric::Culture::Invariant().FormatDouble(numeric::DecimalRounding::RoundToSignificant(kFactorDigits, factor));
}

void AppendOptionalFactor(std::string& out, const std::optional<double>& factor) {
  if (factor) AppendFactor(out, *factor);
}

}  // namespace

std::string CategorizedLoad::Describe() const {
  std::string out = Key;
  out += " (";
  out += numeric::Culture::Invariant().FormatInteger(Category);
  out += ")";
  return out;
}

// Presence decides, not value, so an Override of 0 still wins and cancels the load. Otherwise an
// absent factor counts as 1: Gamma 1.5 with Psi 0.7 gives 1.05, Gamma 1.5 alone gives 1.5, and a
// bare load gives 1.
double PartialFactor::EffectiveFactor() const {
  if (Override) return *Override;
  return Gamma.value_or(1.0) * Psi.value_or(1.0);
}

std::string PartialFactor::Describe() const {
  std::string out = Load.Describe();
  if (Override) {
    out += " × ";
    AppendFactor(out, *Override);
    return out;
  }
  // Both symbols are written even when a factor is absent, so a leading load with key Q and
  // category 4 reads "Q (4) γ=1.5 ψ=". An absent factor and an explicit 1 therefore give different
  // texts although they scale the load alike.
  out += " γ=";
  AppendOptionalFactor(out, Gamma);
  out += " ψ=";
  AppendOptionalFactor(out, Psi);
  return out;
}

std::string_view ToText(CombinationKind value) {
  switch (value) {
    case CombinationKind::AllowableStress:
      return "AllowableStress";
    case CombinationKind::Strength:
      return "Strength";
    case CombinationKind::Ultimate:
      return "Ultimate";
    case CombinationKind::Serviceability:
      return "Serviceability";
  }
  return "?";
}

std::string CombinationLabel::ToString() const {
  std::string out = "[";
  out += ToText(Kind);
  out += "] ";
  out += Text;
  return out;
}

// Mixes the same two fields that the defaulted equality compares; a field added to the label must
// enter both. The arithmetic is unsigned so that overflow wraps instead of being undefined.
std::int32_t CombinationLabel::GetHashCode() const {
  std::uint32_t h = records::detail::HashText(Text);
  h = h * records::detail::kHashFactor + static_cast<std::uint32_t>(Kind);
  return static_cast<std::int32_t>(h);
}

std::string LoadCombination::Describe() const {
  std::string out = Label.ToString();
  if (Parameter) {
    out += " (";
    AppendFactor(out, *Parameter);
    out += ")";
  }
  out += ":";
  // A missing list and an empty one give the same text, which ends at the colon.
  if (Terms) {
    bool first = true;
    for (const PartialFactor& term : *Terms) {
      out += first ? " " : " + ";
      first = false;
      out += term.Describe();
    }
  }
  return out;
}

// Compares the texts, since record equality would tell apart two lists built separately.
// LeadingKey is not part of the text, so combinations that differ only there count as the same
// source; term order is part of it. A source of another type fails the cast and is never equal.
bool LoadCombination::SameSourceAs(const records::TermSource& other) const {
  if (&other == this) return true;
  const auto* combination = dynamic_cast<const LoadCombination*>(&other);
  return combination != nullptr && combination->Describe() == Describe();
}

}  // namespace engine::codes
