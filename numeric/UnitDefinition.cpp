// Unit builders: simple units from a base code and a scale, derived units from units.
#include "numeric/UnitDefinition.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "numeric/BaseUnitTable.h"
#include "numeric/UnitTables.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

// The one term of an operand, checked as the derivation rules require.
const UnitTerm& SingleTerm(const UnitDefinition& operand, const char* role) {
  const auto terms = operand.Key.Terms();
  // Build leaves the term list out when the code or a scale part is missing; such a unit has
  // nothing to derive from, whatever its factor is.
  if (!terms) {
    throw std::invalid_argument(std::string("Cannot derive a unit from the ") + role + " '" + operand.Symbol +
                                "': it has no term list");
  }
  services::Guard::CountsEqual(services::Guard::Strict(), 1, static_cast<long long>(terms->size()),
                               std::string("Term count of the ") + role + " '" + operand.Symbol + "'");
  // The count is tested again because the guard may return normally; front() needs a non-empty
  // list, and further terms would otherwise be dropped without notice.
  if (terms->size() != 1) {
    // Only reached when the strict guard has been told not to throw.
    throw std::invalid_argument(std::string("Cannot derive a unit from the ") + role + " '" + operand.Symbol + "'");
  }
  return terms->front();
}

// Takes the final factor as given: unlike Build it applies no scale, since the operands' factors
// already contain theirs.
UnitDefinition Derived(QuantityKind kind, std::string displayText, std::optional<UnitSystem> system,
                       std::vector<UnitTerm> terms, std::string symbol, std::optional<std::string> alternateText,
                       ExactRatio factor) {
  UnitDefinition d;
  // The symbol is passed unmoved here because it is still needed for d.Symbol below; moving it
  // already would leave that text unspecified.
  d.Key = UnitKey(kind, symbol, std::move(terms));
  d.Kind = kind;
  d.System = system;
  d.DisplayText = std::move(displayText);
  d.Factor = factor;
  d.Symbol = std::move(symbol);
  d.AlternateText = std::move(alternateText);
  return d;
}

}  // namespace

UnitDefinition UnitDefinition::Build(std::optional<std::string> baseCode, std::optional<QuantityKind> kind,
                                     UnitSystem system, std::optional<std::string> displayText, std::string symbol,
                                     std::optional<int> scaleNumerator, std::optional<int> scaleDenominator,
                                     std::optional<std::string> alternateText, ExactRatio factor) {
  std::optional<std::vector<UnitTerm>> terms;
  // All three parts are needed for a term. Otherwise terms stays disengaged, which is not the same
  // as an empty list, and the unit cannot serve as an operand of Power, Quotient or Product.
  if (baseCode && scaleNumerator && scaleDenominator) {
    terms = std::vector<UnitTerm>{UnitTerm{std::move(baseCode), 1, *scaleNumerator, *scaleDenominator}};
  }
  // Each missing scale part counts as 1 on its own, so a numerator of 1000 without a denominator
  // still scales the factor by 1000/1 even though the key gets no term.
  const ExactRatio scale(scaleNumerator ? static_cast<double>(*scaleNumerator) : 1.0,
                         scaleDenominator ? static_cast<double>(*scaleDenominator) : 1.0);
  UnitDefinition d;
  d.Key = UnitKey(kind, symbol, std::move(terms));
  d.Kind = kind;
  d.System = system;
  d.DisplayText = std::move(displayText);
  d.Factor = scale * factor;
  d.Symbol = std::move(symbol);
  d.AlternateText = std::move(alternateText);
  return d;
}

// Without a code the text stays disengaged and Build makes a unit without terms.
UnitDefinition UnitDefinition::Create(std::optional<BaseUnitCode> code, std::optional<QuantityKind> kind,
                                      UnitSystem system, std::optional<std::string> displayText, std::string symbol,
                                      std::optional<int> scaleNumerator, std::optional<int> scaleDenominator,
                                      std::optional<std::string> alternateText, ExactRatio factor) {
  std::optional<std::string> codeText;
  if (code) codeText = std::string(BaseUnitCodeName(*code));
  return Build(std::move(codeText), kind, system, std::move(displayText), std::move(symbol), scaleNumerator,
               scaleDenominator, std::move(alternateText), factor);
}

// Term and factor are raised together so that key and factor describe the same unit. Squaring a
// unit with term exponent 1 and factor 3048/120000 (0.0254) gives exponent 2 and a factor equal to
// 0.00064516. The term's own scale stays 1/12, as only the exponent changes.
UnitDefinition UnitDefinition::Power(QuantityKind kind, std::string displayText, const UnitDefinition& base,
                                     int exponent, std::string symbol, std::optional<std::string> alternateText) {
  const UnitTerm& term = SingleTerm(base, "base");
  return Derived(kind, std::move(displayText), base.System, {RaiseTerm(term, exponent)}, std::move(symbol),
                 std::move(alternateText), ExactRatio::Pow(base.Factor, exponent));
}

// The system comes from the caller because the two operands may belong to different ones.
UnitDefinition UnitDefinition::Quotient(QuantityKind kind, std::string displayText, UnitSystem system,
                                        const UnitDefinition& numerator, const UnitDefinition& denominator,
                                        std::string symbol, std::optional<std::string> alternateText) {
  const UnitTerm& top = SingleTerm(numerator, "numerator");
  // A copy, unlike top, because its exponent is changed next and the operand must stay as it is.
  UnitTerm bottom = SingleTerm(denominator, "denominator");
  // Dividing by a term negates its exponent: 1 becomes -1, and a squared denominator goes from 2
  // to -2.
  bottom.Exponent = -bottom.Exponent;
  // The factors divide just as the terms do: 1000 over 0.0254 gives about 39370.08.
  return Derived(kind, std::move(displayText), system, {top, std::move(bottom)}, std::move(symbol),
                 std::move(alternateText), numerator.Factor / denominator.Factor);
}

// Both terms are passed on in operand order and are not merged here, even when they share a base
// code. The first operand is checked first, so its error is the one reported when both are
// unsuitable.
UnitDefinition UnitDefinition::Product(QuantityKind kind, std::string displayText, UnitSystem system,
                                       const UnitDefinition& first, const UnitDefinition& second,
                                       std::string symbol, std::optional<std::string> alternateText) {
  const UnitTerm& a = SingleTerm(first, "first factor");
  const UnitTerm& b = SingleTerm(second, "second factor");
  return Derived(kind, std::move(displayText), system, {a, b}, std::move(symbol), std::move(alternateText),
                 first.Factor * second.Factor);
}

UnitTerm UnitDefinition::RaiseTerm(UnitTerm term, int n) {
  // Multiplies instead of assigning, so a term that is already a power nests correctly: exponent 2
  // raised to 3 gives 6. With n = 0 the term remains, with exponent 0. The parameter is a copy, so
  // the caller's term is untouched.
  term.Exponent *= n;
  return term;
}

double UnitDefinition::FromBaseValue(double baseValue) const {
  // A unit without a kind is treated as a length. The conversion then runs from the base unit's
  // key to this unit's key; the Factor member is not read here.
  const UnitKey& base = UnitTables::BaseUnits().Get(Kind.value_or(QuantityKind::Length));
  return UnitKey::Convert(base, Key, baseValue);
}

}  // namespace numeric
