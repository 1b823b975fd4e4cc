/*
 * Turns optional bounded values into display text. Both formatters settle the missing case first,
 * then turn a value within its error bound into zero, and only then scale and write it. The fixed
 * texts are looked up in the registry on each call, so nothing is kept between calls.
 */
#include "ui/results/curves/ResultFormatter.h"

#include <array>

#include "numeric/Culture.h"
#include "numeric/DecimalRounding.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"
#include "services/core/NumberText.h"
#include "ui/results/entry/TextKeys.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

// Only an absent default falls back to the registry text; an empty string given by the caller is
// returned as it is.
std::string TextOrMissing(std::optional<std::string_view> defaultText) {
  return defaultText ? std::string(*defaultText) : ResultFormatter::MissingValueText();
}

}  // namespace

std::string ResultFormatter::FormatQuantity(const NumberFormatContext& context,
                                            std::optional<numeric::BoundedDouble> value, std::string_view kindTag,
                                            std::optional<std::string_view> defaultText) {
  if (!value) return TextOrMissing(defaultText);
  // Snapped while still in base units; the error bound goes no further than this, and the unit
  // conversion sees a plain double.
  const double cleaned = value->Snapped();
  const numeric::UnitKey unit = context.Units.GetUnit(kindTag);
  const numeric::Quantity quantity = unit.QuantityFromBaseValue(cleaned);
  return services::NumberText::FormatQuantity(quantity, kindTag, &context.Units, context.Format(),
                                              /*separator=*/true, /*twoDigits=*/false, /*showUnit=*/true,
                                              /*useOwnDisplayUnit=*/false, /*raisedExponent=*/true);
}

std::string ResultFormatter::FormatPercent(std::optional<numeric::BoundedDouble> ratio,
                                           std::optional<std::string_view> defaultText) {
  if (!ratio) return TextOrMissing(defaultText);
  // The bound belongs to the ratio, so the zero test comes before the scaling. Two significant
  // digits coarsen values above 100: 1.234 becomes 123.4 and is shown as 120.
  const double percent = ratio->IsZero() ? 0.0 : ratio->Value() * 100.0;
  const std::array<numeric::FormatArg, 1> args{numeric::DecimalRounding::RoundToSignificant(2, percent)};
  return numeric::Culture::Current()->Format(PercentFormat(), args);
}

std::string ResultFormatter::MissingValueText() {
  return util::GetLocalizedText(util::TextRegistry::Default(), ResultFormatText::MissingValue);
}

std::string ResultFormatter::PercentFormat() {
  return util::GetLocalizedText(util::TextRegistry::Default(), ResultFormatText::PercentFormat);
}

}  // namespace ui::results
