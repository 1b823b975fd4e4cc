// The outline routines that start from a shape: the shape's outline is built by the geometry of
// its kind at the asked resolution and handed to the section outline routines of the geometry
// layer, which know no shape.
#pragma once

#include <optional>

#include "engine/codes/sections/ParametricShape.h"
#include "geometry/outlines/SectionOutline.h"

namespace engine::codes {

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
};

}  // namespace engine::codes
