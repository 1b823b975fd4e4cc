// Tests of the one UTF-8 decoder and encoder: well-formed text, every kind of malformed input,
// and the encoder's refusal of what UTF-8 cannot hold.
#include "util/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

// Checks the decoder, the encoder and the prefix cut against one rule: each malformed part counts
// as one character and reads as kBad. The decoder is tested with fixed byte sequences, then the
// encoder by writing each scalar value and decoding it again. A separate table fixes the exact
// bytes at the length boundaries, since a round trip alone would miss an error that both
// directions share.
constexpr char32_t kBad = Utf8::kReplacementCharacter;

TEST(Utf8, DecodesEachMalformedPartAsOneReplacementCharacter) {
  struct Case {
    const char* source;
    std::string text;
    std::u32string codePoints;
  };
  // E2 82 followed by "A" is a valid start cut short, so the two bytes give one replacement. In E0
  // 80 AF the 80 may not follow E0, so each of the three bytes gives its own. Literals such as
  // "\xC3" "A" are split because a hex escape takes in every hex digit after it, and "A" is one.
  const Case kCases[] = {
      {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
      {"the largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"a replacement character in the text is kept", "\xEF\xBF\xBD", {kBad}},
      {"a byte that cannot continue starts the next character", "\xC3" "A", {kBad, U'A'}},
      {"a lone 0xFF", "\xFF", {kBad}},
      {"a lone continuation byte", "\x80" "b", {kBad, U'b'}},
      {"C0 and C1 start nothing", "\xC0\xAF\xC1\xBF", {kBad, kBad, kBad, kBad}},
      {"lead F5 (above U+10FFFF)", "\xF5\x80\x80\x80", {kBad, kBad, kBad, kBad}},
      {"lead F7", "\xF7\xBF\xBF\xBF", {kBad, kBad, kBad, kBad}},
      {"F4 followed by 90 (above U+10FFFF)", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"overlong three bytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"overlong four bytes", "\xF0\x80\x80\xAF", {kBad, kBad, kBad, kBad}},
      {"an encoded surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"a sequence cut short is one part", "\xE2\x82" "A", {kBad, U'A'}},
      {"cut short at the end", "x\xF0\x9F\x98", {U'x', kBad}},
      // The worked example of the Unicode Standard, chapter 3, "U+FFFD Substitution of Maximal
      // Subparts": 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
      {"Unicode's worked example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       {U'a', kBad, kBad, kBad, U'b', kBad, U'c', kBad, kBad, U'd'}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Utf8::ToCodePoints(c.text), c.codePoints);
  }
}

TEST(Utf8, EncodesEveryScalarValueAndReadsItBack) {
  for (char32_t c = 0; c <= Utf8::kMaxCodePoint; ++c) {
    // Surrogates are skipped because Append writes U+FFFD for them, which would not read back as
    // the same value.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text;
    Utf8::Append(text, c);
    std::size_t i = 0;
    // Decode moves the index past what it read, so the next check can demand that the whole text
    // was used. ASSERT ends the test at the first mismatch instead of reporting up to a million of
    // them.
    ASSERT_EQ(Utf8::Decode(text, i), c) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(i, text.size());
  }
  struct Case {
    char32_t c;
    const char* utf8;
  };
  // Each pair is the last value of one length and the first of the next: 0x7F takes one byte and
  // 0x80 two, 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
  constexpr Case kLengthBoundaries[] = {
      {0x7F, "\x7F"}, {0x80, "\xC2\x80"}, {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
  };
  for (const auto& c : kLengthBoundaries) {
    std::string text;
    Utf8::Append(text, c.c);
    EXPECT_EQ(text, c.utf8);
  }
}

TEST(Utf8, NeverWritesASurrogateOrAValueAboveTheLargestCodePoint) {
  // The first and last surrogate, the first value above the largest code point, the largest that
  // 21 bits can hold, and all bits set. The expected EF BF BD is U+FFFD in UTF-8.
  for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0x1FFFFF},
                           char32_t{0xFFFFFFFF}}) {
    std::string text;
    Utf8::Append(text, c);
    EXPECT_EQ(text, "\xEF\xBF\xBD") << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Utf8, APrefixNeverEndsInsideACharacter) {
  struct Case {
    const char* source;
    std::string text;
    std::size_t maxBytes;
    std::size_t length;
  };
  // In "a", E2 82, "b" the malformed part fills the second and third byte; with a limit of 2 it
  // does not fit whole, so just "a" stays. The last row shows that a text which is not empty can
  // have a prefix of length 0.
  const Case kCases[] = {
      {"short text whole", "abc", 5, 3},
      {"cut between characters", "ab\xC3\xA9", 4, 4},
      {"not inside a two-byte character", "ab\xC3\xA9", 3, 2},
      {"not inside a four-byte character", "a\xF0\x9F\x98\x80", 4, 1},
      {"a malformed part is one character", "a\xE2\x82" "b", 2, 1},
      {"lone continuation bytes are characters of their own", "a\x80\x80\x80", 3, 3},
      {"nothing fits", "\xE2\x82\xAC", 2, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Utf8::PrefixLength(c.text, c.maxBytes), c.length);
  }
}

}  // namespace
}  // namespace util
