// UnitContext: what quantity texts of a page are formatted with: the user's unit for each kind
// (over the unit table of the page's settings), the number-format text and its count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numeric/UnitPreferences.h"

namespace ui::screens {

struct UnitContext {
  numeric::UnitPreferences Preferences;
  std::optional<std::string> Text;
  // 0 when the settings hold no count.
  std::int32_t Code = 0;
};

}  // namespace ui::screens
