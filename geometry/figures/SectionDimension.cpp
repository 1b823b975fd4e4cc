/*
 * Turns a descriptor into a self-contained dimension with its points already resolved on the
 * turned outline, and tests whether the parameter a value shows is one to highlight.
 */
#include "geometry/figures/SectionDimension.h"

#include <algorithm>

#include "engine/codes/sections/DimensionDescriptor.h"
#include "numeric/DoubleVector.h"

namespace geometry::figures {

bool SectionDimension::IsHighlighted(const DimensionValue& value) const {
  return value.ParameterIndex.has_value() &&
         std::find(HighlightIndices.begin(), HighlightIndices.end(), *value.ParameterIndex) != HighlightIndices.end();
}

SectionDimension SectionDimension::FromDescriptor(const engine::codes::DimensionDescriptor& descriptor,
                                                  std::span<const OutlinePart> turnedParts) {
  const numeric::DoubleVector a = descriptor.PointA(turnedParts);
  const numeric::DoubleVector b = descriptor.PointB(turnedParts);
  SectionDimension dimension;
  dimension.PointA = {a.X(), a.Y()};
  dimension.PointB = {b.X(), b.Y()};
  // The getter is copied: the definition stays valid after the descriptor's table is gone.
  dimension.Value = [getter = descriptor.Getter()](const engine::codes::ParametricShape& shape) {
    // With no parameter index, IsHighlighted stays false for such a dimension, even if
    // HighlightIndices is filled later.
    return DimensionValue{getter(shape), std::nullopt};
  };
  // The side is stored unturned, unlike the points; SectionDimensions::Draw rotates it by the
  // section's angle.
  dimension.Side = descriptor.MeasureKind();
  dimension.Level = descriptor.Level();
  return dimension;
}

}  // namespace geometry::figures
