// Tests of the sampled results: sampling positions, piece samples and the result envelope.
//
// The sampling positions are worked by hand from the interval rule: interval [v, w] with c
// points has the inset u = (w - v) / c / 100 and the step (w - v - 2u) / (c - 2). Samples of
// polynomials are worked by hand at the positions given.
#include "engine/analysis/member/AnalysisResults.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/AnalysisSetup.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;

using testsupport::F;
using testsupport::SameBits;

// Traces the point counts and positions for {0, 2, 10}. With 4 points, [0, 2] has the inset 2 / 4
// / 100 = 0.005 and the step 1.99 / 2 = 0.995, which gives 0, 0.005, 1.0 and 1.995. The end 2 is
// missing there because the next interval opens with it. The last breakpoint has no interval after
// it and forms a group of one point, so 9 is the smallest total for three breakpoints, and a
// request for 3 gives the same points.
TEST(AnalysisResults, EnvelopePointsSampleEveryIntervalOnBothSidesOfItsBreakpoints) {
  struct Case {
    const char* source;
    std::vector<double> breakpoints;
    int requested;
    std::vector<std::vector<double>> expected;
  };
  const Case cases[] = {
      {"{0, 2, 10}, 9 samples: 4 + 4 + 1, no extra points", {0, 2, 10}, 9, {{0, 0.005, 1.0, 1.995}, {2, 2.02, 6, 9.98}, {10}}},
      {"fewer than the minimum: still 4 per interval", {0, 2, 10}, 3, {{0, 0.005, 1.0, 1.995}, {2, 2.02, 6, 9.98}, {10}}},
      {"a single breakpoint, 5 samples: five copies of it", {3}, 5, {{3, 3, 3, 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto points = AnalysisResults::EnvelopePoints(c.breakpoints, c.requested);
    ASSERT_EQ(c.expected.size(), points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
      ASSERT_EQ(c.expected[j].size(), points[j].size()) << "interval " << j;
      for (std::size_t k = 0; k < points[j].size(); ++k) {
        // The inner points come from divisions that round, so they are compared with a relative
        // tolerance instead of bit for bit.
        EXPECT_TRUE(testsupport::NearRel(c.expected[j][k], points[j][k], 1e-12)) << "interval " << j << ", point " << k;
      }
    }
  }

  // {0, 2, 10} repeated and unordered, 20 samples: 11 extra points, floor(2.2) = 2 to [0, 2] and
  // floor(8.8) = 8 to [2, 10], the one left to the first interval: 7, 12 and 1 points.
  const auto points = AnalysisResults::EnvelopePoints(std::vector<double>{10, 0, 2, 2, 0, 10}, 20);
  // The counts add up to the 20 requested, 7 + 12 + 1, so rounding the shares down loses no
  // sample. The repeated breakpoints add no group of their own.
  ASSERT_EQ(3u, points.size());
  ASSERT_EQ(7u, points[0].size());
  ASSERT_EQ(12u, points[1].size());
  ASSERT_EQ(1u, points[2].size());
  const double u = 2.0 / 7 / 100;
  const double s = (2 - 2 * u) / 5;
  // With 7 points the step divides the inset interval by 5. The seventh point, u + 5s, is
  // therefore 2 - u, just short of the breakpoint that opens the next group.
  const double first[] = {0, u, u + s, u + 2 * s, u + 3 * s, u + 4 * s, 2 - u};
  for (std::size_t k = 0; k < 7; ++k) EXPECT_TRUE(testsupport::NearRel(first[k], points[0][k], 1e-12)) << k;
  // A group starts on the breakpoint itself, without an inset, so this comparison can be exact.
  // The second and the last point of the group then lie one inset of 8 / 12 / 100 inside the
  // interval.
  EXPECT_EQ(2.0, points[1][0]);
  EXPECT_TRUE(testsupport::NearRel(2 + 8.0 / 12 / 100, points[1][1], 1e-12));
  EXPECT_TRUE(testsupport::NearRel(10 - 8.0 / 12 / 100, points[1][11], 1e-12));
  EXPECT_EQ(10.0, points[2][0]);
}

TEST(AnalysisResults, EnvelopePointsRefuseNoBreakpointsAndOnesThatAreNotFinite) {
  testsupport::ExpectFailures({
      {"none", [] { (void)AnalysisResults::EnvelopePoints({}, 50); }, testsupport::FailsWith<std::invalid_argument>,
       "the sampling positions need at least one breakpoint; none was given"},
      {"infinite",
       [] {
         // An infinite end would make both the interval length and the inset infinite. The step
         // would then be infinity minus infinity, which is NaN, so the input has to be refused
         // before any position is worked out.
         const std::vector<double> b{0, std::numeric_limits<double>::infinity()};
         (void)AnalysisResults::EnvelopePoints(b, 50);
       },
       testsupport::FailsWith<std::invalid_argument>,
       "a breakpoint of the sampling positions is Infinity; it must be finite"},
  });
}

// Both parts keep the length and the order of the input, so an index means the same entry in all
// three vectors. An entry that belongs to the other part becomes a default zero, and one that is
// kept holds its value and its bound unchanged.
TEST(AnalysisResults, SplitsIntoThePartsBeyondTheirBounds) {
  // The third entry is the edge case: 1e-16 is above zero but within its bound of 1, so it counts
  // as zero and appears in neither part. The last one, 5 with the bound 2, is clear of its bound
  // and stays.
  const BoundedVector v = BoundedVector::FromValues(
      {BoundedDouble(3.0, 0), BoundedDouble(-2.0, 0), BoundedDouble(1e-16, 1), BoundedDouble(), BoundedDouble(5.0, 2)});
  const BoundedVector positive = AnalysisResults::PositivePart(v);
  const BoundedVector negative = AnalysisResults::NegativePart(v);
  const BoundedDouble expectedPositive[] = {BoundedDouble(3.0, 0), {}, {}, {}, BoundedDouble(5.0, 2)};
  const BoundedDouble expectedNegative[] = {{}, BoundedDouble(-2.0, 0), {}, {}, {}};
  ASSERT_EQ(5, positive.Count());
  ASSERT_EQ(5, negative.Count());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Comparing bits covers the bound as well as the value, so an entry kept with a changed bound
    // would fail here.
    EXPECT_TRUE(SameBits(expectedPositive[i], positive[i]));
    EXPECT_TRUE(SameBits(expectedNegative[i], negative[i]));
  }
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)AnalysisResults::PositivePart(BoundedVector()); },
      "the positive part of an absent vector was asked for");
}

