// The outline routines that start from a shape: the shape's outline is built by the geometry of
// its kind at the asked resolution and handed to the section outline routines of the geometry
// layer, which know no shape.
#pragma once

#include <optional>
#include <vector>

#include "engine/codes/sections/ParametricShape.h"
#include "geometry/outlines/SectionOutline.h"

namespace engine::codes {

// A turned outline and the area properties measured on it.
struct OutlineWithProperties {
  geometry::SectionOutline Outline;
  geometry::OutlineProperties Properties;

  friend bool operator==(const OutlineWithProperties&, const OutlineWithProperties&) = default;
};

struct ShapeOutlines {
  // The shape's outline at the resolution (4, 16, 32, 64 or 1024), unturned.
  [[nodiscard]] static geometry::SectionOutline FromShape(const ParametricShape& shape, int resolution);
  // The outline turned about the centre of its bounding box (which ends at the origin).
  [[nodiscard]] static geometry::SectionOutline CreateRotated(const ParametricShape& shape, double angleDegrees,
                                                              int resolution);
  // The turned outline with, when a cut count is given, its level cuts taken before turning and
  // turned with it. Sketches, screens and the calculation pages draw their outlines this way.
  [[nodiscard]] static geometry::MarkedOutline CreateRotatedMarked(const ParametricShape& shape, int angleDegrees,
                                                                   std::optional<int> cutCount, int resolution);
  // The equal-area splits of the upright section and of the section turned by 90°: the plastic
  // moduli about the horizontal and the vertical axis and where those axes lie.
  [[nodiscard]] static geometry::EqualAreaAxes EqualAreaSplitBothAxes(const ParametricShape& shape, int resolution);

  // The shape placed at a whole-degree angle: its outline at the resolution turned about the
  // centre of its box, and the area properties of the turned outline.
  [[nodiscard]] static OutlineWithProperties BuildWithProperties(const ParametricShape& shape, int angleDegrees,
                                                                 int resolution);
  // The area properties of the shape's outline at the resolution of the section properties (1024),
  // turned by the angle (0 for a section as it stands). Documents, screens and calculation pages
  // take a section's outline measures from here.
  [[nodiscard]] static geometry::OutlineProperties ShapeProperties(const ParametricShape& shape, int angleDegrees);
  // The segments of the shape's corner outline (resolution 4) turned by the angle, for the
  // crossing tests.
  [[nodiscard]] static std::vector<geometry::OutlineSegment> SegmentsOf(const ParametricShape& shape,
                                                                         int angleDegrees);
};

}  // namespace engine::codes
