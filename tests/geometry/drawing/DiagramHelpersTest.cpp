// Tests of the diagram layout functions: nearness and keys of diagram items, the value-pair keys
// and the bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/drawing/DiagramHelpers.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace geometry {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;

// A label as the diagram builders hold one: its text is its key, its anchor its vector.
struct Label {
  // Checks the layout functions that decide whether diagram items collide, rank and order value
  // pairs, and measure bars. Item functions read a key and a vector from whatever they are given,
  // so the tests pass this small label directly or through a shared pointer. Pair functions look
  // at the second value and treat one within its error bound as zero. Bar functions take their
  // edges from three points and an X0 in a frame, and reading a coordinate that a point lacks
  // fails with an exception.
  std::string Text;
  DoubleVector Anchor;
  [[nodiscard]] std::string_view Key() const { return Text; }
  [[nodiscard]] const DoubleVector& Vector() const { return Anchor; }
};

// The second coordinate is the same for every label, so nearness in these tests depends on x
// alone.
Label At(std::string text, double x) { return {std::move(text), DoubleVector::CreateXY(x, 7)}; }

TEST(DiagramHelpers, ItemsAreNearWhenTheirFirstCoordinatesAreLessThanOneApart) {
  struct Case {
    const char* source;
    double a;
    double b;
    bool near;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The limit itself is excluded: 3.0 - 2.0 is exactly 1 and not near. The distance is taken
  // without sign, so swapping the items changes nothing, and a NaN distance is never less than 1.
  const Case cases[] = {
      {"exactly 1 apart", 2.0, 3.0, false},  {"0.999 apart", 2.0, 2.999, true},
      {"0.999 apart, the other way", 2.999, 2.0, true}, {"the same place", -4.0, -4.0, true},
      {"1 apart below zero", -0.5, 0.5, false},         {"a NaN coordinate", nan, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DiagramHelpers::IsNear(At("a", c.a), At("b", c.b)), c.near);
  }
}

TEST(DiagramHelpers, KeysCompareAsTextAndSameKeyAndNearNeedsBoth) {
  struct Case {
    const char* source;
    Label item;
    Label reference;
    bool sameKey;
    bool sameKeyAndNear;
  };
  // The third row differs only in the case of one letter, which is enough to make the keys
  // different even at the same place. The second row has equal keys but sits exactly at the
  // excluded distance.
  const Case cases[] = {
      {"same text, near", At("12 kN", 1.0), At("12 kN", 1.5), true, true},
      {"same text, 1 apart", At("12 kN", 1.0), At("12 kN", 2.0), true, false},
      {"other text, near", At("12 kN", 1.0), At("12 kn", 1.0), false, false},
      {"empty texts", At("", 0.0), At("", 0.0), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DiagramHelpers::SameKey(c.item, c.reference), c.sameKey);
    EXPECT_EQ(DiagramHelpers::SameKeyAndNear(c.item, c.reference), c.sameKeyAndNear);
  }
}

TEST(DiagramHelpers, AnItemHasNoNeighbourWhenNoMemberOfTheCollectionIsNear) {
  const std::vector<Label> placed = {At("a", 0.0), At("b", 5.0)};
  // 2.5 is 2.5 away from both placed labels, while 5.9 below is only 0.9 from b. An empty
  // collection has no neighbour to find, so the answer there is true.
  EXPECT_TRUE(DiagramHelpers::HasNoNeighbour(At("c", 2.5), placed));
  EXPECT_FALSE(DiagramHelpers::HasNoNeighbour(At("c", 5.9), placed));
  EXPECT_TRUE(DiagramHelpers::HasNoNeighbour(At("c", 0.0), std::vector<Label>{}));

  // Items held by shared_ptr work alike; an absent one is a null reference.
  const std::vector<std::shared_ptr<const Label>> shared = {std::make_shared<const Label>(At("a", 0.0)), nullptr};
  // The label at 9.0 is not near the first item at 0.0, so the search goes on and reaches the null
  // entry.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)DiagramHelpers::HasNoNeighbour(At("c", 9.0), shared); }, "the diagram item is absent");
  // The two arguments may be held differently, here one by pointer and one by value.
  EXPECT_FALSE(DiagramHelpers::IsNear(shared[0], At("c", 9.0)));
}

TEST(DiagramHelpers, ZeroRankPutsPairsWithANonZeroSecondValueFirst) {
  struct Case {
    const char* source;
    BoundedVector pair;
    int rank;
  };
  // Rank 1 is a second value that counts as non-zero and rank 2 one that counts as zero, so
  // sorting by ascending rank puts the non-zero pairs first. The same error of 1 makes 1e-16
  // negligible and leaves 3e-15 significant, because the bound of 2e-15 lies between them.
  const Case cases[] = {
      {"1e-16 with error 1 (bound 2e-15)",
       DiagramHelpers::MakePair(BoundedDouble::Exact(5), BoundedDouble(1e-16, 1)), 2},
      {"exactly 0", DiagramHelpers::MakePair(BoundedDouble::Exact(5), BoundedDouble()), 2},
      {"1", DiagramHelpers::MakePair(BoundedDouble::Exact(5), BoundedDouble(1)), 1},
      {"3e-15 with error 1, beyond its bound", DiagramHelpers::MakePair(BoundedDouble(5), BoundedDouble(3e-15, 1)),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DiagramHelpers::ZeroRank(c.pair), c.rank);
  }
}

TEST(DiagramHelpers, MagnitudeKeyIsTheSnappedAndThePlainMagnitudeOfTheSecondValue) {
  struct Case {
    const char* source;
    BoundedDouble second;
    std::pair<double, double> key;
  };
  // The first part of the key is the magnitude after snapping to zero, the second the magnitude as
  // stored. For -1e-16 that gives 0 and 1e-16, so negligible values tie on the first part and are
  // still ordered by the second.
  const Case cases[] = {
      {"exactly 0", BoundedDouble(), {0.0, 0.0}},
      {"negligible", BoundedDouble(-1e-16, 1), {0.0, 1e-16}},
      {"negative", BoundedDouble::FromDouble(-3), {3.0, 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto key = DiagramHelpers::MagnitudeKey(DiagramHelpers::MakePair(BoundedDouble(1), c.second));
    EXPECT_EQ(key, c.key);
    // 0.0 == -0.0 holds, so the comparison above would accept a negative zero; the sign bit has to
    // be checked separately.
    EXPECT_FALSE(std::signbit(key.first));
  }
}

TEST(DiagramHelpers, OrderPairMaterialisesBothSequencesThroughTheOperation) {
  const std::vector<BoundedVector> first = {DiagramHelpers::MakePair(1, 4), DiagramHelpers::MakePair(2, -1),
                                            DiagramHelpers::MakePair(3, 0)};
  const std::vector<BoundedVector> second = {DiagramHelpers::MakePair(4, 2)};
  auto byMagnitude = [](const std::vector<BoundedVector>& pairs) {
    std::vector<BoundedVector> sorted = pairs;
    // Keys are compared part by part, and pairs with equal keys keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BoundedVector& a, const BoundedVector& b) {
      return DiagramHelpers::MagnitudeKey(a) < DiagramHelpers::MagnitudeKey(b);
    });
    return sorted;
  };
  // The second values 4, -1 and 0 have magnitudes 4, 1 and 0, so ascending order reverses the
  // first list and its X values come out as 3, 2, 1.
  const auto [a, b] = DiagramHelpers::OrderPair(first, second, byMagnitude);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].X().Value(), 3);
  EXPECT_EQ(a[1].X().Value(), 2);
  EXPECT_EQ(a[2].X().Value(), 1);
  ASSERT_EQ(b.size(), 1u);
  // The result refers to the same underlying object as the input, which is more than holding equal
  // numbers.
  EXPECT_TRUE(b[0].SameObject(second[0]));

  EXPECT_EQ(DiagramHelpers::Identity(2.5), 2.5);
  EXPECT_EQ(DiagramHelpers::Second(1, std::string("y")), "y");
}

