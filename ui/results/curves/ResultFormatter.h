// ResultFormatter: the texts of result values: an optional error-bounded SI value as a quantity
// in the user's unit, and an optional utilisation ratio as a percentage.
//
// A value is cleaned before it is written: one within its own error bound is exactly 0. Without
// a value the caller's text is returned, or the missing-value text when the caller gives none.
// The two fixed texts come from the application's text registry (ResultFormatText keys).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numeric/BoundedDouble.h"
#include "ui/results/curves/NumberFormatContext.h"

namespace ui::results {

class ResultFormatter {
 public:
  // The value in the unit the context's preferences choose for the kind tag, in the context's
  // number format, followed by the unit separator and the unit's symbol. A kind tag that is not
  // registered fails as numeric::UnitPreferences::GetUnit does.
  [[nodiscard]] static std::string FormatQuantity(const NumberFormatContext& context,
                                                  std::optional<numeric::BoundedDouble> value, std::string_view kindTag,
                                                  std::optional<std::string_view> defaultText = std::nullopt);

  // ratio × 100 rounded to 2 significant digits (ties to even) in the percent format: 0.8534
  // gives 85, 0.012345 gives 1.2, 1.5 gives 150.
  [[nodiscard]] static std::string FormatPercent(std::optional<numeric::BoundedDouble> ratio,
                                                 std::optional<std::string_view> defaultText = std::nullopt);

  // The text shown for a missing value (empty until the texts are loaded).
  [[nodiscard]] static std::string MissingValueText();
  // The composite format of a percentage, with one placeholder for the rounded number.
  [[nodiscard]] static std::string PercentFormat();
};

}  // namespace ui::results
