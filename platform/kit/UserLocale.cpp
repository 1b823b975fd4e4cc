// Preferred languages and the decimal separator, configured or taken from the environment.
#include "platform/kit/UserLocale.h"

#include <cstdlib>

#include "platform/kit/detail/Environment.h"
#include "util/base/Language.h"

namespace platform {

namespace {

// The view refers to the environment's own storage, so it must be used before the variable
// changes. A variable set to nothing gives an empty view, not an absent one.
std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string_view(value);
}

// The part of a locale name before its territory, codeset and modifier ("de" of "de_DE.UTF-8").
std::string_view LanguagePart(std::string_view localeName) {
  return localeName.substr(0, localeName.find_first_of("_-.@"));
}

}  // namespace

std::vector<std::string> UserLocale::PreferredLanguages() {
  const auto& locale = detail::CurrentEnvironment().locale;
  std::lock_guard hold(locale.mutex);
  // The copy is made while the lock is held, so the caller's list is unaffected by a later
  // SetPreferredLanguages.
  return locale.languages;
}

void UserLocale::SetPreferredLanguages(std::vector<std::string> languages) {
  auto& locale = detail::CurrentEnvironment().locale;
  std::lock_guard hold(locale.mutex);
  locale.languages = std::move(languages);
}

char UserLocale::DecimalSeparator() {
  const auto& locale = detail::CurrentEnvironment().locale;
  std::lock_guard hold(locale.mutex);
  return locale.decimalSeparator;
}

void UserLocale::SetDecimalSeparator(char separator) {
  auto& locale = detail::CurrentEnvironment().locale;
  std::lock_guard hold(locale.mutex);
  locale.decimalSeparator = separator;
}

void UserLocale::ConfigureFromEnvironment() {
  SetPreferredLanguages(LanguagesFrom(Variable("LANGUAGE"), Variable("LANG")));
  SetDecimalSeparator(DecimalSeparatorFrom(Variable("LC_NUMERIC"), Variable("LANG")));
}

std::optional<std::string> UserLocale::LanguageTag(std::string_view localeName) {
  // The codeset goes first so that "C.UTF-8" is recognised as "C" below and gives no tag.
  localeName = localeName.substr(0, localeName.find_first_of(".@"));
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return std::nullopt;
  std::string tag(localeName);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

std::vector<std::string> UserLocale::LanguagesFrom(std::optional<std::string_view> language,
                                                   std::optional<std::string_view> lang) {
  std::vector<std::string> languages;
  if (language) {
    std::string_view rest = *language;
    for (;;) {
      const auto colon = rest.find(':');
      // Entries without a tag, such as empty ones or "C", are passed over: "de_DE::en" gives
      // "de-DE" and "en".
      if (auto tag = LanguageTag(rest.substr(0, colon))) languages.push_back(std::move(*tag));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // LANG counts only when LANGUAGE gave no tag at all; the two lists are never merged.
  if (languages.empty() && lang) {
    if (auto tag = LanguageTag(*lang)) languages.push_back(std::move(*tag));
  }
  // Keeps the result from ever being empty, so a caller can take the first language without a
  // check.
  if (languages.empty()) languages.emplace_back("en");
  return languages;
}

char UserLocale::DecimalSeparatorFrom(std::optional<std::string_view> lcNumeric, std::optional<std::string_view> lang) {
  // An empty LC_NUMERIC counts as unset and falls back to LANG. One that is set but names no known
  // language does not: it gives '.' below.
  const auto name = lcNumeric && !lcNumeric->empty() ? lcNumeric : lang;
  if (!name) return '.';
  const auto code = util::LanguageNames::Parse(LanguagePart(*name));
  if (!code) return '.';
  switch (static_cast<util::Language>(*code)) {
    case util::Language::Neutral:
    case util::Language::En:
    case util::Language::Zh:
    case util::Language::Ja:
    case util::Language::Ko:
      return '.';
    // A language added to util::Language gets a comma unless it is listed above.
    default:
      return ',';
  }
}

}  // namespace platform
