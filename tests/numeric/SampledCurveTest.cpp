// DoubleVector as a sampled curve, and polyline simplification.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "numeric/DoubleVector.h"
#include "numeric/PolylineBuffer.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::DoubleVector;
using numeric::PolylineBuffer;
using numeric::ValueRange;
using testsupport::ExpectFailures;
using testsupport::FailsWith;

namespace {

using numeric::testvalues::kLargest;
using numeric::testvalues::V;

}  // namespace

// Checks vectors read as curves with evenly spaced samples, covering how they are made, resampled,
// interpolated, integrated and differentiated, and then the thinning of polylines given as x and y
// vectors. Positions on a curve count in samples, and a spacing turns sample steps into lengths.
// Results are compared with ==, so the inputs are picked to give exact or identically rounded
// values. Curves with too few samples follow no single rule: some calls give 0, NaN or an inverted
// range, others throw, and the tests fix which.
TEST(SampledCurve, LinspaceHoldsValuesInsideTheInterval) {
  EXPECT_EQ(DoubleVector::Linspace(5, 0, 1), V({0, 0.25, 0.5, 0.75, 1}));
  // With the ends reversed the samples do not run down from 2 to 0; they are all held at the
  // second end.
  EXPECT_EQ(DoubleVector::Linspace(3, 2, 0), V({0, 0, 0}));
  // One sample leaves no step to divide the interval into, and the value is NaN instead of the
  // start.
  EXPECT_TRUE(std::isnan(DoubleVector::Linspace(1, 0, 1).Value()));
  EXPECT_EQ(DoubleVector::Linspace(0, 0, 1).Count(), 0);
}

