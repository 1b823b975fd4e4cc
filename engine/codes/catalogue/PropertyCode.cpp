// Key texts of the property codes.
#include "engine/codes/catalogue/PropertyCode.h"

#include <array>
#include <utility>

namespace engine::codes {

namespace {

using P = PropertyCode;

// One table serves both directions: BuildKeys turns it into an array indexed by code for KeyOf,
// and FromKey searches it by name. A code left out here has no key text: KeyOf gives nothing for
// it, ToString falls back to its number, and PropertyColumns::Add files a column of that name by
// text alone, so the look-up by code misses it. Row order does not matter while codes and names
// are unique. With a repeated code the later name would win in KeyOf, while FromKey would still
// accept both names.
constexpr std::pair<PropertyCode, std::string_view> kNamed[] = {
    {P::Identifier, "Identifier"},
    {P::Description, "Description"},
    {P::SecondName, "SecondName"},
    {P::SecondAlternativeName, "SecondAlternativeName"},
    {P::SecondAlternativeName2, "SecondAlternativeName2"},
    {P::Name, "Name"},
    {P::AlternativeName, "AlternativeName"},
    {P::Standard, "Standard"},
    {P::Source, "Source"},
    {P::Kind, "Kind"},
    {P::Designation, "Designation"},
    {P::Remark, "Remark"},
    {P::WeightPerLength, "WeightPerLength"},
    {P::Area, "Area"},
    {P::Height, "Height"},
    {P::InnerHeight, "InnerHeight"},
    {P::OverallHeight, "OverallHeight"},
    {P::Width, "Width"},
    {P::ZFlangeWidth, "ZFlangeWidth"},
    {P::BottomFlangeWidth, "BottomFlangeWidth"},
    {P::FlangeSlope, "FlangeSlope"},
    {P::TopFlangeWidth, "TopFlangeWidth"},
    {P::InnerDiameter, "InnerDiameter"},
    {P::FlangeThickness, "FlangeThickness"},
    {P::BottomFlangeThickness, "BottomFlangeThickness"},
    {P::WebThickness, "WebThickness"},
    {P::ClearWebHeight, "ClearWebHeight"},
    {P::TopFlangeThickness, "TopFlangeThickness"},
    {P::FlangeThicknessRatio, "FlangeThicknessRatio"},
    {P::Thickness, "Thickness"},
    {P::SecondaryWallThickness, "SecondaryWallThickness"},
    {P::WallThickness, "WallThickness"},
    {P::LipLength, "LipLength"},
    {P::RootRadius, "RootRadius"},
    {P::ToeRadius, "ToeRadius"},
    {P::InnerCornerRadius, "InnerCornerRadius"},
    {P::OuterCornerRadius, "OuterCornerRadius"},
    {P::SectionModulus, "SectionModulus"},
    {P::RadiusOfGyration, "RadiusOfGyration"},
    {P::AxisDistance, "AxisDistance"},
    {P::SecondMomentX, "SecondMomentX"},
    {P::SecondMoment, "SecondMoment"},
    {P::PlasticModulusX, "PlasticModulusX"},
    {P::SectionModulusX, "SectionModulusX"},
    {P::RadiusOfGyrationX, "RadiusOfGyrationX"},
    {P::AxisDistanceY, "AxisDistanceY"},
    {P::SecondMomentY, "SecondMomentY"},
    {P::PlasticModulusY, "PlasticModulusY"},
    {P::SectionModulusY, "SectionModulusY"},
    {P::RadiusOfGyrationY, "RadiusOfGyrationY"},
    {P::AxisDistanceX, "AxisDistanceX"},
    {P::SecondPrincipalSecondMoment, "SecondPrincipalSecondMoment"},
    {P::SecondPrincipalSectionModulus, "SecondPrincipalSectionModulus"},
    {P::SecondPrincipalRadiusOfGyration, "SecondPrincipalRadiusOfGyration"},
    {P::FirstPrincipalSecondMoment, "FirstPrincipalSecondMoment"},
    {P::FirstPrincipalSectionModulus, "FirstPrincipalSectionModulus"},
    {P::FirstPrincipalRadiusOfGyration, "FirstPrincipalRadiusOfGyration"},
    {P::ShearArea, "ShearArea"},
    {P::HorizontalShearCentreOffset, "HorizontalShearCentreOffset"},
    {P::ShearCentreDistance, "ShearCentreDistance"},
    {P::TorsionConstant, "TorsionConstant"},
    {P::TorsionModulus, "TorsionModulus"},
    {P::WarpingConstant, "WarpingConstant"},
    {P::EnclosedArea, "EnclosedArea"},
    {P::WarpingStaticMoment1, "WarpingStaticMoment1"},
    {P::WarpingStaticMoment2, "WarpingStaticMoment2"},
    {P::WarpingStaticMoment3, "WarpingStaticMoment3"},
    {P::GaugeDistance, "GaugeDistance"},
    {P::ExtraLength, "ExtraLength"},
    {P::ExtraValue, "ExtraValue"},
    {P::PlateCount, "PlateCount"},
    {P::PlasticNeutralAxisDistanceY, "PlasticNeutralAxisDistanceY"},
    {P::PlasticNeutralAxisDistance, "PlasticNeutralAxisDistance"},
    {P::FilletDistance, "FilletDistance"},
    {P::DetailingFilletDistance, "DetailingFilletDistance"},
    {P::WebFilletDistance, "WebFilletDistance"},
    {P::FlangeSlenderness, "FlangeSlenderness"},
    {P::WidthThicknessRatio, "WidthThicknessRatio"},
    {P::WidthWallRatio, "WidthWallRatio"},
    {P::WebSlenderness, "WebSlenderness"},
    {P::HeightWallRatio, "HeightWallRatio"},
    {P::DiameterThicknessRatio, "DiameterThicknessRatio"},
    {P::FlangeFirstMoment, "FlangeFirstMoment"},
    {P::WebFirstMoment, "WebFirstMoment"},
    {P::PolarRadiusOfGyrationAboutShearCentre, "PolarRadiusOfGyrationAboutShearCentre"},
    {P::FlexuralConstant, "FlexuralConstant"},
    {P::FormFactor, "FormFactor"},
    {P::GaugeZ1, "GaugeZ1"},
    {P::GaugeZ2, "GaugeZ2"},
    {P::GaugeZ3, "GaugeZ3"},
    {P::GaugeW1, "GaugeW1"},
    {P::GaugeW2, "GaugeW2"},
    {P::GaugeW3, "GaugeW3"},
    {P::SectionModulusPointA, "SectionModulusPointA"},
    {P::SectionModulusPointB, "SectionModulusPointB"},
    {P::SectionModulusPointC, "SectionModulusPointC"},
    {P::SectionModulusPointD, "SectionModulusPointD"},
    {P::SectionModulusPointE, "SectionModulusPointE"},
    {P::SectionModulusPointF, "SectionModulusPointF"},
    {P::PolarRadiusOfGyration, "PolarRadiusOfGyration"},
    {P::ShearCentreHeight, "ShearCentreHeight"},
    {P::ShearCentreOffset, "ShearCentreOffset"},
    {P::MaterialName, "MaterialName"},
    {P::PlasticNeutralAxisTop, "PlasticNeutralAxisTop"},
    {P::PlasticNeutralAxisBottom, "PlasticNeutralAxisBottom"},
    {P::UserDistanceA, "UserDistanceA"},
    {P::UserDistanceB, "UserDistanceB"},
    {P::ReferenceDistance, "ReferenceDistance"},
};

// The key text by code number; empty for a code without a name.
constexpr std::array<std::string_view, PropertyCodes::kCount> BuildKeys() {
  // The braces start each slot as an empty view, and KeyOf reads an empty view as "no name". Code
  // 2 has no row in the table, so its slot stays that way.
  std::array<std::string_view, PropertyCodes::kCount> keys{};
  // The code's number is the slot, so Area (14) puts "Area" in keys[14]. The views refer to string
  // literals, which live as long as the program, so the views handed out by KeyOf do not dangle.
  for (const auto& [code, name] : kNamed) keys[static_cast<std::size_t>(code)] = name;
  return keys;
}

// Being constexpr, the array is filled during compilation and is ready before other static objects
// are initialised. A table row whose code is kCount or more would index past the array, which a
// constant expression does not allow, so adding code 109 without raising kCount stops the build.
constexpr std::array<std::string_view, PropertyCodes::kCount> kKeys = BuildKeys();

}  // namespace

// A direct array read, with no search. The result is a view of the table's literal, not a copy.
std::optional<std::string_view> PropertyCodes::KeyOf(PropertyCode code) {
  const auto number = static_cast<std::int32_t>(code);
  // The enum has a fixed underlying type, so a cast can put any 32-bit number in it; the range is
  // therefore tested before the number is used as an index. -1 and 109 stop at the range tests,
  // and 2 passes them but finds an empty slot.
  if (number < 0 || number >= kCount || kKeys[static_cast<std::size_t>(number)].empty()) return std::nullopt;
  return kKeys[static_cast<std::size_t>(number)];
}

// A linear search comparing whole texts, case included and without trimming: "Area" gives code 14,
// while "area" and "Area " give nothing. Names that begin alike, such as "SecondMoment" and
// "SecondMomentX", are not confused. PropertyColumns::Add calls this once for each new key, not
// for each cell.
std::optional<PropertyCode> PropertyCodes::FromKey(std::string_view key) {
  for (const auto& [code, name] : kNamed) {
    if (name == key) return code;
  }
  return std::nullopt;
}

// Gives a text for any value, even one outside the enum: 14 becomes "Area", 2 becomes "2" and 500
// becomes "500". The number form cannot be read back through FromKey, which knows names only.
std::string ToString(PropertyCode code) {
  if (auto key = PropertyCodes::KeyOf(code)) return std::string(*key);
  return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace engine::codes
