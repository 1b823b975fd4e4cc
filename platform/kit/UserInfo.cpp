// Keyed values of notifications and launches.
#include "platform/kit/UserInfo.h"

namespace platform {

UserInfo& UserInfo::Set(std::string_view key, UserInfoValue value) {
  // A linear scan keeps each key unique and leaves a replaced entry in its old position.
  for (auto& [name, stored] : entries_) {
    if (name == key) {
      stored = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
  return *this;
}

const UserInfoValue* UserInfo::Find(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    // Points into entries_, so a later Set that adds an entry can invalidate it.
    if (name == key) return &value;
  }
  return nullptr;
}

}  // namespace platform
