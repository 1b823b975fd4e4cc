// The link records of usage events: a link the screens ask the platform to open (LinkRequest),
// an outgoing application link whose parameters carry the run's identifiers (ApplicationLink,
// filled by EventProperties::AddIds), and the small record of the link area (LinkRecord).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/usage/UsageTexts.h"
#include "util/base/TextMap.h"
#include "util/core/ProductDescriptor.h"

namespace services {

class IUsageDetails;

// What a link opens: its text is the link's first part.
class ILinkTarget {
 public:
  virtual ~ILinkTarget() = default;
  [[nodiscard]] virtual std::optional<std::string> LinkText() const = 0;
};

struct LinkRequest {
  std::shared_ptr<const ILinkTarget> Target;
  // What the link was asked from; its details go with the event when it offers them.
  std::shared_ptr<const IUsageDetails> Source;
  std::optional<std::string> Path;
  std::optional<util::TextMap> Parameters;
  std::optional<std::string> Reference5;
  std::optional<std::string> Reference6;
};

// An outgoing application link.
struct ApplicationLink {
  std::optional<std::string> Path;
  std::shared_ptr<const util::ProductDescriptor> Product;
  std::string LinkText{UsageTexts::kApplicationLinkText};
  util::TextMap Parameters;
  std::optional<std::string> Extra{std::string(UsageTexts::kDefaultExtra)};
  std::optional<std::string> Reference;
};

class EventProperties {
 public:
  // Sets, in this order: the product key to the link's product text, the run, user and
  // installation keys to the short ids of the current run's identifiers, the extra key to the
  // link's extra value; returns the link. A value that is absent (no product record, no run
  // information yet) is not set: a link cannot carry an absent value.
  static ApplicationLink& AddIds(ApplicationLink& link);
};

// The record of the link area that nothing in the core services reads.
struct LinkRecord {
  std::optional<std::string> First;
  std::optional<std::string> Second;
  std::optional<std::string> Third;
  std::array<std::int32_t, 5> Words{};
  bool Flag = false;
  friend bool operator==(const LinkRecord&, const LinkRecord&) = default;
};

}  // namespace services
