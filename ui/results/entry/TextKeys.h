// The key sets of the result screens' texts: each is an enumeration whose member stands for one
// entry of the application's text registry, and whose text form (to_key) is that entry's key.
//
// Every key set of the input panels, result sections and list screens is declared here, once; the
// texts behind the keys are loaded into the registry at start-up. A key without an entry reads as
// the empty text (util::GetLocalizedText).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui::results {

// The fixed texts of the result formatter.
enum class ResultFormatText : std::int32_t {
  // Shown for a value or ratio that is missing, when the caller gives no text of its own.
  MissingValue = 0,
  // A percentage: a composite format with one placeholder, {0}, for the rounded number.
  PercentFormat = 1,
};

// The registry key: the key set's name and the member's, "ResultFormatText.MissingValue". An
// unknown member gives the key set's name followed by the member's number.
[[nodiscard]] std::string to_key(ResultFormatText key);

// The text form the registry looks keys up by (util::TextFormOf): to_key.
[[nodiscard]] std::string ToString(ResultFormatText key);

// The placeholders of the design header's name and description fields.
enum class DesignHeaderText : std::int32_t {
  NamePlaceholder = 0,
  DescriptionPlaceholder = 1,
};

[[nodiscard]] std::string to_key(DesignHeaderText key);
[[nodiscard]] std::string ToString(DesignHeaderText key);

// The captions of result series and value rows.
enum class LabelText : std::int32_t {
  // The main line of the moment diagram.
  Moment = 0,
  // The main line of the rotation diagram.
  Angle = 1,
  // The symbol of the limited deflection, with its mark below.
  LimitedLength = 2,
  // The single stress series of the first check view.
  Stress = 3,
  // The combined stress series of the second check view.
  CombinedStress = 4,
  // The decorators of the material and shape panels' rows: the elastic modulus, the shear
  // modulus, the section area, the unit weight and the allowable normal stresses in tension and
  // in compression.
  ElasticModulus = 5,
  ShearModulus = 6,
  SectionArea = 7,
  UnitWeight = 8,
  TensionStressLimit = 10,
  CompressionStressLimit = 11,
  // The decorators of the input panels' rows: the deflection limit ratio, the member length and
  // the member's inclination.
  LimitRatio = 12,
  MemberLength = 13,
  Inclination = 14,
};

// "LabelText.Moment"; an unknown member gives the key set's name followed by its number.
[[nodiscard]] std::string to_key(LabelText key);
[[nodiscard]] std::string ToString(LabelText key);

// The fixed texts of the result diagram sections.
enum class SectionText : std::int32_t {
  // The title of the deflection limit panel.
  DeflectionTitle = 0,
  // The note of the second and of the third stress series.
  SecondStressNote = 5,
  ThirdStressNote = 6,
  // The suffixes of the two signs of an arrowed value: a tensile and a compressive value.
  TensionSuffix = 7,
  CompressionSuffix = 8,
  // The titles of the load list and of the support list.
  LoadListTitle = 30,
  SupportListTitle = 31,
  // The material panel's headings: the allowable normal stresses, the allowable shear stress and
  // the material's strengths.
  NormalStressHeading = 18,
  ShearStressHeading = 19,
  StrengthHeading = 20,
  // The material and shape panels' headers when no catalogue material or section is chosen.
  OwnMaterial = 28,
  OwnSection = 29,
};

// "SectionText.TensionSuffix"; an unknown member gives the key set's name followed by its number.
[[nodiscard]] std::string to_key(SectionText key);
[[nodiscard]] std::string ToString(SectionText key);

// The headings of the length and limit panels: the member length, its inclination and the
// deflection limit ratio.
enum class LimitRatioText : std::int32_t {
  LengthHeading = 0,
  AngleHeading = 1,
  RatioCaption = 2,
};

[[nodiscard]] std::string to_key(LimitRatioText key);
[[nodiscard]] std::string ToString(LimitRatioText key);

// The texts of the member's own weight.
enum class SelfWeightText : std::int32_t {
  // The caption of the switch that applies the member's own weight as a load.
  Toggle = 2,
};

[[nodiscard]] std::string to_key(SelfWeightText key);
[[nodiscard]] std::string ToString(SelfWeightText key);