TEST(DiagramHelpers, BarsMeasureFromTheirFrame) {
  DiagramBarFrame frame;
  frame.P1 = DoubleVector::CreateXY(1, 10);
  frame.P2 = DoubleVector::CreateXY(4, 6);
  frame.P3 = DoubleVector::CreateXY(8, 2);
  frame.X0 = -1;
  // With the flag set, A is the drop from P2 to P3, 6 - 2 = 4; with it clear, P2's y is taken as
  // it is, 6. B works the same way one point earlier: 10 - 6 = 4, or 10.
  EXPECT_EQ(DiagramHelpers::BarHeightA(frame, true), 4.0);
  EXPECT_EQ(DiagramHelpers::BarHeightA(frame, false), 6.0);
  EXPECT_EQ(DiagramHelpers::BarHeightB(frame, true), 4.0);
  EXPECT_EQ(DiagramHelpers::BarHeightB(frame, false), 10.0);

  // Left is X0, top is the argument, and right and bottom come from P3. A top of 3 over a bottom
  // of 2 gives a negative height, which is kept. BarBoxB takes its right and bottom from P2.
  const Box2D a = DiagramHelpers::BarBoxA(frame, 3);
  EXPECT_EQ(a.Left(), -1);
  EXPECT_EQ(a.Top(), 3);
  EXPECT_EQ(a.Right(), 8);
  EXPECT_EQ(a.Bottom(), 2) << "as given, not normalised";
  const Box2D b = DiagramHelpers::BarBoxB(frame, 0.5);
  EXPECT_EQ(b.Left(), -1);
  EXPECT_EQ(b.Top(), 0.5);
  EXPECT_EQ(b.Right(), 4);
  EXPECT_EQ(b.Bottom(), 6);

  // With the flag clear the third (for B the second) point is not read at all.
  frame.P3 = DoubleVector();
  // P3 is now absent, so reading it would throw; the unchanged 6 shows that it is left alone.
  EXPECT_EQ(DiagramHelpers::BarHeightA(frame, false), 6.0);
  // A one-element vector has an x but no y, so the next call would fail if it used P2's y.
  frame.P2 = DoubleVector::FromScalar(4);
  EXPECT_EQ(DiagramHelpers::BarHeightB(frame, false), 10.0);
}

