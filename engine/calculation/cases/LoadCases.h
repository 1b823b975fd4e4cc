// The load case of a calculation without a frame, and the categories of its loads.
//
// (The split of a member into spans is engine::analysis::LoadCases, which this class calls.)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/analysis/member/LoadCase.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/LoadRecords.h"

namespace engine::loads {
struct SpanLoads;
}
namespace engine::records {
struct CalculationInputBlock;
struct ElementResult;
struct FrameElement;
struct LoadCaseValue;
struct LoadComponent;
struct LoadSpan;
struct MemberDiagram;
}  // namespace engine::records

namespace engine::project {
struct FrameSolutionSet;
}

namespace engine::calculation {

// The entered category text of every load, by the load's Id (loads without an Id are left out).
using CategoryTable = std::map<std::string, std::optional<std::string>, std::less<>>;

class LoadCases {
 public:
  // The load case of a member without a frame: none when the inputs cannot be calculated
  // (InputCheck) or the member has no span. Otherwise the member's model (SingleMemberModel), the
  // category of every load (CategoryOf) and Assemble.
  [[nodiscard]] static std::optional<analysis::LoadCase> Expand(const std::optional<std::string>& designCode,
                                                                const records::CalculationInputBlock& inputs);
  // The member split at its supports into spans (none for a member without length: no case),
  // BuildCase, and the model's three flags as OptionA (a load off the member), OptionB (a support
  // off the member) and OptionC (an axial load).
  [[nodiscard]] static std::optional<analysis::LoadCase> Assemble(const records::MemberDiagram& layout,
                                                                  const std::optional<std::string>& designCode,
                                                                  std::span<const codes::CategorizedLoad> categories);
  // The spans become a frame that is solved for the unfactored loads and for every combination
  // the design code gives for the loads' categories (a combination keeps only the loads it names,
  // each scaled by its factor). Model is the unfactored solution's case value, each combination
  // entry that combination's, Projection the unfactored node results at the supports and
  // Selection the solution's flags. Without loads, or when the frame has no solution (it is not
  // supported or not stable, as the flags say), the case has no combinations and its model is a
  // component of every span without result terms. The case value's Loads are the span
  // components, which the member analysis reads.
  [[nodiscard]] static analysis::LoadCase BuildCase(std::span<const loads::SpanLoads> spanLoads,
                                                    const std::optional<std::string>& designCode,
                                                    std::span<const codes::CategorizedLoad> categories);
  // The component of a span without result terms.
  [[nodiscard]] static records::LoadComponent SpanComponent(const records::LoadSpan& span);

  // The table of the point and distributed loads of the inputs; a later entry of one Id wins.
  [[nodiscard]] static CategoryTable Categories(const records::CalculationInputBlock& inputs);

  // The load's key (its Id, "" without one) with its category: 0 for the member's own weight
  // (the load whose key is the design's Id), otherwise CombinationRules::ResolveCategory of the
  // table's text (absent, unreadable or out of range: a live load), the rule of the frame road.
  [[nodiscard]] static codes::CategorizedLoad CategoryOf(const records::LoadRecord& load, const CategoryTable& table,
                                                         const std::optional<std::string>& ownWeightKey);

  // ---- The load case of one element of a solved frame ----

  // The case of element `index` of the frame: its case value in the unfactored solution, one
  // entry per load combination with the element's case value and loads in that combination's
  // model, the solution's flags as the case's Selection and, when the solution tells it per
  // element, whether this member had a load off it as OptionA. When the frame has no results, or
  // none for the element, the case holds the element's own loads as one component over the
  // member and no entries. None when the inputs are not valid (InputCheck). An index outside the
  // models' arrays, or an absent load array, is std::out_of_range naming the index.
  [[nodiscard]] static std::optional<analysis::LoadCase> Build(const records::CalculationInputBlock& inputs,
                                                               const project::FrameSolutionSet& solution,
                                                               std::int32_t index,
                                                               const records::FrameElement& element);
  // The case value of the element under its loads with its solved result: one whole-member
  // component (from 0 to the member length, with E of the member model and I and A of its
  // summary) holding the element's result pieces, then the result's end actions and length.
  // The inputs must hold a member model and summary (InputCheck).
  [[nodiscard]] static records::LoadCaseValue BuildCaseValue(const records::CalculationInputBlock& inputs,
                                                             const records::FrameElement& element,
                                                             std::span<const records::LoadRecord> elementLoads,
                                                             const records::ElementResult& elementResult);
};

}  // namespace engine::calculation
