// The language codes of the localized texts: 0 is the neutral language, whose text serves
// every language without one of its own.
//
// A language is named by its two-letter ISO 639-1 code ("en", "de"); the text documents and
// the device's language preferences both use these names.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace util {

enum class Language : int {
  Neutral = 0,
  En = 1,
  De = 2,
  Fr = 3,
  Es = 4,
  It = 5,
  Pt = 6,
  Nl = 7,
  Sv = 8,
  Da = 9,
  Nb = 10,
  Fi = 11,
  Pl = 12,
  Cs = 13,
  Ru = 14,
  Tr = 15,
  Zh = 16,
  Ja = 17,
  Ko = 18,
};

class LanguageNames {
 public:
  // Every language, in code order.
  static std::span<const Language> All();
  // "neutral", "en", "de", ...
  static std::string_view NameOf(Language language);
  // The code of a language name, ignoring ASCII case; absent for a name of no language.
  static std::optional<int> Parse(std::string_view name);
};

}  // namespace util
