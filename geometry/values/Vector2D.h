// Vector2D: a 2-D point of the drawing surface (x to the right, y downward).
//
// It lives below the numeric layer so that the numeric vectors can convert to it; the
// conversions that need numeric types (to a DoubleVector, through a TransformMatrix) are free
// functions of the geometry library.
#pragma once

#include <string>

namespace geometry {

struct Vector2D {
  double X = 0.0;
  double Y = 0.0;

  [[nodiscard]] static constexpr Vector2D Init(double x, double y) { return Vector2D{x, y}; }

  // "(X, Y)" in the shortest round-trip text of each double.
  [[nodiscard]] std::string ToString() const;

  // Component-wise; NaN is unequal to itself as for any double.
  friend constexpr bool operator==(const Vector2D&, const Vector2D&) = default;
};

}  // namespace geometry
