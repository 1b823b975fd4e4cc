// PositionValue: the one position along the member that every result diagram of a page shows.
// The page owns it and hands the same object to each of its diagram sections, so dragging the
// marker or typing a distance in one diagram moves the marker of all of them.
#pragma once

#include <utility>

#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"

namespace ui::sketch {

class PositionValue {
 public:
  // Zero in a key without unit; the page sets the first position.
  PositionValue() = default;

  // The marker's position along the member, measured from the member's start. Its display unit is
  // the unit in which the distance from the start is shown and typed.
  [[nodiscard]] const numeric::Quantity& Position() const { return position_; }
  void SetPosition(numeric::Quantity position) { position_ = std::move(position); }
  // The unit in which the distance from the member's end was last typed and is shown.
  [[nodiscard]] const numeric::UnitKey& EndUnit() const { return endUnit_; }
  void SetEndUnit(numeric::UnitKey unit) { endUnit_ = std::move(unit); }

 private:
  numeric::Quantity position_;
  numeric::UnitKey endUnit_;
};

}  // namespace ui::sketch
