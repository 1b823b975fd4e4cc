// Tests of the relaxed Newton iteration: convergence, stops and absent results.
#include "engine/loads/NewtonRootFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using numeric::BoundedDouble;

using testsupport::F;

TEST(NewtonRootFinder, FindsTheSquareRootOfTwo) {
  // The function and its slope 2x come in separately, and the search starts at 1, left of the
  // root, where the slope is 2 and not zero.
  const auto root = NewtonRootFinder::Solve([](BoundedDouble x) { return x * x - 2; },
                                            [](BoundedDouble x) { return 2 * x; }, F(1));
  ASSERT_TRUE(root.has_value());
  EXPECT_LE(std::fabs(root->Value() - std::sqrt(2.0)), 1e-7);
  EXPECT_TRUE((*root * *root - 2).IsZero());
}

TEST(NewtonRootFinder, ClosesATenthOfTheGapPerStep) {
  // At a tenth of the gap per step, the gap from 0 is 2 x 0.9^n after n steps: about 0.01 after 50
  // and 1.4e-9 after 200, hence the two bounds on the count.
  int calls = 0;
  const auto root = NewtonRootFinder::Solve(
      [&calls](BoundedDouble x) {
        ++calls;
        return x - 2;
      },
      [](BoundedDouble) { return BoundedDouble(1); }, F(0));
  ASSERT_TRUE(root.has_value());
  EXPECT_TRUE(*root == BoundedDouble(2)) << root->ToString();
  EXPECT_LT(calls, 200);  // one evaluation per accepted step, plus the last
  EXPECT_GT(calls, 50);   // relaxed: far more than a full Newton step would need
}

TEST(NewtonRootFinder, ARootAtTheStartIsReturnedWithoutAStep) {
  int calls = 0;
  // The value is 3 and the error 5; getting both back shows that the start itself is returned, not
  // a recomputed root.
  const BoundedDouble start(3, 5);
  const auto root = NewtonRootFinder::Solve(
      [&calls](BoundedDouble x) {
        ++calls;
        return x - 3;
      },
      [](BoundedDouble) { return BoundedDouble(1); }, start);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(3, root->Value());
  EXPECT_EQ(5, root->Error());
  EXPECT_EQ(1, calls);
}

TEST(NewtonRootFinder, NoRootGivesNothing) {
  // A flat slope away from a root.
  EXPECT_FALSE(NewtonRootFinder::Solve([](BoundedDouble x) { return x - 2; },
                                       [](BoundedDouble) { return BoundedDouble(); }, F(0)));
  // x^2 + 1 has no real root.
  EXPECT_FALSE(NewtonRootFinder::Solve([](BoundedDouble x) { return x * x + 1; },
                                       [](BoundedDouble x) { return 2 * x; }, F(1)));
  // An empty function is a caller's mistake and throws, whereas a search that finds no root
  // returns an empty optional.
  EXPECT_THROW((void)NewtonRootFinder::Solve({}, [](BoundedDouble x) { return x; }, F(1)),
               services::NullReferenceError);
}

TEST(NewtonRootFinder, LeavesTheCallersValuesAlone) {
  // Only coordinate 0 is refined towards the root; the 5 is there to show that the other
  // coordinate is carried into the result unchanged.
  const std::vector<BoundedDouble> start{F(1), F(5)};
  const NewtonRootFinder::VectorFunction f = [](std::span<const BoundedDouble> y) { return y[0] * y[0] - 2; };
  const NewtonRootFinder::VectorFunction g = [](std::span<const BoundedDouble> y) { return 2 * y[0]; };
  const auto refined = NewtonRootFinder::RefineCoordinate(f, g, start, 0);
  ASSERT_TRUE(refined.has_value());
  EXPECT_EQ(1, start[0].Value());
  EXPECT_EQ(5, (*refined)[1].Value());
  // Index 2 is one past the last of the two coordinates.
  EXPECT_THROW((void)NewtonRootFinder::RefineCoordinate(f, g, start, 2), std::out_of_range);

  // d(x^3)/dx at 2 is 12; the central difference with h = 1e-3 is off by h^2/4.
  const NewtonRootFinder::VectorFunction cube = [](std::span<const BoundedDouble> y) { return y[1] * y[1] * y[1]; };
  // The cube reads coordinate 1 only, so a step taken in coordinate 0 would give a slope of 0
  // instead of 12.
  const std::vector<BoundedDouble> at{F(7), F(2)};
  EXPECT_NEAR_REL(12, NewtonRootFinder::CentralDifference(cube, at, 1, 1e-3).Value(), 1e-6);
  EXPECT_EQ(2, at[1].Value());
  EXPECT_EQ(2, at[1].Error());
}

}  // namespace
}  // namespace engine::loads
