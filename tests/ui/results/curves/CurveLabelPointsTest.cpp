// Tests of the label points against textbook beam diagrams. The closed forms are those of any
// beam table (for instance Roark's Formulas for Stress and Strain, Table 8.1): a simply supported
// span under a uniform load w has V = wL/2 − wx and M = wLx/2 − wx²/2 with Mmax = wL²/8 at
// midspan; a span fixed at x = L and propped at x = 0 has M = 3wLx/8 − wx²/2, the largest span
// moment 9wL²/128 at x = 3L/8, a zero at x = 3L/4 and −wL²/8 at the fixed end.
#include "ui/results/curves/CurveLabelPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/BoundedValues.h"
#include "tests/ui/results/curves/CurveTestValues.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using testsupport::F;
using Point = std::pair<double, double>;

using curvetest::Bounded;

// 0, 1, ..., n − 1.
BoundedVector Stations(std::int32_t n) {
  std::vector<double> xs;
  for (std::int32_t i = 0; i < n; ++i) xs.push_back(i);
  return Bounded(xs);
}

std::vector<Point> PlainPoints(const CurveLabelPoints::PointList& points) {
  std::vector<Point> plain;
  for (const BoundedVector& p : points) plain.emplace_back(p.X().Value(), p.Y().Value());
  return plain;
}

std::vector<Point> LabelsOf(const BoundedVector& xs, const BoundedVector& ys) {
  return PlainPoints(CurveLabelPoints::Find(xs, ys, ys.MinMax()));
}

std::vector<Point> LabelsOf(const std::vector<double>& ys) {
  return LabelsOf(Stations(static_cast<std::int32_t>(ys.size())), Bounded(ys));
}

// A simply supported span, w = 10 kN/m, L = 6 m, at x = 0 ... 6 m.
TEST(CurveLabelPoints, SimplySupportedSpanUnderUniformLoad) {
  std::vector<double> moment;
  std::vector<double> shear;
  for (int x = 0; x <= 6; ++x) {
    moment.push_back(30.0 * x - 5.0 * x * x);
    shear.push_back(30.0 - 10.0 * x);
  }
  // Mmax = wL²/8 = 10 × 36 / 8 = 45 at midspan, zero at both supports.
  EXPECT_EQ(LabelsOf(moment), (std::vector<Point>{{0, 0}, {3, 45}, {6, 0}}));
  // V = ±wL/2 = ±30 at the supports and one zero crossing at midspan, labelled once although the
  // curve touches zero at a sample (the crossing is found on both sides of it).
  EXPECT_EQ(LabelsOf(shear), (std::vector<Point>{{0, 30}, {3, 0}, {6, -30}}));
}

// The propped span, w = 10 kN/m, L = 10 m, sampled at 12 stations 10/11 m apart, so that neither
// 3L/8 = 3.75 m nor 3L/4 = 7.5 m is a station.
TEST(CurveLabelPoints, ProppedSpanLabelsItsSpanMomentAndItsZero) {
  const double w = 10;
  const double length = 10;
  const double dx = length / 11;
  auto moment = [&](double x) { return 3 * w * length * x / 8 - w * x * x / 2; };
  std::vector<double> xs;
  std::vector<double> ys;
  for (int k = 0; k < 12; ++k) {
    xs.push_back(k * dx);
    ys.push_back(moment(k * dx));
  }
  const auto labels = LabelsOf(Bounded(xs), Bounded(ys));
  ASSERT_EQ(labels.size(), 4U);
  EXPECT_EQ(labels[0], (Point{0, 0}));

  // The span moment is labelled at the station nearest 3L/8 with that station's value, which lies
  // within (w/2)(dx/2)² of 9wL²/128 = 70.3125.
  const double peak = 9 * w * length * length / 128;
  EXPECT_LE(std::fabs(labels[1].first - 3 * length / 8), dx / 2);
  EXPECT_DOUBLE_EQ(labels[1].second, moment(labels[1].first));
  EXPECT_LE(peak - labels[1].second, w / 2 * (dx / 2) * (dx / 2));

  // The zero is where the chord between stations 8 and 9 crosses zero, close to 3L/4.
  const double x8 = 8 * dx;
  const double x9 = 9 * dx;
  const double chordZero = x8 - moment(x8) * (x9 - x8) / (moment(x9) - moment(x8));
  EXPECT_NEAR(labels[2].first, chordZero, 1e-12);
  EXPECT_EQ(labels[2].second, 0.0);
  EXPECT_NEAR(labels[2].first, 3 * length / 4, 0.05);

  // The fixed-end moment −wL²/8 = −125 is the smallest value and closes the list.
  EXPECT_EQ(labels[3].first, length);
  EXPECT_NEAR(labels[3].second, -w * length * length / 8, 1e-12);
}

