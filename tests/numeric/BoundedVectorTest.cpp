// Vectors of error-bounded numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "numeric/BoolVector.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::BoolVector;
using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;
using numeric::ItemArray;
using testsupport::ExpectFailures;
using testsupport::FailsWith;

namespace {

using numeric::testvalues::Mask;
using numeric::testvalues::X;

// The second argument counts error units of 2e-15 and is not an absolute distance.
BoundedDouble B(double value, double error) { return BoundedDouble(value, error); }
BoundedVector Vec(std::initializer_list<BoundedDouble> values) { return BoundedVector::FromValues(values); }
// Unlike FromDoubles, this gives the elements no error, so an error seen in a result comes from
// the other operands or from the operation.
BoundedVector Exact(std::initializer_list<double> values) {
  BoundedVector v(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (double value : values) v.SetItem(i++, X(value));
  return v;
}

// Same value and error bits, element by element.
void ExpectSame(const BoundedVector& actual, const BoundedVector& expected) {
  // A fatal assertion leaves only this helper, not the calling test, but that is enough to keep
  // the loop from reading past the shorter vector.
  ASSERT_EQ(actual.Count(), expected.Count()) << actual.ToString();
  for (int32_t i = 0; i < actual.Count(); ++i) {
    // Comparing the two parts separately avoids the tolerant == of bounded numbers. A NaN would
    // fail here, since it equals nothing.
    EXPECT_EQ(actual[i].Value(), expected[i].Value()) << "element " << i;
    EXPECT_EQ(actual[i].Error(), expected[i].Error()) << "element " << i;
  }
}

}  // namespace

TEST(BoundedVector, AbsentOperands) {
  const BoundedVector x = Exact({1, 2});
  // In a sum an absent vector on either side acts as nothing to add, and the other operand comes
  // back as the same object, not as a copy.
  EXPECT_TRUE((x + BoundedVector()).SameObject(x));
  EXPECT_TRUE((BoundedVector() + x).SameObject(x));
  EXPECT_TRUE(BoundedVector::MultiplyScalar(BoundedVector(), X(2)).IsAbsent());
}

// Subtraction, unlike the sum, refuses an absent second operand. The first operand sets the
// length: three + two fails on reading index 2, whereas a longer second operand is accepted. A
// slice from 2 with 2 elements needs index 3, one past the end.
TEST(BoundedVector, FailuresNameTheMissingElementOrVector) {
  const BoundedVector two = Exact({1, 2});
  const BoundedVector three = Exact({1, 2, 3});
  ExpectFailures({
      {"absent second operand", [&] { (void)(two - BoundedVector()); }, FailsWith<services::NullReferenceError>,
       "the vector is absent"},
      {"second operand too short", [&] { (void)(three + two); }, FailsWith<std::out_of_range>,
       "index 2 is outside a vector of 2 elements"},
      {"slice past the end", [&] { (void)BoundedVector::Slice(three, 2, 2); }, FailsWith<std::out_of_range>,
       "index 3 is outside a vector of 3 elements"},
      {"negative count", [] { (void)BoundedVector(-2); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -2"},
  });
}

TEST(BoundedVector, ElementRulesCarryTheErrorBounds) {
  // Each expected element follows the scalar rules by hand: sums add errors, (2, 0) x (3, 1) is
  // (6, 2), an exact cancellation is (0, 0).
  const BoundedVector x = Vec({B(2, 0), B(1, 1)});
  // The third element has no partner in x and must leave no trace in the results.
  const BoundedVector y = Vec({B(3, 1), B(1, 1), B(9, 9)});
  struct Case {
    const char* name;
    BoundedVector actual;
    BoundedVector expected;
  };
  // Some rows traced: the product's second element is (1, 1) x (4, 0), so its error is 4 x 1 = 4.
  // The linear combination gives 2 x 2 + 3 x 1 + 1 = 8. With t = 2 the quadratic is 2 + 12 + 5 =
  // 19 and the cubic 2 + 4 + 8 + 1 = 15. Clamping 7 takes over the limit's error 3 along with its
  // value, and a false mask entry leaves an exact zero.
  const Case cases[] = {
      {"sum, longer second operand", x + y, Vec({B(5, 1), B(2, 2)})},
      {"difference cancels exactly", x - y, Vec({B(-1, 1), B(0, 0)})},
      {"product", x * Exact({3, 4}), Vec({B(6, 0), B(4, 4)})},
      {"scalar first", X(10) - x, Vec({B(8, 0), B(9, 1)})},
      {"sum of three", BoundedVector::SumOfThree(x, x, x), Vec({B(6, 0), B(3, 3)})},
      {"scaled product (s x) y", BoundedVector::ScaledProduct(X(2), x, Exact({1, 3})), Vec({B(4, 0), B(6, 6)})},
      {"linear combination", BoundedVector::LinearCombination(X(2), x, X(3), Exact({1, 1}), X(1)),
       Vec({B(8, 0), B(6, 2)})},
      // Distinct powers of ten pair each coefficient with its vector: 1 x 1 + 10 x 2 + 100 x 3 +
      // 1000 x 4 + 5 = 4326 by hand.
      {"four-vector combination", BoundedVector::LinearCombination4(X(1), Exact({1}), X(10), Exact({2}), X(100),
                                                                    Exact({3}), X(1000), Exact({4}), X(5)),
       Exact({4326})},
      {"quadratic a t + b t^2 + c", BoundedVector::EvaluateQuadratic(Exact({2}), X(1), X(3), X(5)), Exact({19})},
      {"cubic a t + b t^2 + c t^3 + d", BoundedVector::EvaluateCubic(Exact({2}), X(1), X(1), X(1), X(1)), Exact({15})},
      {"clamp replaces whole", Vec({B(-5, 1), B(0.5, 0), B(7, 2)}).Clamp(B(0, 0), B(1, 3)),
       Vec({B(0, 0), B(0.5, 0), B(1, 3)})},
      {"step within bound counts as zero", Vec({B(-1e-16, 1), B(-1, 0), B(2, 0)}).StepNonNegative(X(4)),
       Exact({4, 0, 4})},
      {"where", x.Where(Mask({false, true})), Vec({B(0, 0), B(1, 1)})},
      {"masked vector", BoundedVector::MaskedVector(Mask({true, false}), X(3)), Exact({3, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSame(c.actual, c.expected);
  }
}

TEST(BoundedVector, Reductions) {
  // The running sum restarts its error at the exact zero after the second element.
  EXPECT_EQ(Vec({B(1, 1), B(-1, 1), B(2, 1)}).Sum().Error(), 1);
  // An empty vector yields the start value of the search, which no finite element can be worse
  // than. MaxAbs has no such number and answers NaN, so callers must expect it.
  EXPECT_EQ(BoundedVector(0).Min().Value(), std::numeric_limits<double>::max());
  EXPECT_EQ(BoundedVector(0).Max().Value(), -std::numeric_limits<double>::max());
  EXPECT_TRUE(std::isnan(BoundedVector(0).MaxAbs().Value()));
  // Among equal values Max takes the later element with its error, here 5.
  EXPECT_EQ(Vec({B(2, 0), B(2, 5)}).Max().Error(), 5);
  // MaxAbs returns the element with its sign, not the magnitude, and on a tie it keeps the earlier
  // one.
  EXPECT_EQ(Vec({B(-3, 0), B(3, 0)}).MaxAbs().Value(), -3);
  // The minimum comes first, and both ends keep their own errors.
  ExpectSame(Vec({B(4, 0), B(-1, 2), B(3, 0)}).MinMax(), Vec({B(-1, 2), B(4, 0)}));
  EXPECT_EQ(Exact({3, 4}).Norm().Value(), 5);
  EXPECT_EQ(Exact({3, 4}).Normalize().ToDoubleVector(), DoubleVector::FromSequence({0.6, 0.8}));
}

TEST(BoundedVector, ComparisonsSnapBothSides) {
  // The first element is nonzero but lies within its bound of 2e-15, so it must act as zero in
  // each comparison below: not greater than 0, yet greater or equal and equal.
  const BoundedVector x = Vec({B(1e-16, 1), B(1, 0), B(-2, 0)});
  EXPECT_EQ(x.GreaterThan(X(0)), Mask({false, true, false}));
  EXPECT_EQ(x.GreaterOrEqual(X(0)), Mask({true, true, false}));
  EXPECT_EQ(x.LessThan(X(0)), Mask({false, false, true}));
  EXPECT_EQ(x.EqualTo(X(0)), Mask({true, false, false}));
  EXPECT_EQ(x.NotEqualTo(X(0)), Mask({false, true, true}));
  EXPECT_EQ(x.ToSnappedDoubleVector(), DoubleVector::FromSequence({0, 1, -2}));
}

TEST(BoundedVector, SlopesAndFivePointSlopes) {
  // Three points give two slopes, one for each interval: (2 - 0) / 1 and (6 - 2) / 2. The uneven
  // spacing shows that each rise is divided by its own run.
  ExpectSame(BoundedVector::Slopes(Exact({0, 1, 3}), Exact({0, 2, 6})), Exact({2, 2}));
  // The five-point difference is exact for polynomials up to degree 4: d/dt t^2 at 2 is 4,
  // d/dt t^4 at 2 is 32, and for t^4 - 3 t^3 + t at 1.5 with h = 0.5 it is 4 (1.5)^3 - 9 (1.5)^2 + 1.
  struct Case {
    const char* name;
    BoundedVector x;
    BoundedVector y;
    double expected;
  };
  // The sample points are short binary fractions, so these powers are computed without rounding
  // and the slope can be compared exactly. The expected value is 13.5 - 20.25 + 1 = -5.75.
  auto quartic = [](double t) { return t * t * t * t - 3 * t * t * t + t; };
  const Case cases[] = {
      {"t^2 at 2", Exact({0, 1, 2, 3, 4}), Exact({0, 1, 4, 9, 16}), 4},
      {"t^4 at 2", Exact({0, 1, 2, 3, 4}), Exact({0, 1, 16, 81, 256}), 32},
      {"quartic at 1.5, h = 0.5", Exact({0.5, 1, 1.5, 2, 2.5}),
       Exact({quartic(0.5), quartic(1), quartic(1.5), quartic(2), quartic(2.5)}), 4 * 3.375 - 9 * 2.25 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoundedVector slopes = BoundedVector::FivePointSlopes(c.x, c.y);
    // Five points have a single point with two neighbours on both sides, hence one slope. For t^2
    // the usual formula gives (0 - 8 x 1 + 8 x 9 - 16) / 12 = 4.
    ASSERT_EQ(slopes.Count(), 1);
    EXPECT_EQ(slopes[0].Value(), c.expected);
  }
}

TEST(BoundedVector, SplitAtBreaks) {
  const BoundedVector x = Exact({0, 1, 2, 3});
  struct Case {
    const char* name;
    std::vector<BoundedDouble> breaks;
    std::vector<BoundedVector> expected;
  };
  // Two breaks make three segments, even when one is empty. With breaks 1 and 3 the value 1 opens
  // the middle segment, but 3 stays in it because it equals the last break, leaving nothing for
  // the third.
  const Case cases[] = {
      {"last break keeps an equal value", {X(1), X(3)}, {Exact({0}), Exact({1, 2, 3}), Exact({})}},
      {"inner break starts a segment", {X(1), X(2)}, {Exact({0}), Exact({1, 2}), Exact({3})}},
      {"no breaks", {}, {x}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BoundedVector> segments = BoundedVector::SplitAt(x, c.breaks);
    // The counts must agree before the loop, which indexes the expected segments by the actual
    // count.
    ASSERT_EQ(segments.size(), c.expected.size());
    for (std::size_t k = 0; k < segments.size(); ++k) EXPECT_EQ(segments[k], c.expected[k]) << k;
  }
}

TEST(BoundedVector, InPlaceAndShape) {
  BoundedVector x = Exact({1, 2, 3});
  // The third argument is the index where the subtraction starts: element 0 stays 1, while 2 and 3
  // each lose 2 x 1.
  BoundedVector::SubtractMultiple(x, Exact({1, 1, 1}), 1, X(2));
  ExpectSame(x, Exact({1, 0, 1}));
  // The scaled vector is the argument itself, so x now holds 3, 0, 3 for the line below.
  EXPECT_TRUE(BoundedVector::ScaleInPlace(x, X(3)).SameObject(x));
  ExpectSame(BoundedVector::Fill(x, X(7)), Exact({7, 7, 7}));
  // The numbers are a start index and a count, not a start and an end.
  ExpectSame(BoundedVector::Slice(Exact({1, 2, 3}), 1, 2), Exact({2, 3}));
  ExpectSame(BoundedVector::Concat(std::vector{Exact({1}), Exact({2, 3})}), Exact({1, 2, 3}));
  // Long vectors (in blocks) joined with short and empty ones.
  ExpectSame(BoundedVector::Concat(std::vector{Exact({1, 2, 3, 4, 5}), Exact({}), Vec({B(6, 1)}),
                                                Exact({7, 8, 9, 10, 11, 12})}),
             Vec({X(1), X(2), X(3), X(4), X(5), B(6, 1), X(7), X(8), X(9), X(10), X(11), X(12)}));
  // Plain doubles get an error equal to their magnitude, so -4 carries 4 units and zero stays
  // exact.
  ExpectSame(BoundedVector::FromDoubles(std::vector{-4.0, 0.0}), Vec({B(-4, 4), B(0, 0)}));
  const BoundedVector original = Exact({1});
  // Copy must give separate elements: the write to copy[0] may not reach the original.
  BoundedVector copy = BoundedVector::Copy(original);
  copy[0] = X(5);
  EXPECT_EQ(original[0].Value(), 1);
}

// The elements compare within their bounds, which no hash can follow (see BoundedDouble), so
// bounded vectors cannot key a hash container.
static_assert(!std::is_default_constructible_v<std::hash<BoundedVector>>);

TEST(BoundedVector, EqualityHashAndText) {
  // One unit of error covers 2e-15, more than the distance of 1e-15. In the next line neither side
  // has an error, so the same distance makes them differ.
  EXPECT_EQ(Vec({B(1, 1)}), Vec({B(1 + 1e-15, 0)}));
  EXPECT_NE(Vec({B(1, 0)}), Vec({B(1 + 1e-15, 0)}));
  EXPECT_NE(Exact({1}), Exact({1, 2}));
  EXPECT_EQ(BoundedVector(0), BoundedVector(0));
  // Elements that snap to the same values give the same hash.
  EXPECT_EQ(BoundedVector(0).GetHashCode(), Exact({}).GetHashCode());
  // The hash ignores the errors and sees the snapped values: 1 with 5 units stays 1, and 1e-16
  // within one unit becomes 0.
  EXPECT_EQ(Vec({B(1, 5), B(1e-16, 1)}).GetHashCode(), Exact({1, 0}).GetHashCode());
  EXPECT_EQ(Exact({1, 2}).ToString(), "[" + X(1).ToString() + ", " + X(2).ToString() + "]");
  // Ten elements are cut short and nine are written in full. The six characters taken from the end
  // are exactly the length of the expected tail.
  EXPECT_EQ(BoundedVector(10).ToString().substr(BoundedVector(10).ToString().size() - 6), ", ...]");
  EXPECT_EQ(BoundedVector(9).ToString().back(), ']');
  EXPECT_EQ(BoundedVector(9).ToString().find("..."), std::string::npos);
}

// The scaled vector is every element times the scalar by the number's own rule, bit for bit, on
// whichever processor copy runs: long enough for every vector width and a remainder, with zeros of
// both signs, an error that is not small, overflow, infinity and NaN.
TEST(BoundedVector, MultiplyScalarHasTheBitsOfTheElementRule) {
  const double specials[] = {0.0, -0.0, 1e308, -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // 37 leaves a remainder of 5 after blocks of 8 or 16, so the leftover elements are exercised
  // too.
  BoundedVector x(37);
  for (int32_t i = 0; i < x.Count(); ++i) {
    const double v = i < 5 ? specials[i] : (i % 3 == 0 ? -1 : 1) * (0.37 + i * 1.25e3);
    // Every fourth element is exact and the others get an error that grows with the index: element
    // 5 is 6250.37 with six times that as its error. For 1e308 at index 2 the tripled error
    // overflows to infinity.
    x.SetItem(i, B(v, i % 4 == 0 ? 0.0 : std::fabs(v) * (1 + i)));
  }
  // -2.5 takes 1e308 past the double range, the exact zero turns infinity into NaN, and the last
  // scalar has an error far larger than its value.
  for (const BoundedDouble s : {B(-2.5, 2.5), B(0.0, 0.0), B(3.0e-5, 7.0)}) {
    SCOPED_TRACE(s.ToString());
    const BoundedVector scaled = BoundedVector::MultiplyScalar(x, s);
    ASSERT_EQ(x.Count(), scaled.Count());
    for (int32_t i = 0; i < x.Count(); ++i) {
      const BoundedDouble expected = x[i] * s;
      // The sign is checked on its own because 0.0 == -0.0 would hide a lost minus.
      EXPECT_EQ(std::signbit(expected.Value()), std::signbit(scaled[i].Value())) << "element " << i;
      EXPECT_TRUE(std::isnan(expected.Value()) ? std::isnan(scaled[i].Value()) : expected.Value() == scaled[i].Value())
          << "element " << i;
      EXPECT_TRUE(std::isnan(expected.Error()) ? std::isnan(scaled[i].Error()) : expected.Error() == scaled[i].Error())
          << "element " << i;
    }
  }
}
