// The integer codes of catalogue values.
//
// A catalogue row files its columns under the member name of each code, so the member name is
// the key text the look-ups use (PropertyCodes::KeyOf). Codes 0 to 108 exist; every one but
// code 2 has a name. Codes 2 and 21 have no section property definition (code 21 is read as a
// value only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codes {

enum class PropertyCode : std::int32_t {
  Identifier = 0,
  Description = 1,
  SecondName = 3,              // second designation; the display text falls back to it
  SecondAlternativeName = 4,   // alternative of code 3
  SecondAlternativeName2 = 5,  // alternative of code 3 when code 4 is missing
  Name = 6,                    // designation shown first
  AlternativeName = 7,         // alternative of code 6
  Standard = 8,
  Source = 9,
  Kind = 10,                   // the shape kind name
  Designation = 11,            // designation carried into the section's material query
  Remark = 12,
  WeightPerLength = 13,
  Area = 14,
  Height = 15,  // height or depth; diameter of round shapes; vertical leg of angles
  InnerHeight = 16,
  OverallHeight = 17,
  Width = 18,   // width, flange width, horizontal leg of angles
  ZFlangeWidth = 19,
  BottomFlangeWidth = 20,
  FlangeSlope = 21,  // slope of tapered flanges (no column; read as its SI value)
  TopFlangeWidth = 22,
  InnerDiameter = 23,
  FlangeThickness = 24,
  BottomFlangeThickness = 25,
  WebThickness = 26,
  ClearWebHeight = 27,
  TopFlangeThickness = 28,
  FlangeThicknessRatio = 29,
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
  SecondPrincipalSecondMoment = 52,
  SecondPrincipalSectionModulus = 53,
  SecondPrincipalRadiusOfGyration = 54,
  FirstPrincipalSecondMoment = 55,
  FirstPrincipalSectionModulus = 56,
  FirstPrincipalRadiusOfGyration = 57,
  ShearArea = 58,
  HorizontalShearCentreOffset = 59,
  ShearCentreDistance = 60,
  TorsionConstant = 61,
  TorsionModulus = 62,
  WarpingConstant = 63,
  EnclosedArea = 64,
  WarpingStaticMoment1 = 65,
  WarpingStaticMoment2 = 66,
  WarpingStaticMoment3 = 67,
  GaugeDistance = 68,
  ExtraLength = 69,
  ExtraValue = 70,
  PlateCount = 71,
  PlasticNeutralAxisDistanceY = 72,
  PlasticNeutralAxisDistance = 73,
  FilletDistance = 74,  // k: outer flange face to the end of the root fillet
  DetailingFilletDistance = 75,
  WebFilletDistance = 76,
  FlangeSlenderness = 77,
  WidthThicknessRatio = 78,
  WidthWallRatio = 79,
  WebSlenderness = 80,
  HeightWallRatio = 81,
  DiameterThicknessRatio = 82,
  FlangeFirstMoment = 83,
  WebFirstMoment = 84,
  PolarRadiusOfGyrationAboutShearCentre = 85,
  FlexuralConstant = 86,
  FormFactor = 87,
  GaugeZ1 = 88,
  GaugeZ2 = 89,
  GaugeZ3 = 90,
  GaugeW1 = 91,
  GaugeW2 = 92,
  GaugeW3 = 93,
  SectionModulusPointA = 94,
  SectionModulusPointB = 95,
  SectionModulusPointC = 96,
  SectionModulusPointD = 97,
  SectionModulusPointE = 98,
  SectionModulusPointF = 99,
  PolarRadiusOfGyration = 100,
  ShearCentreHeight = 101,
  ShearCentreOffset = 102,
  MaterialName = 103,
  PlasticNeutralAxisTop = 104,
  PlasticNeutralAxisBottom = 105,
  UserDistanceA = 106,
  UserDistanceB = 107,
  ReferenceDistance = 108,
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
