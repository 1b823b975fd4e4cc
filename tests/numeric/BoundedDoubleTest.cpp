// Tests of BoundedDouble: the rules by which the bound travels, the zero test, comparisons and
// the claim that the exact result always lies within the bound.
#include "numeric/BoundedDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/numeric/NumericTestValues.h"

namespace numeric {
namespace {

using B = BoundedDouble;
using testvalues::kInf;
using testvalues::kNaN;

// Same double, NaN matching NaN; distinguishes nothing finer than ==.
bool SameDouble(double expected, double actual) {
  return (std::isnan(expected) && std::isnan(actual)) || expected == actual;
}

// Only integers convert implicitly; a double (or anything else) must say how it is meant.
static_assert(std::is_convertible_v<int, B>);
static_assert(std::is_convertible_v<std::size_t, B>);
static_assert(!std::is_convertible_v<double, B>);
static_assert(!std::is_convertible_v<float, B>);
static_assert(!std::is_convertible_v<bool, B>);
static_assert(!std::is_convertible_v<std::string, B>);
template <class T>
concept ComparableWithBounded = requires(B a, T t) { a == t; };
static_assert(ComparableWithBounded<int>);
static_assert(!ComparableWithBounded<double>);
static_assert(!ComparableWithBounded<std::string>);
static_assert(std::is_trivially_copyable_v<B> && sizeof(B) == 2 * sizeof(double));

TEST(BoundedDouble, ConstructionArithmeticAndFunctionsFollowTheBoundRules) {
  struct Case {
    const char* source;
    B actual;
    double value;
    double error;
  };
  // Expected bounds are worked by hand from the rules: sums add bounds; a product's bound is
  // |va|eb + |vb|ea + ea·eb·u; a function's bound is its change across the argument's bound.
  const Case cases[] = {
      {"(0, 5) is exact", B(0.0, 5.0), 0.0, 0.0},
      {"(-0, 5) is exact", B(-0.0, 5.0), 0.0, 0.0},
      {"(3, 5) keeps its error", B(3.0, 5.0), 3.0, 5.0},
      {"FromDouble(-4)", B::FromDouble(-4.0), -4.0, 4.0},
      {"FromDouble(0)", B::FromDouble(0.0), 0.0, 0.0},
      {"FromDoubleAlt(-4)", B::FromDoubleAlt(-4.0), -4.0, 4.0},
      {"integer 7", B(7), 7.0, 0.0},
      {"Exact(2.5)", B::Exact(2.5), 2.5, 0.0},
      {"default is exact zero", B(), 0.0, 0.0},
      {"unary plus", +B(3.0, 5.0), 3.0, 5.0},
      {"negation keeps the bound", -B(3.0, 5.0), -3.0, 5.0},
      {"(1,1) - (1,1) cancels exactly", B(1.0, 1.0) - B(1.0, 1.0), 0.0, 0.0},
      {"(1,1) + (2,3)", B(1.0, 1.0) + B(2.0, 3.0), 3.0, 4.0},
      {"(2,0) x (3,1)", B(2.0, 0.0) * B(3.0, 1.0), 6.0, 2.0},
      {"(2,1) x (3,1)", B(2.0, 1.0) * B(3.0, 1.0), 6.0, 5.0 + 2e-15},
      {"(0,1) x (5,1)", B(0.0, 1.0) * B(5.0, 1.0), 0.0, 0.0},
      {"3 x (2,1) by MultiplyByInt", B::MultiplyByInt(3, B(2.0, 1.0)), 6.0, 3.0},
      {"-3 x (2,1) by MultiplyByInt", B::MultiplyByInt(-3, B(2.0, 1.0)), -6.0, 3.0},
      {"integer times infinity has a NaN bound", B::MultiplyByInt(2, B(kInf, 1.0)), kInf, kNaN},
      {"(1,0) / (4,0)", B(1.0, 0.0) / B(4.0, 0.0), 0.25, 0.0},
      {"(6,3) / (2,0) scales the bound", B(6.0, 3.0) / B(-2.0, 0.0), -3.0, 1.5},
      {"(1,0) / (0,0) follows IEEE", B(1.0, 0.0) / B(0.0, 0.0), kInf, kNaN},
      {"Sqrt(4,0)", B::Sqrt(B(4.0, 0.0)), 2.0, 0.0},
      {"FunctionB(0,0) is cos", B::FunctionB(B(0.0, 0.0)), 1.0, 0.0},
      {"FunctionA(0,0) is sin", B::FunctionA(B(0.0, 0.0)), 0.0, 0.0},
      {"Sqrt(-1) is NaN", B::Sqrt(B(-1.0, 0.0)), kNaN, kNaN},
      {"Abs keeps the bound", B::Abs(B(-2.0, 7.0)), 2.0, 7.0},
      {"Abs(-0, 0)", B::Abs(B(-0.0, 0.0)), 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_TRUE(SameDouble(c.value, c.actual.Value())) << c.actual.Value();
    EXPECT_TRUE(SameDouble(c.error, c.actual.Error())) << c.actual.Error();
  }
  EXPECT_FALSE(std::signbit(B::Abs(B(-0.0, 0.0)).Value()));
}

TEST(BoundedDouble, PropagatedBoundsMatchTheFirstOrderChange) {
  // Hand calculation: an error of e units in x changes f(x) by |f'(x)|·e units to first order.
  struct Case {
    const char* source;
    B actual;
    double value;
    double error;
    double errorTol;  // the rounding of f near the value, in units
  };
  const Case cases[] = {
      // d sqrt(x)/dx at 4 is 1/4; x = FromDouble(4) has 4 units -> 1 unit.
      {"sqrt at 4", B::Sqrt(B::FromDouble(4.0)), 2.0, 1.0, 0.25},
      // d cos/dx at π/2 is -1; 1 unit of argument -> 1 unit.
      {"cos at pi/2", B::FunctionB(B(std::numbers::pi / 2, 1.0)), std::cos(std::numbers::pi / 2), 1.0, 0.1},
      // 1 / (2 ± 4e-15): relative 2e-15 of 0.5 -> 0.5 units.
      {"reciprocal of FromDouble(2)", B(1) / B::FromDouble(2.0), 0.5, 0.5, 0.06},
      // atan2(1, 1) = π/4; gradient (1/2, -1/2), one unit on each side -> 1 unit.
      {"atan2 of (1,1)", B::Function2(B(1.0, 1.0), B(1.0, 1.0)), std::numbers::pi / 4, 1.0, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DOUBLE_EQ(c.value, c.actual.Value());
    EXPECT_NEAR(c.error, c.actual.Error(), c.errorTol);
  }
}

TEST(BoundedDouble, Function2IsRiseOverRunAndTheDirectionHelperTakesXFirst) {
  const double pi = std::numbers::pi;
  struct Case {
    const char* source;
    double dx, dy, angle;
  };
  const Case cases[] = {
      {"east", 1.0, 0.0, 0.0},      {"north", 0.0, 2.0, pi / 2},     {"west", -3.0, 0.0, pi},
      {"south", 0.0, -1.0, -pi / 2}, {"north-east", 1.0, 1.0, pi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DOUBLE_EQ(c.angle, B::AngleOfDirectionXY(B::Exact(c.dx), B::Exact(c.dy)).Value());
    EXPECT_DOUBLE_EQ(c.angle, B::Function2(B::Exact(c.dy), B::Exact(c.dx)).Value());
  }
}

TEST(BoundedDouble, ZeroTestsAndSnappingRespectTheBound) {
  struct Case {
    const char* source;
    B x;
    bool isZero, isNonZero, isNegligible;
    double snapped;
  };
  const Case cases[] = {
      {"exact zero", B(), true, false, false, 0.0},
      {"1e-16 within one unit", B(1e-16, 1.0), true, false, true, 0.0},
      {"bound exactly reached", B(-2e-15, 1.0), true, false, true, 0.0},
      {"just outside the bound", B(3e-15, 1.0), false, true, false, 3e-15},
      {"tiny but exact", B(1e-300, 0.0), false, true, false, 1e-300},
      {"NaN is neither", B::NaN, false, false, false, kNaN},
      {"infinity", B(kInf, 0.0), false, true, false, kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.isZero, c.x.IsZero());
    EXPECT_EQ(c.isNonZero, c.x.IsNonZero());
    EXPECT_EQ(c.isNegligible, c.x.IsNegligible());
    EXPECT_TRUE(SameDouble(c.snapped, c.x.Snapped())) << c.x.Snapped();
  }
  EXPECT_DOUBLE_EQ(3.0 * 2e-15, B(1.0, 3.0).AbsoluteBound());
}

TEST(BoundedDouble, EqualityIsWithinTheSumOfBoundsAndOrderingSnapsToZero) {
  const B tiny(1e-16, 1.0);
  const B zero;
  const B nan = B::NaN;
  struct Case {
    const char* source;
    B a, b;
    bool eq, lt, le, gt, ge;
  };
  const Case cases[] = {
      {"exact values one 1e-15 apart", B(1.0, 0.0), B(1.0 + 1e-15, 0.0), false, true, true, false, false},
      {"one unit of bound covers 1e-15", B(1.0, 1.0), B(1.0 + 1e-15, 0.0), true, true, true, false, false},
      {"negligible against zero", tiny, zero, true, false, true, false, true},
      {"NaN orders as zero but equals nothing", nan, B(1.0, 0.0), false, true, true, false, false},
      {"NaN against itself", nan, nan, false, false, true, false, true},
      {"NaN against zero", nan, zero, false, false, true, false, true},
      {"integers", B(2), B(3), false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.eq, c.a == c.b);
    EXPECT_EQ(!c.eq, c.a != c.b);
    EXPECT_EQ(c.lt, c.a < c.b);
    EXPECT_EQ(c.le, c.a <= c.b);
    EXPECT_EQ(c.gt, c.a > c.b);
    EXPECT_EQ(c.ge, c.a >= c.b);
  }
}

TEST(BoundedDouble, MaxAndMinReturnTheWholePairAndGiveTiesToTheSecond) {
  const B max = B::Max(B(5.0, 0.0), B(5.0, 9.0));
  EXPECT_EQ(5.0, max.Value());
  EXPECT_EQ(9.0, max.Error());
  const B min = B::Min(B(5.0, 0.0), B(5.0, 9.0));
  EXPECT_EQ(9.0, min.Error());
  EXPECT_EQ(4.0, B::Max(B(7.0, 4.0), B(6.0, 0.0)).Error());
  EXPECT_EQ(4.0, B::Min(B(-7.0, 4.0), B(6.0, 0.0)).Error());
  // NaN orders as zero: it loses Max against a positive number and wins Min.
  EXPECT_EQ(1.0, B::Max(B::NaN, B(1.0, 0.0)).Value());
  EXPECT_TRUE(std::isnan(B::Min(B::NaN, B(1.0, 0.0)).Value()));
  // The extreme start values.
  EXPECT_EQ(-std::numeric_limits<double>::max(), B::MinValue.Value());
  EXPECT_EQ(std::numeric_limits<double>::max(), B::MaxValue.Value());
  EXPECT_EQ(0.0, B::MaxValue.Error());
  EXPECT_TRUE(std::isnan(B::NaN.Value()));
  EXPECT_EQ(0.0, B::NaN.Error());
}

TEST(BoundedDouble, NumbersThatSnapAlikeHashAlike) {
  // Each group snaps to one value: its members must share a hash.
  struct Case {
    const char* source;
    std::vector<B> alike;
  };
  const Case cases[] = {
      {"one, with and without a bound", {B(1.0, 0.0), B(1.0, 5.0), B::FromDouble(1.0)}},
      {"zero in every form", {B(), B(-0.0, 0.0), B(1e-16, 1.0), B(-1e-16, 1.0)}},
      {"every NaN", {B::NaN, B(-kNaN, 0.0), B(kNaN, 3.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    for (const B& x : c.alike) EXPECT_EQ(c.alike.front().GetHashCode(), x.GetHashCode()) << x.ToString();
  }
}

// Equality within the bounds is not transitive, so no hash (but a constant) can follow it: 1 and
// 1 + 1e-15 are equal, yet an unordered_set would keep both. Hash containers are refused at
// compile time.
static_assert(!std::is_default_constructible_v<std::hash<B>>, "BoundedDouble must not key a hash container");

TEST(BoundedDouble, ToStringShowsValueAndAbsoluteBound) {
  EXPECT_EQ("2 \u00B1 1e-15", B(2.0, 0.5).ToString());
  EXPECT_EQ("-0.25 \u00B1 0", B(-0.25, 0.0).ToString());
}

// The exact rational result of one operation on the stored doubles, minus the computed value.
// Sums and products use error-free transformations (their rounding error is itself a double);
// a quotient's remainder a - q·b is exact, and r / b is taken in long double.
long double ExactMinusComputed(char op, double a, double b, double computed) {
  switch (op) {
    case '+': {
      const double s = a + b;
      const double bv = s - a;
      return static_cast<long double>((a - (s - bv)) + (b - bv)) + (static_cast<long double>(s) - computed);
    }
    case '-':
      return ExactMinusComputed('+', a, -b, computed);
    case '*':
      return static_cast<long double>(std::fma(a, b, -computed));
    default: {
      const double r = std::fma(-computed, b, a);
      return static_cast<long double>(r) / static_cast<long double>(b);
    }
  }
}

TEST(BoundedDouble, ExactResultOfOneOperationLiesWithinTheBound) {
  // Operands with random signs, mantissas and exponents in 2^-60 .. 2^60 (no underflow, so the
  // error-free transformations above are exact), plus near-cancelling pairs.
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  std::bernoulli_distribution negative(0.5);
  const auto draw = [&] {
    const double v = std::ldexp(mantissa(rng), exponent(rng));
    return negative(rng) ? -v : v;
  };
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 5; ++i) {
    const double va = draw();
    double vb = draw();
    if (i % 4 == 0) vb = -va * (1.0 + std::ldexp(mantissa(rng), -40));  // near cancellation
    const B a = B::FromDouble(va);
    const B b = B::FromDouble(vb);
    for (const char op : {'+', '-', '*', '/'}) {
      const B r = op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b;
      const long double miss = std::fabs(ExactMinusComputed(op, va, vb, r.Value()));
      const long double bound = static_cast<long double>(r.Error()) * static_cast<long double>(B::ErrorUnit);
      if (!(miss <= bound)) {
        ++failures;
        ADD_FAILURE() << std::hexfloat << va << ' ' << op << ' ' << vb << " = " << r.Value() << " misses by "
                      << static_cast<double>(miss) << ", bound " << static_cast<double>(bound);
      }
    }
  }
}

}  // namespace
}  // namespace numeric
