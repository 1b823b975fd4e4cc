// Fakes of the platform for the start-up tests: a settings store in memory, display metrics with
// chosen languages, a platform over both, and the loopback capture of the usage events.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/base/JsonText.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"

namespace apptest {

// Keeps settings in a map, answers display questions with preset values and hands both out through
// one platform object. A test changes the public fields, or puts another store in place, and then
// publishes the platform to the code under test. Texts and objects share one map, so an object can
// be read back as text under the same key. Reads return copies, which stay valid after later
// writes.
class FakeSettingsStore : public util::SettingsStore {
 public:
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override {
    const std::lock_guard hold(mutex_);
    const auto found = entries_.find(std::string(key));
    // An absent key gives nullopt, while a stored empty text gives an optional holding "". Callers
    // can tell the two apart.
    return found == entries_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void WriteText(std::string_view key, std::string text) override {
    const std::lock_guard hold(mutex_);
    entries_[std::string(key)] = std::move(text);
  }
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const override { return ReadText(key); }
  void WriteObject(std::string_view key, std::string json) override {
    // Refuses before the JSON is parsed or the map touched, so a failed write leaves the old entry
    // as it was.
    if (failWrites) throw std::runtime_error("the settings store refuses to write");
    (void)util::JsonText::DeserializeValue(json);  // JSON only, as the platform's store
    // Called without holding mutex_, because WriteText locks it itself and the mutex is not
    // recursive.
    WriteText(key, std::move(json));
  }
  [[nodiscard]] std::vector<std::string> StoredKeys() const override {
    const std::lock_guard hold(mutex_);
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted, not in the order they were written.
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  // Makes WriteObject throw; WriteText still works. It is not guarded by mutex_, so set it while
  // no other thread writes.
  bool failWrites = false;

 private:
  mutable std::mutex mutex_;  // guards entries_
  std::map<std::string, std::string> entries_;
};

class FakeMetrics : public util::IDisplayMetrics {
 public:
  std::vector<std::string> languages = {"de-AT", "en"};

  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return languages; }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override { return {}; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return std::nullopt; }
  [[nodiscard]] float ShorterSide() const override { return 390.0F; }
  [[nodiscard]] float LongerSide() const override { return 844.0F; }
  [[nodiscard]] float Scale() const override { return 3.0F; }
  [[nodiscard]] util::PlatformKind Kind() const override { return util::PlatformKind::Touch; }
  [[nodiscard]] bool SecondaryFlag() const override { return false; }
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
};

class FakePlatform : public util::IPlatform {
 public:
  std::shared_ptr<FakeMetrics> metrics = std::make_shared<FakeMetrics>();
  std::shared_ptr<FakeSettingsStore> store = std::make_shared<FakeSettingsStore>();
  std::optional<std::string> bundleText = "4.2.1";
  // Counts the calls of PrepareHost, so a test can check that it ran exactly once.
  int hostPrepared = 0;

  [[nodiscard]] std::optional<std::string> BundleText() const override { return bundleText; }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override { return metrics; }
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return store; }
  void PrepareHost() override { ++hostPrepared; }
};

}  // namespace apptest
