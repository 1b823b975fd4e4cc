#pragma once

// Outlines drawn by hand for the outline tests.

#include "geometry/outlines/OutlinePart.h"

namespace geometry::testshapes {

// The closed rectangle with its lower-left corner at (x, y), counter-clockwise.
inline Polygon Rectangle(double x, double y, double width, double height) {
  return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}};
}

}  // namespace geometry::testshapes
