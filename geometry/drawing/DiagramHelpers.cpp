// The non-template diagram functions: value-pair keys and the bars.
#include "geometry/drawing/DiagramHelpers.h"

#include "services/guard/Exceptions.h"

namespace geometry {

namespace detail {

// Supplies ordering keys for value pairs and the heights and boxes of bars, read from the points
// of a shared frame that the functions do not change.
void ThrowAbsentDiagramItem() { throw services::NullReferenceError("the diagram item is absent"); }

}  // namespace detail

numeric::BoundedVector DiagramHelpers::MakePair(numeric::BoundedDouble a, numeric::BoundedDouble b) {
  return numeric::BoundedVector::FromPair(a, b);
}

int DiagramHelpers::ZeroRank(const numeric::BoundedVector& pair) { return pair.Y().IsZero() ? 2 : 1; }

// Pairs compare by the snapped size first, so a second value of 0.001 within its bound gives (0,
// 0.001) and sorts before (2, 2).
std::pair<double, double> DiagramHelpers::MagnitudeKey(const numeric::BoundedVector& pair) {
  const numeric::BoundedDouble second = pair.Y();
  return {std::fabs(second.Snapped()), std::fabs(second.Value())};
}

double DiagramHelpers::BarHeightA(const DiagramBarFrame& frame, bool fromThirdPoint) {
  // With P2.y = 8 and P3.y = 3 this gives 5 from the third point, else 8.
  return fromThirdPoint ? frame.P2.Y() - frame.P3.Y() : frame.P2.Y();
}

Box2D DiagramHelpers::BarBoxA(const DiagramBarFrame& frame, double y) {
  // The corners are not reordered, so a y beyond P3.y gives a negative height.
  return Box2D::FromCorners(frame.X0, y, frame.P3.X(), frame.P3.Y());
}

double DiagramHelpers::BarHeightB(const DiagramBarFrame& frame, bool fromSecondPoint) {
  return fromSecondPoint ? frame.P1.Y() - frame.P2.Y() : frame.P1.Y();
}

Box2D DiagramHelpers::BarBoxB(const DiagramBarFrame& frame, double y) {
  return Box2D::FromCorners(frame.X0, y, frame.P2.X(), frame.P2.Y());
}

}  // namespace geometry