TEST(DiagramHelpers, ACoordinateAVectorLacksIsOutOfRange) {
  DiagramBarFrame frame;
  frame.P1 = DoubleVector::CreateXY(1, 10);
  frame.P2 = DoubleVector::FromScalar(4);
  frame.P3 = DoubleVector::CreateXY(8, 2);
  const std::string second = "index 1 is outside a vector of 1 element";
  // An empty vector and an absent one fail differently: the first exists with 0 elements and gives
  // an index error, while the points of a default frame are absent and give a null reference
  // error.
  testsupport::ExpectFailures({
      {"bar height A reads P2.y", [&] { (void)DiagramHelpers::BarHeightA(frame, false); },
       testsupport::FailsWith<std::out_of_range>, second},
      {"bar box B reads P2.y", [&] { (void)DiagramHelpers::BarBoxB(frame, 0); },
       testsupport::FailsWith<std::out_of_range>, second},
      {"a one-value pair", [] { (void)DiagramHelpers::ZeroRank(BoundedVector::FromValues({5})); },
       testsupport::FailsWith<std::out_of_range>, second},
      {"an item without coordinates",
       [] { (void)DiagramHelpers::IsNear(Label{"a", DoubleVector::InitEmpty()}, At("b", 0)); },
       testsupport::FailsWith<std::out_of_range>, "index 0 is outside a vector of 0 elements"},
      {"an absent bar point", [&] { (void)DiagramHelpers::BarBoxA(DiagramBarFrame{}, 0); },
       testsupport::FailsWith<services::NullReferenceError>, "the vector is absent"},
  });
}

}  // namespace
}  // namespace geometry
