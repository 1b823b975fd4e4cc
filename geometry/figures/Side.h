// The four sides of a figure box that dimension lines stand on, and how a side follows the
// section when it is turned by quarter turns.
//
// Codes: 0 left, 1 right (lines along y), 2 top, 3 bottom (lines along x) in target coordinates
// (y downward). A code outside 0..3 is reported through the soft guard; the vectors are then
// zero and the base coordinate 0, so one bad definition draws a degenerate line instead of
// stopping the figure.
#pragma once

#include <cstdint>

namespace numeric {
class DoubleVector;
}

namespace geometry {
class Box2D;
}

namespace geometry::figures {

struct Side {
  // 0 -> (-1, 0), 1 -> (1, 0), 2 -> (0, -1), 3 -> (0, 1): from the box's inside out.
  [[nodiscard]] static numeric::DoubleVector OutwardVector(std::int32_t side);
  // 0 and 1 -> (0, 1); 2 and 3 -> (1, 0): the direction the dimension line runs.
  [[nodiscard]] static numeric::DoubleVector AlongVector(std::int32_t side);
  // The side after a quarter turn of the section: 0 -> 2, 1 -> 3, 2 -> 1, 3 -> 0 (the code itself
  // after a report for any other).
  [[nodiscard]] static std::int32_t QuarterTurn(std::int32_t side);
  // The side after turning the section by the angle: the angle is first brought into [0, 360),
  // then 46..135 give one quarter turn, 136..225 two, 226..315 three, and the rest none.
  [[nodiscard]] static std::int32_t RotateByAngle(std::int32_t side, std::int32_t angleDegrees);
  // The coordinate of the box edge the side stands on: Start.x, End.x, Start.y, End.y.
  [[nodiscard]] static double BaseCoordinate(const Box2D& box, std::int32_t side);
  // Whether the code is one of the four sides; reports it otherwise.
  static bool Check(std::int32_t side);
};

}  // namespace geometry::figures
