// The run's identifiers in an outgoing application link.
#include "services/usage/LinkRequest.h"

#include "services/usage/EventTracker.h"
#include "util/base/GuidText.h"

namespace services {

// Fills an outgoing link's parameters in place by passing each value through one helper that skips
// absent ones, so a key whose value is missing keeps whatever the caller had already set.
ApplicationLink& EventProperties::AddIds(ApplicationLink& link) {
  const auto setIfPresent = [&link](std::string_view key, const std::optional<std::string>& value) {
    if (value) link.Parameters.Set(std::string(key), *value);
  };
  const auto shortId = [](const std::optional<util::Guid>& id) {
    return id ? std::optional<std::string>(util::GuidText::ToShortId(*id)) : std::nullopt;
  };
  setIfPresent(UsageTexts::kProductKey, link.Product ? link.Product->ProductText : std::nullopt);
  // Read once, so the three identifiers below come from the same answer; without a run only the
  // product and extra keys can be set.
  const auto run = EventTracker::CurrentRunInfo();
  setIfPresent(UsageTexts::kRunKey, run ? shortId(run->RunId) : std::nullopt);
  setIfPresent(UsageTexts::kUserKey, run ? shortId(run->UserId) : std::nullopt);
  setIfPresent(UsageTexts::kInstallationKey, run ? shortId(run->InstallationId) : std::nullopt);
  setIfPresent(UsageTexts::kExtraKey, link.Extra);
  return link;
}

}  // namespace services
