// Tests of the decimal helpers: range test, sums through decimals, powers and the clamp.
#include "numeric/DecimalMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace numeric {
namespace {

TEST(DecimalMath, RangeTestStopsAtTwoToTheNinetySix) {
  const double limit = 7.922816251426434e28;  // 2^96
  EXPECT_EQ(std::ldexp(1.0, 96), limit);
  EXPECT_TRUE(DecimalMath::IsOutsideRange(limit));
  EXPECT_TRUE(DecimalMath::IsOutsideRange(-limit));
  // The largest Decimal is 2^96 − 1, so 2^96 itself is outside and the next double towards zero is
  // inside.
  EXPECT_FALSE(DecimalMath::IsOutsideRange(std::nextafter(limit, 0.0)));
  // NaN does not count as outside, although Decimal::FromDouble refuses it.
  EXPECT_FALSE(DecimalMath::IsOutsideRange(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(DecimalMath::IsOutsideRange(std::numeric_limits<double>::infinity()));
}

TEST(DecimalMath, SumsAndDifferencesOfDecimalLookingDoublesAreExact) {
  // Plain doubles give 0.30000000000000004 and 0.19999999999999998 here.
  EXPECT_EQ(0.3, DecimalMath::ExactSum(0.1, 0.2));
  // Both operands become the decimals 0.3 and 0.1, the subtraction is exact there, and only the
  // result 0.2 is turned back into a double.
  EXPECT_EQ(0.2, DecimalMath::ExactDifference(0.3, 0.1));
  EXPECT_EQ(-1.25, DecimalMath::ExactDifference(0.25, 1.5));
  try {
    (void)DecimalMath::ExactSum(1e29, 1.0);
    ADD_FAILURE() << "no failure";
  } catch (const std::overflow_error& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("1e+29")) << e.what();
  }
}

TEST(DecimalMath, PowersMultiplyOrDivideRepeatedly) {
  struct Case {
    int exponent;
    const char* base;
    const char* expected;
  };
  // The exponent comes first: {-2, "10"} is 1 / (10 x 10) = 0.01. Zero to the power zero gives 1.
  const Case cases[] = {
      {-2, "10", "0.01"}, {0, "7", "1"}, {3, "1.5", "3.375"}, {-1, "4", "0.25"}, {2, "-3", "9"}, {0, "0", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + "^" + std::to_string(c.exponent));
    EXPECT_EQ(c.expected, DecimalMath::Power(c.exponent, Decimal::Parse(c.base)).ToString());
  }
  EXPECT_THROW((void)DecimalMath::Power(-1, Decimal::Zero), DivideByZeroError);
}

TEST(DecimalMath, ClampAppliesTheLowerBoundFirst) {
  const auto clamp = [](int v, int lower, int upper) { return DecimalMath::Clamp(v, lower, upper).ToInt32(); };
  EXPECT_EQ(3, clamp(5, 1, 3));
  EXPECT_EQ(1, clamp(0, 1, 3));
  EXPECT_EQ(2, clamp(2, 1, 3));
  // With crossed bounds the upper one wins: 0 is raised to 4, then cut to 3.
  for (const int v : {0, 3, 10}) EXPECT_EQ(3, clamp(v, 4, 3));
}

}  // namespace
}  // namespace numeric
