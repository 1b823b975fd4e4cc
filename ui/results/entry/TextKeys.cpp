/*
 * Turns the members of the text enumerations into registry keys made of set name, dot and member
 * name, and lists those keys in one vector. The to_key overloads hold the mapping as string
 * literals and build their result through KeyOf; a value without a case falls past the switch and
 * is written as its number. The ToString overloads forward to to_key, so a member's two text forms
 * stay equal. AllTextKeys goes through the same overloads, so the keys it reports are spelled
 * exactly as those used for lookups.
 */
#include "ui/results/entry/TextKeys.h"

#include <initializer_list>
#include <string_view>

namespace ui::results {

namespace {

// Joins the two parts with a dot, so "LabelText" and "Moment" give "LabelText.Moment". The result
// owns its characters, and a temporary from std::to_string lives until the call has returned, so
// callers may pass one as the member part.
std::string KeyOf(std::string_view keySet, std::string_view member) {
  std::string key(keySet);
  key += '.';
  key += member;
  return key;
}

}  // namespace

// The key comes from the literals below, not from the enumerators' names or numbers. Renumbering a
// member leaves its key alone, while editing a literal points the member at a different registry
// entry. The set name keeps equal member names apart, as in "LabelText.Moment" and
// "SymbolKindText.Moment".
std::string to_key(ResultFormatText key) {
  constexpr std::string_view kSet = "ResultFormatText";
  // There is no default case, so a compiler that checks enum coverage can report a member added
  // without a case.
  switch (key) {
    case ResultFormatText::MissingValue:
      return KeyOf(kSet, "MissingValue");
    case ResultFormatText::PercentFormat:
      return KeyOf(kSet, "PercentFormat");
  }
  // Reached by a value that has no case. The underlying type is fixed to std::int32_t, so a cast
  // from any such integer is a valid value: 7 gives "ResultFormatText.7" and -1 gives
  // "ResultFormatText.-1".
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

// The registry takes its lookup key from ToString, so forwarding, instead of a second switch,
// keeps that form equal to the key.
std::string ToString(ResultFormatText key) { return to_key(key); }

// The member numbers leave a gap at 9, so that value takes the fallback and gives "LabelText.9",
// whereas 10 gives "LabelText.TensionStressLimit".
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
    case LabelText::ElasticModulus:
      return KeyOf(kSet, "ElasticModulus");
    case LabelText::ShearModulus:
      return KeyOf(kSet, "ShearModulus");
    case LabelText::SectionArea:
      return KeyOf(kSet, "SectionArea");
    case LabelText::UnitWeight:
      return KeyOf(kSet, "UnitWeight");
    case LabelText::TensionStressLimit:
      return KeyOf(kSet, "TensionStressLimit");
    case LabelText::CompressionStressLimit:
      return KeyOf(kSet, "CompressionStressLimit");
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

// The numbers are sparse, and the cases follow the declaration order of the enumeration, not
// numeric order: LoadListTitle is 30 yet stands before NormalStressHeading, which is 18. Case
// order has no effect on the result.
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
    case SectionText::LoadListTitle:
      return KeyOf(kSet, "LoadListTitle");
    case SectionText::SupportListTitle:
      return KeyOf(kSet, "SupportListTitle");
    case SectionText::NormalStressHeading:
      return KeyOf(kSet, "NormalStressHeading");
    case SectionText::ShearStressHeading:
      return KeyOf(kSet, "ShearStressHeading");
    case SectionText::StrengthHeading:
      return KeyOf(kSet, "StrengthHeading");
    case SectionText::OwnMaterial:
      return KeyOf(kSet, "OwnMaterial");
    case SectionText::OwnSection:
      return KeyOf(kSet, "OwnSection");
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

// The single member has number 2, so a zero-initialized value is not Toggle; it falls through to
// "SelfWeightText.0".
std::string to_key(SelfWeightText key) {
  constexpr std::string_view kSet = "SelfWeightText";
  switch (key) {
    case SelfWeightText::Toggle:
      return KeyOf(kSet, "Toggle");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(SelfWeightText key) { return to_key(key); }

// Numbering starts at 1, so a zero-initialized value matches no case and gives
// "AxialResultText.0", while 4 gives "AxialResultText.CompressionStrength".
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

// ShearResultText has members of the same names and numbers, Strength 0 and Demand 1. Only the set
// name separates the keys, so kSet must differ between the two functions, or both checks would
// show the same captions.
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

// The digits in these literals belong to the member name, so number 5 gives "StatusText.Text5",
// while 3, which has no member, gives "StatusText.3".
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

std::string to_key(CommonText key) {
  constexpr std::string_view kSet = "CommonText";
  switch (key) {
    case CommonText::Cancel:
      return KeyOf(kSet, "Cancel");
    case CommonText::RemoveQuestion:
      return KeyOf(kSet, "RemoveQuestion");
    case CommonText::Duplicate:
      return KeyOf(kSet, "Duplicate");
    case CommonText::Remove:
      return KeyOf(kSet, "Remove");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(CommonText key) { return to_key(key); }

// The numbers 0 to 9 are contiguous and serve as key indexes: index 3 cast to the enumeration
// gives "SymbolKindText.Fixed", and 10, the first index past the end, gives "SymbolKindText.10".
std::string to_key(SymbolKindText key) {
  constexpr std::string_view kSet = "SymbolKindText";
  switch (key) {
    case SymbolKindText::Force:
      return KeyOf(kSet, "Force");
    case SymbolKindText::Moment:
      return KeyOf(kSet, "Moment");
    case SymbolKindText::Distributed:
      return KeyOf(kSet, "Distributed");
    case SymbolKindText::Fixed:
      return KeyOf(kSet, "Fixed");
    case SymbolKindText::Pinned:
      return KeyOf(kSet, "Pinned");
    case SymbolKindText::Roller:
      return KeyOf(kSet, "Roller");
    case SymbolKindText::Free:
      return KeyOf(kSet, "Free");
    case SymbolKindText::Spring:
      return KeyOf(kSet, "Spring");
    case SymbolKindText::HingedSupport:
      return KeyOf(kSet, "HingedSupport");
    case SymbolKindText::AxialSupport:
      return KeyOf(kSet, "AxialSupport");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(SymbolKindText key) { return to_key(key); }

std::string to_key(FactorPanelText key) {
  constexpr std::string_view kSet = "FactorPanelText";
  switch (key) {
    case FactorPanelText::ResistanceCaption:
      return KeyOf(kSet, "ResistanceCaption");
    case FactorPanelText::SafetyCaption:
      return KeyOf(kSet, "SafetyCaption");
    case FactorPanelText::RuptureHeading:
      return KeyOf(kSet, "RuptureHeading");
    case FactorPanelText::FlexureTitle:
      return KeyOf(kSet, "FlexureTitle");
    case FactorPanelText::UnbracedLengthHeading:
      return KeyOf(kSet, "UnbracedLengthHeading");
    case FactorPanelText::LpHeading:
      return KeyOf(kSet, "LpHeading");
    case FactorPanelText::LrHeading:
      return KeyOf(kSet, "LrHeading");
    case FactorPanelText::ShearTitle:
      return KeyOf(kSet, "ShearTitle");
    case FactorPanelText::SpacingHeading:
      return KeyOf(kSet, "SpacingHeading");
    case FactorPanelText::TensionTitle:
      return KeyOf(kSet, "TensionTitle");
    case FactorPanelText::AreaFactorHeading:
      return KeyOf(kSet, "AreaFactorHeading");
    case FactorPanelText::CompressionTitle:
      return KeyOf(kSet, "CompressionTitle");
    case FactorPanelText::LengthFactorHeading:
      return KeyOf(kSet, "LengthFactorHeading");
  }
  return KeyOf(kSet, std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(FactorPanelText key) { return to_key(key); }

// The enumeration has no enumerators, so the category code itself is the member part, and the
// number form is the regular key here, not a fallback. The code's range is not checked: 0 or 22
// gives a well-formed key that AllTextKeys does not list.
std::string to_key(LoadCategoryText key) {
  return KeyOf("LoadCategoryText", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(LoadCategoryText key) { return to_key(key); }

// Takes the same category code as the caption's key, so code 2 pairs "LoadCategoryNote.2" with
// "LoadCategoryText.2".
std::string to_key(LoadCategoryNote key) {
  return KeyOf("LoadCategoryNote", std::to_string(static_cast<std::int32_t>(key)));
}

std::string ToString(LoadCategoryNote key) { return to_key(key); }

namespace {

// Adds one key per listed member, in list order, behind those already in the vector. The element
// type selects the to_key overload, so one template serves the key sets that have named members.
// Duplicates in a list are not filtered out.
template <class Key>
void AppendKeys(std::vector<std::string>& keys, std::initializer_list<Key> members) {
  for (const Key member : members) keys.push_back(to_key(member));
}

}  // namespace

// Nothing ties these lists to the enumerations: a member left out of its list still compiles and
// still has a key, but that key is absent from the result. The sets with named members give 78
// keys and the load categories 42, so the vector holds 120.
std::vector<std::string> AllTextKeys() {
  std::vector<std::string> keys;
  AppendKeys<ResultFormatText>(keys, {ResultFormatText::MissingValue, ResultFormatText::PercentFormat});
  AppendKeys<DesignHeaderText>(keys, {DesignHeaderText::NamePlaceholder, DesignHeaderText::DescriptionPlaceholder});
  AppendKeys<LabelText>(keys, {LabelText::Moment, LabelText::Angle, LabelText::LimitedLength, LabelText::Stress,
                        LabelText::CombinedStress, LabelText::ElasticModulus, LabelText::ShearModulus,
                        LabelText::SectionArea, LabelText::UnitWeight, LabelText::TensionStressLimit,
                        LabelText::CompressionStressLimit, LabelText::LimitRatio, LabelText::MemberLength,
                        LabelText::Inclination});
  // This list follows the members' numbers, 0, 5 to 8, 18 to 20 and 28 to 31, so the two list
  // titles come last here.
  AppendKeys<SectionText>(keys, {SectionText::DeflectionTitle, SectionText::SecondStressNote,
                          SectionText::ThirdStressNote, SectionText::TensionSuffix, SectionText::CompressionSuffix,
                          SectionText::NormalStressHeading, SectionText::ShearStressHeading,
                          SectionText::StrengthHeading, SectionText::OwnMaterial, SectionText::OwnSection,
                          SectionText::LoadListTitle, SectionText::SupportListTitle});
  AppendKeys<LimitRatioText>(keys, {LimitRatioText::LengthHeading, LimitRatioText::AngleHeading,
                             LimitRatioText::RatioCaption});
  AppendKeys<SelfWeightText>(keys, {SelfWeightText::Toggle});
  AppendKeys<AxialResultText>(keys, {AxialResultText::TensionYielding, AxialResultText::TensionRupture,
                              AxialResultText::TensionDemand, AxialResultText::CompressionStrength,
                              AxialResultText::CompressionDemand});
  AppendKeys<FlexureResultText>(keys, {FlexureResultText::Strength, FlexureResultText::Demand});
  AppendKeys<ShearResultText>(keys, {ShearResultText::Strength, ShearResultText::Demand});
  AppendKeys<StatusText>(keys, {StatusText::Text0, StatusText::Text1, StatusText::Text2, StatusText::Text5,
                         StatusText::Text8, StatusText::Text10, StatusText::Text11});
  AppendKeys<StatusAlertText>(keys, {StatusAlertText::Alert0});
  AppendKeys<CommonText>(keys, {CommonText::Cancel, CommonText::RemoveQuestion, CommonText::Duplicate,
                                CommonText::Remove});
  AppendKeys<SymbolKindText>(keys, {SymbolKindText::Force, SymbolKindText::Moment, SymbolKindText::Distributed,
                             SymbolKindText::Fixed, SymbolKindText::Pinned, SymbolKindText::Roller,
                             SymbolKindText::Free, SymbolKindText::Spring, SymbolKindText::HingedSupport,
                             SymbolKindText::AxialSupport});
  AppendKeys<FactorPanelText>(
      keys, {FactorPanelText::ResistanceCaption, FactorPanelText::SafetyCaption, FactorPanelText::RuptureHeading,
             FactorPanelText::FlexureTitle, FactorPanelText::UnbracedLengthHeading, FactorPanelText::LpHeading,
             FactorPanelText::LrHeading, FactorPanelText::ShearTitle, FactorPanelText::SpacingHeading,
             FactorPanelText::TensionTitle, FactorPanelText::AreaFactorHeading, FactorPanelText::CompressionTitle,
             FactorPanelText::LengthFactorHeading});
  // The load category enumerations have no enumerators to list, so the codes are cast. The range
  // starts at 1 because code 0 is never chosen, and it includes 21, which makes 42 keys. Captions
  // and notes alternate by code: "LoadCategoryText.1", "LoadCategoryNote.1", "LoadCategoryText.2"
  // and so on. A further category code needs the upper bound raised.
  for (std::int32_t code = 1; code <= 21; ++code) {
    keys.push_back(to_key(static_cast<LoadCategoryText>(code)));
    keys.push_back(to_key(static_cast<LoadCategoryNote>(code)));
  }
  return keys;
}

}  // namespace ui::results
