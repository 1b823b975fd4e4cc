/*
 * Adapts the platform's preference store to the settings interface by forwarding each call to the
 * one store given at construction.
 */
#include "ui/ios/host/PreferenceSettings.h"

#include <stdexcept>
#include <utility>

#include "platform/kit/PreferenceStore.h"
#include "services/guard/Exceptions.h"

namespace ui::ios {

PreferenceSettings::PreferenceSettings(std::shared_ptr<platform::PreferenceStore> store) : store_(std::move(store)) {
  // Tests the field because the parameter has already been moved from. Refusing null here lets the
  // methods below use the store without a check of their own.
  if (!store_) throw services::NullReferenceError("the settings need a preference store");
}

std::optional<std::string> PreferenceSettings::ReadText(std::string_view key) const { return store_->ReadText(key); }

void PreferenceSettings::WriteText(std::string_view key, std::string text) { store_->WriteText(key, text); }

std::optional<std::string> PreferenceSettings::ReadObject(std::string_view key) const {
  return store_->ReadObject(key);
}

void PreferenceSettings::WriteObject(std::string_view key, std::string json) { store_->WriteObject(key, json); }

std::vector<std::string> PreferenceSettings::StoredKeys() const { return store_->Keys(); }

}  // namespace ui::ios
