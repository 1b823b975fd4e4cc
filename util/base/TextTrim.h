// White space trimmed from the ends of a text: table cells, catalogue values, dates and stored
// names are read this way.
#pragma once

#include <string_view>

namespace util {

// ASCII space, tab, line feed, carriage return, form feed and vertical tab. Other spaces
// (no-break space and the like) are text.
inline constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

// The text without white space at either end: a view into the same characters.
[[nodiscard]] constexpr std::string_view TrimWhiteSpace(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return text.substr(text.size());
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace util
