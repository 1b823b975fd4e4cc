// Kind tags: the named categories of values for which the user chooses a unit. Two tags of one
// kind (member lengths and section dimensions) can be shown in different units.
#pragma once

#include <array>
#include <string_view>

#include "numeric/QuantityKind.h"

namespace numeric {

class QuantityKindTags {
 public:
  static constexpr std::string_view Length = "Length";  // the primary length tag
  static constexpr std::string_view SecondaryLength = "SecondaryLength";
  static constexpr std::string_view SectionLength = "SectionLength";  // cross-section dimensions
  static constexpr std::string_view Area = "Area";
  static constexpr std::string_view SectionModulus = "SectionModulus";
  static constexpr std::string_view SecondMoment = "SecondMoment";
  static constexpr std::string_view WarpingConstant = "WarpingConstant";
  static constexpr std::string_view Force = "Force";
  static constexpr std::string_view ForcePerLength = "ForcePerLength";
  static constexpr std::string_view ForcePerVolume = "ForcePerVolume";
  static constexpr std::string_view Moment = "Moment";
  static constexpr std::string_view Stress = "Stress";
  static constexpr std::string_view SecondaryStress = "SecondaryStress";
  static constexpr std::string_view Angle = "Angle";
  static constexpr std::string_view Dimensionless = "Dimensionless";  // also the unitless unit's symbol

  // The tag's kind; std::out_of_range naming the tag for an unknown one.
  [[nodiscard]] static QuantityKind KindOf(std::string_view tag);
  // The kind's primary tag; std::out_of_range for a kind outside 0 to 11.
  [[nodiscard]] static std::string_view TagOf(QuantityKind kind);
  // The fifteen tags in table order.
  [[nodiscard]] static const std::array<std::string_view, 15>& All();
};

}  // namespace numeric
