// Rotation: the one reduction of a whole-degree rotation to a turn, used wherever the system
// stores or compares a rotation (a section turned about the member axis, a placement angle).
//
// The reduced angle always lies in [0, 360), whatever the sign of the input: -90 and 270 name
// the same placement, and code that tests for "90 or 270" must see both as 270. The language's
// remainder keeps the sign of the dividend, which would leave -90 as -90; this adds one turn
// before the second remainder so the result is never negative.
#pragma once

#include <cstdint>

namespace numeric {

class Rotation {
 public:
  // ((degrees % 360) + 360) % 360. Defined for every 32-bit value (no intermediate overflow).
  [[nodiscard]] static constexpr std::int32_t NormalizeDegrees(std::int32_t degrees) {
    return ((degrees % kFullTurn) + kFullTurn) % kFullTurn;
  }

  static constexpr std::int32_t kFullTurn = 360;
};

}  // namespace numeric
