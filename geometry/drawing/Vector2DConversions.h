// The conversions of Vector2D that need the numeric vectors and transforms, and Vector2, the
// two-component DoubleVector with named components.
#pragma once

#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"

namespace numeric {
class TransformMatrix;
}

namespace geometry {

// A new (X, Y).
[[nodiscard]] numeric::DoubleVector ToDoubleVector(const Vector2D& point);
// A new (X, Y, 0).
[[nodiscard]] numeric::DoubleVector ToVector3(const Vector2D& point);
// The point (X, Y, 0, 1) times the row-vector transform: translations apply.
[[nodiscard]] Vector2D Transform(const Vector2D& point, const numeric::TransformMatrix& matrix);
[[nodiscard]] Vector2D Transform(const numeric::TransformMatrix& matrix, double x, double y);

class Vector2 : public numeric::DoubleVector {
 public:
  Vector2(double x, double y) : DoubleVector(DoubleVector::CreateXY(x, y)) {}
  // A copy of the first two components of any vector.
  explicit Vector2(const numeric::DoubleVector& other) : DoubleVector(DoubleVector::CreateXY(other.X(), other.Y())) {}

  [[nodiscard]] static Vector2 Init(double x, double y) { return Vector2(x, y); }
};

}  // namespace geometry
