// Texts built around a coded text: the prefix, the coded text of a code, the middle, then a text.
//
// The keys of the user's stored settings are made so ("settings.3?7.Units" for the current
// format), which ties each stored record to the format it was written in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

class StyledText {
 public:
  static constexpr std::string_view kPrefixText = "settings.";
  static constexpr std::string_view kMiddleText = ".";

  // The text the settings keys are made around, the same that three screens show.
  [[nodiscard]] static std::string_view DefaultText() { return "Units"; }

  // Prefix text, ValueCode::FromNumber(code), middle text, text.
  [[nodiscard]] static std::string Wrap(std::int32_t code, std::string_view text);
  // Wrap(37, text).
  [[nodiscard]] static std::string Wrap37(std::string_view text);
  // Wrap37(DefaultText()): the key of the current settings.
  [[nodiscard]] static std::string WrapDefault();
};

}  // namespace util
