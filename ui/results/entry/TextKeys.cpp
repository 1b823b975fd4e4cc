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
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(LabelText key) { return to_key(key); }

}  // namespace ui::results
