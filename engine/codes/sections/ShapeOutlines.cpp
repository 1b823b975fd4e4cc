// Outline routines that start from a shape.
#include "engine/codes/sections/ShapeOutlines.h"

#include "engine/codes/sections/ShapeGeometry.h"
#include "geometry/outlines/OutlineResolution.h"

namespace engine::codes {

// The shape picks its own geometry through the virtual Geometry(), so for the eleven kinds the
// cast inside Outline matches. A shape class that does not override Geometry() ends in
// std::invalid_argument here.
geometry::SectionOutline ShapeOutlines::FromShape(const ParametricShape& shape, int resolution) {
  return shape.Geometry().Outline(shape, resolution);
}

geometry::SectionOutline ShapeOutlines::CreateRotated(const ParametricShape& shape, double angleDegrees,
                                                      int resolution) {
  return geometry::SectionOutline::Rotated(FromShape(shape, resolution), angleDegrees);
}

geometry::MarkedOutline ShapeOutlines::CreateRotatedMarked(const ParametricShape& shape, int angleDegrees,
                                                           std::optional<int> cutCount, int resolution) {
  return geometry::SectionOutline::RotatedMarked(FromShape(shape, resolution), static_cast<double>(angleDegrees),
                                                 cutCount);
}

geometry::EqualAreaAxes ShapeOutlines::EqualAreaSplitBothAxes(const ParametricShape& shape, int resolution) {
  // The outline is built once and both passes turn this same unrotated one, so the 90 degrees of
  // the second pass do not add to the first.
  const geometry::SectionOutline outline = FromShape(shape, resolution);
  const geometry::EqualAreaSplitResult x =
      geometry::SectionOutline::EqualAreaSplit(geometry::SectionOutline::Rotated(outline, 0.0));
  const geometry::EqualAreaSplitResult y =
      geometry::SectionOutline::EqualAreaSplit(geometry::SectionOutline::Rotated(outline, 90.0));
  // The y pair is measured on the outline turned by 90 degrees and is not mapped back to the
  // original position here.
  return geometry::EqualAreaAxes{x.StaticMoment, x.Height, y.StaticMoment, y.Height};
}

OutlineWithProperties ShapeOutlines::BuildWithProperties(const ParametricShape& shape, int angleDegrees,
                                                         int resolution) {
  geometry::SectionOutline outline = CreateRotated(shape, static_cast<double>(angleDegrees), resolution);
  // The properties come from the outline after rotation, so they describe the turned section. They
  // must be computed before the return below moves the outline away.
  geometry::OutlineProperties properties =
      geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(outline));
  return OutlineWithProperties{std::move(outline), std::move(properties)};
}

// Builds the whole outline and drops it; a caller needing both saves work with
// BuildWithProperties.
geometry::OutlineProperties ShapeOutlines::ShapeProperties(const ParametricShape& shape, int angleDegrees) {
  return BuildWithProperties(shape, angleDegrees, geometry::OutlineResolution::kForProperties).Properties;
}

std::vector<geometry::OutlineSegment> ShapeOutlines::SegmentsOf(const ParametricShape& shape, int angleDegrees) {
  // Resolution 4 makes every radius count as 0, so segments run between sharp corners: an angle's
  // ring has seven points, the last repeating the first, hence six sides. A round bar is reduced
  // to a four-sided polygon.
  return geometry::SectionOutline::Segments(CreateRotated(shape, static_cast<double>(angleDegrees), 4));
}

}  // namespace engine::codes
