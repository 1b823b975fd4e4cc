/*
 * Turns one finished calculation into the report tree: ReportEntry nodes that carry a key, a
 * label, a value, where it came from and a remark. Build makes the sections in reading order from
 * the loaded design, the engine's input block and its result, and the helpers above it fill one
 * section or one entry. Values in base units go through Units, which picks the display unit for
 * their kind. Load names and the list of loads left out of the combinations are worked out once in
 * Build and shared by the later sections. ExitStatus gives both the written verdict and the exit
 * status, so the two agree.
 */
#include "app/cli/ReportBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/cli/DesignFile.h"
#include "app/cli/LoadNames.h"
#include "app/cli/ReactionReport.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/GoverningLimitState.h"
#include "engine/checks/strengths/SectionKinds.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/codes/combinations/CombinationUse.h"
#include "engine/codes/combinations/LoadCategory.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/SectionProperties.h"
#include "engine/records/ShapeModel.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "util/base/StoredJson.h"

namespace app::cli {

namespace {

namespace calc = engine::calculation;
namespace records = engine::records;
using engine::checks::CheckReason;
using engine::checks::CheckState;
using engine::checks::CheckStatus;
using numeric::QuantityKindTags;
using Tag = std::string_view;

// The source shown beside a value: taken from the design, or filled in because the design leaves
// it out.
constexpr const char* kGiven = "given";
constexpr const char* kDefault = "default";
// Used for effective-length factors that the design does not override, also when no factor was
// found at all.
constexpr const char* kAssumed = "assumed";

// ---- what the command knows of the engine's codes, in words

std::string CodeText(std::string_view key) {
  using engine::checks::DesignCodeKey;
  // A key that matches none of the three is shown as it stands, so an unfamiliar code is still
  // named in the report.
  if (key == DesignCodeKey::AllowableStress) return "allowable-stress design (ASD)";
  if (key == DesignCodeKey::StrengthDesign) return "strength design (LRFD)";
  if (key == DesignCodeKey::PartialFactor) return "partial-factor design (EU)";
  return std::string(key);
}

std::string ReasonText(const engine::checks::CheckAbsence& absence) {
  std::string text;
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when CheckReason grows. A new reason needs its words in this switch.
  switch (absence.Reason) {
    case CheckReason::NoSection:
      text = "the section is not resolved";
      break;
    case CheckReason::NoRuleForSection:
      text = "no rule for this section";
      break;
    case CheckReason::MissingSectionData:
      text = "a section value is missing";
      break;
    case CheckReason::RunFailed:
      text = "the check failed to run";
      break;
    // SummarySection also uses this reason for loads left out of the combinations, but replaces
    // these words with its own remark.
    case CheckReason::NotSelected:
      text = "not needed for these loads";
      break;
    case CheckReason::NoLimitSet:
      text = "no limit set";
      break;
    case CheckReason::NoEffectiveLengthFactor:
      text = "no effective-length factor";
      break;
    case CheckReason::NoFiniteValue:
      text = "the calculation gave no finite value";
      break;
  }
  // The detail follows the general reason after a colon, so a detail of "Fy" under a missing
  // section value reads "a section value is missing: Fy".
  if (!absence.Detail.empty()) text += ": " + absence.Detail;
  return text;
}

// The words for a reader. StateCode gives the same states as fixed identifiers for programs, so a
// new state has to be added to both switches.
std::string StateText(CheckState state) {
  switch (state) {
    case CheckState::Passes:
      return "OK";
    case CheckState::Fails:
      return "FAILS";
    case CheckState::NotChecked:
      return "NOT CHECKED";
    case CheckState::NotRequired:
      return "NOT REQUIRED";
  }
  // Reached only by a value that is none of the listed states.
  return "?";
}

// The status as the report shows it, with the reason of an entry that was not made.
std::string StateCode(CheckState state) {
  switch (state) {
    case CheckState::Passes:
      return "Passes";
    case CheckState::Fails:
      return "Fails";
    case CheckState::NotChecked:
      return "NotChecked";
    case CheckState::NotRequired:
      return "NotRequired";
  }
  return "?";
}

// An entry whose value is the status (its reason as the remark), under "Status" in result.json.
ReportEntry StatusEntry(std::string key, std::string label, const CheckStatus& status) {
  // The value carries two forms of the state: the text a person reads and, in Code, the identifier
  // from StateCode.
  ReportValue value = ReportValue::OfText(StateText(status.State));
  value.Code = StateCode(status.State);
  ReportEntry entry = ReportEntry::Item(std::move(key), std::move(label), std::move(value));
  entry.ValueKey = "Status";
  // An absence exists only for a check that has a reason to give; without one the remark stays as
  // Item left it.
  if (status.Absence) entry.Remark = ReasonText(*status.Absence);
  return entry;
}

// ---- numbers in the design's units

class Units {
 public:
  // Without settings, or with settings that name no units, the default preferences apply, so the
  // rest of the builder can ask for a unit without testing for this.
  explicit Units(const records::DesignInput& design)
      : preferences_(design.Settings && design.Settings->Units ? numeric::UnitPreferences::FromMap(design.Settings->Units)
                                                               : numeric::UnitPreferences()) {}

  // The value must be in the base unit of its kind, and the tag must name that same kind. Nothing
  // here can detect a moment passed with the tag of a force; it would simply be shown in the wrong
  // unit.
  [[nodiscard]] ReportValue Si(double value, Tag tag) const { return ReportValue::OfSi(value, preferences_.GetUnit(tag)); }
  [[nodiscard]] const numeric::UnitPreferences& Preferences() const { return preferences_; }

