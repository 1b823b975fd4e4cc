/*
 * Screens the user's design parameters once and then hands out single values on request. The
 * constructor keeps the list of rejections, and both Read overloads consult it through Usable
 * before converting a value to a plain double. A rejected field yields no value and leaves its
 * rejection in the caller's report.
 */
#include "engine/checks/strengths/ParameterOverrides.h"

#include <algorithm>

#include "numeric/Decimal.h"
#include "numeric/Quantity.h"

namespace engine::checks {

using records::RejectedParameter;

ParameterOverrides::ParameterOverrides(const records::DesignParameters& parameters)
    : all_(records::DesignParameterCheck::Validate(parameters)) {}

// Fields are matched by exact name, and the first rejection found for a field is the one copied to
// the report.
bool ParameterOverrides::Usable(std::string_view field, std::vector<RejectedParameter>& report) const {
  const auto rejected =
      std::find_if(all_.begin(), all_.end(), [field](const RejectedParameter& r) { return r.Field == field; });
  if (rejected == all_.end()) return true;
  report.push_back(*rejected);
  return false;
}

std::optional<double> ParameterOverrides::Read(std::string_view field, const std::optional<numeric::Decimal>& value,
                                               std::vector<RejectedParameter>& report) const {
  // Presence is tested first, so an override the user never gave adds nothing to the report.
  if (!value || !Usable(field, report)) return std::nullopt;
  return value->ToDouble();
}

std::optional<double> ParameterOverrides::Read(std::string_view field, const std::optional<numeric::Quantity>& value,
                                               std::vector<RejectedParameter>& report) const {
  if (!value || !Usable(field, report)) return std::nullopt;
  return value->BaseValue();
}

}  // namespace engine::checks
