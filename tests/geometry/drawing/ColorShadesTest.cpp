// Tests of the colour shade triple: the base at 0, the ends at and beyond 1, blends between.
#include "geometry/drawing/ColorShades.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace geometry {

void PrintTo(const ColorRgba& color, std::ostream* out) { *out << color.ToString(); }

namespace {

// Expected channels by hand: other x t + base x (1 - t), truncated.
TEST(ColorShades, ShadeBlendsTheBaseTowardTheEndTheSignChooses) {
  const ColorShades shades{ColorRgba::Black, ColorRgba(255, 100, 150, 200), ColorRgba::White};
  struct Case {
    const char* name;
    double x;
    ColorRgba expected;
  };
  const Case cases[] = {
      {"zero gives the base exactly", 0.0, {255, 100, 150, 200}},
      {"negative zero is not positive", -0.0, {255, 100, 150, 200}},
      {"two gives the positive colour exactly", 2.0, ColorRgba::White},
      {"one gives the positive colour", 1.0, ColorRgba::White},
      {"-3 gives the negative colour", -3.0, ColorRgba::Black},
      {"-0.5 is midway toward black", -0.5, {255, 50, 75, 100}},
      {"0.25 toward white: 63.75 + 75, 63.75 + 112.5, 63.75 + 150", 0.25, {255, 138, 176, 213}},
      {"NaN blends by NaN: transparent black", std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, shades.Shade(c.x));
    EXPECT_EQ(c.expected, ColorShades::Shade(shades, c.x));
  }
}

TEST(ColorShades, TheDoubleArithmeticOfTheBlendCanLeaveAlpha254) {
  // 255 x 0.07 + 255 x 0.93 is just below 255 in doubles; 255 x 0.93 = 237.15.
  const ColorShades shades{ColorRgba::Black, ColorRgba::White, ColorRgba::White};
  EXPECT_EQ(ColorRgba(254, 237, 237, 237), shades.Shade(-0.07));
  // Translucent ends blend their alpha too: halfway to alpha 0 is 127.
  const ColorShades fading{ColorRgba::Transparent, ColorRgba::White, ColorRgba::White};
  EXPECT_EQ(ColorRgba(127, 255, 255, 255), fading.Shade(-0.5));
}

}  // namespace
}  // namespace geometry
