// Tests of the reduction of whole-degree rotations to [0, 360).
#include "numeric/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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

TEST(Rotation, ReadsAStoredAngleAsTheNearestWholeDegreeWithHalvesToEven) {
  struct Case {
    double degrees;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {88.5, 88},   {89.5, 90},   {89.6, 90},   {89.4, 89},  {-0.5, 0},  {-1.5, -2},  {270.0, 270},
      {2147483647.0, 2147483647}, {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
      // Beyond the type, and the values that are no angle at all.
      {2147483648.0, std::nullopt}, {-2147483649.0, std::nullopt}, {1e300, std::nullopt},
      {std::nan(""), std::nullopt}, {INFINITY, std::nullopt},        {-INFINITY, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(Rotation::NearestWholeDegree(c.degrees), c.expected);
  }
}

}  // namespace
}  // namespace numeric
