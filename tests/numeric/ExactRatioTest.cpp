// Exact ratios: part-by-part products, unreduced pairs, one rounding at the end, and the
// error-bounded forms of a ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/BoundedConversions.h"
#include "numeric/ExactRatio.h"
#include "numeric/UnitDefinitions.h"

namespace numeric {
namespace {

TEST(ExactRatio, MultipliesDividesAndRaisesPartByPartWithoutReducing) {
  struct Case {
    const char* source;
    ExactRatio result;
    double numerator;
    double denominator;
  };
  const ExactRatio foot(3048, 10000);
  // Numerators and denominators are multiplied separately: 3048² = 9290304 over 10000² =
  // 100000000. Reduced to lowest terms, foot would be 381/1250 and these parts would differ. A
  // zero denominator is carried along without a failure.
  const Case cases[] = {
      {"ft * ft", foot * foot, 9290304, 100000000},
      {"ft^3", ExactRatio::Pow(foot, 3), 28316846592, 1e12},
      {"ft / 1", foot / ExactRatio(1, 1), 3048, 10000},
      {"1 / ft swaps the pair", ExactRatio(1, 1) / foot, 10000, 3048},
      {"(2, 4) stays (2, 4)", ExactRatio(2, 4) * ExactRatio(1, 1), 2, 4},
      {"FromValue", ExactRatio::FromValue(2.5), 2.5, 1},
      {"zero denominator kept", ExactRatio(1, 0) * ExactRatio(3, 1), 3, 0},
      // Parts beyond 2^53 are the rounded products the builders make.
      {"(in/ft)^6 parts", ExactRatio::Pow(ExactRatio(3048, 120000), 6), std::pow(3048.0, 6), std::pow(120000.0, 6)},
      {"psi parts", UnitDefinitions::PsiFactor(), 4.4482216152605e21, 6.4516e17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The two parts are compared rather than the quotient, because (2, 4) and (1, 2) have the same
    // quotient and a reduction would go unnoticed.
    EXPECT_EQ(c.result.Numerator(), c.numerator);
    EXPECT_EQ(c.result.Denominator(), c.denominator);
  }
}

TEST(ExactRatio, ToDoubleRoundsTheExactQuotientOnce) {
  // 0.0254^6 = 2.68535866540096e-10 exactly (254^6 = 268535866540096); psi = 4448.2216152605 /
  // 0.64516 = 6894.757293168361... (NIST SP 811, Appendix B). The rounded parts alone give
  // neighbouring doubles for products like these; the carried remainders do not.
  struct Case {
    const char* source;
    ExactRatio ratio;
    double expected;
  };
  // The ksi row chains a product and a division before the single rounding, so an error made in
  // any intermediate step would show in the last digit.
  const Case cases[] = {
      {"1/4", ExactRatio(1, 4), 0.25},
      {"in^6 in m^6", ExactRatio::Pow(ExactRatio(3048, 120000), 6), 2.68535866540096e-10},
      {"psi in Pa", UnitDefinitions::PsiFactor(), 6894.757293168362},
      {"ksi in MPa", ExactRatio(1000, 1) * UnitDefinitions::PsiFactor() / ExactRatio(1000000, 1), 6.894757293168361},
      {"1/0", ExactRatio(1, 0), std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.ratio.ToDouble(), c.expected);
  }
  // 0/0 has no value and gives NaN, unlike 1/0 in the table, which gives infinity. It stands
  // outside the table because NaN never equals an expected value.
  EXPECT_TRUE(std::isnan(ExactRatio(0, 0).ToDouble()));
}

TEST(ExactRatio, ScaleExactlyRoundsOnceWithTiesToEvenAtEveryEnd) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  const ExactRatio one(1, 1);
  // ScaleExactly(v, a, b) gives v · a / b. With these two ratios the factor is 14400000000 /
  // 100000000 = 144 exactly, so the rounding of the result is the only one that can occur.
  const ExactRatio squareFoot(9290304, 100000000);
  const ExactRatio squareInch(9290304, 14400000000);
  struct Case {
    const char* source;
    double v;
    ExactRatio a;
    ExactRatio b;
    double expected;
  };
  // Between 128 and 256 neighbouring doubles lie 2^-45 apart. The row just above the tie is 144 ·
  // 1.25 · 2^-50 = 5.625 · 2^-45 past 144 and so rounds to 6 steps. The row that keeps the largest
  // double would overflow if v were multiplied by 3 before the division.
  const Case cases[] = {
      // 144 (1 + 2^-50) = 144 + 4.5 · 2^-45: a tie, the even neighbour 144 + 4 · 2^-45.
      {"ft² in in², a tie", 1 + 0x1p-50, squareFoot, squareInch, 144 + 0x1p-43},
      {"negative tie", -(1 + 0x1p-50), squareFoot, squareInch, -(144 + 0x1p-43)},
      {"just above the tie", 1 + 0x1p-50 + 0x1p-52, squareFoot, squareInch, 144 + 5 * 0x1p-45 + 0x1p-45},
      {"half the smallest subnormal ties to zero", tiny, ExactRatio(1, 2), one, 0.0},
      {"one and a half ties to two", 3 * tiny, ExactRatio(1, 2), one, 2 * tiny},
      {"past the largest double", max, ExactRatio(2, 1), one, inf},
      {"the largest double kept", max, ExactRatio(3, 3), one, max},
      {"zero keeps its sign", -0.0, squareFoot, squareInch, -0.0},
      {"through a remainder: in^6 in m^6", 1.0, ExactRatio::Pow(ExactRatio(3048, 120000), 6), one,
       2.68535866540096e-10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double actual = ExactRatio::ScaleExactly(c.v, c.a, c.b);
    EXPECT_EQ(actual, c.expected) << std::hexfloat << actual << " instead of " << c.expected;
    // 0.0 and -0.0 compare equal, so the sign of a zero result needs its own check.
    EXPECT_EQ(std::signbit(actual), std::signbit(c.expected));
  }
  EXPECT_TRUE(std::isnan(ExactRatio::ScaleExactly(1.0, ExactRatio(0, 0), one)));
}

TEST(ExactRatio, BoundedFormsFollowTheQuotientRule) {
  // The exact form takes both parts as free of error, so the quotient 1/4 carries none. The plain
  // form below gives each part its own error.
  const BoundedDouble exact = ExactRatio(1, 4).ToBoundedDoubleExact();
  EXPECT_EQ(exact.Value(), 0.25);
  EXPECT_EQ(exact.Error(), 0.0);
  // One error unit from each part, each scaled by the quotient: 1/4 + 1/4 less a little.
  const BoundedDouble plain = ExactRatio(1, 4).ToBoundedDouble();
  EXPECT_EQ(plain.Value(), 0.25);
  EXPECT_EQ(plain.Error(), 0.4998001805406602);
  const BoundedDouble zero = ExactRatio(0, 5).ToBoundedDoubleExact();
  EXPECT_EQ(zero.Value(), 0.0);
  EXPECT_EQ(zero.Error(), 0.0);
  // A zero denominator does not throw: the value is infinite and the error is NaN. Code that
  // compares this error with a limit gets false either way.
  const BoundedDouble infinite = ExactRatio(1, 0).ToBoundedDoubleExact();
  EXPECT_TRUE(std::isinf(infinite.Value()));
  EXPECT_TRUE(std::isnan(infinite.Error()));
}

TEST(BoundedConversions, IntegersAndExactValuesCarryNoErrorAndDoublesOneUnit) {
  struct Case {
    const char* source;
    BoundedDouble result;
    double value;
    double error;
  };
  // The error that FromDouble records is the magnitude of the value, so -3 gets 3 and not -3, and
  // zero gets none. FromInt and Exact record 0 whatever the value.
  const Case cases[] = {
      {"FromInt(7)", BoundedConversions::FromInt(7), 7, 0},
      {"Exact(2.5)", BoundedConversions::Exact(2.5), 2.5, 0},
      {"FromDouble(-3)", BoundedConversions::FromDouble(-3), -3, 3},
      {"FromDouble(0)", BoundedConversions::FromDouble(0), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.result.Value(), c.value);
    EXPECT_EQ(c.result.Error(), c.error);
  }
  const BoundedDouble negativeZero = BoundedConversions::FromDouble(-0.0);
  // An equality check would accept 0.0 as well; only the sign bit shows that negative zero is
  // kept.
  EXPECT_TRUE(std::signbit(negativeZero.Value()));
  EXPECT_EQ(negativeZero.Error(), 0.0);
}

}  // namespace
}  // namespace numeric
