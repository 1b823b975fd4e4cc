/*
 * Builds the report section on support reactions. The combinations of the result are gathered into
 * a plain list, the engine computes the reactions from them and the inputs, and each support
 * becomes an entry with one group per direction it holds. Values stay in SI units until Shown
 * converts them to the user's units. Details for programs, such as ids and bare numbers, go into
 * entries marked JsonOnly.
 */
#include "app/cli/ReactionReport.h"

#include <string>
#include <vector>

#include "app/cli/LoadNames.h"
#include "engine/calculation/cases/SupportReactions.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/records/CalculationRequest.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"

namespace app::cli {

namespace {

using engine::calculation::ReactionComponent;
using engine::calculation::ReactionExtreme;
using numeric::QuantityKindTags;

// The tag picks the unit, so forces, moments and lengths each follow their own preference.
ReportValue Shown(double si, std::string_view tag, const numeric::UnitPreferences& units) {
  return ReportValue::OfSi(si, units.GetUnit(tag));
}

ReportEntry ExtremeEntry(const char* key, const ReactionExtreme& extreme, std::string_view tag,
                         const numeric::UnitPreferences& units) {
  // The engine gives an index from 0 and the report counts from 1: index 0 is shown as
  // "combination 1".
  const int number = static_cast<int>(extreme.Combination) + 1;
  ReportEntry entry = ReportEntry::Item(key, key, Shown(extreme.Value, tag, units));
  entry.Remark = "combination " + std::to_string(number);
  // The number is given twice, in words in the remark and here as a plain value, so that a program
  // need not parse the remark.
  entry.Add(ReportEntry::Item("Combination", "Combination", ReportValue::OfNumber(number))).JsonOnly = true;
  return entry;
}

ReportEntry ComponentEntry(const char* key, const char* label, const ReactionComponent& component, std::string_view tag,
                           const numeric::UnitPreferences& units) {
  ReportEntry entry = ReportEntry::Group(key, label);
  // The category list is added even when it holds nothing, while the two extremes appear only when
  // the engine has set them.
  ReportEntry byCategory = ReportEntry::List("Unfactored", "Unfactored, by load category");
  for (const auto& [category, value] : component.ByCategory) {
    ReportEntry item = ReportEntry::Item("", LoadNames::CategoryText(category), Shown(value, tag, units));
    item.Add(ReportEntry::Item("Category", "Category", ReportValue::OfNumber(category))).JsonOnly = true;
    byCategory.Add(std::move(item));
  }
  entry.Add(std::move(byCategory));
  if (component.Largest) entry.Add(ExtremeEntry("Largest", *component.Largest, tag, units));
  if (component.Smallest) entry.Add(ExtremeEntry("Smallest", *component.Smallest, tag, units));
  return entry;
}

}  // namespace

ReportEntry ReactionReport::Section(const engine::records::CalculationInputBlock& inputs,
                                    const engine::calculation::CalculationResult& result,
                                    const numeric::UnitPreferences& units) {
  ReportEntry section = ReportEntry::Group("Reactions", "Support reactions");
  std::vector<engine::codes::LoadCombination> combinations;
  if (result.Combinations) {
    combinations.reserve(result.Combinations->size());
    // The order must stay that of the result's list, because an extreme names its combination by
    // position in this vector. Without combinations the vector stays empty and the reactions are
    // still computed.
    for (const auto& setup : *result.Combinations) combinations.push_back(setup.Combination);
  }
  const std::vector<engine::calculation::SupportReaction> reactions =
      engine::calculation::SupportReactions::Compute(inputs, combinations);
  ReportEntry supports = ReportEntry::List("Supports", "Supports");
  // With no reactions the section holds only the remark "none"; the notes on signs and extremes
  // are left out, as there are no values for them to explain.
  if (reactions.empty()) {
    supports.Remark = "none";
    section.Add(std::move(supports));
    return section;
  }
  // An inclined member is held across and along its own axis, a horizontal one vertically and
  // horizontally.
  const bool inclined = inputs.Inclination && inputs.Inclination->BaseValue() != 0;
  // A missing inclination counts as horizontal, as does one of exactly 0. The same flag picks the
  // labels further down, so this note and the labels describe the same directions.
  section.Add(ReportEntry::Item(
      "Signs", "Signs",
      ReportValue::OfText(inclined ? "forces along the member's axes (x from its start towards its end, y a quarter "
                                     "turn counter-clockwise from x) and counter-clockwise moments are positive"
                                   : "upward forces, forces towards the member's end and counter-clockwise moments "
                                     "(the member drawn from left to right) are positive")));
  section.Add(ReportEntry::Item("Extremes", "Largest and smallest",
                                ReportValue::OfText(combinations.empty() ? "no load combinations"
                                                                         : "over the combinations of the strength checks")));
  int number = 0;
  for (const auto& reaction : reactions) {
    ++number;
    const std::string at = ReportValue::OfSi(reaction.Position, units.GetUnit(QuantityKindTags::Length)).Text;
    // The supports are numbered from 1 in the order the engine returns them. The second has key
    // "2" and label "2.", and an empty Kind is written as "support".
    ReportEntry support = ReportEntry::Item(std::to_string(number), std::to_string(number) + ".",
                                            ReportValue::OfText((reaction.Kind.empty() ? "support" : reaction.Kind) +
                                                                " at " + at));
    support.ValueKey = "Support";
    support.Add(ReportEntry::Item("Id", "Id", ReportValue::OfText(reaction.Key))).JsonOnly = true;
    support.Add(ReportEntry::Item("Position", "Position", Shown(reaction.Position, QuantityKindTags::Length, units)))
        .JsonOnly = true;
    // The reaction across the member is written for each support. The axial force and the moment
    // follow only where the support holds them, so a missing group means that direction is free,
    // not that its reaction is 0.
    support.Add(ComponentEntry("Across", inclined ? "Across the member" : "Vertical", reaction.Across,
                               QuantityKindTags::Force, units));
    if (reaction.HoldsAxial) {
      support.Add(ComponentEntry("Along", inclined ? "Along the member" : "Horizontal", reaction.Along,
                                 QuantityKindTags::Force, units));
    }
    if (reaction.HoldsRotation) {
      support.Add(ComponentEntry("Moment", "Moment", reaction.Moment, QuantityKindTags::Moment, units));
    }
    supports.Add(std::move(support));
  }
  section.Add(std::move(supports));
  return section;
}

}  // namespace app::cli
