// Fixed texts that several screens share, kept in one place so that they stay the same.
#pragma once

#include <string_view>

namespace util {

class FixedTexts {
 public:
  static constexpr std::string_view Text1 = "Design";
  static constexpr std::string_view Text2 = "Units";
  static constexpr std::string_view Text3 = "Loads";
  static constexpr std::string_view Text4 = "Section";
  static constexpr std::string_view Text5 = "Material";
  static constexpr std::string_view Text6 = "Back";
  static constexpr std::string_view Text7 = "Settings";
  static constexpr std::string_view Text8 = "Version";
  static constexpr std::string_view Text9 = "Build";
  static constexpr std::string_view Text10 = "Search";
  static constexpr std::string_view Text11 = "About";
  static constexpr std::string_view Text12 = "Results";
  static constexpr std::string_view Text13 = "Checks";
  static constexpr std::string_view Text14 = "Support";
  static constexpr std::string_view Text15 = "Feedback";

  // The marker that the navigation host and the page sections put before a highlighted title.
  [[nodiscard]] static std::string_view Marker() { return "\u2022"; }
};

}  // namespace util
