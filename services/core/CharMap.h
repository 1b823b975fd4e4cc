// CharMap: a character-to-character translation built from two texts of equal length.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

class CharMap {
 public:
  // The character at position i of `from` maps to the one at position i of `to`. Both are
  // UTF-8 and counted in code points; different lengths fail through the strict guard with a
  // message that states both.
  CharMap(std::string_view from, std::string_view to);

  // The character c maps to; a character outside the map maps to itself.
  [[nodiscard]] char32_t Map(char32_t c) const;
  // Each code point of the UTF-8 text mapped; the result has as many code points. Malformed
  // parts of the text read as U+FFFD (util::Utf8), which maps like any other character.
  [[nodiscard]] std::string MapText(std::string_view text) const;
  // MapText appended to out.
  void AppendMapped(std::string& out, std::string_view text) const;

 private:
  std::vector<std::pair<char32_t, char32_t>> entries_;
};

}  // namespace services
