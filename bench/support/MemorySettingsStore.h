// A settings store that keeps its entries in memory, for the benchmarks that read or write the
// application's settings without the platform's preferences.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/core/SettingsStore.h"

namespace benchsupport {

class MemorySettingsStore final : public util::SettingsStore {
 public:
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override {
    const std::lock_guard hold(mutex_);
    const auto found = entries_.find(key);
    return found == entries_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void WriteText(std::string_view key, std::string text) override {
    const std::lock_guard hold(mutex_);
    entries_.insert_or_assign(std::string(key), std::move(text));
  }
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const override { return ReadText(key); }
  void WriteObject(std::string_view key, std::string json) override { WriteText(key, std::move(json)); }
  [[nodiscard]] std::vector<std::string> StoredKeys() const override {
    const std::lock_guard hold(mutex_);
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

 private:
  mutable std::mutex mutex_;  // guards entries_
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace benchsupport
