// The texts of the display settings screens: each is an entry of the application's text registry,
// keyed "<set>.<member>" (the kind tags by their own name); a key without an entry reads as the
// key itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui::screens {

// The screens' own key sets, by member number.
enum class SettingsTextSet : std::uint8_t { CommonText, SettingsTitle, PropertyText, SettingsKey, MessageText };

struct SettingsTexts {
  // The entry of "<set>.<member>" in the current language.
  [[nodiscard]] static std::string Of(SettingsTextSet set, std::int32_t member);
  // The entry of the key in the current language.
  [[nodiscard]] static std::string Of(std::string_view key);

  // The message keys (MessageText set).
  static constexpr std::string_view kMissingDocument = "MessageText.MissingDocument";
  static constexpr std::string_view kStoreFailed = "MessageText.StoreFailed";
};

}  // namespace ui::screens
