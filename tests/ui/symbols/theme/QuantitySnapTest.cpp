// Tests of the theme's quantity snapping, worked by hand for a 6 m span dragged over a track of
// 3,900 steps (ten per point of a 390-point track): 6 m / 3,900 = 0.00154 m, whose log10 is
// -2.81, so the step is 10^-2 m; shown in feet the span is 19.685 ft (1 ft = 0.3048 m exactly),
// 19.685 / 3,900 = 0.00505 ft, log10 -2.30, so the step is 10^-2 ft.
#include "ui/symbols/theme/QuantitySnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace ui::symbols {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using Mode = QuantitySnap::Mode;

TEST(QuantitySnap, BringsADraggedValueToADecimalStepOfItsUnitWithinTheSpan) {
  const auto metre = UnitDefinitions::Metre().Key;
  const auto foot = UnitDefinitions::Foot().Key;
  struct Case {
    const char* source;
    Quantity value;
    Mode mode;
    double min, max, steps;
    // The result, read in its display unit, and that unit.
    double expected;
    numeric::UnitKey shown;
  } const cases[] = {
      {"2.3456 m in m: to the nearest 0.01 m", Quantity(metre, 2.3456), Mode::Snapped, 0, 6, 3900, 2.35, metre},
      {"2.3456 m in ft is 7.69554 ft: to the nearest 0.01 ft", Quantity(metre, foot, 2.3456), Mode::Snapped, 0, 6,
       3900, 7.7, foot},
      {"free mode: only held within the span", Quantity(metre, 2.3456), Mode::Free, 0, 6, 3900, 2.3456, metre},
      {"at max: not snapped (6 m is 19.68503937 ft)", Quantity(metre, foot, 6), Mode::Snapped, 0, 6, 3900,
       6 / 0.3048, foot},
      {"beyond max: held at max", Quantity(metre, 7.25), Mode::Snapped, 0, 6, 3900, 6, metre},
      {"below min: snapped, then held at min", Quantity(metre, -0.3), Mode::Snapped, 0, 6, 3900, 0, metre},
      {"fewer than 2 steps count as 1: the step is 10^0 m", Quantity(metre, 2.3456), Mode::Snapped, 0, 6, 1.5, 2,
       metre},
      {"an empty span has no step: only held", Quantity(metre, 2.3456), Mode::Snapped, 3, 3, 3900, 3, metre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Quantity result = QuantitySnap::ToDecimalStep(c.value, c.mode, c.min, c.max, c.steps);
    EXPECT_EQ(c.shown, result.EffectiveDisplayUnit());
    EXPECT_DOUBLE_EQ(c.expected, result.DisplayValue());
  }
  // The snapped value is the double nearest to the decimal, not a product of its step.
  EXPECT_EQ(7.7, QuantitySnap::ToDecimalStep(Quantity(metre, foot, 2.3456), Mode::Snapped, 0, 6, 3900).DisplayValue());
  EXPECT_TRUE(std::isnan(
      QuantitySnap::ToDecimalStep(Quantity(metre, std::nan("")), Mode::Snapped, 0, 6, 3900).DisplayValue()));
}

}  // namespace
}  // namespace ui::symbols
