// CombinationScan: whether any entry of a combination set carries a flag.
#pragma once

#include <cstddef>
#include <utility>

namespace engine::records {

class CombinationScan {
 public:
  // Evaluates the entries in order, each with its position (entry, position) -> a pair of
  // flags, and returns true at the first entry with either flag set (the rest are not
  // evaluated); false for an empty range. The evaluation and the meaning of the flags belong
  // to the caller (the design-code registry; also known as the solver model's
  // AnyElementUnbalanced).
  template <class Range, class Evaluate>
  [[nodiscard]] static bool AnyFlagged(const Range& entries, Evaluate&& evaluate) {
    std::size_t position = 0;
    for (const auto& entry : entries) {
      const auto [first, second] = evaluate(entry, position);
      if (first || second) return true;
      ++position;
    }
    return false;
  }
};

}  // namespace engine::records
