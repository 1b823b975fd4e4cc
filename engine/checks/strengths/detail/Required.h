// The one checked reading of an optional section value that a formula cannot do without.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/checks/strengths/MissingValueError.h"

namespace engine::checks::detail {

// The value, or MissingValueError naming `what` (the field and its symbol): "the section's
// WebThickness (tw) has no value".
[[nodiscard]] inline double Required(const std::optional<double>& value, std::string_view what) {
  if (!value) throw MissingValueError("the section's " + std::string(what));
  return *value;
}

// π², written out so that every build uses the same value.
inline constexpr double kPiSquared = 9.869604401089358;

}  // namespace engine::checks::detail
