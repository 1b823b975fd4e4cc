// PointerInput: one touch or pan phase that a native view hands to its owning element.
#pragma once

#include "numeric/DoubleVector.h"

namespace ui::framework {

struct PointerInput {
  // The point in the coordinates of the view that received the touch.
  numeric::DoubleVector Position = numeric::DoubleVector::Create(2);
  // For pans the recogniser's velocity in points per millisecond; zero for plain touches.
  numeric::DoubleVector Velocity = numeric::DoubleVector::Create(2);
  // Always false from the platform layer.
  bool Flag = false;
};

}  // namespace ui::framework
