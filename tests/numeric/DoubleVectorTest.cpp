// The plain vector of doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::BoolVector;
using numeric::DoubleVector;
using numeric::ItemArray;
using numeric::ValueRange;
using testsupport::ExpectFailure;
using testsupport::ExpectFailures;
using testsupport::FailsWith;

namespace {

using numeric::testvalues::kLargest;
using numeric::testvalues::kNaN;
using numeric::testvalues::Mask;
using numeric::testvalues::V;

}  // namespace

// The left operand sets how many elements are worked on. A longer right operand is cut to fit, and
// a shorter one is a failure.
TEST(DoubleVector, LengthComesFromTheLeftOperand) {
  // The surplus 30 takes no part: 1 + 10 and 2 + 20 are the whole result, with no padding of the
  // left side.
  EXPECT_EQ(V({1, 2}) + V({10, 20, 30}), V({11, 22}));
  // A failed in-place operation leaves the vector unchanged.
  DoubleVector a = V({1, 2, 3});
  // The right operand holds index 0 only, so the message names index 1, the first one it lacks.
  // Had the sum been written as it went, a would now start with 2, which the next check rules out.
  ExpectFailure<std::out_of_range>([&] { a.AddInPlace(V({1})); }, "index 1 is outside a vector of 1 element");
  EXPECT_EQ(a, V({1, 2, 3}));
}

