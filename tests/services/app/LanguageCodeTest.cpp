// Device language texts mapped to the codes of the localized texts.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "services/app/LanguageCode.h"
#include "util/base/Language.h"

namespace services {
namespace {

// Turns a language into the int that the lookups return, so the table below can name its codes.
// Each text is checked three ways: its language part, the optional code and the plain code, where
// an absent one becomes 0. The part ends at the first '-' or '_' and is lower-cased, so "de_at"
// gives "de". A whole part "no" becomes "nb", but "nob" stays as it is.
constexpr int Code(util::Language language) { return static_cast<int>(language); }

TEST(LanguageCode, MapsTheLanguagePartAndLeavesUnknownLanguagesAtZero) {
  struct Case {
    std::string_view text;
    std::string_view part;
    std::optional<int> code;
  };
  const Case cases[] = {
      {"de-AT", "de", Code(util::Language::De)},
      {"de_at", "de", Code(util::Language::De)},
      {"EN", "en", Code(util::Language::En)},
      {"zh-Hans-CN", "zh", Code(util::Language::Zh)},
      {"pt_BR", "pt", Code(util::Language::Pt)},
      {"no", "nb", Code(util::Language::Nb)},
      {"no-NO", "nb", Code(util::Language::Nb)},
      {"nb-NO", "nb", Code(util::Language::Nb)},
      {"NO_no", "nb", Code(util::Language::Nb)},
      {"nob", "nob", std::nullopt},
      {"xx", "xx", std::nullopt},
      {"-de", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.part, LanguageCode::LanguagePart(c.text));
    EXPECT_EQ(c.code, LanguageCode::TryOf(c.text));
    EXPECT_EQ(c.code.value_or(0), LanguageCode::Of(c.text));
  }
}

}  // namespace
}  // namespace services
