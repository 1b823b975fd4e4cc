// Fakes of the platform for the usage tests: display metrics, a platform and a settings store
// whose timed wait is counted, and the fixture state that publishes them and puts the process
// back as it was.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/usage/EventTracker.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace usagetest {

// The getters with a field behind them read it at the time of the call, so a test can change a
// value after the fake has been published.
class FakeMetrics : public util::IDisplayMetrics {
 public:
  std::vector<std::string> languages = {"de-AT", "en"};
  util::PlatformInfoRecord info;
  // 390.5 has an exact binary form, so a test can compare this fractional side without a
  // tolerance.
  float shorter = 390.5F;
  float longer = 844.0F;
  float scale = 3.0F;
  // The launch test expects a start request to "/usage/starts/Touch", which matches this kind; a
  // new default here would have to agree with it.
  util::PlatformKind kind = util::PlatformKind::Touch;
  bool darkStyle = true;

  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return languages; }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override { return info; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return std::nullopt; }
  [[nodiscard]] float ShorterSide() const override { return shorter; }
  [[nodiscard]] float LongerSide() const override { return longer; }
  [[nodiscard]] float Scale() const override { return scale; }
  [[nodiscard]] util::PlatformKind Kind() const override { return kind; }
  [[nodiscard]] bool SecondaryFlag() const override { return false; }
  [[nodiscard]] bool IsDarkStyle() const override { return darkStyle; }
};

// Keeps the settings in memory. Each access to the map takes the mutex, so code on a pool thread
// and the test can use one store together.
class FakeStore : public util::SettingsStore {
 public:
  // Hands out a copy made under the lock. A key that was not written gives no value, while a key
  // written with empty text gives that empty text.
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override {
    const std::lock_guard hold(mutex_);
    // The map compares only std::string keys, so the view has to be copied for the search.
    const auto found = texts_.find(std::string(key));
    return found == texts_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  // Creates the entry or replaces the one already there.
  void WriteText(std::string_view key, std::string text) override {
    const std::lock_guard hold(mutex_);
    texts_[std::string(key)] = std::move(text);
  }
  // Objects and texts share one map, so a text and an object written under the same key overwrite
  // each other. The mutex isn't recursive, so this method and WriteObject must leave the locking
  // to the text methods they call.
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const override { return ReadText(key); }
  void WriteObject(std::string_view key, std::string json) override { WriteText(key, std::move(json)); }
  [[nodiscard]] std::vector<std::string> StoredKeys() const override {
    const std::lock_guard hold(mutex_);
    std::vector<std::string> keys;
    // The map is sorted, so the keys come out in ascending order whatever the order of writing.
    for (const auto& entry : texts_) keys.push_back(entry.first);
    return keys;
  }

  // Counts the waits and tells the test when one has begun; then waits as the base does.
  bool WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock, const std::function<bool()>& done,
                 std::chrono::milliseconds limit) override {
    // Counted before the hook runs, so a hook that reads waits already sees the current one.
    ++waits;
    // Runs on the waiting thread before the base starts to wait, with the caller's lock still as
    // it was passed in. A hook that locks the same mutex would block if the caller holds it. An
    // empty std::function would throw when called, hence the check.
    if (onWait) onWait();
    return SettingsStore::WaitUntil(signal, lock, done, limit);
  }

  // Atomic because a test may read it while another thread is waiting.
  std::atomic<int> waits{0};
  // Has no lock of its own, so set it before another thread can start a wait.
  std::function<void()> onWait;

 private:
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex_;  // guards texts_
  std::map<std::string, std::string> texts_;
};

class FakePlatform : public util::IPlatform {
 public:
  // Held by its concrete type so that tests can reach the fake's fields, and shared so that each
  // call of DisplayMetrics gives the same object.
  std::shared_ptr<FakeMetrics> metrics = std::make_shared<FakeMetrics>();
  std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();

  [[nodiscard]] std::optional<std::string> BundleText() const override { return "4.2.1"; }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override { return metrics; }
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return store; }
  void PrepareHost() override {}
};

// Publishes a fake platform, its store and a product record for its lifetime; puts back what
// was published before, with the usage server address, the run-information source, the
// tracking switch and the current tracker.
class PublishedFakes {
 public:
  // The initialisers read the published values before the body replaces the first three. The
  // address, tracker and switch are saved as well, although they are not changed here, because the
  // fixtures and tests change them.
  PublishedFakes()
      : previousPlatform_(util::Platform::TryCurrent()),
        previousStore_(util::SettingsStore::Current()),
        previousProduct_(util::ProductDescriptor::Current()),
        previousAddress_(util::FrameworkOptions::UsageServerAddress()),
        previousTracker_(services::EventTracker::Current()),
        previousDisabled_(services::EventTracker::Disabled()) {
    util::Platform::SetCurrent(platform);
    // The store is published separately from the platform, and both must lead to the same object,
    // or writes made one way would be missed the other way.
    util::SettingsStore::SetCurrent(platform->store);
    // An application link made from the current product carries this text as "product=steel-app".
    util::ProductDescriptor::SetCurrent(std::make_shared<util::ProductDescriptor>(util::ProductDescriptor{"steel-app"}));
  }
  ~PublishedFakes() {
    util::Platform::SetCurrent(previousPlatform_);
    util::SettingsStore::SetCurrent(previousStore_);
    util::ProductDescriptor::SetCurrent(previousProduct_);
    util::FrameworkOptions::SetUsageServerAddress(previousAddress_);
    // The constructor saves no earlier source, so this one is cleared rather than put back.
    services::EventTracker::SetRunInfoSource(nullptr);
    services::EventTracker::SetCurrent(previousTracker_);
    services::EventTracker::SetDisabled(previousDisabled_);
  }
  // A copy would put the saved values back a second time, at the end of its own lifetime.
  PublishedFakes(const PublishedFakes&) = delete;
  PublishedFakes& operator=(const PublishedFakes&) = delete;

  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();

 private:
  std::shared_ptr<util::IPlatform> previousPlatform_;
  std::shared_ptr<util::SettingsStore> previousStore_;
  std::shared_ptr<const util::ProductDescriptor> previousProduct_;
  std::string previousAddress_;
  std::shared_ptr<services::EventTracker> previousTracker_;
  bool previousDisabled_;
};

}  // namespace usagetest
