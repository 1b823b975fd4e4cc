// The load case of a calculation without a frame, and the categories of its loads.
//
// (The split of a member into spans is engine::analysis::LoadCases, which this class calls.)
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/LoadRecords.h"

namespace engine::records {
struct CalculationInputBlock;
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
};

}  // namespace engine::calculation
