// The settings store's timed wait and its published slot.
#include "util/core/SettingsStore.h"

#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Holds the published settings store in a function-local static slot shared by Current and
// SetCurrent, and supplies the default timed wait.
services::SharedSlot<SettingsStore>& StoreSlot() {
  static services::SharedSlot<SettingsStore> slot;
  return slot;
}

}  // namespace

bool SettingsStore::WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                              const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Answers the last result of done, so a condition that turns true right at the limit still
  // counts.
  return signal.wait_for(lock, limit, done);
}

std::shared_ptr<SettingsStore> SettingsStore::Current() { return StoreSlot().Load(); }

void SettingsStore::SetCurrent(std::shared_ptr<SettingsStore> store) { StoreSlot().Store(std::move(store)); }

}  // namespace util
