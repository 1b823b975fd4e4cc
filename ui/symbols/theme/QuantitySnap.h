// QuantitySnap: the theme's snapping of a value that a finger drags along a span, to a round
// decimal step of the unit the value is shown in.
//
// A drag moves a value by a fraction of a point per touch event; shown with all its digits it
// flickers. The step is the power of ten just below one track point's worth of the span (a
// track of n steps over the span), so a dragged position reads as round numbers in the user's
// unit, metres or feet alike.
#pragma once

#include "numeric/Quantity.h"

namespace ui::symbols {

class QuantitySnap {
 public:
  enum class Mode { Free, Snapped };

  // The value brought to the nearest multiple of a decimal step of its display unit, then held
  // within [min, max], returned in its display unit. Snapping applies only in Snapped mode and
  // when the value's base value lies below max: with n = the integer part of steps (1 when steps
  // is below 2), the step is 10 raised to the integer part of log10(|max - min| in the display
  // unit / n) (6 m over 3,900 steps gives 0.01 m, and 0.01 ft when the value is shown in feet). min and max
  // are base values (SI units). A step that is not a positive finite number (an empty span, or
  // NaN bounds or steps) leaves the value unsnapped; a NaN value stays NaN.
  [[nodiscard]] static numeric::Quantity ToDecimalStep(const numeric::Quantity& value, Mode mode, double min,
                                                       double max, double steps);
};

}  // namespace ui::symbols