// One curve at stations 0, 1, 2, ... and the label points it must give.
struct LabelCase {
  const char* source;
  std::vector<double> ys;
  std::vector<Point> expected;
};

void ExpectLabels(std::initializer_list<LabelCase> cases) {
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(LabelsOf(c.ys), c.expected);
  }
}

TEST(CurveLabelPoints, SearchesTheLastInteriorPointAndTheLastSegment) {
  ExpectLabels({
      {"a change of sign in the last segment", {4, 3, 2, 1, -1}, {{0, 4}, {3.5, 0}, {4, -1}}},
      {"the largest value at the last interior point", {0, 1, 2, 3, 4, 1}, {{0, 0}, {4, 4}}},
      {"a change of sign in the first segment", {-1, 1, 2, 3, 2}, {{0, -1}, {0.5, 0}, {3, 3}}},
      {"a flat-bottomed minimum, placed where the slopes on either side meet zero",
       {4, 2, 2, 4, 6},
       {{1.5, 2}, {4, 6}}},
  });
}

TEST(CurveLabelPoints, ShortCurvesGiveAtMostTheirEnds) {
  ExpectLabels({
      {"no value", {}, {}},
      {"one value", {5}, {}},
      {"two values: the start, and the end that is the other extreme", {1, 3}, {{0, 1}, {1, 3}}},
      {"three rising values", {0, 2, 4}, {{0, 0}, {2, 4}}},
      {"three values peaking in the middle: the interior is not searched", {1, 3, 2}, {{0, 1}}},
      {"zero everywhere: the start only", {0, 0, 0, 0}, {{0, 0}}},
  });
}

// Candidates closer than 2 % of the span to the last kept one are dropped; a step that is not a
// number drops its candidate too.
TEST(CurveLabelPoints, ThinningMeasuresEachStepFromTheLastKeptCandidate) {
  const BoundedDouble nan = BoundedDouble::NaN;
  const CurveLabelPoints::PointList candidates = {
      BoundedVector::FromPair(0, 0),      BoundedVector::FromPair(1, F(1.0)),  // 1 % of 100: dropped
      BoundedVector::FromPair(2, F(2.5)),                                      // 2.5 % from 0: kept
      BoundedVector::FromPair(3, F(3.0)),                                      // 0.5 % from 2.5: dropped
      BoundedVector::FromPair(4, nan),                                         // no step: dropped
      BoundedVector::FromPair(5, F(50.0))};
  const auto kept = PlainPoints(CurveLabelPoints::Thin(candidates, BoundedVector::FromPair(0, 100)));
  EXPECT_EQ(kept, (std::vector<Point>{{0, 0}, {2, 2.5}, {5, 50}}));
}

TEST(CurveLabelPoints, ZeroCrossingOfEqualOrdinatesIsTheMidpoint) {
  EXPECT_EQ(CurveLabelPoints::ZeroCrossing(1, 5, 3, 5).Value(), 2.0);
  // Ordinates that differ by less than their bounds count as equal.
  const BoundedDouble y2(5.0 + 4e-15, 5);
  EXPECT_EQ(CurveLabelPoints::ZeroCrossing(1, F(5.0), 3, y2).Value(), 2.0);
  // Otherwise the chord's zero: 1 + 2 × 4 / 8 = 2 for (1, −4) and (3, 4), with a bound.
  const BoundedDouble x = CurveLabelPoints::ZeroCrossing(1, F(-4.0), 3, F(4.0));
  EXPECT_EQ(x.Value(), 2.0);
  EXPECT_GT(x.Error(), 0.0);
}

TEST(SignClass, TellsNegativeZeroAndPositiveByTheBound) {
  EXPECT_EQ(SignClass::Of(F(-2.0)), (SignClass{true, false, false}));
  EXPECT_EQ(SignClass::Of(BoundedDouble(1e-16, 1)), (SignClass{false, true, false}));
  EXPECT_EQ(SignClass::Of(F(3.0)), (SignClass{false, false, true}));
  EXPECT_EQ(SignClass::Of(BoundedDouble::NaN), SignClass{});
}

}  // namespace
}  // namespace ui::results
