// The shared empty entry list of cases without combinations.
#include "engine/analysis/member/LoadCase.h"

namespace engine::analysis {

const CombinationEntries& LoadCase::NoCombinations() {
  static const CombinationEntries empty = std::make_shared<const std::vector<CombinationEntry>>();
  return empty;
}

}  // namespace engine::analysis
