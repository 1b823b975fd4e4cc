// UTF-8: the system's one decoder and one encoder of code points.
//
// Every reader of text that needs characters rather than bytes goes through here, so malformed
// input means the same everywhere: it reads as U+FFFD, one per maximal ill-formed subpart (the
// longest start of a well-formed sequence, or a single byte when no sequence starts there), as
// Unicode recommends. A byte that cannot continue the sequence is never swallowed: it starts the
// next character. Overlong forms, encoded surrogates and values above U+10FFFF are malformed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

class Utf8 {
 public:
  static constexpr char32_t kReplacementCharacter = U'\uFFFD';
  static constexpr char32_t kMaxCodePoint = 0x10FFFF;

  // The code point that starts at text[i]; i moves past it (by at least one byte). Malformed
  // input gives kReplacementCharacter and i moves past its maximal ill-formed subpart. i must be
  // below text.size().
  static char32_t Decode(std::string_view text, std::size_t& i);
  // Every code point of the text, malformed parts as kReplacementCharacter.
  static std::u32string ToCodePoints(std::string_view text);

  // Appends the UTF-8 form of c. A surrogate (U+D800 to U+DFFF) or a value above U+10FFFF has
  // no UTF-8 form and is written as kReplacementCharacter.
  static void Append(std::string& out, char32_t c);

  // The length of the longest start of the text that holds at most maxBytes bytes and does not
  // end inside a character (characters as Decode reads them).
  static std::size_t PrefixLength(std::string_view text, std::size_t maxBytes);
};

}  // namespace util
