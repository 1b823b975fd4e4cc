// The user's locale as the headless platform knows it: the preferred languages and the decimal
// separator of numbers.
//
// Both are configured values: the application takes them from its environment variables at
// start-up (ConfigureFromEnvironment), tests set them. Safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UserLocale {
 public:
  // The user's languages, most preferred first, as language tags ("de-DE", "en").
  [[nodiscard]] static std::vector<std::string> PreferredLanguages();
  static void SetPreferredLanguages(std::vector<std::string> languages);
  // ',' or '.'.
  [[nodiscard]] static char DecimalSeparator();
  static void SetDecimalSeparator(char separator);

  // Sets both from LANGUAGE, LANG and LC_NUMERIC.
  static void ConfigureFromEnvironment();

  // The tag of a locale name: "de_DE.UTF-8" is "de-DE", "fr" is "fr"; the codeset and any
  // "@modifier" are dropped. Absent for "", "C" and "POSIX".
  [[nodiscard]] static std::optional<std::string> LanguageTag(std::string_view localeName);
  // The languages of LANGUAGE (a ':'-separated list) when it gives any, else of LANG; "en" when
  // neither does.
  [[nodiscard]] static std::vector<std::string> LanguagesFrom(std::optional<std::string_view> language,
                                                              std::optional<std::string_view> lang);
  // ',' when the language part of LC_NUMERIC (else of LANG) is a language of the localized
  // texts that writes a decimal comma (all but English, Chinese, Japanese and Korean); '.'
  // otherwise and when neither is set.
  [[nodiscard]] static char DecimalSeparatorFrom(std::optional<std::string_view> lcNumeric,
                                                 std::optional<std::string_view> lang);
};

}  // namespace platform
