// CharMap: code-point translation of UTF-8 texts.
#include "services/core/CharMap.h"

#include <string>

#include "services/core/Utf8.h"
#include "services/guard/Guard.h"

namespace services {

namespace {

// The code point starting at text[i]; i moves past it. A malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t extra = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return lead;
  }
  char32_t cp = lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
  return out;
}

}  // namespace

CharMap::CharMap(std::string_view from, std::string_view to) {
  const std::u32string source = Decode(from);
  const std::u32string target = Decode(to);
  if (source.size() != target.size()) {
    Guard::Fail(Guard::Strict(),
                "character map texts differ in length: " + std::to_string(source.size()) + " and " +
                    std::to_string(target.size()) + " characters");
    return;
  }
  entries_.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) entries_.emplace_back(source[i], target[i]);
}

char32_t CharMap::Map(char32_t c) const {
  for (const auto& [from, to] : entries_) {
    if (from == c) return to;
  }
  return c;
}

std::string CharMap::MapText(std::string_view text) const {
  std::string out;
  AppendMapped(out, text);
  return out;
}

void CharMap::AppendMapped(std::string& out, std::string_view text) const {
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, Map(NextCodePoint(text, i)));
}

}  // namespace services
