// CurveSeries: one curve of result values along the member, as a result figure hands it to the
// diagram curve: the kind tag of its values, its positions, its values and whether it is open.
#pragma once

#include <string_view>

#include "numeric/BoundedVector.h"

namespace ui::results {

struct CurveSeries {
  // The kind tag of the values (one of numeric::QuantityKindTags' tags, which live for the whole
  // run); carried through unchanged into the curve.
  std::string_view Tag;
  // Positions along the member in metres, one per value.
  numeric::BoundedVector Positions;
  numeric::BoundedVector Values;
  // Set for a shape whose points already run out along the curve and back: the x range is then
  // the smallest and largest position, and the outline is not closed down to the zero line.
  bool IsOpen = false;
};

}  // namespace ui::results
