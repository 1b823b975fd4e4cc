// LanguageCode: the device's language texts ("de-AT", "en_GB", "nb") mapped to the language codes
// of the localized texts.
//
// A text is read in lower case with '_' taken as '-'; its language part is what stands before the
// first '-'. "no" (Norwegian in general, also with a region) is read as "nb", the Norwegian the
// texts are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

class LanguageCode {
 public:
  static constexpr char kSeparator = '-';

  // The code of the text's language; 0 (the neutral language) when it names none.
  [[nodiscard]] static int Of(std::string_view language);
  // The code of the text's language; absent when it names none.
  [[nodiscard]] static std::optional<int> TryOf(std::string_view language);
  // The normalised language part: "de-AT" -> "de", "pt_BR" -> "pt", "no-NO" -> "nb", "" -> "".
  [[nodiscard]] static std::string LanguagePart(std::string_view language);
};

}  // namespace services
