#include "ui/results/entry/TextKeys.h"

#include <string_view>

namespace ui::results {

namespace {

std::string KeyOf(std::string_view keySet, std::string_view member) {
  std::string key(keySet);
  key += '.';
  key += member;
  return key;
}

}  // namespace

std::string to_key(ResultFormatText key) {
  constexpr std::string_view kSet = "ResultFormatText";
  switch (key) {
    case ResultFormatText::MissingValue:
      return KeyOf(kSet, "MissingValue");
    case ResultFormatText::PercentFormat:
      return KeyOf(kSet, "PercentFormat");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ResultFormatText key) { return to_key(key); }

std::string to_key(LabelText key) {
  constexpr std::string_view kSet = "LabelText";
  switch (key) {
    case LabelText::Moment:
      return KeyOf(kSet, "Moment");
    case LabelText::Angle:
      return KeyOf(kSet, "Angle");
    case LabelText::LimitedLength:
      return KeyOf(kSet, "LimitedLength");
    case LabelText::Stress:
      return KeyOf(kSet, "Stress");
    case LabelText::CombinedStress:
      return KeyOf(kSet, "CombinedStress");
    case LabelText::LimitRatio:
      return KeyOf(kSet, "LimitRatio");
    case LabelText::MemberLength:
      return KeyOf(kSet, "MemberLength");
    case LabelText::Inclination:
      return KeyOf(kSet, "Inclination");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(LabelText key) { return to_key(key); }

std::string to_key(SectionText key) {
  constexpr std::string_view kSet = "SectionText";
  switch (key) {
    case SectionText::DeflectionTitle:
      return KeyOf(kSet, "DeflectionTitle");
    case SectionText::SecondStressNote:
      return KeyOf(kSet, "SecondStressNote");
    case SectionText::ThirdStressNote:
      return KeyOf(kSet, "ThirdStressNote");
    case SectionText::TensionSuffix:
      return KeyOf(kSet, "TensionSuffix");
    case SectionText::CompressionSuffix:
      return KeyOf(kSet, "CompressionSuffix");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(SectionText key) { return to_key(key); }

std::string to_key(DesignHeaderText key) {
  constexpr std::string_view kSet = "DesignHeaderText";
  switch (key) {
    case DesignHeaderText::NamePlaceholder:
      return KeyOf(kSet, "NamePlaceholder");
    case DesignHeaderText::DescriptionPlaceholder:
      return KeyOf(kSet, "DescriptionPlaceholder");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(DesignHeaderText key) { return to_key(key); }

std::string to_key(LimitRatioText key) {
  constexpr std::string_view kSet = "LimitRatioText";
  switch (key) {
    case LimitRatioText::LengthHeading:
      return KeyOf(kSet, "LengthHeading");
    case LimitRatioText::AngleHeading:
      return KeyOf(kSet, "AngleHeading");
    case LimitRatioText::RatioCaption:
      return KeyOf(kSet, "RatioCaption");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(LimitRatioText key) { return to_key(key); }

std::string to_key(SelfWeightText key) {
  constexpr std::string_view kSet = "SelfWeightText";
  switch (key) {
    case SelfWeightText::Toggle:
      return KeyOf(kSet, "Toggle");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(SelfWeightText key) { return to_key(key); }

std::string to_key(AxialResultText key) {
  constexpr std::string_view kSet = "AxialResultText";
  switch (key) {
    case AxialResultText::TensionYielding:
      return KeyOf(kSet, "TensionYielding");
    case AxialResultText::TensionRupture:
      return KeyOf(kSet, "TensionRupture");
    case AxialResultText::TensionDemand:
      return KeyOf(kSet, "TensionDemand");
    case AxialResultText::CompressionStrength:
      return KeyOf(kSet, "CompressionStrength");
    case AxialResultText::CompressionDemand:
      return KeyOf(kSet, "CompressionDemand");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(AxialResultText key) { return to_key(key); }

std::string to_key(FlexureResultText key) {
  constexpr std::string_view kSet = "FlexureResultText";
  switch (key) {
    case FlexureResultText::Strength:
      return KeyOf(kSet, "Strength");
    case FlexureResultText::Demand:
      return KeyOf(kSet, "Demand");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(FlexureResultText key) { return to_key(key); }

std::string to_key(ShearResultText key) {
  constexpr std::string_view kSet = "ShearResultText";
  switch (key) {
    case ShearResultText::Strength:
      return KeyOf(kSet, "Strength");
    case ShearResultText::Demand:
      return KeyOf(kSet, "Demand");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(ShearResultText key) { return to_key(key); }

std::string to_key(StatusText key) {
  constexpr std::string_view kSet = "StatusText";
  switch (key) {
    case StatusText::Text0:
      return KeyOf(kSet, "Text0");
    case StatusText::Text1:
      return KeyOf(kSet, "Text1");
    case StatusText::Text2:
      return KeyOf(kSet, "Text2");
    case StatusText::Text5:
      return KeyOf(kSet, "Text5");
    case StatusText::Text8:
      return KeyOf(kSet, "Text8");
    case StatusText::Text10:
      return KeyOf(kSet, "Text10");
    case StatusText::Text11:
      return KeyOf(kSet, "Text11");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(StatusText key) { return to_key(key); }

std::string to_key(StatusAlertText key) {
  constexpr std::string_view kSet = "StatusAlertText";
  switch (key) {
    case StatusAlertText::Alert0:
      return KeyOf(kSet, "Alert0");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(StatusAlertText key) { return to_key(key); }

}  // namespace ui::results
