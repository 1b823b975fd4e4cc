// The selection of a result diagram: the point the user picked on it and the items selected on
// the page, handed to the diagram sections inside a result entry.
#pragma once

#include <optional>
#include <vector>

#include "numeric/BoundedVector.h"

namespace ui::results {

// One selected point: element 0 of X is its position along the member, element 0 of Y its value.
// Y may be absent (a position without a value); when present, both vectors hold at least one
// element.
struct SelectionPoint {
  numeric::BoundedVector X;
  numeric::BoundedVector Y;
};

struct DiagramSelection {
  std::optional<SelectionPoint> Point;
  // The items selected on the page, each a point as above; the diagram contents turn them into
  // their markers.
  std::vector<SelectionPoint> Items;
};

}  // namespace ui::results
