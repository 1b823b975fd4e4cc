// The points of a rounded corner: an arc sampled at the resolution of the outline.
#pragma once

#include <vector>

#include "geometry/values/Vector2D.h"

namespace engine::codes {

struct ArcPoints {
  // The points of one arc at a resolution: 4 gives 0, 16 gives 3, 32 and 64 give 7, 1024 gives
  // 11. std::invalid_argument for any other resolution.
  [[nodiscard]] static int PointCount(int resolution);

  // The arc about the centre that starts at centre + startVector turned by the start angle:
  // point i is centre + startVector turned by (start + (end - start) i / (k - 1)) x direction
  // (counter-clockwise for a positive turn), i = 0 .. k - 1. A start vector of length exactly 0
  // gives the one centre point whatever k is. The resolution is checked first, also for a zero
  // radius. Angles in radians; direction +1 counter-clockwise, -1 clockwise.
  [[nodiscard]] static std::vector<geometry::Vector2D> Create(geometry::Vector2D centre, geometry::Vector2D startVector,
                                                              int resolution, double start, double end,
                                                              int direction = 1);
  // The same points appended to a ring (no other allocation than the ring's growth).
  static void AppendTo(std::vector<geometry::Vector2D>& ring, geometry::Vector2D centre,
                       geometry::Vector2D startVector, int resolution, double start, double end, int direction = 1);
};

}  // namespace engine::codes
