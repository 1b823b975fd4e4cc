// One straight segment of a section outline's boundary, as the crossing tests list them.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/values/Vector2D.h"

namespace geometry {

struct OutlineSegment {
  // The index of the segment's first point in its boundary.
  std::int32_t SegmentIndex = 0;
  // The index of the part whose boundary holds the segment.
  std::int32_t PartIndex = 0;
  // The segment before it on the closed boundary: n - 2 for segment 0 of a boundary of n points
  // (whose last point repeats the first), else SegmentIndex - 1.
  std::int32_t PreviousIndex = 0;
  Vector2D Start;
  Vector2D End;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const OutlineSegment&, const OutlineSegment&) = default;
};

}  // namespace geometry
