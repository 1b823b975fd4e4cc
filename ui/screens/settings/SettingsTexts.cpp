/*
 * Builds dotted keys from a set and a member number and looks them up in the default text
 * registry; both overloads end in the same lookup.
 */
#include "ui/screens/settings/SettingsTexts.h"

#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

namespace {

std::string_view SetName(SettingsTextSet set) {
  switch (set) {
    case SettingsTextSet::CommonText:
      return "CommonText";
    case SettingsTextSet::SettingsTitle:
      return "SettingsTitle";
    case SettingsTextSet::PropertyText:
      return "PropertyText";
    case SettingsTextSet::SettingsKey:
      return "SettingsKey";
    case SettingsTextSet::MessageText:
      return "MessageText";
  }
  return "SettingsText";
}

}  // namespace

std::string SettingsTexts::Of(SettingsTextSet set, std::int32_t member) {
  // SettingsTitle with member 0 gives "SettingsTitle.0"; the names from SetName must therefore
  // match the registry's key prefixes.
  return Of(std::string(SetName(set)) + "." + std::to_string(member));
}

std::string SettingsTexts::Of(std::string_view key) { return util::TextRegistry::Default().GetText(std::string(key)); }

}  // namespace ui::screens
