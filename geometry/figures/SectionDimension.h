// One dimension of a drawn section: the two points it measures on the turned outline, where its
// value comes from, the side and level of its line, and the parameters it is highlighted for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "geometry/outlines/OutlinePart.h"
#include "geometry/values/Vector2D.h"
#include "numeric/Quantity.h"

namespace engine::codes {
class DimensionDescriptor;
class ParametricShape;
}  // namespace engine::codes

namespace geometry::figures {

// A dimension's value for the current shape parameters, with the index of the parameter it
// shows when it shows one.
struct DimensionValue {
  numeric::Quantity Value;
  std::optional<std::int32_t> ParameterIndex;
};

using DimensionValueSource = std::function<DimensionValue(const engine::codes::ParametricShape&)>;

struct SectionDimension {
  // The measured points, in the outline's own units, on the outline as it is drawn (turned).
  Vector2D PointA;
  Vector2D PointB;
  DimensionValueSource Value;
  // The box side of the unturned section (see Side) and the level, 0 next to the box edge.
  std::int32_t Side = 0;
  std::int32_t Level = 0;
  // The parameter indices for which the dimension is drawn highlighted.
  std::vector<std::int32_t> HighlightIndices;

  // Whether the value's parameter index is present and among HighlightIndices.
  [[nodiscard]] bool IsHighlighted(const DimensionValue& value) const;

  // The points by the descriptor's corners on the turned outline's parts, the value by its getter
  // (no parameter index), its side and level, nothing highlighted. std::out_of_range when a
  // corner is not on the outline.
  [[nodiscard]] static SectionDimension FromDescriptor(const engine::codes::DimensionDescriptor& descriptor,
                                                       std::span<const OutlinePart> turnedParts);
};

}  // namespace geometry::figures