TEST(SampledCurve, ResampleMapsEndsOntoEnds) {
  struct Case {
    const char* name;
    DoubleVector curve;
    int32_t m;
    DoubleVector expected;
  };
  // Sample j of m is read at position j * (n - 1) / (m - 1): from 10 to 4 samples the step is 9 /
  // 3 = 3, giving 0, 3, 6, 9. That step does not exist for m = 1, where the first sample is
  // expected.
  const Case cases[] = {
      // Upsampling a straight line must reproduce the line (linear interpolation is exact there).
      {"up, 2 to 4", V({0, 30}), 4, V({0, 10, 20, 30})},
      {"up, 3 to 5", V({0, 1, 2}), 5, V({0, 0.5, 1, 1.5, 2})},
      {"down, 10 to 4", V({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 4, V({0, 3, 6, 9})},
      {"down, 5 to 3", V({4, 5, 6, 7, 8}), 3, V({4, 6, 8})},
      {"same count", V({3, 1, 2}), 3, V({3, 1, 2})},
      {"one sample", V({7, 8, 9}), 1, V({7})},
      {"none", V({7, 8, 9}), 0, V({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.Resample(c.m), c.expected) << c.curve.Resample(c.m).ToString();
  }
}

TEST(SampledCurve, ValueAtInterpolatesAndHoldsTheEnds) {
  const DoubleVector v = V({0, 10, 20});
  // Position 1.25 is a quarter of the way from sample 1 to sample 2: 10 + 0.25 * 10 = 12.5.
  // Positions outside the samples take the nearest end value and are not extrapolated.
  EXPECT_EQ(v.ValueAt(1.25), 12.5);
  EXPECT_EQ(v.ValueAt(-0.5), 0);
  EXPECT_EQ(v.ValueAt(2.5), 20);
  EXPECT_EQ(v.ValueAt(1), 10);
}

TEST(SampledCurve, TrapezoidIntegralsAreExactForLinearData) {
  // f(t) = 3 + 2t sampled at spacing h over [0, 2]: exact integral 3*2 + 2^2 = 10.
  const DoubleVector line = V({3, 4, 5, 6, 7});
  // The argument is the spacing: 0.5 * (3/2 + 4 + 5 + 6 + 7/2) = 10. Without it the spacing is 1.
  EXPECT_EQ(line.Integral(0.5), 10);
  EXPECT_EQ(V({1, 2, 3}).Integral(), 4);
  // The range covers the samples 1, 2 and 3: 1.5 + 2.5 = 4.
  EXPECT_EQ(V({0, 1, 2, 3}).IntegralRange(1, 3, 1), 4);
  // Fewer than two samples form no trapezoid, so the integral is 0 and not a failure.
  EXPECT_EQ(V({}).Integral(), 0);
  EXPECT_EQ(V({5}).Integral(), 0);
  // Running integrals of the line t at unit spacing: t^2 / 2.
  EXPECT_EQ(V({0, 1, 2, 3}).CumulativeIntegral(), V({0, 0.5, 2, 4.5}));
  // The running sum starts with 0 and so has one entry more than its input, while the running
  // integral keeps the count and Differences gives one entry fewer.
  EXPECT_EQ(V({1, 2, 3}).CumulativeSum(), V({0, 1, 3, 6}));
  EXPECT_EQ(V({1, 4, 9}).Differences(), V({3, 5}));
}

TEST(SampledCurve, CumulativeIntegralAndTrapezoidDerivativeInvertEachOther) {
  // Each curve starts at 0 because the derivative is built up from a first value of 0, which the
  // result leaves out.
  const DoubleVector curves[] = {V({0, 2, 4}), V({0, 1, -3, 0.5, 7}), V({0, 0.25, 1, 2.25, 4, 6.25})};
  for (const DoubleVector& f : curves) {
    SCOPED_TRACE(f.ToString());
    const DoubleVector derivative = f.CumulativeIntegral().TrapezoidDerivative();
    EXPECT_EQ(derivative, f.Slice(1, f.Count() - 1));
  }
  // Each value is twice the difference less the value before it, starting from 0: 2 * 1 - 0 = 2,
  // then 2 * 3 - 2 = 4.
  EXPECT_EQ(V({0, 1, 4}).TrapezoidDerivative(), V({2, 4}));
  EXPECT_EQ(V({0, 1, 4}).TrapezoidDerivativeRange(), (ValueRange{2, 4, 0}));
  // One sample has no derivative, so the minimum lies above the maximum. Code that uses such a
  // range must expect this inverted form.
  EXPECT_EQ(V({5}).TrapezoidDerivativeRange(), (ValueRange{kLargest, -kLargest, 0}));
}

TEST(SampledCurve, SlopesAndTheirRange) {
  const DoubleVector a = V({0, 1, 3});
  const DoubleVector b = V({0, 2, 3});
  // Positions come first and values second: (2 - 0) / (1 - 0) = 2 and (3 - 2) / (3 - 1) = 0.5.
  EXPECT_EQ(DoubleVector::Slopes(a, b), V({2, 0.5}));
  EXPECT_EQ(DoubleVector::SlopeRange(a, b), (ValueRange{0.5, 2, 0}));
  EXPECT_EQ(DoubleVector::SlopeRange(V({1}), V({1})), (ValueRange{kLargest, -kLargest, 0}));
}

// Slopes takes its count from the positions, so a missing value shows up as a read past the end,
// here at index 2, and not as a mismatch of counts.
TEST(SampledCurve, CurvesTooShortForTheOperationFail) {
  // A result one sample shorter than none has a negative count; the last sample of none is at -1.
  ExpectFailures({
      {"negative sample count", [] { (void)DoubleVector::Linspace(-1, 0, 1); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
      {"resampling no samples", [] { (void)V({}).Resample(2); }, FailsWith<std::out_of_range>,
       "index 0 is outside a vector of 0 elements"},
      {"resampling to a negative count", [] { (void)V({1}).Resample(-1); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
      {"value of no samples", [] { (void)V({}).ValueAt(0); }, FailsWith<std::out_of_range>,
       "index -1 is outside a vector of 0 elements"},
      {"differences of no samples", [] { (void)V({}).Differences(); }, FailsWith<std::length_error>,
       "cannot make an array of negative length -1"},
      {"derivative range of no samples", [] { (void)V({}).TrapezoidDerivativeRange(); },
       FailsWith<std::out_of_range>, "index 0 is outside a vector of 0 elements"},
      {"slopes over fewer values", [] { (void)DoubleVector::Slopes(V({0, 1, 3}), V({0, 1})); },
       FailsWith<std::out_of_range>, "index 2 is outside a vector of 2 elements"},
      {"slope range of no positions", [] { (void)DoubleVector::SlopeRange(V({}), V({1})); },
       FailsWith<std::out_of_range>, "index 0 is outside a vector of 0 elements"},
  });
}

TEST(SampledCurve, CentroidsOfTheAreaUnderTheCurve) {
  // The centroids are fractions of the whole length: after one of two steps the centre is at 0.5 /
  // 2 = 0.25. The first entry covers no area and is 0.
  EXPECT_EQ(V({1, 1, 1}).RunningCentroid(), V({0, 0.25, 0.5}));
  // The centre lies 1 step from the start, and the spacing of 2 makes that a length of 2.
  EXPECT_EQ(V({1, 1, 1}).Centroid(2), 2);
  EXPECT_TRUE(std::isnan(V({0, 0, 0}).Centroid(1)));
  // Each trapezoid counts at its mid-step: (0.5 * 0.5 + 1.5 * 1.5) / (0.5 + 1.5) steps.
  EXPECT_EQ(V({0, 1, 2}).Centroid(3), 1.25 * 3);
  // A range without a step gives 0, unlike the curve of zeros above, whose area of 0 gives NaN.
  EXPECT_EQ(V({0, 1, 2}).CentroidRange(1, 1, 1), 0);
}

TEST(SampledCurve, SimplifyPolylineDropsPointsOnTheChord) {
  struct Case {
    const char* name;
    DoubleVector x;
    DoubleVector y;
    int32_t passes;
    DoubleVector xExpected;
    DoubleVector yExpected;
  };
  const DoubleVector x5 = V({0, 1, 2, 3, 4});
  // A pass tests every second point against the chord between its neighbours, so five points on a
  // line become 0, 2, 4 and a second pass is needed to reach 0, 4. With four points the last one
  // has no partner, and point 2 stays.
  const Case cases[] = {
      {"straight line, one pass", x5, x5, 1, V({0, 2, 4}), V({0, 2, 4})},
      {"straight line, two passes", x5, x5, 2, V({0, 4}), V({0, 4})},
      {"zigzag keeps every point", x5, V({0, 5, 0, 5, 0}), 3, x5, V({0, 5, 0, 5, 0})},
      {"even count keeps the last but one", V({0, 1, 2, 3}), V({0, 1, 2, 3}), 1, V({0, 2, 3}), V({0, 2, 3})},
      {"two points", V({0, 1}), V({5, 6}), 4, V({0, 1}), V({5, 6})},
      {"one point", V({2}), V({3}), 1, V({2}), V({3})},
      {"vertical chord keeps the point", V({0, 1, 0}), V({0, 1, 2}), 1, V({0, 1, 0}), V({0, 1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffers are sized for the full input, since the points must fit before any are dropped.
    PolylineBuffer first(c.x.Count());
    PolylineBuffer second(c.x.Count());
    DoubleVector xr;
    DoubleVector yr;
    DoubleVector::SimplifyPolyline(c.x, c.y, xr, yr, c.passes, first, second, 0.1);
    EXPECT_EQ(xr, c.xExpected) << xr.ToString();
    EXPECT_EQ(yr, c.yExpected) << yr.ToString();
  }
}

TEST(SampledCurve, SimplifyPolylineFailures) {
  PolylineBuffer first(5);
  PolylineBuffer second(5);
  // Room for 2 points is too little for 3, even though the straight line would shrink to its two
  // ends.
  PolylineBuffer small(2);
  DoubleVector xr;
  DoubleVector yr;
  ExpectFailures({
      {"fewer y than x",
       [&] { DoubleVector::SimplifyPolyline(V({0, 1, 2, 3, 4}), V({0, 1, 2, 3}), xr, yr, 1, first, second, 0.1); },
       FailsWith<std::invalid_argument>, "a polyline needs as many y values as x values, not 4 for 5"},
      {"no points", [&] { DoubleVector::SimplifyPolyline(V({}), V({}), xr, yr, 1, first, second, 0.1); },
       FailsWith<std::out_of_range>, "index 0 is outside a vector of 0 elements"},
      {"buffer too small",
       [&] { DoubleVector::SimplifyPolyline(V({0, 1, 2}), V({0, 1, 2}), xr, yr, 1, small, second, 0.1); },
       FailsWith<std::out_of_range>, "a polyline buffer of 2 points cannot hold 3"},
  });
}
