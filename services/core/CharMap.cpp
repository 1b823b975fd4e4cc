// CharMap: code-point translation of UTF-8 texts.
#include "services/core/CharMap.h"

#include <string>

#include "services/guard/Guard.h"
#include "util/base/Utf8.h"

namespace services {

// Two texts are decoded to code points and paired by position; lookups scan those pairs, and the
// text functions rebuild UTF-8 one mapped code point at a time.
CharMap::CharMap(std::string_view from, std::string_view to) {
  const std::u32string source = util::Utf8::ToCodePoints(from);
  const std::u32string target = util::Utf8::ToCodePoints(to);
  if (source.size() != target.size()) {
    Guard::Fail(Guard::Strict(),
                "character map texts differ in length: " + std::to_string(source.size()) + " and " +
                    std::to_string(target.size()) + " characters");
    // If the guard returns instead of throwing, entries_ stays empty and the map leaves characters
    // unchanged.
    return;
  }
  entries_.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) entries_.emplace_back(source[i], target[i]);
}

char32_t CharMap::Map(char32_t c) const {
  // The first match wins: from "aa" to "xy", 'a' maps to 'x'.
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
  // Decode advances i, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();) util::Utf8::Append(out, Map(util::Utf8::Decode(text, i)));
}

}  // namespace services
