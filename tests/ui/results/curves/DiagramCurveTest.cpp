// Tests of the diagram curve: normalisation into the unit box worked by hand, the widening of the
// value range to take in zero, and the curves that have nothing to draw.
#include "ui/results/curves/DiagramCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "tests/support/BoundedValues.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;
using testsupport::F;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CurveSeries Series(const std::vector<double>& positions, const std::vector<double>& values, bool open = false) {
  return CurveSeries{numeric::QuantityKindTags::Moment, BoundedVector::FromDoubles(positions),
                     BoundedVector::FromDoubles(values), open};
}

std::vector<double> Components(const DoubleVector& v) { return {v.View().begin(), v.View().end()}; }

// Positions [0, 1, 2], values [0, 5, 10]: the range (0, 10) scales y by −1/10 and x by 1/2; the
// middle point lies on the chord and is simplified away; the closed outline runs along the curve,
// down to the zero line at x = 1 and back to x = 0.
TEST(DiagramCurve, NormalisesALineIntoTheUnitBox) {
  struct Case {
    const char* source;
    std::vector<double> values;
    bool inverted;
  };
  const Case cases[] = {{"values [0, 5, 10]", {0, 5, 10}, false}, {"values [0, -5, -10] inverted", {0, -5, -10}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto curve = DiagramCurve::Build(Series({0, 1, 2}, c.values), {.Inverted = c.inverted, .WithLabels = true});
    ASSERT_TRUE(curve.has_value());
    EXPECT_EQ(curve->Low.Value(), 0.0);
    EXPECT_EQ(curve->ScaleX, 0.5);
    EXPECT_EQ(curve->ScaleY, -0.1);
    EXPECT_EQ(Components(curve->OutlineX), (std::vector<double>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(Components(curve->OutlineY), (std::vector<double>{0, 0, -1, -1, 0, 0}));
    EXPECT_EQ(Components(curve->Baseline), (std::vector<double>{0, 0}));
    EXPECT_EQ(Components(curve->Extent), (std::vector<double>{0, 2}));
    EXPECT_EQ(curve->StartX, 0.0);
    EXPECT_EQ(curve->EndX, 2.0);
    // Twenty evenly spread samples: x = j/19 and y = −j/19 within rounding.
    ASSERT_EQ(curve->SampleX.Count(), 20);
    ASSERT_EQ(curve->SampleY.Count(), 20);
    for (int j = 0; j < 20; ++j) {
      EXPECT_NEAR(curve->SampleX[j], j / 19.0, 1e-15);
      EXPECT_NEAR(curve->SampleY[j], -j / 19.0, 1e-15);
      EXPECT_EQ(curve->SamplePositive[j], j > 0);
    }
    ASSERT_EQ(curve->LabelPoints.size(), 2U);
    EXPECT_EQ(curve->LabelPoints[1].Y().Value(), 10.0);
    EXPECT_EQ(curve->Tag, numeric::QuantityKindTags::Moment);
  }
}

TEST(DiagramCurve, ASymmetricRangeTakesTheLargerMagnitude) {
  const auto curve = DiagramCurve::Build(Series({0, 1}, {-2, 6}), {.Symmetric = true});
  ASSERT_TRUE(curve.has_value());
  EXPECT_EQ(curve->Low.Value(), -6.0);
  EXPECT_EQ(curve->ScaleY, -1.0 / 12.0);
  // The zero line lies halfway up the box: (0 − (−6)) × −1/12.
  EXPECT_EQ(Components(curve->Baseline), (std::vector<double>{-0.5, -0.5}));
}

TEST(DiagramCurve, AGivenRangeReplacesTheValuesRangeAndTurnsWithAnInvertedCurve) {
  // (−3, 8) turned for an inverted curve is (−8, 3); it spans zero already.
  const auto inverted = DiagramCurve::Build(Series({0, 1}, {1, 2}), {.Range = ValueBounds{-3, 8}, .Inverted = true});
  ASSERT_TRUE(inverted.has_value());
  EXPECT_EQ(inverted->Low.Value(), -8.0);
  EXPECT_EQ(inverted->ScaleY, -1.0 / 11.0);
  // A given range above zero is widened down to zero: (2, 4) becomes (0, 4).
  const auto widened = DiagramCurve::Build(Series({0, 1}, {1, 2}), {.Range = ValueBounds{2, 4}});
  ASSERT_TRUE(widened.has_value());
  EXPECT_EQ(widened->Low.Value(), 0.0);
  EXPECT_EQ(widened->ScaleY, -0.25);
  EXPECT_EQ(DiagramCurve::FlipRange(-1, {-3, 8}), (ValueBounds{-8, 3}));
}

TEST(DiagramCurve, IncludeZeroWidensARangeToTakeInZero) {
  struct Case {
    const char* source;
    BoundedDouble lower, upper;
    double expectedLower, expectedUpper;
  };
  const Case cases[] = {
      {"both zero within their bounds become exact zeros", BoundedDouble(1e-16, 1), BoundedDouble(-1e-16, 1), 0, 0},
      {"an upper end of exactly 0 is left alone", F(-4.0), BoundedDouble(0), -4, 0},
      {"a positive range starts at 0", F(3.0), F(7.0), 0, 7},
      {"a range from 0 up keeps its zero", BoundedDouble(1e-16, 1), F(7.0), 0, 7},
      {"a negative range ends at 0", F(-7.0), F(-3.0), -7, 0},
      {"an upper end zero within its bound is left alone", F(-7.0), BoundedDouble(-1e-16, 1), -7, -1e-16},
      {"a range across zero is left alone", F(-2.0), F(5.0), -2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    BoundedDouble lower = c.lower;
    BoundedDouble upper = c.upper;
    DiagramCurve::IncludeZero(lower, upper);
    EXPECT_EQ(lower.Value(), c.expectedLower);
    EXPECT_EQ(upper.Value(), c.expectedUpper);
    if (c.expectedLower == 0) {
      EXPECT_EQ(lower.Error(), 0.0);
    }
  }
}

TEST(DiagramCurve, CurvesWithoutASpanKeepTheirOwnScale) {
  // All values zero: the range collapses to (0, 0), y is not scaled and the zero line is at 0.
  const auto flat = DiagramCurve::Build(Series({0, 1, 2}, {0, 0, 0}), {});
  ASSERT_TRUE(flat.has_value());
  EXPECT_EQ(flat->ScaleY, 1.0);
  EXPECT_EQ(Components(flat->Baseline), (std::vector<double>{0, 0}));
  EXPECT_EQ(Components(flat->OutlineY), (std::vector<double>{0, 0, 0, 0, 0, 0}));
  // Equal first and last positions: x is not scaled.
  const auto point = DiagramCurve::Build(Series({2, 2}, {1, 3}), {});
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->ScaleX, 1.0);
}

TEST(DiagramCurve, NothingToDrawGivesNoCurveAndNoFailure) {
  struct Case {
    const char* source;
    std::vector<double> positions, values;
  };
  const Case cases[] = {
      {"no position", {}, {}},
      {"a single position", {3}, {5}},
      {"no value that is a number", {0, 1, 2}, {kNaN, kNaN, kNaN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_FALSE(DiagramCurve::Build(Series(c.positions, c.values), {.WithLabels = true}).has_value());
  }
  // An absent series still gives the options, made from the number format and the settings.
  NumberFormatContext format;
  format.FormatText = "Engineering";
  format.SignificantDigits = 3;
  const CurveEntry entry = DiagramCurve::Create(std::nullopt, format, {.Inverted = true, .OutlineScale = 2.0});
  EXPECT_FALSE(entry.Curve.has_value());
  ASSERT_NE(entry.Options, nullptr);
  EXPECT_EQ(entry.Options->FormatText, "Engineering");
  EXPECT_EQ(entry.Options->SignificantDigits, 3);
  EXPECT_TRUE(entry.Options->Inverted);
  EXPECT_EQ(entry.Options->OutlineScale, 2.0);
  try {
    (void)DiagramCurve::Build(Series({0, 1, 2}, {1, 2}), {});
    ADD_FAILURE() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "a diagram curve needs one value per position, not 2 values for 3 positions");
  }
}

TEST(DiagramCurve, ScaledSamplesShowMagnitudesWhileTheMaskKeepsTheSigns) {
  // Values −4 and 4 at the ends, range (−4, 4), scale 2: the samples run from |−4| × 2 = 8 down to
  // 0 and back up, each less the lower end −4, times −1/8.
  const auto curve = DiagramCurve::Build(Series({0, 1}, {-4, 4}), {.SampleScale = 2.0});
  ASSERT_TRUE(curve.has_value());
  EXPECT_EQ(curve->SampleY[0], (8.0 + 4.0) * -0.125);
  EXPECT_EQ(curve->SampleY[19], (8.0 + 4.0) * -0.125);
  EXPECT_FALSE(curve->SamplePositive[0]);
  EXPECT_TRUE(curve->SamplePositive[19]);
  // The outline is the signed curve: (−4 + 4) × −1/8 = 0 at the start, −1 at the end.
  EXPECT_EQ(curve->OutlineY[0], 0.0);
  EXPECT_EQ(curve->OutlineY[2], -1.0);
}

TEST(DiagramCurve, AnOpenSeriesSpansItsExtremePositionsAndIsNotClosed) {
  // A shape that runs out along the curve and back: positions 1, 3, 3, 1.
  const auto curve = DiagramCurve::Build(Series({1, 3, 3, 1}, {2, 4, 0, 0}, true), {});
  ASSERT_TRUE(curve.has_value());
  EXPECT_EQ(curve->StartX, 1.0);
  EXPECT_EQ(curve->EndX, 3.0);
  EXPECT_EQ(curve->ScaleX, 0.5);
  EXPECT_EQ(Components(curve->OutlineX), (std::vector<double>{0, 1, 1, 0}));
  EXPECT_EQ(Components(curve->OutlineY), (std::vector<double>{-0.5, -1, 0, 0}));
  EXPECT_EQ(Components(curve->Extent), (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace ui::results
