// Names of the quantity kinds and of the base unit codes.
#include "numeric/QuantityKind.h"

#include <array>

namespace numeric {

std::string QuantityKindName(QuantityKind kind) {
  static constexpr std::array<std::string_view, kQuantityKindCount> kNames = {
      "Length", "Area",           "SectionModulus", "SecondMoment", "WarpingConstant", "Force",
      "ForcePerLength", "ForcePerVolume", "Moment", "Stress",       "Angle",           "Dimensionless"};
  const int code = static_cast<int>(kind);
  if (code >= 0 && code < kQuantityKindCount) return std::string(kNames[static_cast<std::size_t>(code)]);
  return "Kind(" + std::to_string(code) + ")";
}

std::string_view BaseUnitCodeName(BaseUnitCode code) {
  // Short enough to be held without allocation by every copy of a unit term.
  static constexpr std::array<std::string_view, 10> kNames = {
      "Metre", "Foot", "Newton", "KgForce", "PoundForce", "Pascal", "PoundForcePsi", "Radian", "Degree", "Unitless"};
  const int index = static_cast<int>(code);
  if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(index)];
  return "Unknown";
}

}  // namespace numeric
