// Key texts of the property codes.
#include "engine/codes/catalogue/PropertyCode.h"

#include <array>
#include <utility>

namespace engine::codes {

namespace {

using P = PropertyCode;

constexpr std::pair<PropertyCode, std::string_view> kNamed[] = {
    {P::SecondName, "SecondName"},
    {P::SecondAlternativeName, "SecondAlternativeName"},
    {P::SecondAlternativeName2, "SecondAlternativeName2"},
    {P::Name, "Name"},
    {P::AlternativeName, "AlternativeName"},
    {P::Kind, "Kind"},
    {P::Designation, "Designation"},
    {P::WeightPerLength, "WeightPerLength"},
    {P::Area, "Area"},
    {P::Height, "Height"},
    {P::Width, "Width"},
    {P::ZFlangeWidth, "ZFlangeWidth"},
    {P::FlangeSlope, "FlangeSlope"},
    {P::InnerDiameter, "InnerDiameter"},
    {P::FlangeThickness, "FlangeThickness"},
    {P::WebThickness, "WebThickness"},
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
    {P::SecondPrincipalRadiusOfGyration, "SecondPrincipalRadiusOfGyration"},
    {P::HorizontalShearCentreOffset, "HorizontalShearCentreOffset"},
    {P::TorsionConstant, "TorsionConstant"},
    {P::WarpingConstant, "WarpingConstant"},
    {P::PlasticNeutralAxisDistance, "PlasticNeutralAxisDistance"},
    {P::FilletDistance, "FilletDistance"},
    {P::WebSlenderness, "WebSlenderness"},
    {P::PolarRadiusOfGyrationAboutShearCentre, "PolarRadiusOfGyrationAboutShearCentre"},
    {P::FlexuralConstant, "FlexuralConstant"},
};

// The key text by code number; empty for a code without a name.
constexpr std::array<std::string_view, PropertyCodes::kCount> BuildKeys() {
  std::array<std::string_view, PropertyCodes::kCount> keys{};
  for (const auto& [code, name] : kNamed) keys[static_cast<std::size_t>(code)] = name;
  return keys;
}

constexpr std::array<std::string_view, PropertyCodes::kCount> kKeys = BuildKeys();

}  // namespace

std::optional<std::string_view> PropertyCodes::KeyOf(PropertyCode code) {
  const auto number = static_cast<std::int32_t>(code);
  if (number < 0 || number >= kCount || kKeys[static_cast<std::size_t>(number)].empty()) return std::nullopt;
  return kKeys[static_cast<std::size_t>(number)];
}

std::optional<PropertyCode> PropertyCodes::FromKey(std::string_view key) {
  for (const auto& [code, name] : kNamed) {
    if (name == key) return code;
  }
  return std::nullopt;
}

std::string ToString(PropertyCode code) {
  if (auto key = PropertyCodes::KeyOf(code)) return std::string(*key);
  return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace engine::codes
