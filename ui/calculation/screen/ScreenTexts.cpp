/*
 * Builds the registry keys for the screen's text enums and reads the localized texts behind them.
 * ToString joins a set name and a member with a dot; ScreenText passes the enum value to the
 * default text registry.
 */
#include "ui/calculation/screen/ScreenTexts.h"

#include <string_view>

#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::calculation {

namespace {

std::string ScreenKey(std::string_view set, std::string_view member) {
  return std::string(set) + "." + std::string(member);
}

template <class Key>
std::string NumberedKey(std::string_view set, Key key) {
  // The enum's number becomes the member part, so PageTextId::Placeholder gives "PageTextId.2" and
  // InfoTextId::Info gives "InfoTextId.0".
  return ScreenKey(set, std::to_string(static_cast<std::int32_t>(key)));
}

template <class Key>
std::string RegistryTextOf(Key key) {
  return util::GetLocalizedText(util::TextRegistry::Default(), key);
}

}  // namespace

std::string ToString(DesignCodeTitle key) {
  constexpr std::string_view kSet = "DesignCodeTitle";
  switch (key) {
    case DesignCodeTitle::StrengthDesign:
      return ScreenKey(kSet, "StrengthDesign");
    case DesignCodeTitle::AllowableStress:
      return ScreenKey(kSet, "AllowableStress");
    case DesignCodeTitle::PartialFactor:
      return ScreenKey(kSet, "PartialFactor");
  }
  // Reached by a value outside the named members: 7 cast to the enum gives "DesignCodeTitle.7"
  // instead of failing here.
  return NumberedKey(kSet, key);
}

// The names are keyed by their number: other screens look them up by the code's number too.
std::string ToString(DesignCodeName key) { return NumberedKey("DesignCodeName", key); }

std::string ToString(DesignCodeBadge key) {
  constexpr std::string_view kSet = "DesignCodeBadge";
  switch (key) {
    case DesignCodeBadge::Shared:
      return ScreenKey(kSet, "Shared");
    case DesignCodeBadge::PartialFactor:
      return ScreenKey(kSet, "PartialFactor");
  }
  // Same fallback as for the titles: a badge value of 2 gives "DesignCodeBadge.2".
  return NumberedKey(kSet, key);
}

std::string ToString(InfoTextId key) { return NumberedKey("InfoTextId", key); }
std::string ToString(PageTextId key) { return NumberedKey("PageTextId", key); }

std::string ScreenText(DesignCodeTitle key) { return RegistryTextOf(key); }
std::string ScreenText(DesignCodeName key) { return RegistryTextOf(key); }
std::string ScreenText(DesignCodeBadge key) { return RegistryTextOf(key); }
std::string ScreenText(InfoTextId key) { return RegistryTextOf(key); }
std::string ScreenText(PageTextId key) { return RegistryTextOf(key); }

}  // namespace ui::calculation
