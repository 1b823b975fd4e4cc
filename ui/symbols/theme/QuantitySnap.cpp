// QuantitySnap: snapping a dragged value to a decimal step of its display unit.
#include "ui/symbols/theme/QuantitySnap.h"

#include <cmath>

namespace ui::symbols {

using numeric::Quantity;

numeric::Quantity QuantitySnap::ToDecimalStep(const Quantity& value, Mode mode, double min, double max, double steps) {
  const numeric::UnitKey& shown = value.EffectiveDisplayUnit();
  double v = value.ValueIn(shown);
  if (mode == Mode::Snapped && value.BaseValue() < max) {
    const double n = steps < 2.0 ? 1.0 : std::trunc(steps);
    const double span = Quantity::FromBaseValueShownIn(shown, std::fabs(max - min)).DisplayValue();
    const double exponent = std::trunc(std::log10(span / n));
    // Below 1 the step is taken as a division by an exact power of ten, so that a snapped 1.23 is
    // the double nearest to 1.23 and not 123 x 0.01. An empty span gives an exponent of minus
    // infinity and NaN bounds a NaN one: nothing to snap to.
    const double scale = std::pow(10.0, std::fabs(exponent));
    if (std::isfinite(scale)) {
      v = exponent < 0.0 ? std::nearbyint(v * scale) / scale : std::nearbyint(v / scale) * scale;
    }
  }
  Quantity result(shown, shown, v);
  Quantity::Clamp(result, min, max);
  return result;
}

}  // namespace ui::symbols
