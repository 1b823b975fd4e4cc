// One unit: its key, kind, system, texts and exact factor to the base unit of its kind, with the
// builders that derive units from units (powers, quotients, products).
#pragma once

#include <optional>
#include <string>

#include "numeric/ExactRatio.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace numeric {

struct UnitDefinition {
  UnitKey Key;
  std::optional<QuantityKind> Kind;
  std::optional<UnitSystem> System;
  std::optional<std::string> DisplayText;  // shown after a value
  // One of this unit is Factor of the base unit of its kind.
  ExactRatio Factor{1.0, 1.0};
  std::string Symbol;                        // the same text as Key.Symbol()
  std::optional<std::string> AlternateText;  // a second text UnitTables::FindByText accepts

  [[nodiscard]] double FactorNumerator() const { return Factor.Numerator(); }
  [[nodiscard]] double FactorDenominator() const { return Factor.Denominator(); }

  // The core builder. The key gets the one term {baseCode, 1, scaleNumerator, scaleDenominator}
  // when the code and both scale parts are given, else no terms (identified by symbol alone).
  // The scale multiplies the factor: the inch, on the foot's code with scale 1/12 and factor
  // 3048/10000, gets 3048/120000.
  [[nodiscard]] static UnitDefinition Build(std::optional<std::string> baseCode, std::optional<QuantityKind> kind,
                                            UnitSystem system, std::optional<std::string> displayText,
                                            std::string symbol, std::optional<int> scaleNumerator,
                                            std::optional<int> scaleDenominator,
                                            std::optional<std::string> alternateText, ExactRatio factor);
  // Build with the code's name text.
  [[nodiscard]] static UnitDefinition Create(std::optional<BaseUnitCode> code, std::optional<QuantityKind> kind,
                                             UnitSystem system, std::optional<std::string> displayText,
                                             std::string symbol, std::optional<int> scaleNumerator,
                                             std::optional<int> scaleDenominator,
                                             std::optional<std::string> alternateText, ExactRatio factor);

  // base^exponent; the system is the base's. The base must hold exactly one term: a unit without
  // terms is rejected with std::invalid_argument, another count through the strict guard.
  [[nodiscard]] static UnitDefinition Power(QuantityKind kind, std::string displayText, const UnitDefinition& base,
                                            int exponent, std::string symbol,
                                            std::optional<std::string> alternateText);
  // numerator / denominator and first x second, each operand holding exactly one term as above.
  [[nodiscard]] static UnitDefinition Quotient(QuantityKind kind, std::string displayText, UnitSystem system,
                                               const UnitDefinition& numerator, const UnitDefinition& denominator,
                                               std::string symbol, std::optional<std::string> alternateText);
  [[nodiscard]] static UnitDefinition Product(QuantityKind kind, std::string displayText, UnitSystem system,
                                              const UnitDefinition& first, const UnitDefinition& second,
                                              std::string symbol, std::optional<std::string> alternateText);

  // The term with its exponent multiplied by n.
  [[nodiscard]] static UnitTerm RaiseTerm(UnitTerm term, int n);

  // A base value of this unit's kind expressed in this unit.
  [[nodiscard]] double FromBaseValue(double baseValue) const;
};

}  // namespace numeric
