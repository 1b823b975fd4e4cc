// Coded texts: a fixed enumeration of numeric codes whose member names carry a text.
//
// Each member's name is the prefix, then a text whose parts are joined by the separator:
// "V3-7". The coded text of a code is its name with every separator replaced and without its
// first character ("3?7"). The codes are the formats of the user's stored settings; start-up
// builds the texts of every code to recognise settings stored under an older format's key, and
// the usage records carry the text of the current one, 37.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace util {

enum class TextCode : std::int32_t { V1_0 = 10, V2_0 = 20, V3_0 = 30, V3_5 = 35, V3_6 = 36, V3_7 = 37 };

class ValueCode {
 public:
  // Every member name starts with the prefix and holds the separator.
  static constexpr std::string_view kPrefix = "V";
  // The separator is the first replacement character of short ids; the replacement the marker
  // of path texts (util::PathText::kMarker).
  static constexpr char kSeparator = '-';
  static constexpr std::string_view kReplacement = "?";
  // The code of the current settings format.
  static constexpr std::int32_t kCurrent = 37;

  struct Member {
    TextCode code;
    std::string_view name;
  };

  // The members in the enumeration's order.
  [[nodiscard]] static std::span<const Member> Members();

  // The member's name; for a code without a member its decimal text.
  [[nodiscard]] static std::string NameOf(std::int32_t code);

  // The coded text: the name with every separator replaced by the replacement, without its first
  // character. A name that lacks the prefix, or the separator, is reported through the soft guard
  // once per missing part, and processed all the same (12345 gives "2345").
  [[nodiscard]] static std::string FromNumber(std::int32_t code);

  // The unprocessed name, the replacement, then the text.
  [[nodiscard]] static std::string NameWith(std::int32_t code, std::string_view text);

  // NameWith(c, StyledText::DefaultText()) and StyledText::Wrap(c, StyledText::DefaultText()) for
  // every member c, in the enumeration's order.
  [[nodiscard]] static std::vector<std::string> FromStaticA();
  [[nodiscard]] static std::vector<std::string> FromStaticB();
};

}  // namespace util
