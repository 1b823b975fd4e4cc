// The user's overrides one check set-up reads: a usable one gives its value, a rejected one (see
// DesignParameterCheck) is reported and read as absent, so the set-up takes the code value.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/records/DesignParameters.h"

namespace engine::checks {

class ParameterOverrides {
 public:
  explicit ParameterOverrides(const records::DesignParameters& parameters);

  // Whether the named field passed its check; if not, its rejection is added to report.
  bool Usable(std::string_view field, std::vector<records::RejectedParameter>& report) const;

  // The value when present and usable; a number as given, a quantity in its base unit.
  std::optional<double> Read(std::string_view field, const std::optional<numeric::Decimal>& value,
                             std::vector<records::RejectedParameter>& report) const;
  std::optional<double> Read(std::string_view field, const std::optional<numeric::Quantity>& value,
                             std::vector<records::RejectedParameter>& report) const;

 private:
  std::vector<records::RejectedParameter> all_;
};

}  // namespace engine::checks
