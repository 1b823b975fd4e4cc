// The range tests of entered factors (between 1 and 10) and ratios (above 0, at most 1).
#include "ui/navigation/binding/InputValidation.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace ui::navigation {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

TEST(InputValidation, FactorsAndRatiosAreRefusedOutsideTheirRanges) {
  const auto value = [](double x) { return std::optional<Quantity>(Quantity(UnitDefinitions::Unitless().Key, x)); };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* source;
    std::optional<Quantity> entered;
    bool refusedAsFactor;  // Omega: 1 to 10
    bool refusedAsRatio;   // phi: above 0, at most 1
  };
  const Case cases[] = {
      {"unset", std::nullopt, false, false},
      {"0.5", value(0.5), true, false},
      {"1", value(1.0), false, false},
      {"1.2", value(1.2), false, true},
      {"1.67", value(1.67), false, true},
      {"10", value(10.0), false, true},
      {"10.0000001", value(10.0000001), true, true},
      {"12", value(12.0), true, true},
      {"0", value(0.0), true, true},
      {"-1", value(-1.0), true, true},
      {"NaN", value(kNaN), true, true},
      {"+infinity", value(kInfinity), true, true},
      {"-infinity", value(-kInfinity), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.refusedAsFactor, InputValidation::IsOutsideOneToTen(c.entered));
    EXPECT_EQ(c.refusedAsRatio, InputValidation::IsOutsideUnitInterval(c.entered));
  }
}

// The bounds hold for the number as entered; only the positivity test looks at the SI value. A
// unit whose factor to SI is not 1 shows it: 2000 mm is 2 in SI, 5 mm is 0.005, 500 mm is 0.5.
TEST(InputValidation, TheBoundsApplyToTheNumberInItsOwnUnit) {
  const auto millimetres = [](double x) {
    return std::optional<Quantity>(Quantity(UnitDefinitions::Millimetre().Key, x));
  };
  EXPECT_TRUE(InputValidation::IsOutsideOneToTen(millimetres(2000.0)));
  EXPECT_FALSE(InputValidation::IsOutsideOneToTen(millimetres(5.0)));
  EXPECT_TRUE(InputValidation::IsOutsideUnitInterval(millimetres(500.0)));
}

}  // namespace
}  // namespace ui::navigation
