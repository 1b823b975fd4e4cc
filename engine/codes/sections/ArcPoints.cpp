// Arc points of rounded corners.
#include "engine/codes/sections/ArcPoints.h"

#include <cmath>

#include "geometry/outlines/OutlineResolution.h"

namespace engine::codes {

// Samples rounded corners as points on an arc. Create reserves room and hands over to AppendTo,
// which takes the number of points from PointCount, where the resolution is checked before one is
// chosen.
int ArcPoints::PointCount(int resolution) {
  switch (geometry::OutlineResolution::Check(resolution)) {
    case 4:
      return 0;
    case 16:
      return 3;
    case 32:
    case 64:
      return 7;
    default:
      return 11;
  }
}

void ArcPoints::AppendTo(std::vector<geometry::Vector2D>& ring, geometry::Vector2D centre,
                         geometry::Vector2D startVector, int resolution, double start, double end, int direction) {
  const int count = PointCount(resolution);
  // The comparison is exact, and a sharp corner gives its one point even at resolution 4, where an
  // arc gives none.
  if (startVector.X == 0 && startVector.Y == 0) {
    ring.push_back(centre);
    return;
  }
  for (int i = 0; i < count; ++i) {
    // Both ends are included: 3 points from 0 to pi/2 lie at 0, pi/4 and pi/2. The divisor cannot
    // be zero, because count is either 0, which skips the loop, or at least 3.
    const double angle = start + (end - start) * i / (count - 1);
    const double turn = angle * direction;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    ring.push_back(geometry::Vector2D{centre.X + (startVector.X * c - startVector.Y * s),
                                      centre.Y + (startVector.X * s + startVector.Y * c)});
  }
}

std::vector<geometry::Vector2D> ArcPoints::Create(geometry::Vector2D centre, geometry::Vector2D startVector,
                                                  int resolution, double start, double end, int direction) {
  std::vector<geometry::Vector2D> points;
  points.reserve(static_cast<std::size_t>(PointCount(resolution)));
  AppendTo(points, centre, startVector, resolution, start, end, direction);
  return points;
}

}  // namespace engine::codes
