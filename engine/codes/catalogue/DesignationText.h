// The display form of a section designation: "W18X50" is shown as "W 18×50".
//
// A designation is split into a prefix (the leading letters, with an optional count before them
// as in "2L"), a body (the digits and separators that follow: digits, '.', ',', '/', '_', spaces
// and 'X' between numbers) and a suffix (the rest); the display form joins them with single
// spaces, with "X" in the body shown as "×" and "_" as a space. A text that does not fit is
// shown unchanged.
#pragma once

#include <string>
#include <string_view>

namespace engine::codes {

struct DesignationParts {
  std::string Display;
  std::string Prefix;
  // The body as written, every space removed ("18X50").
  std::string Body;
  std::string Suffix;

  friend bool operator==(const DesignationParts&, const DesignationParts&) = default;
};

class DesignationText {
 public:
  // The display form: Split(text).Display.
  [[nodiscard]] static std::string Format(std::string_view text);
  // The four parts; (text, "", text, "") for a text the pattern does not match.
  [[nodiscard]] static DesignationParts Split(std::string_view text);
};

}  // namespace engine::codes
