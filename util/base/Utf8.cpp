// UTF-8 decoding and encoding.
#include "util/base/Utf8.h"

namespace util {

char32_t Utf8::Decode(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The well-formed sequences (Unicode, table "Well-Formed UTF-8 Byte Sequences"): the lead fixes
  // the length and the range of the second byte, which is narrower after E0 (no overlong form),
  // ED (no surrogate), F0 (no overlong form) and F4 (nothing above U+10FFFF). C0, C1, F5 to FF
  // and a continuation byte never start one.
  int length = 0;
  char32_t c = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0FU;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07U;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++i;
    return kReplacementCharacter;
  }
  std::size_t at = i + 1;
  for (int n = 1; n < length; ++n, ++at) {
    // A sequence cut short is one ill-formed subpart; the byte that stopped it is not part of it.
    if (at >= text.size()) {
      i = at;
      return kReplacementCharacter;
    }
    const auto next = static_cast<unsigned char>(text[at]);
    if (next < low || next > high) {
      i = at;
      return kReplacementCharacter;
    }
    c = (c << 6) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  i = at;
  return c;
}

std::u32string Utf8::ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out += Decode(text, i);
  return out;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c > kMaxCodePoint || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t Utf8::PrefixLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // Forward, because only a decoding from the start knows where malformed parts end.
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    Decode(text, i);
    if (i > maxBytes) break;
    end = i;
  }
  return end;
}

}  // namespace util
