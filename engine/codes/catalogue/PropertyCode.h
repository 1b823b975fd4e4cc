// The integer codes of catalogue values.
//
// A catalogue row files its columns under the member name of each code, so the member name is
// the key text the look-ups use (PropertyCodes::KeyOf). Codes 0 to 108 exist; the ones the system
// reads by name are named here, the others are carried for display and get their names with
// the section property definitions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codes {

enum class PropertyCode : std::int32_t {
  SecondName = 3,              // second designation; the display text falls back to it
  SecondAlternativeName = 4,   // alternative of code 3
  SecondAlternativeName2 = 5,  // alternative of code 3 when code 4 is missing
  Name = 6,                    // designation shown first
  AlternativeName = 7,         // alternative of code 6
  Kind = 10,                   // the shape kind name
  Designation = 11,            // designation carried into the section's material query
  WeightPerLength = 13,
  Area = 14,
  Height = 15,  // height or depth; diameter of round shapes; vertical leg of angles
  Width = 18,   // width, flange width, horizontal leg of angles
  ZFlangeWidth = 19,
  FlangeSlope = 21,  // slope of tapered flanges (no column; read as its SI value)
  InnerDiameter = 23,
  FlangeThickness = 24,
  WebThickness = 26,
  Thickness = 30,
  SecondaryWallThickness = 31,  // used when code 32 is missing
  WallThickness = 32,
  LipLength = 33,
  RootRadius = 34,
  ToeRadius = 35,
  InnerCornerRadius = 36,
  OuterCornerRadius = 37,
  SectionModulus = 38,    // given once for both axes; fallback of 44 and 49
  RadiusOfGyration = 39,  // given once for both axes; fallback of 45 and 50
  AxisDistance = 40,      // given once for both axes; fallback of 46 and 51
  SecondMomentX = 41,
  SecondMoment = 42,  // given once for both axes; fallback of 41 and 47
  PlasticModulusX = 43,
  SectionModulusX = 44,
  RadiusOfGyrationX = 45,
  AxisDistanceY = 46,  // horizontal centroid offset (locates the y-axis)
  SecondMomentY = 47,
  PlasticModulusY = 48,
  SectionModulusY = 49,
  RadiusOfGyrationY = 50,
  AxisDistanceX = 51,  // vertical centroid offset (locates the x-axis)
  SecondPrincipalRadiusOfGyration = 54,
  HorizontalShearCentreOffset = 59,
  TorsionConstant = 61,
  WarpingConstant = 63,
  PlasticNeutralAxisDistance = 73,
  FilletDistance = 74,  // k: outer flange face to the end of the root fillet
  WebSlenderness = 80,
  PolarRadiusOfGyrationAboutShearCentre = 85,
  FlexuralConstant = 86,
};

class PropertyCodes {
 public:
  // Codes run from 0 to kCount - 1.
  static constexpr int kCount = 109;

  // The key text of the code (its member name); absent for a code without a name and for a
  // number outside 0..108.
  [[nodiscard]] static std::optional<std::string_view> KeyOf(PropertyCode code);
  // The code whose key text this is; absent for any other text.
  [[nodiscard]] static std::optional<PropertyCode> FromKey(std::string_view key);
};

// The member name, or the number as text for a code without one.
[[nodiscard]] std::string ToString(PropertyCode code);

}  // namespace engine::codes
