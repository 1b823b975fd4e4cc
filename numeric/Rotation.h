// Rotation: the one reduction of a whole-degree rotation to a turn, used wherever the system
// stores or compares a rotation (a section turned about the member axis, a placement angle).
//
// The reduced angle always lies in [0, 360), whatever the sign of the input: -90 and 270 name
// the same placement, and code that tests for "90 or 270" must see both as 270. The language's
// remainder keeps the sign of the dividend, which would leave -90 as -90; this adds one turn
// before the second remainder so the result is never negative.
//
// A stored angle is a double; it is read back as a whole degree by one rounding rule.
#pragma once

#include <cstdint>
#include <optional>

namespace numeric {

class Rotation {
 public:
  // ((degrees % 360) + 360) % 360. Defined for every 32-bit value (no intermediate overflow).
  [[nodiscard]] static constexpr std::int32_t NormalizeDegrees(std::int32_t degrees) {
    return ((degrees % kFullTurn) + kFullTurn) % kFullTurn;
  }

  // The nearest whole degree, an angle exactly halfway going to the even neighbour (88.5 gives
  // 88, 89.5 gives 90), as every rounding of the system does; absent for NaN, an infinity or a
  // value no 32-bit integer holds. Rounds under the default floating-point rounding mode.
  [[nodiscard]] static std::optional<std::int32_t> NearestWholeDegree(double degrees);

  static constexpr std::int32_t kFullTurn = 360;
};

}  // namespace numeric
