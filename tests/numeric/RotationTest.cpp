// Tests of the reduction of whole-degree rotations to [0, 360).
#include "numeric/Rotation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace numeric {
namespace {

TEST(Rotation, ReducesEveryAngleIntoOneTurnWithoutANegativeResult) {
  struct Case {
    std::int32_t degrees;
    std::int32_t expected;
  };
  constexpr Case cases[] = {
      {0, 0},     {90, 90},  {-90, 270}, {270, 270}, {360, 0},  {-360, 0}, {450, 90},
      {-450, 270}, {359, 359}, {-1, 359}, {720, 0},
      // The extremes of the type reduce without overflow: 2147483647 = 5965232 turns + 127,
      // and -2147483648 = -5965233 turns + 232.
      {std::numeric_limits<std::int32_t>::max(), 127},
      {std::numeric_limits<std::int32_t>::min(), 232},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(Rotation::NormalizeDegrees(c.degrees), c.expected);
  }
  static_assert(Rotation::NormalizeDegrees(-90) == 270, "usable in constant expressions");
}

}  // namespace
}  // namespace numeric
