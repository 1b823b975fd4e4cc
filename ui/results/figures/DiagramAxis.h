// DiagramAxis: what the diagram part builder knows of one axis of a diagram: the quantity-kind tag
// of its values, and from it the SI unit the values are held in.
#pragma once

#include <string_view>

#include "numeric/UnitKey.h"

namespace ui::results {

struct DiagramAxis {
  // A numeric::QuantityKindTags tag.
  std::string_view KindTag;

  // The SI unit of the tag's quantity kind (the shared base-unit table). std::out_of_range naming
  // the tag or kind when the tag is not registered or its kind has no base unit.
  [[nodiscard]] numeric::UnitKey BaseUnit() const;
};

}  // namespace ui::results
