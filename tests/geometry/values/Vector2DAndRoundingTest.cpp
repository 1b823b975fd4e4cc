// Tests of Vector2D and of the safe rounding and truncation helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/values/NumberRounding.h"
#include "geometry/values/Vector2D.h"

namespace geometry {
namespace {

TEST(Vector2D, StoresBothFieldsAndWritesThemXFirst) {
  const Vector2D v = Vector2D::Init(1.5, -2);
  EXPECT_EQ(1.5, v.X);
  EXPECT_EQ(-2, v.Y);
  EXPECT_EQ("(1.5, -2)", v.ToString());
  // Negative zero prints as 0 without its sign, and a NaN field still gives readable text.
  EXPECT_EQ("(0, NaN)", Vector2D::Init(-0.0, std::nan("")).ToString());  // the one double text's rule
  EXPECT_EQ(Vector2D::Init(1.5, -2), v);
  // Swapped fields must compare unequal, so equality has to match X with X and Y with Y.
  EXPECT_NE(Vector2D::Init(-2, 1.5), v);
}

TEST(NumberRounding, RoundsToDecimalsWithTiesToEven) {
  struct Case {
    const char* source;
    double x;
    int decimals;
    double expected;
  } const cases[] = {
      {"tie goes to the even decimal", 11.25, 1, 11.2},
      {"tie goes up to the even decimal", 11.35, 1, 11.4},  // 113.5 after scaling
      {"0.5 rounds to 0", 0.5, 0, 0.0},
      {"2.5 rounds to 2", 2.5, 0, 2.0},
      {"plain rounding", 5.06, 1, 5.1},
      {"negative", -10.04, 1, -10.0},
      {"two decimals", 0.50196, 2, 0.5},
      {"huge values keep their value", 1e300, 1, 1e300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, RoundToDecimals(c.x, c.decimals));
  }
  // NaN equals nothing, itself included, so it needs isnan and cannot sit in the table above.
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 1)));
  EXPECT_EQ(std::numeric_limits<double>::infinity(),
            RoundToDecimals(std::numeric_limits<double>::infinity(), 2));
}

// Converting a double outside the int32 range is undefined in C++, so the range has to be settled
// before the cast: 3e9 must give 2147483647.
TEST(NumberRounding, TruncationSaturatesInsteadOfOverflowing) {
  struct Case {
    const char* source;
    double x;
    std::int32_t expected;
  } const cases[] = {
      {"toward zero", -2.9, -2},
      {"NaN", std::nan(""), 0},
      {"above the range", 3e9, std::numeric_limits<std::int32_t>::max()},
      {"below the range", -3e9, std::numeric_limits<std::int32_t>::min()},
      {"+infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, TruncateToInt32(c.x));
  }
  EXPECT_EQ(0, RoundToByte(std::nan("")));
  // 127.5 is a tie that ends at the even 128. The truncating helper must stop at 255 instead of
  // wrapping.
  EXPECT_EQ(128, RoundToByte(127.5));
  EXPECT_EQ(255, ClampTruncateToByte(1e9));
}

}  // namespace
}  // namespace geometry
