// PreferenceSettings: the settings store over the platform's preference store.
#pragma once

#include <memory>

#include "util/core/SettingsStore.h"

namespace platform {
class PreferenceStore;
}

namespace ui::ios {

// Keeps no copy of the values: each read asks the store again, so a change made through another
// holder is not hidden here.
class PreferenceSettings : public util::SettingsStore {
 public:
  // Throws services::NullReferenceError for a null store.
  explicit PreferenceSettings(std::shared_ptr<platform::PreferenceStore> store);

  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override;
  void WriteText(std::string_view key, std::string text) override;
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const override;
  void WriteObject(std::string_view key, std::string json) override;
  [[nodiscard]] std::vector<std::string> StoredKeys() const override;

 private:
  // Shared ownership keeps the store alive at least as long as these settings.
  std::shared_ptr<platform::PreferenceStore> store_;
};

}  // namespace ui::ios
