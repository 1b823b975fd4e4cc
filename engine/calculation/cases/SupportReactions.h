// The reactions at a single member's supports, as an engineer sizes bearings and connections
// from them: under the loads of each load category unfactored, and the largest and the smallest
// value over the load combinations the strength checks read, each with the combination that
// gives it.
//
// The member is solved again for each category (its loads of that category at 1.0) and for each
// of those combinations, on the same frame model the calculation solves; values are SI (N along
// and across the member, N·m), positive as the solver's reactions are: acting on the member in the
// positive axes (a reaction that holds up a downward load is positive).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"

namespace engine::records {
struct CalculationInputBlock;
}

namespace engine::calculation {

// One component's extreme over the combinations: its value and the combination's place in the
// list the reactions were computed for.
struct ReactionExtreme {
  double Value = 0;
  std::size_t Combination = 0;
};

struct ReactionComponent {
  // The reaction under the loads of each category present, in increasing category order.
  std::vector<std::pair<codes::LoadCategory, double>> ByCategory;
  // Absent when no combination was read.
  std::optional<ReactionExtreme> Largest;
  std::optional<ReactionExtreme> Smallest;
};

struct SupportReaction {
  // The support's Id ("" without one), its kind and its position along the member (m).
  std::string Key;
  std::string Kind;
  double Position = 0;
  // Whether the support holds the member along its axis and against rotation; the force across
  // the member is reported for every support.
  bool HoldsAxial = false;
  bool HoldsRotation = false;
  ReactionComponent Across;
  ReactionComponent Along;
  ReactionComponent Moment;
};

class SupportReactions {
 public:
  // The reactions of every support on the member, in the order of the member's supports. The
  // extremes run over the combinations of `combinations` whose use includes strength
  // (codes::CombinationUses), so that their places are those of the calculation's list. Empty
  // when the inputs cannot be calculated, the member has no span or its frame has no solution.
  [[nodiscard]] static std::vector<SupportReaction> Compute(const records::CalculationInputBlock& inputs,
                                                            std::span<const codes::LoadCombination> combinations);
};

}  // namespace engine::calculation
