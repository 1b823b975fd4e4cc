// The downhill simplex minimiser.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "numeric/SimplexMinimizer.h"

using numeric::SimplexMinimizer;

TEST(SimplexMinimizer, ScalarParabolaFollowsTheHandTrace) {
  // g(x) = (x - 3)^2 from 0: g(0) = 9 and |g(1) - 9| = 5 give r = 5/9 < 1, so the step grows to 10,
  // where |g(10) - 9| = 40 gives r = 40/9 and the step stays; the start step is 10/100 = 0.1.
  // The simplex then walks 0, 0.1, 0.3, 0.7, 1.5, 3.1, 2.9 and stops with the vertices 2.9 and 3.1,
  // whose values are equal up to rounding.
  SimplexMinimizer minimizer;
  auto g = [](double x) { return (x - 3) * (x - 3); };
  EXPECT_DOUBLE_EQ(minimizer.InitialStep([&g](std::span<const double> x) { return g(x[0]); }, std::vector{0.0}), 0.1);
  const auto result = minimizer.MinimizeScalar(g, 0.0);
  ASSERT_TRUE(result.has_value());
  EXPECT_NEAR(*result, 2.9, 1e-12);
  EXPECT_EQ(minimizer.LastEvaluationCount(), 14);
}

TEST(SimplexMinimizer, NegativeStartValueStillGivesAModestStep) {
  // g(x) = (x - 3)^2 - 100 from 0: g(0) = -91. With |g(0)| as the scale the changes over steps
  // 1, 10 and 100 are 5, 40 and 9400, so the step settles between 10 and 100 (100 after the
  // even 50th pass) instead of growing tenfold in every pass.
  SimplexMinimizer minimizer;
  auto g = [](double x) { return (x - 3) * (x - 3) - 100; };
  EXPECT_DOUBLE_EQ(minimizer.InitialStep([&g](std::span<const double> x) { return g(x[0]); }, std::vector{0.0}), 1.0);
  const auto result = minimizer.MinimizeScalar(g, 0.0);
  ASSERT_TRUE(result.has_value());
  // Converged when the values agree to 1e-6 relative, about 1e-4 absolute near -100, so the
  // best vertex lies within sqrt(1e-4) of the minimum at 3.
  EXPECT_NEAR(*result, 3.0, 1e-2);
}

TEST(SimplexMinimizer, ZeroStartValueAtTheMinimumReturnsAtOnce) {
  SimplexMinimizer minimizer;
  const auto result = minimizer.MinimizeScalar([](double x) { return (x - 3) * (x - 3); }, 3.0);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, 3.0);
  EXPECT_EQ(minimizer.LastEvaluationCount(), 0);
}

TEST(SimplexMinimizer, ConstantFunctionGrowsTheStepInEveryPass) {
  // No perturbation changes a constant, so the step search grows tenfold in each of its 50
  // passes (10^50 / 100 = 1e48, for a zero constant as well); all values are equal, the first
  // ranking converges and the last vertex, x0 + 1e48, is returned.
  for (const double constant : {5.0, 0.0}) {
    SCOPED_TRACE(constant);
    SimplexMinimizer minimizer;
    const auto result = minimizer.MinimizeScalar([constant](double) { return constant; }, 2.0);
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(*result / 1e48, 1.0, 1e-12);
    EXPECT_EQ(minimizer.LastEvaluationCount(), 0);
  }
}

TEST(SimplexMinimizer, TwoVariableBowl) {
  // f = (x - 1)^2 + 10 (y + 2)^2 + 1 has its minimum 1 at (1, -2).
  SimplexMinimizer minimizer;
  const auto result = minimizer.Minimize(
      [](std::span<const double> p) { return (p[0] - 1) * (p[0] - 1) + 10 * (p[1] + 2) * (p[1] + 2) + 1; },
      std::vector{0.0, 0.0});
  ASSERT_TRUE(result.has_value());
  EXPECT_NEAR((*result)[0], 1.0, 1e-2);
  EXPECT_NEAR((*result)[1], -2.0, 1e-2);
}

TEST(SimplexMinimizer, LimitsAndFailures) {
  SimplexMinimizer minimizer;
  // NaN values never compare, so the run ends at the evaluation limit.
  EXPECT_FALSE(minimizer.MinimizeScalar([](double) { return std::numeric_limits<double>::quiet_NaN(); }, 1.0));
  EXPECT_GE(minimizer.LastEvaluationCount(), minimizer.MaxEvaluations());
  EXPECT_THROW((void)minimizer.Minimize([](std::span<const double>) { return 0.0; }, std::vector<double>{}),
               std::out_of_range);
  const std::vector start{1.0, 2.0};
  EXPECT_THROW((void)minimizer.Minimize([](std::span<const double>) -> double { throw std::runtime_error("f"); }, start),
               std::runtime_error);
  EXPECT_EQ(start, (std::vector{1.0, 2.0}));
  EXPECT_EQ(minimizer.Tolerance(), 1e-6);
  EXPECT_EQ(minimizer.Reflection(), -1.0);
}
