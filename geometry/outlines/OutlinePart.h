// One closed part of a section outline: its drawn boundary, a second point list carried with it,
// and, for a part made from a circle, the markers of its two diameter ends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/values/Vector2D.h"

namespace geometry {

// A closed polygon: the last point repeats the first.
using Polygon = std::vector<Vector2D>;

struct OutlinePart {
  // The drawn and measured polygon.
  Polygon Boundary;
  // The part's corner points (the shapes keep their unrounded corner ring here); transformed
  // with the boundary and otherwise handed on unchanged.
  Polygon Secondary;
  // Indices into Boundary; absent for a polygonal part, {0, n/2} for a part made from a circle.
  std::optional<std::vector<std::int32_t>> Markers;

  // Binds a boundary to its secondary list at resolution n. When the secondary list holds
  // exactly three points, both lists are circles given by three points (a point on the circle,
  // the centre, a point a quarter turn further) and become closed polygons of n segments with
  // the markers {0, n/2}; otherwise both are kept as given, without markers. n must be one of
  // the outline resolutions (std::invalid_argument otherwise); a circle's boundary list needs
  // at least three points too.
  [[nodiscard]] static OutlinePart FromPointLists(std::span<const Vector2D> boundaryPoints,
                                                  std::span<const Vector2D> secondaryPoints, int n);
  // The plain pairing, where no resolution applies: both lists as given, no markers.
  [[nodiscard]] static OutlinePart Pair(Polygon boundaryPoints, Polygon secondaryPoints);

  // "OutlinePart(<boundary count> points, <secondary count> secondary, markers {0, 512})".
  [[nodiscard]] std::string ToString() const;

  friend bool operator==(const OutlinePart&, const OutlinePart&) = default;
};

}  // namespace geometry