 private:
  numeric::UnitPreferences preferences_;
};

// The entries of a snapshot of an item set, none for an absent one; absent entries are skipped.
template <class Entry>
std::vector<const typename Entry::element_type*> EntriesOf(const std::shared_ptr<const std::vector<Entry>>& contents) {
  // The result holds plain pointers into the snapshot and owns nothing, so it may be used only
  // while the snapshot lives. Order is kept, and because null entries drop out, callers that
  // number what they get count the present entries alone.
  std::vector<const typename Entry::element_type*> entries;
  if (!contents) return entries;
  for (const auto& entry : *contents) {
    if (entry) entries.push_back(entry.get());
  }
  return entries;
}

std::string DecimalText(const numeric::Decimal& value) { return util::StoredJson::DecimalText(value); }

// "1.67" for a factor the code sets (two decimals, as the codes print them).
std::string FactorText(double value) { return ReportValue::SignificantText(value); }

ReportEntry FactorEntry(std::string key, std::string label, double used,
                        const std::optional<numeric::Decimal>& override) {
  // An override is printed from its decimal, not from the double the check used, so the reader
  // sees the entered number. Without one the factor reported by the check itself is shown as the
  // default.
  if (override) return ReportEntry::Item(std::move(key), std::move(label), ReportValue::OfFactorText(DecimalText(*override)), kGiven);
  return ReportEntry::Item(std::move(key), std::move(label), ReportValue::OfFactorText(FactorText(used)), kDefault);
}

// Returns the first note with this code, or null. The pointer leads into the given vector and must
// not outlive it or a change to it.
const calc::CalculationNote* FindNote(const std::vector<calc::CalculationNote>& notes, std::string_view code) {
  for (const auto& note : notes) {
    if (note.Code == code) return &note;
  }
  return nullptr;
}

// ---- 1. inputs

ReportEntry DesignCodeEntry(const records::DesignInput& design, const std::vector<calc::CalculationNote>& notes) {
  const auto normalised = engine::checks::DesignCodeKey::Normalise(design.DesignCodeKey);
  // The code counts as given only when the design names one and Normalise had nothing to remark
  // on. A key that Normalise answers with a note is therefore shown as a default, though the
  // design holds some text.
  ReportEntry entry = ReportEntry::Item("DesignCode", "Design code", ReportValue::OfText(CodeText(normalised.Key)),
                                        design.DesignCodeKey && !normalised.Note ? kGiven : kDefault);
  if (const auto* note = FindNote(notes, calc::NoteCodes::kDesignCode)) entry.Remark = note->Text;
  return entry;
}

ReportEntry MemberEntry(const records::CalculationInputBlock& inputs) {
  ReportEntry member = ReportEntry::Group("Member", "Member");
  member.Add(ReportEntry::Item("Length", "Length", ReportValue::OfQuantity(inputs.MemberLength), kGiven));
  // A missing inclination is written out as horizontal instead of being left out, so the reader
  // sees which assumption the result rests on.
  if (inputs.Inclination) {
    member.Add(ReportEntry::Item("Inclination", "Inclination", ReportValue::OfQuantity(*inputs.Inclination), kGiven));
  } else {
    ReportEntry inclination = ReportEntry::Item("Inclination", "Inclination", ReportValue::OfText("horizontal"), kDefault);
    member.Add(std::move(inclination));
  }
  return member;
}

// The label of b, named for what it holds in the section's kind.
const char* FlangeElementLabel(const records::SectionProperties& p) {
  using engine::checks::ShapeKind;
  switch (engine::checks::ShapeKindOf(p)) {
    case ShapeKind::IShape:
    case ShapeKind::Tee:
      return "b (flange half-width, for b/t)";
    case ShapeKind::RectangularHss:
      return "b (flat width of the flange, for b/t)";
    case ShapeKind::SingleAngle:
    case ShapeKind::DoubleAngle:
      return "b (leg width, for b/t)";
    case ShapeKind::RectangularBar:
      return "b (bar width)";
    case ShapeKind::RoundBar:
      return "b (bar diameter)";
    // Shape kinds without a label of their own fall back to the general wording.
    default:
      return "b (flange width, for b/t)";
  }
}

// Shows first what the design chose (name, dimensions, rotation) and then the properties the
// checks really used. The second part comes from the result, not from the design.
ReportEntry SectionEntry(const LoadedDesign& loaded, const calc::CalculationResult& result, const Units& units) {
  const records::DesignInput& design = *loaded.Design;
  ReportEntry section = ReportEntry::Group("Section", "Section");
  // Summary is read without a test, so the design passed in must have one. The section choice
  // inside it may be missing, and the lines below allow for that.
  const auto& choice = design.Summary->Section;
  // A custom shape takes precedence: when one is loaded, the catalogue reference of the design is
  // not shown.
  if (loaded.Shape) {
    const auto& kind = loaded.Shape->ShapeKind();
    section.Add(ReportEntry::Item("Name", "Custom shape", ReportValue::OfText(kind.value_or("unknown kind")), kGiven));
    if (const auto& entries = loaded.Shape->ParameterEntries()) {
      ReportEntry dimensions = ReportEntry::Group("Dimensions", "Dimensions");
      for (const auto& parameter : *entries) {
        dimensions.Add(ReportEntry::Item(parameter.Name, parameter.Name, ReportValue::OfQuantity(parameter.Value)));
      }
      section.Add(std::move(dimensions));
    }
  } else {
    const std::string name = choice && choice->Reference1 ? *choice->Reference1 : std::string("none");
    section.Add(ReportEntry::Item("Name", "Catalogue section", ReportValue::OfText(name), kGiven));
  }
  // With no section choice the rotation is reported as 0° and marked as a default.
  const double rotation = choice ? choice->RotationAngle : 0.0;
  section.Add(ReportEntry::Item("Rotation", "Rotation", ReportValue::OfText(ReportValue::SignificantText(rotation) + "°"),
                                choice ? kGiven : kDefault));

  // The conditional yields a temporary smart pointer, and binding it to a const reference keeps it
  // alive to the end of the function. That keeps p below valid. Without properties the section
  // ends here, with the choice alone.
  const auto& properties = result.Checks ? result.Checks->Section : nullptr;
  if (!properties) return section;
  const records::SectionProperties& p = *properties;
  // The properties count as catalogue values only when the resolved definition holds a catalogue
  // item; in the other cases they are labelled as computed.
  const bool fromCatalogue = result.Resolution && result.Resolution->Definition.Item;
  ReportEntry used = ReportEntry::Group("Properties", "Section properties used");
  used.Source = fromCatalogue ? "catalogue" : "computed";
  const auto add = [&](const char* key, const char* label, double value, Tag tag) {
    used.Add(ReportEntry::Item(key, label, units.Si(value, tag)));
  };
  // A property the section does not have is left out instead of being shown as zero, which a
  // reader could take for a real value.
  const auto addOptional = [&](const char* key, const char* label, const std::optional<double>& value, Tag tag) {
    if (value) add(key, label, *value, tag);
  };
  add("Area", "A", p.Area, QuantityKindTags::Area);
  add("InertiaX", "Ix", p.InertiaX, QuantityKindTags::SecondMoment);
  add("InertiaY", "Iy", p.InertiaY, QuantityKindTags::SecondMoment);
  add("SectionModulusX", "Sx", p.SectionModulusX, QuantityKindTags::SectionModulus);
  add("SectionModulusY", "Sy", p.SectionModulusY, QuantityKindTags::SectionModulus);
  add("PlasticModulusX", "Zx", p.PlasticModulusX, QuantityKindTags::SectionModulus);
  add("PlasticModulusY", "Zy", p.PlasticModulusY, QuantityKindTags::SectionModulus);
  add("RadiusOfGyrationX", "rx", p.RadiusOfGyrationX, QuantityKindTags::SectionLength);
  add("RadiusOfGyrationY", "ry", p.RadiusOfGyrationY, QuantityKindTags::SectionLength);
  addOptional("TorsionConstant", "J", p.TorsionConstant, QuantityKindTags::SecondMoment);
  addOptional("WarpingConstant", "Cw", p.WarpingConstant, QuantityKindTags::WarpingConstant);
  addOptional("Depth", "d", p.Depth, QuantityKindTags::SectionLength);
  // The record's FlangeWidth is the b of the flange's width-to-thickness ratio, which for I-shapes
  // and tees is half the flange width; the flange width itself is bf.
  addOptional("FlangeWidth", "bf", p.MinFlangeWidth, QuantityKindTags::SectionLength);
  addOptional("FlangeElementWidth", FlangeElementLabel(p), p.FlangeWidth, QuantityKindTags::SectionLength);
  addOptional("FlangeThickness", "tf", p.FlangeThickness, QuantityKindTags::SectionLength);
  addOptional("WebThickness", "tw", p.WebThickness, QuantityKindTags::SectionLength);
  addOptional("WallThickness", "t", p.WallThickness, QuantityKindTags::SectionLength);
  section.Add(std::move(used));
  return section;
}

ReportEntry MaterialEntry(const records::MemberModel& model, const std::vector<calc::CalculationNote>& notes) {
  ReportEntry material = ReportEntry::Group("Material", "Material");
  // A material without an identifier is one whose values were entered directly, so the entry says
  // that in place of a name.
  const std::string name =
      model.Material && model.Material->MaterialId ? *model.Material->MaterialId : std::string("custom values");
  material.Add(ReportEntry::Item("Name", "Name", ReportValue::OfText(name), kGiven));
  material.Add(ReportEntry::Item("ElasticModulus", "E", ReportValue::OfQuantity(model.ElasticModulus), kGiven));
  if (model.ShearModulus) {
    material.Add(ReportEntry::Item("ShearModulus", "G", ReportValue::OfQuantity(*model.ShearModulus), kGiven));
  }
  // A missing strength still gets its line, because its absence is what explains checks that show
  // no result further down.
  const auto strength = [&](const char* key, const char* label, const std::optional<numeric::Quantity>& value) {
    if (value) {
      material.Add(ReportEntry::Item(key, label, ReportValue::OfQuantity(*value), kGiven));
    } else {
      ReportEntry missing = ReportEntry::Item(key, label, ReportValue::OfText("none"), kGiven);
      missing.Remark = "the checks that need it are not made";
      material.Add(std::move(missing));
    }
  };
  strength("YieldStrength", "Fy", model.YieldStrength);
  strength("TensileStrength", "Fu", model.TensileStrength);
  // FindNote would stop at the first match. Here each note with this code becomes its own warning,
  // so a note on Fy and another on Fu would both appear.
  for (const auto& note : notes) {
    if (note.Code == calc::NoteCodes::kStrengthBeyondTable) {
      ReportEntry warning = ReportEntry::Item("Warning", "Warning", ReportValue::OfText(note.Text));
      material.Add(std::move(warning));
    }
  }
  return material;
}

// Supports are numbered from 1 in the order of the node list, and the number serves as both key
// and label. Absent nodes take no number.
ReportEntry SupportsEntry(const records::CalculationInputBlock& inputs) {
  ReportEntry supports = ReportEntry::List("Supports", "Supports");
  int number = 0;
  for (const auto* entry : EntriesOf(inputs.Nodes)) {
    const auto& node = *entry;
    ++number;
    const std::string kind = node.Kind.value_or("none");
    ReportEntry support = ReportEntry::Item(std::to_string(number), std::to_string(number) + ".",
                                            ReportValue::OfText(kind), kGiven);
    support.ValueKey = "Kind";
    support.Add(ReportEntry::Item("Position", "Position", ReportValue::OfQuantity(node.Position)));
    // Stiffness is listed for springs alone. A spring without one shows 0 as a default, while
    // other kinds of support get no stiffness line, even if the node carries a value.
    if (kind == records::ElementKindTags::Spring) {
      support.Add(node.SpringStiffness
                      ? ReportEntry::Item("SpringStiffness", "Spring stiffness", ReportValue::OfQuantity(*node.SpringStiffness))
                      : ReportEntry::Item("SpringStiffness", "Spring stiffness", ReportValue::OfText("0"), kDefault));
    }
    // Settlement appears only where one is set, so a support without this line has none in the
    // input.
    if (node.SettlementY) {
      support.Add(ReportEntry::Item("Settlement", "Settlement", ReportValue::OfQuantity(*node.SettlementY)));
    }
    supports.Add(std::move(support));
  }
  // The list stays empty and the remark says so, which keeps a made-up support out of the data
  // that programs read.
  if (supports.Entries.empty()) supports.Remark = "none";
  return supports;
}

ReportEntry CategoryEntry(const std::optional<std::string>& text) {
  using engine::codes::CombinationRules;
  // The text is read twice: ParseCategory tells whether it is a category at all, and
  // CategoryOfText gives the category LoadNames works with. Only when both agree is it marked as
  // given. A missing text gives a default without remark; an unreadable one gives the same default
  // and a remark that quotes it.
  const auto parsed = text ? CombinationRules::ParseCategory(*text) : std::nullopt;
  const int code = LoadNames::CategoryOfText(text);
  const bool known = parsed && *parsed == code;
  ReportEntry entry = ReportEntry::Item("Category", "Category", ReportValue::OfText(LoadNames::CategoryText(code)),
                                        known ? kGiven : kDefault);
  if (text && !known) entry.Remark = "\"" + *text + "\" is no category";
  return entry;
}

// Used for forces and distributed loads. A load without an angle acts across the member, and the
// entry says so in words instead of showing a number the design does not contain.
ReportEntry AngleEntry(const std::optional<numeric::Quantity>& angle) {
  if (angle) return ReportEntry::Item("Angle", "Angle", ReportValue::OfQuantity(*angle), kGiven);
  return ReportEntry::Item("Angle", "Angle", ReportValue::OfText("across the member"), kDefault);
}

ReportEntry LoadsEntry(const records::CalculationInputBlock& inputs, const Units& units) {
  ReportEntry loads = ReportEntry::List("Loads", "Loads");
  int number = 0;
  // The lambda captures the counter by reference, so it has to be called after the counter is
  // raised. One counter serves both load lists: after two point loads the first distributed load
  // is number 3.
  const auto label = [&number] { return std::to_string(number) + "."; };
  for (const auto* loadEntry : EntriesOf(inputs.PointLoads)) {
    const auto& load = *loadEntry;
    ++number;
    // A load without a kind is a force, and a kind other than force is shown as a moment. Moments
    // get no angle line.
    const bool moment = load.Kind && *load.Kind != records::ElementKindTags::Force;
    ReportEntry entry = ReportEntry::Item(std::to_string(number), label(),
                                          ReportValue::OfText(moment ? "point moment" : "point load"));
    entry.ValueKey = "Kind";
    entry.Add(ReportEntry::Item("Position", "Position", ReportValue::OfQuantity(load.Position)));
    entry.Add(ReportEntry::Item("Value", "Value", ReportValue::OfQuantity(load.Value)));
    if (!moment) entry.Add(AngleEntry(load.Angle));
    entry.Add(CategoryEntry(load.Category));
    loads.Add(std::move(entry));
  }
  for (const auto* loadEntry : EntriesOf(inputs.DistributedLoads)) {
    const auto& load = *loadEntry;
    ++number;
    ReportEntry entry = ReportEntry::Item(std::to_string(number), label(), ReportValue::OfText("distributed load"));
    entry.ValueKey = "Kind";
    entry.Add(ReportEntry::Item("StartPosition", "From", ReportValue::OfQuantity(load.StartPosition)));
    entry.Add(ReportEntry::Item("EndPosition", "To", ReportValue::OfQuantity(load.EndPosition)));
    entry.Add(ReportEntry::Item("StartValue", "Start value", ReportValue::OfQuantity(load.StartValue)));
    entry.Add(ReportEntry::Item("EndValue", "End value", ReportValue::OfQuantity(load.EndValue)));
    entry.Add(AngleEntry(load.Angle));
    entry.Add(CategoryEntry(load.Category));
    loads.Add(std::move(entry));
  }
  // The remark concerns the applied loads alone; own weight is reported beside the list, so a
  // member may show no loads and still carry its weight.
  if (loads.Entries.empty()) loads.Remark = "none";
  ReportEntry ownWeight = ReportEntry::Item("OwnWeight", "Own weight",
                                            ReportValue::OfText(inputs.IncludeSelfWeight ? "on" : "off"), kGiven);
  // Three cases result: no known weight gives only the on/off line, a weight that is switched off
  // is shown as not applied, and an applied one also gets its category.
  if (inputs.SelfWeight) {
    // A x unit weight, shown also when it is off, so the reader sees what was left out.
    ReportEntry value = ReportEntry::Item("Weight", "Value", units.Si(*inputs.SelfWeight, QuantityKindTags::ForcePerLength));
    if (!inputs.IncludeSelfWeight) value.Remark = "not applied";
    ownWeight.Add(std::move(value));
    // The category goes through CategoryEntry as text, the way a load's own category does, so it
    // is worded the same as in the list above.
    if (inputs.IncludeSelfWeight) ownWeight.Add(CategoryEntry(std::string("0")));
  }
  ReportEntry group = ReportEntry::Group("Loading", "Loading");
  group.Add(std::move(loads));
  group.Add(std::move(ownWeight));
  return group;
}

ReportEntry PositionsEntry(const records::CalculationInputBlock& inputs, const Units& units) {
  // Starts from the two member ends and adds the supports. Sorting must come before unique, which
  // removes only neighbouring duplicates: a length of 6 with supports at 0, 3 and 6 gives 0, 6, 0,
  // 3, 6, then 0, 0, 3, 6, 6, and at last 0, 3, 6. The comparison is exact, so two positions that
  // differ by a rounding error both stay.
  std::vector<double> positions{0.0, inputs.MemberLength.BaseValue()};
  for (const auto* node : EntriesOf(inputs.Nodes)) positions.push_back(node->Position.BaseValue());
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::string text;
  for (double x : positions) {
    if (!text.empty()) text += ", ";
    text += units.Si(x, QuantityKindTags::Length).Text;
  }
  ReportEntry entry = ReportEntry::Item("CheckPositions", "Check positions", ReportValue::OfText(text));
  entry.Remark = "the member ends and its supports";
  return entry;
}

// The results supply the factor that was used and the design parameters tell whether it was given.
// A check that produced no result adds no factor, so the group lists only what took part in this
// calculation.
ReportEntry FactorsEntry(const records::CalculationInputBlock& inputs, const calc::CalculationResult& result,
                         std::string_view code, const Units& units) {
  // Stands in for missing parameters, so that the code below can read each override without a null
  // test. It has to live as long as the reference on the next line.
  const records::DesignParameters empty;
  const records::DesignParameters& given = inputs.DesignParameters ? *inputs.DesignParameters : empty;
  // This one flag picks the symbol, the value used and the override together, so they cannot come
  // from different design methods. Codes other than allowable stress take φ.
  const bool allowable = code == engine::checks::DesignCodeKey::AllowableStress;
  const char* factor = allowable ? "Ω" : "φ";
  ReportEntry factors = ReportEntry::Group("Factors", "Factors and lengths");
  const auto* checks = result.Checks.get();
  if (checks && checks->Flexure) {
    const auto& f = *checks->Flexure;
    factors.Add(FactorEntry("Flexure", std::string("Flexure ") + factor, allowable ? f.Omega : f.Phi,
                            allowable ? given.FlexureSafetyFactor : given.FlexureResistanceFactor));
  }
  if (checks && checks->Shear) {
    const auto& s = *checks->Shear;
    factors.Add(FactorEntry("Shear", std::string("Shear ") + factor, allowable ? s.Omega : s.Phi,
                            allowable ? given.ShearSafetyFactor : given.ShearResistanceFactor));
  }
  if (checks && checks->Compression) {
    const auto& c = *checks->Compression;
    factors.Add(FactorEntry("Compression", std::string("Compression ") + factor, allowable ? c.Omega : c.Phi,
                            allowable ? given.CompressionSafetyFactor : given.CompressionResistanceFactor));
  }
  if (checks && checks->Tension) {
    const auto& t = *checks->Tension;
    factors.Add(FactorEntry("TensionYielding", std::string("Tensile yielding ") + factor,
                            allowable ? t.OmegaYielding : t.PhiYielding,
                            allowable ? given.TensionYieldSafetyFactor : given.TensionYieldResistanceFactor));
    factors.Add(FactorEntry("TensionRupture", std::string("Tensile rupture ") + factor,
                            allowable ? t.OmegaRupture : t.PhiRupture,
                            allowable ? given.TensionRuptureSafetyFactor : given.TensionRuptureResistanceFactor));
    // This is a ratio of areas and not a safety or resistance factor, so it has no Ω and φ
    // variants.
    factors.Add(FactorEntry("EffectiveAreaRatio", "Ae/Ag", t.EffectiveAreaRatio, given.EffectiveAreaRatio));
  }
  // Lb and Cb of lateral-torsional buckling.
  if (given.UnbracedLength) {
    factors.Add(ReportEntry::Item("UnbracedLength", "Lb", ReportValue::OfQuantity(*given.UnbracedLength), kGiven));
  } else {
    // Words stand here because no single number fits: the supports can cut the member into several
    // segments of different length, as SegmentText shows.
    factors.Add(ReportEntry::Item("UnbracedLength", "Lb", ReportValue::OfText("segment length"), kDefault));
  }
  // The factor is read from the flexure result. Where that holds none, or there is no flexure
  // result, 1.0 is shown as the default.
  const std::optional<double> cb = checks && checks->Flexure ? checks->Flexure->MomentGradientFactor : std::nullopt;
  factors.Add(ReportEntry::Item("MomentGradientFactor", "Cb", ReportValue::OfNumber(cb.value_or(1.0)), cb ? kGiven : kDefault));
  // K of each buckling axis, with where an assumed one came from.
  if (checks && checks->Compression) {
    const auto& c = *checks->Compression;
    // One note speaks for the three axes, so the same remark is repeated on each factor that was
    // assumed.
    const auto* note = FindNote(result.Notes, calc::NoteCodes::kEffectiveLength);
    const auto kEntry = [&](const char* key, const char* label, const std::optional<double>& used,
                            const std::optional<numeric::Decimal>& override) {
      // The order of the tests matters: an override is shown even if the result holds no factor,
      // then a missing factor is reported as none, and what remains is the assumed value.
      if (override) return ReportEntry::Item(key, label, ReportValue::OfFactorText(DecimalText(*override)), kGiven);
      if (!used) {
        ReportEntry none = ReportEntry::Item(key, label, ReportValue::OfText("none"), kAssumed);
        none.Remark = "no effective-length factor";
        return none;
      }
      ReportEntry assumed = ReportEntry::Item(key, label, ReportValue::OfNumber(*used), kAssumed);
      if (note) assumed.Remark = note->Text;
      return assumed;
    };
    factors.Add(kEntry("EffectiveLengthFactorX", "Kx", c.EffectiveLengthFactorX, given.EffectiveLengthFactorX));
    factors.Add(kEntry("EffectiveLengthFactorY", "Ky", c.EffectiveLengthFactorY, given.EffectiveLengthFactorY));
    factors.Add(kEntry("EffectiveLengthFactorZ", "Kz", c.EffectiveLengthFactorZ, given.EffectiveLengthFactorZ));
  }
  // SegmentRatio is the divisor of the span: a value of 360 is shown as "L/360". ChecksSection
  // writes the same text as the limit state of the deflection check.
  if (given.SegmentRatio) {
    factors.Add(ReportEntry::Item("DeflectionDivisor", "Deflection limit",
                                  ReportValue::OfText("L/" + DecimalText(*given.SegmentRatio)), kGiven));
  } else {
    ReportEntry none = ReportEntry::Item("DeflectionDivisor", "Deflection limit", ReportValue::OfText("none"), kDefault);
    none.Remark = "deflection is not checked";
    factors.Add(std::move(none));
  }
  // Taken from the shear result and not from the input, because a given spacing may have had no
  // effect. The input is consulted only to word the remark: given but unused, or no stiffeners at
  // all.
  const std::optional<double> spacing = checks && checks->Shear ? checks->Shear->StiffenerSpacing : std::nullopt;
  if (spacing) {
    factors.Add(ReportEntry::Item("StiffenerSpacing", "Stiffener spacing", units.Si(*spacing, QuantityKindTags::SecondaryLength),
                                  kGiven));
  } else {
    ReportEntry none = ReportEntry::Item("StiffenerSpacing", "Stiffener spacing", ReportValue::OfText("none"), kDefault);
    none.Remark = given.StiffenerSpacing ? "the given spacing cannot raise the shear strength" : "no stiffeners";
    factors.Add(std::move(none));
  }
  return factors;
}

// ---- 2. combinations

const std::vector<calc::CombinationSetup>& CombinationsOf(const calc::CalculationResult& result) {
  // Static, because the function returns a reference and an empty local vector would be gone by
  // then. Callers can loop over the result without asking whether there are combinations.
  static const std::vector<calc::CombinationSetup> none;
  return result.Combinations ? *result.Combinations : none;
}

const char* UseText(engine::codes::CombinationUse use) {
  switch (use) {
    case engine::codes::CombinationUse::Strength: return "strength";
    case engine::codes::CombinationUse::Service: return "deflection";
    case engine::codes::CombinationUse::StrengthAndService: return "strength and deflection";
  }
  return "?";
}

// One term for programs: the load by name and by identifier, its category and its factors.
ReportEntry TermEntry(const engine::codes::PartialFactor& term, const LoadNames& names) {
  // Key and label are empty because this is one element of the term list and is identified by its
  // content. The partial factors appear only where they are set, while the factor in effect is
  // written for each term.
  ReportEntry entry = ReportEntry::Group("", "");
  entry.Add(ReportEntry::Item("Load", "Load", ReportValue::OfText(names.Of(term.Load))));
  entry.Add(ReportEntry::Item("Id", "Id", ReportValue::OfText(term.Load.Key)));
  entry.Add(ReportEntry::Item("Category", "Category", ReportValue::OfNumber(term.Load.Category)));
  if (term.Gamma) entry.Add(ReportEntry::Item("Gamma", "γ", ReportValue::OfNumber(*term.Gamma)));
  if (term.Psi) entry.Add(ReportEntry::Item("Psi", "ψ", ReportValue::OfNumber(*term.Psi)));
  entry.Add(ReportEntry::Item("Factor", "Factor", ReportValue::OfNumber(term.EffectiveFactor())));
  return entry;
}

ReportEntry CombinationsSection(const calc::CalculationResult& result, const LoadNames& names) {
  ReportEntry section = ReportEntry::List("Combinations", "Load combinations");
  const auto& combinations = CombinationsOf(result);
  // The use of a combination depends on which other kinds are present, so the kinds are collected
  // first and judged together. The answer is read by the same index as the combinations, so
  // neither list may be reordered or filtered in between.
  std::vector<engine::codes::CombinationKind> kinds;
  for (const auto& setup : combinations) kinds.push_back(setup.Combination.Label.Kind);
  const std::vector<engine::codes::CombinationUse> uses = engine::codes::CombinationUses::Of(kinds);
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    const engine::codes::LoadCombination& combination = combinations[i].Combination;
    // Counted from 1. CheckEntry prints the envelope's index plus 1, so the number beside a check
    // leads back to this line.
    const std::string number = std::to_string(i + 1);
    ReportEntry entry = ReportEntry::Item(number, number + ".", ReportValue::OfText(names.Describe(combination)));
    // Deflection alone reads the service-level companions of the factored combinations.
    if (uses[i] == engine::codes::CombinationUse::Service) entry.Remark = "deflection only";
    // Add returns a reference to the stored entry, so the flag is set on the entry in the tree and
    // not on a copy. The same pattern is used further down.
    entry.Add(ReportEntry::Item("Use", "Use", ReportValue::OfText(UseText(uses[i])))).JsonOnly = true;
    ReportEntry terms = ReportEntry::List("Terms", "Terms");
    terms.JsonOnly = true;
    if (combination.Terms) {
      for (const auto& term : *combination.Terms) terms.Add(TermEntry(term, names));
    }
    entry.Add(std::move(terms));
    section.Add(std::move(entry));
  }
  // Numbering starts at 1, so the key "0" of this placeholder cannot clash with a real
  // combination.
  if (section.Entries.empty()) {
    section.Add(ReportEntry::Item("0", "", ReportValue::OfText("none: the member's own loads alone")));
  }
  return section;
}

// ---- 3. checks

// Which envelope supplied a check's value: the signed extremes, or for flexure the largest or the
// smallest moments, whichever holds the governing magnitude.
enum class EnvelopeSide { Extremes, Largest, Smallest };

// Finds which combination produced the value of one series at one sample. The envelope keeps a
// list of sources per series, and the side chooses among the three sets of lists. The result is an
// index into the combinations, which the caller still has to test for range. The series is used as
// an index without a test, so it must be one the envelope has.
std::optional<int> GoverningCombination(const calc::CalculationResult& result, std::size_t series, EnvelopeSide side,
                                        int sample) {
  if (!result.Extremes || sample < 0) return std::nullopt;
  const auto& sets = *result.Extremes;
  const auto& sources = side == EnvelopeSide::Largest    ? sets.MaximumSources[series]
                        : side == EnvelopeSide::Smallest ? sets.MinimumSources[series]
                                                         : sets.ExtremeSources[series];
  // A list that is empty or shorter than the samples means no source was recorded here, which is
  // reported as no combination.
  if (static_cast<std::size_t>(sample) >= sources.size()) return std::nullopt;
  return sources[static_cast<std::size_t>(sample)];
}

// The segment that holds position x: the check positions cut the member.
std::string SegmentText(const records::CalculationInputBlock& inputs, double x, const Units& units) {
  std::vector<double> cuts{0.0, inputs.MemberLength.BaseValue()};
  for (const auto* node : EntriesOf(inputs.Nodes)) {
    const double at = node->Position.BaseValue();
    // Supports at or beyond the ends cut nothing. Reading the length from cuts[1] is sound here
    // because push_back adds at the end and the sort comes after the loop.
    if (at > 0 && at < cuts[1]) cuts.push_back(at);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // A position on a cut belongs to the segment that ends there, since only a larger x moves on.
  // With cuts 0, 4 and 10, x = 4 stays at index 0 and gives segment 1 of 2, while x = 4.5 gives
  // segment 2 of 2. The bound on the index keeps the cut after it readable, so an x past the end
  // falls into the last segment.
  std::size_t index = 0;
  while (index + 2 < cuts.size() && x > cuts[index + 1]) ++index;
  return std::to_string(index + 1) + " of " + std::to_string(cuts.size() - 1) + " (" +
         units.Si(cuts[index], QuantityKindTags::Length).Text + " to " +
         units.Si(cuts[index + 1], QuantityKindTags::Length).Text + ")";
}

struct LimitState {
  std::string_view Name;
  // Points at the smart pointer and not at the result. The outer pointer must be set, while the
  // result behind it may be missing. The struct owns nothing and is meant to live only for the
  // call to Governing.
  const records::SharedCheckResult* Result;
};

// The limit state with the smallest value: the one that governs.
std::optional<std::string_view> Governing(std::initializer_list<LimitState> states) {
  // The empty name also marks that nothing was found yet, so the starting value of least is never
  // compared. With strengths of 120, 95 and one missing, the second state wins. On a tie the
  // earlier one stays, so the order of the list decides.
  std::optional<std::string_view> name;
  double least = 0;
  for (const auto& state : states) {
    const auto& result = *state.Result;
    if (!result || !result->Value) continue;
    if (!name || *result->Value < least) {
      name = state.Name;
      least = *result->Value;
    }
  }
  return name;
}

// The flexure case of the section; none when the section has none or lacks a value.
std::optional<engine::checks::FlexureCase> FlexureCaseOf(const records::SectionProperties* section) {
  if (section == nullptr) return std::nullopt;
  // Selecting the case can throw when the section does not fit or lacks a value. That must not
  // stop the report, since the case only adds words to the limit state.
  try {
    return engine::checks::SelectFlexureCase(*section);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<std::string> FlexureLimitState(const engine::analysis::GoverningFlexureValue& value,
                                             const records::SectionProperties* section) {
  // The segment's case says which limit state governed there; without it there is nothing to name,
  // and the check is shown without a limit state.
  if (!value.SegmentCase) return std::nullopt;
  const auto flexureCase = FlexureCaseOf(section);
  // The flexure case may be empty here. The limit state is then still asked for, and its text
  // simply lacks the part in brackets.
  const auto state = engine::checks::GoverningLimitState(*value.SegmentCase, flexureCase);
  if (!state) return std::nullopt;
  std::string text(engine::checks::ToText(*state));
  if (flexureCase) text += " (" + std::string(engine::checks::ToText(*flexureCase)) + ")";
  return text;
}

std::optional<std::string> CompressionLimitState(const engine::checks::CheckRunResults& runs) {
  if (!runs.Compression || !runs.Compression->Limits) return std::nullopt;
  const auto& r = *runs.Compression->Limits;
  // The three strengths are compared as they are, and one that was not calculated is skipped. The
  // texts are literals, so the view that Governing returns stays valid after its list is gone.
  const auto name = Governing({{"flexural buckling about x (E3)", &r.FlexuralBucklingX},
                               {"flexural buckling about y (E3)", &r.FlexuralBucklingY},
                               {"torsional or flexural-torsional buckling (E4)", &r.TorsionalBuckling}});
  if (!name) return std::nullopt;
  return std::string(*name);
}

std::optional<std::string> ShearLimitState(const engine::checks::CheckRunResults& runs,
                                           const records::SectionProperties* section) {
  if (!runs.Shear || section == nullptr) return std::nullopt;
  const auto shearCase = engine::checks::ShearCaseOf(*section);
  // The check ran, but the section fits none of the known cases, so the general word is used
  // instead of no limit state.
  if (!shearCase) return std::string("shear");
  const std::string code(engine::checks::ToText(*shearCase));
  if (*shearCase == engine::checks::ShearCase::G2) {
    const auto& limits = runs.Shear->Limits;
    // Tension field action is named only when both strengths exist and the one with it is strictly
    // larger. With equal strengths, or with one of them missing, the plain web shear rule is
    // shown.
    const bool tensionField = limits && limits->WithTensionFieldAction && limits->WithTensionFieldAction->Value &&
                              limits->WithoutTensionFieldAction && limits->WithoutTensionFieldAction->Value &&
                              *limits->WithTensionFieldAction->Value > *limits->WithoutTensionFieldAction->Value;
    return tensionField ? "web shear with tension field action (G2.2)" : "web shear (G2.1)";
  }
  if (*shearCase == engine::checks::ShearCase::G6) return "flange shear (" + code + ")";
  return "shear (" + code + ")";
}

std::optional<std::string> TensionLimitState(const engine::checks::CheckRunResults& runs) {
  if (!runs.Tension) return std::nullopt;
  const auto& t = *runs.Tension;
  // Rupture governs when it is strictly smaller or when there is no yielding strength. At equal
  // strengths yielding is named; with neither, no limit state is shown.
  if (t.RuptureStrength && (!t.YieldingStrength || *t.RuptureStrength < *t.YieldingStrength)) {
    return std::string("tensile rupture (D2)");
  }
  if (t.YieldingStrength) return std::string("tensile yielding (D2)");
  return std::nullopt;
}

// One row of the check table.
struct CheckRow {
  const char* Key;
  const char* Label;
  // Leads into the evaluation or the summary of the result and is null when the check gave no
  // value. The row must not outlive the result.
  const engine::analysis::GoverningValue* Value;
  CheckStatus Status;
  // Serves for the demand and the capacity, which are compared with each other and so share one
  // kind of quantity.
  Tag DemandTag;
  // Index of the series in the envelope's source lists. CheckEntry treats 4, the flexure row,
  // differently from the others.
  std::size_t Series;
  std::optional<std::string> LimitState;
};

ReportEntry CheckEntry(const CheckRow& row, const calc::CalculationResult& result,
                       const records::CalculationInputBlock& inputs, const Units& units, const LoadNames& names) {
  // The status is shown in each case, and details follow only as far as they exist. Without a
  // value or a sample the entry ends at the status, which then carries the reason.
  ReportEntry entry = StatusEntry(row.Key, row.Label, row.Status);
  const auto* value = row.Value;
  if (value == nullptr || !value->Sample) return entry;
  const int sample = *value->Sample;
  if (value->Ratio) entry.Add(ReportEntry::Item("Ratio", "Ratio", ReportValue::OfRatio(value->Ratio->Value())));
  entry.Add(ReportEntry::Item("Demand", "Demand", units.Si(value->Demand.Value(), row.DemandTag)));
  if (value->Capacity) entry.Add(ReportEntry::Item("Capacity", "Capacity", units.Si(value->Capacity->Value(), row.DemandTag)));
  // A demand of zero has no place or combination that governs it.
  if (value->Demand.Snapped() == 0) {
    if (row.LimitState) entry.Add(ReportEntry::Item("LimitState", "Limit state", ReportValue::OfText(*row.LimitState)));
    return entry;
  }
  const auto& positions = result.Vectors.Positions;
  // The sample index is shared by the positions and the envelope, so the same number gives the
  // place here and the combination below.
  if (!positions.IsAbsent() && sample < positions.Count()) {
    const double x = positions[sample].Value();
    entry.Add(ReportEntry::Item("Position", "Position", units.Si(x, QuantityKindTags::Length)));
    entry.Add(ReportEntry::Item("Segment", "Segment", ReportValue::OfText(SegmentText(inputs, x, units))));
  }
  // The combination that gave the governing value.
  EnvelopeSide side = EnvelopeSide::Extremes;
  // Flexure is compared by magnitude, and the governing moment can come from the largest or the
  // smallest envelope, each with its own sources. The side whose magnitude lies nearer the demand
  // is taken: with a largest of 80, a smallest of -120 and a demand of 120 the differences are 40
  // and 0, so it is the smallest. Nearness instead of equality tolerates rounding, and a tie goes
  // to the largest.
  if (row.Series == 4 && result.Extremes) {
    const auto& sets = *result.Extremes;
    const double demand = value->Demand.Value();
    const auto& largest = sets.Maximum.Polynomial2;
    const auto& smallest = sets.Minimum.Polynomial2;
    // If either envelope lacks this sample, the side stays at the signed extremes.
    if (!largest.IsAbsent() && !smallest.IsAbsent() && sample < largest.Count() && sample < smallest.Count()) {
      const double fromLargest = std::fabs(std::fabs(largest[sample].Value()) - demand);
      const double fromSmallest = std::fabs(std::fabs(smallest[sample].Value()) - demand);
      side = fromLargest <= fromSmallest ? EnvelopeSide::Largest : EnvelopeSide::Smallest;
    }
  }
  const auto& combinations = CombinationsOf(result);
  const auto index = GoverningCombination(result, row.Series, side, sample);
  // A negative index or one past the list names no combination. The entry then reads "own loads",
  // as it does when there are no combinations and the member was checked under its loads as
  // entered.
  if (index && *index >= 0 && static_cast<std::size_t>(*index) < combinations.size()) {
    const std::string describe = names.Describe(combinations[static_cast<std::size_t>(*index)].Combination);
    // The text leads with the number from the combinations section, while Code holds the
    // description alone. Programs get the number from the separate entry below.
    ReportValue shown = ReportValue::OfText(std::to_string(*index + 1) + ": " + describe);
    shown.Code = describe;
    ReportEntry combination = ReportEntry::Item("Combination", "Combination", std::move(shown));
    combination.Add(ReportEntry::Item("Number", "Number", ReportValue::OfNumber(*index + 1))).JsonOnly = true;
    entry.Add(std::move(combination));
  } else {
    entry.Add(ReportEntry::Item("Combination", "Combination", ReportValue::OfText("own loads")));
  }
  if (row.LimitState) entry.Add(ReportEntry::Item("LimitState", "Limit state", ReportValue::OfText(*row.LimitState)));
  return entry;
}

const engine::analysis::GoverningValue* ValueOf(const engine::analysis::CheckEntry<engine::analysis::GoverningValue>& e) {
  // The address of the value inside the optional, so no copy is made; it stays valid as long as
  // the result it belongs to.
  return e.Value ? &*e.Value : nullptr;
}

bool HasStressLimits(const records::CalculationInputBlock& inputs) {
  const auto& model = inputs.MemberModel;
  // One limit is enough to show the whole block of stress rows; a row without its own limit then
  // explains itself through its status.
  return model && (model->MemberStrength1 || model->MemberStrength2 || model->MemberStrength3);
}

ReportEntry ChecksSection(const calc::CalculationResult& result, const records::CalculationInputBlock& inputs,
                          const Units& units, const records::DesignParameters* parameters, const LoadNames& names) {
  ReportEntry section = ReportEntry::Group("Checks", "Checks");
  // Without an evaluation the section is still returned, empty, so the order and number of
  // sections in the report do not change.
  if (!result.Evaluation) return section;
  const auto& e = *result.Evaluation;
  // Stands in for missing check runs, so the limit-state functions can take a reference and find
  // nothing in it.
  static const engine::checks::CheckRunResults kNoRuns;
  const auto& runs = result.CheckResults ? *result.CheckResults : kNoRuns;
  const records::SectionProperties* properties = result.Checks ? result.Checks->Section.get() : nullptr;
  // The flexure value has a type of its own with the segment's case in it, so ValueOf does not
  // take its entry. The pointer converts to the common type that the row holds.
  const engine::analysis::GoverningValue* flexure = e.Flexure.Value ? &*e.Flexure.Value : nullptr;
  std::optional<std::string> flexureLimit = e.Flexure.Value ? FlexureLimitState(*e.Flexure.Value, properties) : std::nullopt;
  std::optional<std::string> deflectionLimit;
  if (parameters && parameters->SegmentRatio) deflectionLimit = "deflection limit L/" + DecimalText(*parameters->SegmentRatio);
  // The number in each row has to match the envelope series of that check. A wrong one would raise
  // no error but would name the combination that governs some other quantity.
  const CheckRow rows[] = {
      {"Flexure", "Flexure", flexure, e.Flexure.Status, QuantityKindTags::Moment, 4, flexureLimit},
      {"Shear", "Shear", ValueOf(e.Shear), e.Shear.Status, QuantityKindTags::Force, 0, ShearLimitState(runs, properties)},
      {"Compression", "Compression", ValueOf(e.Compression), e.Compression.Status, QuantityKindTags::Force, 2,
       CompressionLimitState(runs)},
      {"Tension", "Tension", ValueOf(e.Tension), e.Tension.Status, QuantityKindTags::Force, 3, TensionLimitState(runs)},
      {"Deflection", "Deflection", ValueOf(e.Deflection), e.Deflection.Status, QuantityKindTags::SecondaryLength, 7,
       deflectionLimit},
  };
  for (const auto& row : rows) section.Add(CheckEntry(row, result, inputs, units, names));
  // The stress rows come from the summary of the result and not from the evaluation, so both the
  // limits and that summary have to be there.
  if (HasStressLimits(inputs) && result.Summary) {
    const auto& s = *result.Summary;
    // The positive and negative rows of one stress share a series number, because both look up
    // their combination in the signed extremes of the same series. Their samples differ and lead
    // to the right source.
    const CheckRow stressRows[] = {
        {"FirstStress", "Section stress 1", ValueOf(s.First), s.First.Status, QuantityKindTags::Stress, 8, std::nullopt},
        {"SecondStressPositive", "Section stress 2, positive", ValueOf(s.SecondPositive), s.SecondPositive.Status,
         QuantityKindTags::Stress, 9, std::nullopt},
        {"SecondStressNegative", "Section stress 2, negative", ValueOf(s.SecondNegative), s.SecondNegative.Status,
         QuantityKindTags::Stress, 9, std::nullopt},
        {"ThirdStressPositive", "Section stress 3, positive", ValueOf(s.ThirdPositive), s.ThirdPositive.Status,
         QuantityKindTags::Stress, 10, std::nullopt},
        {"ThirdStressNegative", "Section stress 3, negative", ValueOf(s.ThirdNegative), s.ThirdNegative.Status,
         QuantityKindTags::Stress, 10, std::nullopt},
    };
    for (const auto& row : stressRows) section.Add(CheckEntry(row, result, inputs, units, names));
  }
  return section;
}

// ---- 4. summary

// "a", "a and b", "a, b and c".
std::string JoinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last gap gets "and", the earlier ones a comma. With three names, i = 1 adds a comma and
    // i = 2 adds "and".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

ReportEntry GroupEntry(const char* key, const char* label, const std::optional<double>& ratio, const CheckStatus& status) {
  ReportEntry entry = StatusEntry(key, label, status);
  if (ratio) {
    entry.Add(ReportEntry::Item("Ratio", "Ratio", ReportValue::OfRatio(*ratio)));
  } else {
    // The word "none" is kept out of result.json, where the ratio is a number; a program sees a
    // missing ratio instead of a text.
    entry.Add(ReportEntry::Item("Ratio", "Ratio", ReportValue::OfText("none"))).TextOnly = true;
  }
  return entry;
}

ReportEntry SummarySection(const calc::RunSummary& summary, const std::vector<std::string>& leftOut) {
  ReportEntry section = ReportEntry::Group("Summary", "Summary");
  // The summary has fewer lines than the checks: compression and tension share one, and so do the
  // section stresses 2 and 3. ExitStatus reads the same six statuses.
  section.Add(GroupEntry("Axial", "Axial (compression and tension)", summary.AxialRatio, summary.AxialStatus));
  section.Add(GroupEntry("Shear", "Shear", summary.ShearRatio, summary.ShearStatus));
  section.Add(GroupEntry("Flexure", "Flexure", summary.FlexureRatio, summary.FlexureStatus));
  section.Add(GroupEntry("Deflection", "Deflection", summary.DeflectionRatio, summary.DeflectionStatus));
  section.Add(GroupEntry("FirstStress", "Section stress 1", summary.FirstDerivedRatio, summary.FirstDerivedStatus));
  section.Add(GroupEntry("SecondThirdStress", "Section stresses 2 and 3", summary.SecondThirdDerivedRatio,
                         summary.SecondThirdDerivedStatus));
  if (!leftOut.empty()) {
    // Loads of categories the design code combines with nothing are in no check.
    const CheckStatus notChecked{CheckState::NotChecked,
                                 engine::checks::CheckAbsence{CheckReason::NotSelected, {}}};
    ReportEntry loads = StatusEntry("Loads", "Loads", notChecked);
    // Has to follow StatusEntry, which has already written the general words for the reason; this
    // replaces them with the names of the loads.
    loads.Remark = JoinedNames(leftOut) + (leftOut.size() == 1 ? " is" : " are") + " in no load combination";
    ReportEntry names = ReportEntry::List("LeftOut", "Left out");
    // The remark joins the names into a sentence for the reader. The list gives programs the same
    // names one by one, so they need not take the sentence apart.
    for (const auto& name : leftOut) names.Add(ReportEntry::Item("", "-", ReportValue::OfText(name)));
    names.JsonOnly = true;
    loads.Add(std::move(names));
    section.Add(std::move(loads));
  }
  // Loads left out raise a result without failures to "not checked", but they do not hide a
  // failure, because ExitStatus returns that first.
  const int status = ReportBuilder::ExitStatus(summary, !leftOut.empty());
  ReportValue verdict = ReportValue::OfText(status == 1   ? "FAILS: at least one check fails"
                                            : status == 2 ? "NOT CHECKED: no check fails, but at least one is not checked"
                                                          : "OK: every check passes or is not required");
  verdict.Code = status == 1 ? "Fails" : status == 2 ? "NotChecked" : "Passes";
  section.Add(ReportEntry::Item("Verdict", "Verdict", std::move(verdict)));
  return section;
}

// ---- 5. notes, 6. files

// The report's own notes on the loads: those no combination of the design code holds, and the
// level the combinations' snow factors take a snow load at.
std::vector<calc::CalculationNote> LoadNotes(std::string_view code, const std::vector<std::string>& leftOut,
                                             bool snow) {
  std::vector<calc::CalculationNote> notes;
  if (!leftOut.empty()) {
    notes.push_back({"loads-not-checked", "Not checked: " + JoinedNames(leftOut) + (leftOut.size() == 1 ? " takes" : " take") +
                                              " part in no load combination of " + CodeText(code) +
                                              ", which combines no temperature, accidental or seismic loads."});
  }
  // The text speaks of the snow factors of ASCE 7-22, so the note is left out for the
  // partial-factor code. It depends on a snow load being present, not on whether snow governs a
  // check.
  if (snow && code != engine::checks::DesignCodeKey::PartialFactor) {
    notes.push_back({"snow-level",
                     "Snow loads are combined with the factors of ASCE 7-22, where the snow load is a strength-level "
                     "load: enter the strength-level snow load, not a service-level one."});
  }
  return notes;
}

ReportEntry NotesSection(const calc::CalculationResult& result, const LoadedDesign& loaded,
                         const std::vector<calc::CalculationNote>& loadNotes) {
  ReportEntry section = ReportEntry::List("Notes", "Notes");
  // Engine notes come first, then the report's own notes on the loads, and below them the remarks
  // made while the design was read. Looping over pointers avoids copying either list.
  for (const auto* notes : {&result.Notes, &loadNotes}) {
    for (const auto& note : *notes) {
      ReportEntry entry = ReportEntry::Item("", "-", ReportValue::OfText(note.Text));
      // The code lets a program recognise a note without depending on its wording. Remarks from
      // reading have no code of their own and share "reading".
      entry.Code = note.Code;
      section.Add(std::move(entry));
    }
  }
  for (const auto& report : loaded.Reports) {
    ReportEntry entry = ReportEntry::Item("", "-", ReportValue::OfText("reading: " + report));
    entry.Code = "reading";
    section.Add(std::move(entry));
  }
  if (section.Entries.empty()) section.Add(ReportEntry::Item("", "-", ReportValue::OfText("none")));
  return section;
}

ReportEntry FilesSection(const std::vector<std::string>& files) {
  ReportEntry section = ReportEntry::List("Files", "Files written");
  for (const auto& file : files) section.Add(ReportEntry::Item("", "-", ReportValue::OfText(file)));
  return section;
}

bool Is(const CheckStatus& status, CheckState state) { return status.State == state; }

}  // namespace

// Expects a loaded design with its summary and an input block with a member model; these are
// followed without a null test. Evaluation, checks, combinations and design parameters may be
// missing, and the sections then say less.
ReportDocument ReportBuilder::Build(const LoadedDesign& loaded, const records::CalculationInputBlock& inputs,
                                    const calc::CalculationOutcome& outcome, const calc::RunSummary& summary,
                                    const std::vector<std::string>& files) {
  const records::DesignInput& design = *loaded.Design;
  const calc::CalculationResult& result = outcome.Result;
  const Units units(design);
  // The normalised key is used from here on, so factors, load names and notes agree on the code
  // even when the design names none.
  const auto code = engine::checks::DesignCodeKey::Normalise(design.DesignCodeKey).Key;

  ReportDocument report;
  // The title takes the first that exists: the design's own text, its identifier, or the plain
  // word "design".
  const std::string title = design.Text3 ? *design.Text3 : design.Id ? *design.Id : std::string("design");
  report.Title = "Member check: " + title;

  ReportEntry inputsSection = ReportEntry::Group("Inputs", "Inputs");
  inputsSection.Add(DesignCodeEntry(design, result.Notes));
  inputsSection.Add(MemberEntry(inputs));
  inputsSection.Add(SectionEntry(loaded, result, units));
  inputsSection.Add(MaterialEntry(*inputs.MemberModel, result.Notes));
  inputsSection.Add(SupportsEntry(inputs));
  inputsSection.Add(LoadsEntry(inputs, units));
  inputsSection.Add(PositionsEntry(inputs, units));
  inputsSection.Add(FactorsEntry(inputs, result, code, units));
  report.Sections.push_back(std::move(inputsSection));
  const LoadNames names(inputs, code);
  // Worked out once, because the summary, the notes and the exit status all depend on it and have
  // to tell the same story.
  const std::vector<std::string> leftOut = names.LeftOut(CombinationsOf(result));
  report.Sections.push_back(CombinationsSection(result, names));
  report.Sections.push_back(ChecksSection(result, inputs, units, inputs.DesignParameters.get(), names));
  report.Sections.push_back(ReactionReport::Section(inputs, result, units.Preferences()));
  report.Sections.push_back(SummarySection(summary, leftOut));
  report.Sections.push_back(NotesSection(result, loaded, LoadNotes(code, leftOut, names.HasSnowLoad())));
  report.Sections.push_back(FilesSection(files));
  // Takes the same arguments as the verdict in the summary, so the status handed back cannot
  // contradict the text.
  report.ExitStatus = ExitStatus(summary, !leftOut.empty());
  return report;
}

// Returns the name of the first check that ended without a finite value, or nothing when there is
// none. The member checks are searched before the section stresses, so one of them is named if
// both kinds are affected.
std::optional<std::string> ReportBuilder::NonFiniteCheck(const calc::CalculationResult& result) {
  const auto nonFinite = [](const CheckStatus& status) {
    return status.Absence && status.Absence->Reason == CheckReason::NoFiniteValue;
  };
  if (result.Evaluation) {
    const auto& e = *result.Evaluation;
    const std::pair<const char*, const CheckStatus*> checks[] = {
        {"flexure", &e.Flexure.Status}, {"shear", &e.Shear.Status},          {"compression", &e.Compression.Status},
        {"tension", &e.Tension.Status}, {"deflection", &e.Deflection.Status}};
    for (const auto& [name, status] : checks) {
      if (nonFinite(*status)) return std::string(name);
    }
  }
  if (result.Summary) {
    const auto& s = *result.Summary;
    // The positive and negative sides share a name, since the answer tells which stress is
    // affected and not which side.
    const std::pair<const char*, const CheckStatus*> stresses[] = {
        {"section stress 1", &s.First.Status},
        {"section stress 2", &s.SecondPositive.Status},
        {"section stress 2", &s.SecondNegative.Status},
        {"section stress 3", &s.ThirdPositive.Status},
        {"section stress 3", &s.ThirdNegative.Status}};
    for (const auto& [name, status] : stresses) {
      if (nonFinite(*status)) return std::string(name);
    }
  }
  return std::nullopt;
}

// Returns 1 if a check fails, 2 if none fails but something is unchecked or a load is in no
// combination, and 0 otherwise. A check that is not required counts as neither.
int ReportBuilder::ExitStatus(const calc::RunSummary& summary, bool loadsLeftOut) {
  const CheckStatus* statuses[] = {&summary.AxialStatus,      &summary.ShearStatus,        &summary.FlexureStatus,
                                   &summary.DeflectionStatus, &summary.FirstDerivedStatus, &summary.SecondThirdDerivedStatus};
  bool notChecked = false;
  for (const auto* status : statuses) {
    // A failure ends the search at once, while an unchecked status is only remembered, because a
    // later one may still fail: shear unchecked and flexure failing gives 1, not 2.
    if (Is(*status, CheckState::Fails)) return 1;
    notChecked = notChecked || Is(*status, CheckState::NotChecked);
  }
  return notChecked || loadsLeftOut ? 2 : 0;
}

}  // namespace app::cli
