// Tests of the character map on malformed UTF-8: each malformed part is one U+FFFD, no byte
// after it is swallowed, and what is written is always well-formed UTF-8.
#include "services/core/CharMap.h"

#include <gtest/gtest.h>

#include <string>

namespace services {
namespace {

TEST(CharMap, ReadsMalformedTextAsReplacementCharactersAndWritesOnlyUtf8) {
  const CharMap digits("0123456789", "⁰¹²³⁴⁵⁶⁷⁸⁹");
  struct Case {
    const char* source;
    std::string text;
    std::string mapped;
  };
  const Case kCases[] = {
      {"the byte after a broken sequence is kept", "\xC3" "1", "\uFFFD¹"},
      {"a lone 0xFF", "2\xFF", "²\uFFFD"},
      {"lead F5 to F7 never give a value above U+10FFFF", "\xF7\xBF\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"an overlong form", "\xC0\xB1", "\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80" "3", "\uFFFD\uFFFD\uFFFD³"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(digits.MapText(c.text), c.mapped);
  }
  // Lengths count the same characters: "\xC3" "A" is two of them.
  const CharMap broken("\xC3" "A", "xy");
  EXPECT_EQ(broken.Map(U'\uFFFD'), U'x');
  EXPECT_EQ(broken.Map(U'A'), U'y');
}

}  // namespace
}  // namespace services
