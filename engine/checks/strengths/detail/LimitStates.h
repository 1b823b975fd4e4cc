// The makers of one limit state's result, shared by the strength files.
#pragma once

#include <memory>
#include <optional>

#include "engine/records/CheckResults.h"

namespace engine::checks::detail {

// Could not be computed: no value, applicable.
[[nodiscard]] inline records::SharedCheckResult Empty() { return std::make_shared<const records::CheckResult>(); }

[[nodiscard]] inline records::SharedCheckResult Result(std::optional<double> value, bool notApplicable) {
  auto result = std::make_shared<records::CheckResult>();
  result->Value = value;
  result->NotApplicable = notApplicable;
  return result;
}

// The value (or none, then not computed).
[[nodiscard]] inline records::SharedCheckResult ValueOf(std::optional<double> value) { return Result(value, false); }

// The value, or not applicable when there is none.
[[nodiscard]] inline records::SharedCheckResult ValueOrNotApplicable(std::optional<double> value) {
  return Result(value, !value.has_value());
}

[[nodiscard]] inline records::SharedCheckResult NotApplicable() { return Result(std::nullopt, true); }

}  // namespace engine::checks::detail
