// NumberFormatContext: what the result formatter and the diagram curves need to know of a page
// to write its numbers: the user's display units and the page's number format.
//
// Kept small and below the page controller on purpose, so that the result arithmetic does not
// depend on the navigation layer: a page passes its controller's three values.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"

namespace ui::results {

struct NumberFormatContext {
  numeric::UnitPreferences Units;
  // The notation's name (services::TextRecord::kEngineeringName turns engineering notation on).
  std::string FormatText;
  std::int32_t SignificantDigits = 0;

  // The number format as services::NumberText takes it.
  [[nodiscard]] services::TextRecord Format() const { return {FormatText, SignificantDigits}; }
};

}  // namespace ui::results
