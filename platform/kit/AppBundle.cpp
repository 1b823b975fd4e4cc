// The bundle's information texts, read once from the resource.
#include "platform/kit/AppBundle.h"

#include <stdexcept>

#include "platform/kit/detail/Environment.h"
#include "util/base/JsonText.h"
#include "util/core/ContentSource.h"

namespace platform {

// Answers lookups from one map that the first InfoText call fills from the resource, or that
// SetInfoTexts supplies, and that later lookups reuse. Both work under the same mutex, so one
// caller parses while others wait.
AppBundle& AppBundle::Main() { return detail::CurrentEnvironment().bundle; }

std::optional<std::string> AppBundle::InfoText(std::string_view key) const {
  std::lock_guard hold(mutex_);
  if (!texts_) {
    std::map<std::string, std::string, std::less<>> texts;
    if (const auto content = util::ContentSource::Current()->ReadResourceText(kInfoResource)) {
      util::JsonValue info;
      try {
        info = util::JsonValue::parse(*content);
      } catch (const std::exception&) {
        // Null is not an object, so unreadable text ends in the same error as valid JSON of
        // another kind.
        info = nullptr;
      }
      if (!info.is_object()) {
        throw std::runtime_error("the resource " + std::string(kInfoResource) + " is not a JSON object");
      }
      for (const auto& [name, value] : info.items()) {
        texts.emplace(name, value.is_string() ? value.get<std::string>() : util::JsonText::Serialize(value));
      }
    }
    // An absent resource stores an empty map and is not read again, while a throw above leaves
    // texts_ unset.
    texts_ = std::move(texts);
  }
  const auto found = texts_->find(key);
  if (found == texts_->end()) return std::nullopt;
  return found->second;
}

void AppBundle::SetInfoTexts(std::map<std::string, std::string, std::less<>> texts) {
  std::lock_guard hold(mutex_);
  texts_ = std::move(texts);
}

}  // namespace platform
