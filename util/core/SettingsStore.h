// The platform's key-value settings store as the core services see it, and the slot that holds it.
//
// The platform layer makes the store (over its preference file) and publishes it here at launch,
// before the service root exists; the run information keeps its identifiers and the user's
// settings in it, and the usage-event tracker borrows its timed wait. Tests publish a fake.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The text stored under the key; absent when none is.
  [[nodiscard]] virtual std::optional<std::string> ReadText(std::string_view key) const = 0;
  virtual void WriteText(std::string_view key, std::string text) = 0;
  // The object stored under the key, as its JSON text; absent when none is.
  [[nodiscard]] virtual std::optional<std::string> ReadObject(std::string_view key) const = 0;
  // Stores the object given as JSON text; text that is not JSON throws std::invalid_argument.
  virtual void WriteObject(std::string_view key, std::string json) = 0;
  // Every stored key, texts and objects alike.
  [[nodiscard]] virtual std::vector<std::string> StoredKeys() const = 0;

  // The timed wait: holds the calling thread until `done` answers true or `limit` has passed, and
  // answers whether `done` held. `done` is read with `lock` held, first at once and again each
  // time `signal` is notified, so whoever changes what it reads notifies `signal` under the same
  // mutex. Never waits by sleeping out the limit. The base waits on the signal; a platform may
  // refuse (answer false at once) where its threads must not block.
  virtual bool WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                         const std::function<bool()>& done, std::chrono::milliseconds limit);

  // The published store; empty until the platform's bootstrap publishes one.
  [[nodiscard]] static std::shared_ptr<SettingsStore> Current();
  // Stores without checks (empty removes it).
  static void SetCurrent(std::shared_ptr<SettingsStore> store);
};

}  // namespace util