// The captions of the result value rows of the axial checks (compression and tension).
enum class AxialResultText : std::int32_t {
  TensionYielding = 1,
  TensionRupture = 2,
  TensionDemand = 3,
  CompressionStrength = 4,
  CompressionDemand = 5,
};

[[nodiscard]] std::string to_key(AxialResultText key);
[[nodiscard]] std::string ToString(AxialResultText key);

// The captions of the result value rows of the flexure check.
enum class FlexureResultText : std::int32_t {
  Strength = 0,
  Demand = 1,
};

[[nodiscard]] std::string to_key(FlexureResultText key);
[[nodiscard]] std::string ToString(FlexureResultText key);

// The captions of the result value rows of the shear check.
enum class ShearResultText : std::int32_t {
  Strength = 0,
  Demand = 1,
};

[[nodiscard]] std::string to_key(ShearResultText key);
[[nodiscard]] std::string ToString(ShearResultText key);

// The messages of the calculation's status, one per status flag of the main calculation screen;
// each member is named after its number, as the screen that fills the status gives it meaning.
enum class StatusText : std::int32_t {
  Text0 = 0,
  Text1 = 1,
  Text2 = 2,
  Text5 = 5,
  Text8 = 8,
  Text10 = 10,
  Text11 = 11,
};

[[nodiscard]] std::string to_key(StatusText key);
[[nodiscard]] std::string ToString(StatusText key);

// The status message that outranks every other: shown as an alert.
enum class StatusAlertText : std::int32_t {
  Alert0 = 0,
};

[[nodiscard]] std::string to_key(StatusAlertText key);
[[nodiscard]] std::string ToString(StatusAlertText key);

// The texts shared by the list screens: the two choices of a load's or support's menu, and the
// cancel button and message of the question asked before a document is removed.
enum class CommonText : std::int32_t {
  Cancel = 1,
  RemoveQuestion = 2,
  Duplicate = 4,
  Remove = 5,
};

[[nodiscard]] std::string to_key(CommonText key);
[[nodiscard]] std::string ToString(CommonText key);

// The captions of the ten element kinds of the load and support lists, by key index (see
// ui/results/lists/ElementKinds.h, which pairs each member with its kind name).
enum class SymbolKindText : std::int32_t {
  Force = 0,
  Moment = 1,
  Distributed = 2,
  Fixed = 3,
  Pinned = 4,
  Roller = 5,
  Free = 6,
  Spring = 7,
  HingedSupport = 8,
  AxialSupport = 9,
};

[[nodiscard]] std::string to_key(SymbolKindText key);
[[nodiscard]] std::string ToString(SymbolKindText key);

// The headings of the design-factor panels: the captions of the factor rows, the panel titles and
// the headings of their further rows.
enum class FactorPanelText : std::int32_t {
  ResistanceCaption = 0,
  SafetyCaption = 1,
  RuptureHeading = 2,
  FlexureTitle = 3,
  UnbracedLengthHeading = 4,
  LpHeading = 5,
  LrHeading = 6,
  ShearTitle = 7,
  SpacingHeading = 8,
  TensionTitle = 9,
  AreaFactorHeading = 10,
  CompressionTitle = 11,
  LengthFactorHeading = 12,
};

[[nodiscard]] std::string to_key(FactorPanelText key);
[[nodiscard]] std::string ToString(FactorPanelText key);

// The load categories a load of the lists can be given, by category code (1 to 21; code 0, the
// member's own weight, is never chosen): the caption shown while the category is chosen, and the
// longer text the choice dialog offers.
enum class LoadCategoryText : std::int32_t {};
enum class LoadCategoryNote : std::int32_t {};

// "LoadCategoryText.2": the key set's name followed by the category code.
[[nodiscard]] std::string to_key(LoadCategoryText key);
[[nodiscard]] std::string ToString(LoadCategoryText key);
[[nodiscard]] std::string to_key(LoadCategoryNote key);
[[nodiscard]] std::string ToString(LoadCategoryNote key);

// Every key of every key set above, key set by key set in declaration order: what the shipped text
// documents must hold in every language they ship. A member added to a key set is added here too.
[[nodiscard]] std::vector<std::string> AllTextKeys();

}  // namespace ui::results
