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

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/LoadRecords.h"

namespace engine::records {
struct CalculationInputBlock;
struct ElementResult;
struct FrameElement;
struct LoadCaseValue;
}  // namespace engine::records

namespace engine::analysis {
struct LoadCase;
}

namespace engine::project {
struct FrameSolutionSet;
}

namespace engine::calculation {

// The entered category text of every load, by the load's Id (loads without an Id are left out).
using CategoryTable = std::map<std::string, std::optional<std::string>, std::less<>>;

class LoadCases {
 public:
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
  // model, and the solution's flags as the case's Selection. When the frame has no results, or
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