TEST(DoubleVector, FailuresNameTheBadCountOrIndex) {
  const DoubleVector three = V({1, 2, 3});
  // The index in a message is the one the operation works out, not the caller's argument. Slice(2,
  // 2) takes two elements from index 2 and so names 3, while the middle or the last element of an
  // empty vector comes out as index -1.
  ExpectFailures({
      {"second operand too short", [&] { (void)(three + V({10, 20})); }, FailsWith<std::out_of_range>,
       "index 2 is outside a vector of 2 elements"},
      {"product of no vectors", [] { (void)DoubleVector::ScaledProductOf({}, 2); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
      {"middle of none", [] { (void)V({}).MiddleValue(); }, FailsWith<std::out_of_range>,
       "index -1 is outside a vector of 0 elements"},
      {"slice past the end", [&] { (void)three.Slice(2, 2); }, FailsWith<std::out_of_range>,
       "index 3 is outside a vector of 3 elements"},
      {"ends of none", [] { (void)V({}).Ends(); }, FailsWith<std::out_of_range>,
       "index -1 is outside a vector of 0 elements"},
      {"scalar of three", [&] { (void)three.ToScalar(); }, FailsWith<std::invalid_argument>,
       "a scalar needs a vector of exactly one component, not 3"},
      {"w of three", [&] { (void)three.W(); }, FailsWith<std::out_of_range>,
       "index 3 is outside a vector of 3 elements"},
      {"colour of three", [&] { (void)three.ToColor(); }, FailsWith<std::out_of_range>,
       "index 3 is outside a vector of 3 elements"},
      {"point of one", [] { (void)V({1}).ToVector2D(); }, FailsWith<std::out_of_range>,
       "index 1 is outside a vector of 1 element"},
      {"negative count", [] { (void)DoubleVector::Create(-1); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
      {"cross of a pair", [] { (void)DoubleVector::Cross(V({1, 0}), V({0, 1, 0})); },
       FailsWith<std::invalid_argument>, "a cross product needs two vectors of 3 or 4 components, not 2 and 3"},
      {"normalised zero", [] { (void)V({0, 0}).Normalize(); }, FailsWith<services::StrictGuardFailure>,
       "cannot normalise a vector of length 0 (must differ from 0)"},
  });
}

TEST(DoubleVector, ElementWiseFormulas) {
  const DoubleVector u = V({1, 2});
  const DoubleVector v = V({3, -1});
  const DoubleVector w = V({0.5, 4});
  struct Case {
    const char* name;
    DoubleVector actual;
    DoubleVector expected;
  };
  // With u = (1, 2), v = (3, -1) and w = (0.5, 4), the combine forms add scaled vectors and then a
  // constant: combine 2 gives 2 · 1 + 3 + 1 = 6 first. The mask has one flag more than u, and the
  // extra flag is ignored. Every expected value is exact in binary, so plain equality is enough.
  const Case cases[] = {
      {"difference", u - v, V({-2, 3})},
      {"product", u * v, V({3, -2})},
      {"quotient", u / w, V({2, 0.5})},
      {"pow", DoubleVector::Pow(v, V({2, 3})), V({9, -1})},
      {"add scaled", DoubleVector::AddScaled(u, v, 2), V({7, 0})},
      {"combine 2", DoubleVector::Combine2(u, v, 2, 1, 1), V({6, 4})},
      {"combine 3", DoubleVector::Combine3(u, v, w, 1, 1, 2, 0), V({5, 9})},
      {"combine 4", DoubleVector::Combine4(u, v, w, u, 1, 1, 2, -1, 0), V({4, 7})},
      {"add product", DoubleVector::AddProduct(u, v, w, 2), V({4, -6})},
      {"lerp", DoubleVector::Lerp(u, v, 0.25), V({1.5, 1.25})},
      {"scaled product 3", DoubleVector::ScaledProduct(u, v, w, 2), V({3, -16})},
      {"scaled product of", DoubleVector::ScaledProductOf(std::vector{u, v, w}, 2), V({3, -16})},
      {"masked", u.Masked(Mask({false, true, true})), V({0, 2})},
      {"scalar minus", 10.0 - u, V({9, 8})},
      {"scalar divided by", 4.0 / u, V({4, 2})},
      {"negation", -u, V({-1, -2})},
      {"multiply add", u.MultiplyAdd(3, 1), V({4, 7})},
      {"quadratic a t + b t^2 + c", u.Quadratic(1, 2, 3), V({6, 13})},
      {"cubic a t + b t^2 + c t^3 + d", u.Cubic(1, 1, 1, 1), V({4, 15})},
      {"clamp", V({-5, 0.5, 5}).Clamp(0, 1), V({0, 0.5, 1})},
      {"round half to even", V({0.5, 1.5, 2.5, -0.5}).Round(), V({0, 2, 2, -0})},
      {"max with", V({1, 5}).MaxWith(V({2, 3})), V({2, 5})},
      {"min with", V({1, 5}).MinWith(V({2, 3})), V({1, 3})},
  };
  // Equality treats 0 and -0.0 as the same, so the rounding of -0.5 is checked for its value and
  // not for the sign of its zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected) << c.actual.ToString();
  }
  // A NaN in the vector the method is called on stays in the result and is not replaced by the
  // number it is compared with.
  EXPECT_TRUE(std::isnan(V({kNaN}).MaxWith(V({1})).First()));
  // The exponent -3 fits -1 · 1² - 0.5 · 2², and the -4 below fits -(0.5 · 2² + 2 · 1²). Both go
  // through exp, hence the comparison within a few ulps.
  EXPECT_DOUBLE_EQ(DoubleVector::Gaussian(V({1}), V({2}), -1, -0.5).First(), std::exp(-3.0));
  EXPECT_DOUBLE_EQ(DoubleVector::GaussianWeighted(V({2}), V({1}), V({0.5}), V({2})).First(), std::exp(-4.0));
  EXPECT_EQ(DoubleVector::Dot(V({1, 2, 3}), V({4, 5, 6})), 32);
  // A sum over nothing is 0, even with no vectors in the list. ScaledProductOf differs: it throws
  // for an empty list.
  EXPECT_EQ(DoubleVector::ScaledProductSum(V({}), V({}), 2), 0);
  EXPECT_EQ(DoubleVector::ScaledProductSumOf({}, 2), 0);
}

TEST(DoubleVector, InPlaceOperationsChangeTheVectorItself) {
  DoubleVector a = V({1, 2});
  // The in-place sum hands back the vector itself, so calls can be chained without a copy.
  EXPECT_TRUE(a.AddInPlace(V({1, 1})).SameObject(a));
  a.MultiplyInPlace(V({2, 3}));
  a.ScaleInPlace(0.5);
  // Traced per element: (1 + 1) · 2 · 0.5 = 2 and (2 + 1) · 3 · 0.5 = 4.5.
  EXPECT_EQ(a, V({2, 4.5}));
  a.Fill(7);
  EXPECT_EQ(a, V({7, 7}));
}

TEST(DoubleVector, MasksAndWholeVectorTests) {
  // The NaN in the middle fails every ordered or equal comparison, so its flag is false in each
  // mask below except the one for "not equal".
  const DoubleVector v = V({1, kNaN, 3});
  EXPECT_EQ(v.GreaterThanMask(1), Mask({false, false, true}));
  EXPECT_EQ(1.0 < v, v.GreaterThanMask(1));
  EXPECT_EQ(v <= 1.0, Mask({true, false, false}));
  EXPECT_EQ(v.NotEqualMask(3), Mask({true, true, false}));
  EXPECT_EQ(v.EqualMask(3), Mask({false, false, true}));
  // Only the stated contradiction ends the scan: a NaN pair never makes it false.
  EXPECT_TRUE(DoubleVector::AllGreater(V({2, kNaN}), V({1, 5})));
  // The equal pair 1 and 1 contradicts "greater", so equality counts against the strict test,
  // whereas AllLessOrEqual accepts it.
  EXPECT_FALSE(DoubleVector::AllGreater(V({2, 1}), V({1, 1})));
  EXPECT_TRUE(DoubleVector::AllLessOrEqual(V({1, 1}), V({1, 2})));
  EXPECT_EQ(v.IndexOf(3), 2);
  // The search compares by value, and NaN equals nothing, so it is not found even though the
  // vector holds one.
  EXPECT_EQ(v.IndexOf(kNaN), -1);
}

TEST(DoubleVector, ReductionsFollowTheirRunningRules) {
  // An empty vector gives back the starting value of the scan, the largest double for Min and its
  // negative for Max. Callers must check for emptiness if that value would mislead them.
  EXPECT_EQ(V({}).Min(), kLargest);
  EXPECT_EQ(V({}).Max(), -kLargest);
  // The result depends on where the NaN stands. This fits a scan that keeps its running value only
  // while that is less than the item: 3 replaces an earlier NaN, and a later NaN replaces the 3.
  EXPECT_EQ(V({kNaN, 3}).Min(), 3);
  EXPECT_TRUE(std::isnan(V({3, kNaN}).Min()));
  // MaxAbs returns the element with its sign, not its magnitude, and of the equal magnitudes -5
  // and 5 the first one wins.
  EXPECT_EQ(V({-5, 4, 5}).MaxAbs(), -5);
  EXPECT_TRUE(std::isnan(V({}).MaxAbs()));
  EXPECT_TRUE(std::isnan(V({}).Mean()));
  EXPECT_EQ(V({1, 2, 6}).Mean(), 3);
  EXPECT_EQ(V({3, -1, 2}).Range(), (ValueRange{-1, 3, 3}));
  // The middle is taken by position without sorting; the median would be 3. With an even count the
  // two central elements are averaged: (8 + 1) / 2 = 4.5.
  EXPECT_EQ(V({5, 1, 3}).MiddleValue(), 1);
  EXPECT_EQ(V({4, 8, 1, 2}).MiddleValue(), 4.5);
  EXPECT_EQ(V({3, 4}).Length(), 5);
}

TEST(DoubleVector, NormalizeAndLengthClamp) {
  EXPECT_EQ(V({3, 4}).Normalize(), V({0.6, 0.8}));
  // A zero vector has no direction. TryNormalize answers with an absent vector where Normalize
  // throws.
  EXPECT_TRUE(V({0, 0}).TryNormalize().IsAbsent());
  DoubleVector v = V({0, 2});
  const DoubleVector unit = v.NormalizeInPlace();
  EXPECT_EQ(v, V({0, 1}));
  EXPECT_TRUE(v.SameItems(unit));

  const DoubleVector p = V({3, 4});
  // A vector already within the limit is returned as the same object, not as a copy. A NaN limit
  // has the same effect, since no length compares as greater than NaN. Only a real shortening
  // gives new values: length 5 to 2.5 halves both components.
  EXPECT_TRUE(p.ClampLength(10).SameObject(p));
  EXPECT_TRUE(p.ClampLength(kNaN).SameObject(p));
  EXPECT_EQ(p.ClampLength(2.5), V({1.5, 2}));
}

TEST(DoubleVector, CrossProductOfThreeOrFourComponents) {
  EXPECT_EQ(DoubleVector::Cross(V({1, 0, 0}), V({0, 1, 0})), V({0, 0, 1}));
  // The operands may differ in size as long as each has 3 or 4 components. The fourth one, here 9,
  // is ignored and the result has three.
  EXPECT_EQ(DoubleVector::Cross(V({0, 1, 0, 9}), V({0, 0, 1})), V({1, 0, 0}));
  DoubleVector a = V({1, 0, 0});
  // The product must be worked out from the old components of a. If x were overwritten with its
  // new value 0 first, z = x · 1 - y · 0 would come out as 0 instead of 1.
  const DoubleVector c = DoubleVector::CrossInPlace(a, V({0, 1, 0}));
  EXPECT_EQ(a, V({0, 0, 1}));
  EXPECT_TRUE(a.SameItems(c));
}

TEST(DoubleVector, ShapeChanges) {
  const DoubleVector three = V({1, 2, 3});
  // Three components need no change, so the object itself comes back. Shorter vectors are filled
  // up with 0 and longer ones are cut.
  EXPECT_TRUE(three.To3D().SameObject(three));
  EXPECT_EQ(V({1, 2}).To3D(), V({1, 2, 0}));
  EXPECT_EQ(V({1, 2, 3, 4}).To3D(), three);
  EXPECT_EQ(V({5}).To2D(), V({5, 0}));
  EXPECT_EQ(three.Slice(1, 2), V({2, 3}));
  EXPECT_EQ(three.Ends(), V({1, 3}));
  EXPECT_EQ(three.Reverse(), V({3, 2, 1}));
  EXPECT_EQ(DoubleVector::Concat(std::vector{V({1}), V({}), V({2, 3})}), three);
  // The remainder operator of C++ would give -1 here; the wrapped index is always brought into 0
  // to 2.
  EXPECT_EQ(DoubleVector::WrapIndex(-1, 3), 2);
  EXPECT_EQ(V({2}).ToScalar(), 2);
  EXPECT_NEAR(V({-1, 1}).Angle(), 2.356194490192345, 1e-15);  // 3*pi/4
}

TEST(DoubleVector, ComponentViews) {
  DoubleVector v = V({-2.7, 3.9, 1e12, 4});
  // Conversion drops the fraction towards zero: -2.7 gives -2, where rounding down would give -3.
  EXPECT_EQ(v.IntX(), -2);
  EXPECT_EQ(v.IntY(), 3);
  // 1e12 does not fit 32 bits and is held at the largest int32_t. A bare cast of such a value
  // would be undefined behaviour.
  EXPECT_EQ(v.IntZ(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(v.FloatX(), -2.7f);
  EXPECT_EQ(v.W(), 4);
  v.SetIntY(8);
  EXPECT_EQ(v.Y(), 8);
}

TEST(DoubleVector, EqualVectorsHashAlike) {
  EXPECT_NE(V({1, kNaN}), V({1, kNaN}));
  EXPECT_NE(V({1, 2}), V({1, 2, 3}));
  struct Case {
    const char* name;
    DoubleVector a;
    DoubleVector b;
  };
  // Equal vectors must hash alike or hashed containers lose them. 0 and -0.0 are equal but differ
  // in their bits, so the hash cannot be taken from the raw bits alone.
  const Case cases[] = {
      {"both zeros", V({0, 1}), V({-0.0, 1})},
      {"empty, made two ways", V({}), DoubleVector::Create(0)},
      {"inside the body and in a block", V({1, 2, 3}), DoubleVector::FromArray(ItemArray<double>::Of({1, 2, 3}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a, c.b);
    EXPECT_EQ(std::hash<DoubleVector>{}(c.a), std::hash<DoubleVector>{}(c.b));
  }
}

TEST(DoubleVector, ConstructionSharesOrCopiesAsNamed) {
  ItemArray<double> block = ItemArray<double>::Of({1, 2});
  // FromArray keeps the caller's block instead of copying it, so the write to block[0] below shows
  // through the vector.
  DoubleVector adopted = DoubleVector::FromArray(block);
  block[0] = 5;
  EXPECT_EQ(adopted.First(), 5);
  DoubleVector shared = DoubleVector::InitShared(adopted);
  // The copy is taken after the 5 was written and before the 6, which is why it ends as (5, 2)
  // while both sharing vectors see (5, 6).
  const DoubleVector copy = DoubleVector::InitCopy(adopted);
  shared[1] = 6;
  EXPECT_EQ(adopted, V({5, 6}));
  EXPECT_EQ(copy, V({5, 2}));
  EXPECT_FALSE(shared.SameObject(adopted));

  int calls = 0;
  EXPECT_EQ(DoubleVector::InitGenerated(3, [](int32_t i) { return i * 2.0; }), V({0, 2, 4}));
  // This generator gets no index, so the result relies on one call per element in ascending order.
  EXPECT_EQ(DoubleVector::Generate([&calls] { return ++calls; }, 3), V({1, 2, 3}));
  EXPECT_EQ(DoubleVector::Zero3(), V({0, 0, 0}));
}

TEST(DoubleVector, TextShowsAtMostTenComponents) {
  EXPECT_EQ(V({1, 2.5, -3}).ToString(), "(1, 2.5, -3)");
  EXPECT_EQ(DoubleVector::Create(9).ToString(), "(0, 0, 0, 0, 0, 0, 0, 0, 0)");
  // The ellipsis appears from ten components on, even though all ten are written; nine get none.
  EXPECT_EQ(DoubleVector::Create(10).ToString(), "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ...)");
  EXPECT_EQ(DoubleVector::Create(12).ToString(), "(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ...)");
}

TEST(DoubleVector, ColourAndPointConversions) {
  // The vector is in red, green, blue, alpha order, but the colour's constructor takes alpha
  // first. Channels are held to 0 to 255 and lose their fraction: 300 gives 255, -4 gives 0, 127.9
  // gives 127, and the NaN alpha gives 0.
  const geometry::ColorRgba colour = V({300, -4, 127.9, kNaN}).ToColor();
  EXPECT_EQ(colour, geometry::ColorRgba(0, 255, 0, 127));
  EXPECT_EQ(DoubleVector::FromColor(geometry::ColorRgba(10, 20, 30, 40)), V({20, 30, 40, 10}));
  EXPECT_EQ(V({1.5, -2, 9}).ToVector2D(), (geometry::Vector2D{1.5, -2}));
  EXPECT_EQ(static_cast<geometry::Vector2D>(V({3, 4})), (geometry::Vector2D{3, 4}));
}
