// The conversions of Vector2D that need the numeric vectors and transforms.
#include "geometry/drawing/Vector2DConversions.h"

#include "numeric/TransformMatrix.h"

namespace geometry {

numeric::DoubleVector ToDoubleVector(const Vector2D& point) { return numeric::DoubleVector::CreateXY(point.X, point.Y); }

numeric::DoubleVector ToVector3(const Vector2D& point) {
  return numeric::DoubleVector::CreateXYZ(point.X, point.Y, 0.0);
}

Vector2D Transform(const Vector2D& point, const numeric::TransformMatrix& matrix) {
  // The point is lifted to z = 0 for the three-dimensional transform, and the z of the result is
  // dropped.
  const numeric::DoubleVector p = numeric::TransformMatrix::ApplyToPoint(matrix, ToVector3(point));
  return {p.X(), p.Y()};
}

// Forwards to the overload above, so both forms give the same result for the same coordinates.
Vector2D Transform(const numeric::TransformMatrix& matrix, double x, double y) {
  return Transform(Vector2D{x, y}, matrix);
}

}  // namespace geometry
