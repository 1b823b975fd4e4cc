// The language codes of the localized texts.
#include "util/base/Language.h"

#include <array>

namespace util {

namespace {

// Two parallel tables turn a language code into its name and a name back into its code. NameOf
// uses the enum's number as an index, so both tables must follow those numbers without gaps; Parse
// searches the names and returns the code at the same position.
constexpr std::array kLanguages = {Language::Neutral, Language::En, Language::De, Language::Fr, Language::Es,
                                   Language::It,      Language::Pt, Language::Nl, Language::Sv, Language::Da,
                                   Language::Nb,      Language::Fi, Language::Pl, Language::Cs, Language::Ru,
                                   Language::Tr,      Language::Zh, Language::Ja, Language::Ko};
constexpr std::array<std::string_view, kLanguages.size()> kNames = {
    "neutral", "en", "de", "fr", "es", "it", "pt", "nl", "sv", "da", "nb", "fi", "pl", "cs", "ru", "tr", "zh", "ja", "ko"};

// Only the first text is folded, so the second must already be lower case: "DE" matches "de", but
// "de" does not match "DE".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const Language> LanguageNames::All() { return kLanguages; }

std::string_view LanguageNames::NameOf(Language language) {
  // A negative value wraps to a huge index, so the one bound below catches both ends.
  const auto code = static_cast<std::size_t>(language);
  return code < kNames.size() ? kNames[code] : std::string_view();
}

std::optional<int> LanguageNames::Parse(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (EqualsIgnoringCase(name, kNames[i])) return static_cast<int>(kLanguages[i]);
  }
  return std::nullopt;
}

}  // namespace util
