// Tests of the language names.
#include "util/base/Language.h"

#include <gtest/gtest.h>

namespace util {
namespace {

// Checks that parsing a language's name gives back its enumerator's number, that upper case parses
// too, and that a regional tag or an empty text gives no value.
TEST(LanguageNames, ParseIsTheInverseOfNameOfIgnoringCase) {
  for (const Language language : LanguageNames::All()) {
    const auto name = LanguageNames::NameOf(language);
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(LanguageNames::Parse(name), static_cast<int>(language));
  }
  EXPECT_EQ(LanguageNames::Parse("DE"), static_cast<int>(Language::De));
  EXPECT_EQ(LanguageNames::Parse("de-AT"), std::nullopt);
  EXPECT_EQ(LanguageNames::Parse(""), std::nullopt);
}

}  // namespace
}  // namespace util
