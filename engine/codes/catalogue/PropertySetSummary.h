// The summary a property set gives of itself: who owns the section, for which regions it is
// listed, and its entries of codes 10 and 11. The material catalogue resolves the section's
// material from it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/Record.h"

namespace engine::codes {

struct PropertySetSummary : engine::records::Record<PropertySetSummary> {
  static constexpr std::string_view kRecordName = "PropertySetSummary";

  // The material family of the section (Category of the section summary).
  std::string Owner;
  // The section's region codes, shared with the property set (Regions); compared by identity.
  std::shared_ptr<const std::vector<std::string>> Source;
  // The text of code 10, the shape kind name (KindName).
  std::optional<std::string> Entry10;
  // The text of code 11, the designation the material query reads (Designation).
  std::optional<std::string> Entry11;

  [[nodiscard]] PropertySetSummary Clone() const { return *this; }

  static constexpr auto Fields() {
    using engine::records::Field;
    return std::tuple{Field("Owner", &PropertySetSummary::Owner), Field("Source", &PropertySetSummary::Source),
                      Field("Entry10", &PropertySetSummary::Entry10), Field("Entry11", &PropertySetSummary::Entry11)};
  }
};

}  // namespace engine::codes