// Functions that the caller leaves unset in the values stay absent in the piece. The tests rely on
// this to mix absent functions with ones that are present but zero.
std::shared_ptr<const records::ResolvedPiece> Piece(double start, double end, records::PieceValues values) {
  auto piece = std::make_shared<records::ResolvedPiece>();
  piece->SetStart(F(start));
  piece->SetEnd(F(end));
  piece->SetValues(std::move(values));
  return piece;
}

// Coefficients run from the constant upwards: c0 + c1 x + c2 x^2. The three higher ones are plain
// zeros, which fill up the six that a function has.
BoundedVector Poly(double c0, double c1, double c2) {
  const BoundedDouble zero;
  return BoundedPolynomial::FromCoefficients(F(c0), F(c1), F(c2), zero, zero, zero);
}

// Follows two pieces through EvaluatePiece, ComputeEnvelopes and ToSeries. The pieces meet at x =
// 3, and that position is sampled on both, so the envelope holds it twice and can show a jump: the
// slope is 0 at the first 3 and 7 at the second.
TEST(AnalysisResults, SamplesAPieceAndJoinsThePiecesIntoTheEnvelope) {
  records::PieceValues first;
  first.Polynomial0 = Poly(1, 0, 0);
  first.Polynomial1 = Poly(-4, 2, 0);  // tension, then compression from x = 2
  first.Polynomial2 = Poly(1, 2, 3);
  first.Polynomial4 = Poly(0, 0, 1);
  records::PieceValues second;
  second.Polynomial1 = BoundedPolynomial::Create();  // six +0: zero as an absent function is
  second.Polynomial3 = Poly(7, 0, 0);
  second.Polynomial5 = Poly(0, 1, 0);
  const BoundedVector at1 = BoundedVector::FromValues({F(0), F(1), F(3)});
  const BoundedVector at2 = BoundedVector::FromValues({F(3), F(4)});

  const PieceSamples s1 = AnalysisResults::EvaluatePiece(at1, Piece(0, 3, first));
  // The samples refer to the position vector they were given instead of a copy. SameObject tests
  // identity, which equal contents alone would not satisfy.
  EXPECT_TRUE(s1.Positions.SameObject(at1));
  const PieceSamples s2 = AnalysisResults::EvaluatePiece(at2, Piece(3, 4, second));
  // The four zero functions of the second piece (three absent, one of six +0) are one vector.
  EXPECT_TRUE(s2.Shear.SameObject(s2.Axial));
  EXPECT_TRUE(s2.Shear.SameObject(s2.Moment));
  EXPECT_TRUE(s2.Shear.SameObject(s2.Deflection));
  EXPECT_FALSE(s2.Shear.SameObject(s2.Slope));
  const std::vector<PieceSamples> samples{s1, s2};
  const ResultEnvelope e = AnalysisResults::ComputeEnvelopes(samples);

  struct Case {
    const char* source;
    const BoundedVector* vector;
    std::vector<double> expected;
  };
  // The axial function -4 + 2x gives -4, -2 and 2 at 0, 1 and 3. The positive 2 goes to
  // compression and the two negative values go to tension with their sign kept. At x = 3 the
  // moment is 1 + 6 + 27 = 34.
  const Case cases[] = {
      {"positions", &e.Positions, {0, 1, 3, 3, 4}},
      {"shear 1 on the first piece, none on the second", &e.Shear, {1, 1, 1, 0, 0}},
      {"axial -4 + 2x", &e.Axial, {-4, -2, 2, 0, 0}},
      {"compression", &e.Compression, {0, 0, 2, 0, 0}},
      {"tension", &e.Tension, {-4, -2, 0, 0, 0}},
      {"moment 1 + 2x + 3x^2", &e.Moment, {1, 6, 34, 0, 0}},
      {"slope 7 on the second piece", &e.Slope, {0, 0, 0, 7, 7}},
      {"deflection x^2", &e.Deflection, {0, 1, 9, 0, 0}},
      {"extra x on the second piece", &e.Extra, {0, 0, 0, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_EQ(static_cast<int>(c.expected.size()), c.vector->Count());
    // Exact equality works here because the inputs and results are small whole numbers, which a
    // double holds without rounding.
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(c.expected[i], (*c.vector)[static_cast<int>(i)].Value());
  }

  // Every value and bound is that of each function evaluated on its own and joined.
  const std::pair<BoundedVector records::PieceValues::*, const BoundedVector*> functions[] = {
      {&records::PieceValues::Polynomial0, &e.Shear},  {&records::PieceValues::Polynomial1, &e.Axial},
      {&records::PieceValues::Polynomial2, &e.Moment}, {&records::PieceValues::Polynomial3, &e.Slope},
      {&records::PieceValues::Polynomial4, &e.Deflection}, {&records::PieceValues::Polynomial5, &e.Extra}};
  for (const auto& [function, joined] : functions) {
    // Some of these functions are absent. EvaluateAt must still give a zero for each position, or
    // the joined vectors would be shorter than the five positions and the indices would shift.
    const BoundedVector alone = BoundedVector::Concat(std::vector{BoundedPolynomial::EvaluateAt(first.*function, at1),
                                                                  BoundedPolynomial::EvaluateAt(second.*function, at2)});
    ASSERT_EQ(alone.Count(), joined->Count());
    for (int i = 0; i < alone.Count(); ++i) EXPECT_TRUE(SameBits(alone[i], (*joined)[i])) << "at " << i;
  }

  // The first piece has axial force of both signs, so the two parts differ and cannot share a
  // vector.
  EXPECT_FALSE(e.Compression.SameObject(e.Tension));
  // Without axial force beyond its bound both parts are one vector of zeros.
  const ResultEnvelope unloaded = AnalysisResults::ComputeEnvelopes(std::vector<PieceSamples>{s2});
  EXPECT_TRUE(unloaded.Compression.SameObject(unloaded.Tension));
  ASSERT_EQ(2, unloaded.Tension.Count());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(SameBits(BoundedDouble(), unloaded.Tension[i]));

  // The series takes over the vectors of the envelope without copying them. Tension arrives as the
  // negative part of function 1, and the scaled function 0 stays absent because the conversion
  // does not fill it.
  const records::AnalysisSeries series = AnalysisResults::ToSeries(e);
  EXPECT_TRUE(series.Polynomial1Negative.SameObject(e.Tension));
  EXPECT_TRUE(series.Polynomial5.SameObject(e.Extra));
  EXPECT_TRUE(series.Polynomial4.SameObject(e.Deflection));
  EXPECT_TRUE(series.ScaledPolynomial0.IsAbsent());

  // An envelope of no pieces holds vectors that are present with a count of 0. Absent ones would
  // be refused by functions such as PositivePart.
  const ResultEnvelope empty = AnalysisResults::ComputeEnvelopes({});
  for (const BoundedVector* v : {&empty.Positions, &empty.Shear, &empty.Axial, &empty.Compression, &empty.Tension,
                                 &empty.Moment, &empty.Slope, &empty.Extra, &empty.Deflection}) {
    ASSERT_FALSE(v->IsAbsent());
    EXPECT_EQ(0, v->Count());
  }
}

// Each case spoils one input and keeps the other valid, so the message can be traced to that
// input.
TEST(AnalysisResults, RefusesAnAbsentPieceOrAbsentSamples) {
  testsupport::ExpectFailures({
      {"absent piece",
       [] { (void)AnalysisResults::EvaluatePiece(BoundedVector::FromValues({F(0)}), nullptr); },
       testsupport::FailsWith<services::NullReferenceError>,
       "the samples of an absent analysis piece were asked for"},
      {"absent positions",
       [] { (void)AnalysisResults::EvaluatePiece(BoundedVector(), Piece(0, 1, {})); },
       testsupport::FailsWith<services::NullReferenceError>,
       "the samples of an analysis piece were asked for at absent positions"},
      {"absent sample vector",
       [] {
         // One default sample set, whose vectors are absent. This differs from an empty list of
         // samples, which is accepted and gives empty vectors.
         const std::vector<PieceSamples> samples(1);
         (void)AnalysisResults::ComputeEnvelopes(samples);
       },
       testsupport::FailsWith<services::NullReferenceError>, "the samples of a piece hold an absent vector"},
  });
}

}  // namespace
}  // namespace engine::analysis
