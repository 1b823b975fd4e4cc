// Tests of the axial and transverse displacement pieces of one load on an element with held ends.
//
// References: axial displacement of a bar fixed at both ends under a point load or a uniform
// axial load (Gere and Goodno, Mechanics of Materials, 8th ed., examples 2-9 and 2-10); mid-span
// deflections P L^3 / (48 EI) simply supported and P L^3 / (192 EI) fixed at both ends (AISC
// Manual, Table 3-23, cases 7 and 16); shear deflection of the simply supported beam P L / (4 G
// As) (Timoshenko and Gere, Mechanics of Materials, shear deflections). The property table
// checks the beam relations every piece must satisfy.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/loads/LoadKernels.h"
#include "tests/support/TestSupport.h"
#include "tests/support/LoadRecordBuilders.h"
#include "tests/support/BoundedValues.h"
#include "tests/engine/loads/LoadTestValues.h"

namespace engine::loads {
namespace {

using testsupport::PointLoadAt;
using testsupport::PointMomentAt;

using numeric::BoundedDouble;
using records::FrameElement;
using records::PolynomialPiece;

using testsupport::F;
using testsupport::SameBits;
using testvalues::A;
using testvalues::As;
using testvalues::E;
using testvalues::Element;
using testvalues::G;
using testvalues::I;

// The k-th derivative of a piece's polynomial at x, in plain doubles.
double Derivative(const PolynomialPiece& p, double x, int k = 0) {
  // Horner's scheme from the fifth power down, with each coefficient first multiplied by n(n -
  // 1)...(n - k + 1). For k = 2 the factors are 20, 12, 6 and 2 for n = 5 to 2; powers below k
  // vanish on differentiation, so the loop stops there. The piece's own range is not checked, so a
  // caller may evaluate the polynomial at or beyond its boundaries.
  double value = 0;
  for (int n = 5; n >= k; --n) {
    double factor = 1;
    for (int j = 0; j < k; ++j) factor *= n - j;
    value = value * x + factor * p.Coefficients[n].Value();
  }
  return value;
}

// The value at x of the piece that contains it (the later one at a shared boundary).
double Field(const std::vector<PolynomialPiece>& pieces, double x, int k = 0) {
  double sum = 0;
  for (const auto& p : pieces) {
    // Ranges are half open unless ClosedAtEnd is set, so a shared boundary is counted once. With
    // pieces [0, 3) and [3, 6], x = 3 takes only the second; counting both would double the
    // displacement. An open piece of zero length contains no point, and an x outside all pieces
    // gives 0.
    const bool inside = p.Start.Value() <= x && (x < p.End.Value() || (p.ClosedAtEnd && x <= p.End.Value()));
    if (inside) sum += Derivative(p, x, k);
  }
  return sum;
}

// With both ends held, the displacement under a uniform load w is the parabola w x (L - x) /
// (2EA), zero at both ends and largest at mid-span.
TEST(AxialKernels, UniformAxialLoadOverTheElement) {
  const double L = 4, w = 12000;
  records::DistributedLoad load;
  load.StartPosition = BoundedDouble();
  load.EndPosition = F(L);
  load.StartValue = F(w);
  load.EndValue = F(w);
  load.Angle = F(0);
  const auto pieces = LoadKernels::DistributedLoadAxial(Element(false, false), load, F(L), BoundedDouble(), F(L));
  ASSERT_EQ(3u, pieces.size());
  // The stretches before and after a load that covers the whole element are kept as zero-length
  // pieces, here [0, 0), [0, 4) and [4, 4]. Only the last piece is closed, so x = L belongs to
  // exactly one of them.
  const double bounds[3][2] = {{0, 0}, {0, L}, {L, L}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bounds[i][0], pieces[i].Start.Value());
    EXPECT_EQ(bounds[i][1], pieces[i].End.Value());
    EXPECT_EQ(i == 2, pieces[i].ClosedAtEnd);
  }
  // The middle polynomial is evaluated directly because x = 4 lies in the closing zero-length
  // piece, where Field would not use it.
  for (double x : {0.0, 0.7, 2.0, 3.9, 4.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR_REL(w * x * (L - x) / (2 * E * A), Derivative(pieces[1], x), 1e-12);
  }
  // Expanding w x (L - x) / (2EA) gives w L / (2EA) for x and -w / (2EA) for x², so the
  // coefficients are in powers of the distance from the element's start.
  EXPECT_NEAR_REL(w * L / (2 * E * A), pieces[1].Coefficients[1].Value(), 1e-12);
  EXPECT_NEAR_REL(-w / (2 * E * A), pieces[1].Coefficients[2].Value(), 1e-12);
}

TEST(AxialKernels, PointLoadAlongTheAxisAtMidSpan) {
  const double L = 6, P = 40000;
  const auto pieces =
      LoadKernels::PointLoadAxial(Element(false, false), F(L), PointLoadAt(P, L / 2, 0.0), BoundedDouble(), F(L));
  ASSERT_EQ(2u, pieces.size());
  EXPECT_FALSE(pieces[0].ClosedAtEnd);
  EXPECT_TRUE(pieces[1].ClosedAtEnd);
  // Each support takes P/2 at mid-span, so the displacement rises linearly to the load and falls
  // linearly after it. Both polynomials are tested at x = 3, where each must give 3P / (2EA).
  for (double x : {0.0, 1.0, 3.0}) EXPECT_NEAR_REL(P * x / (2 * E * A), Derivative(pieces[0], x), 1e-12);
  for (double x : {3.0, 4.5, 6.0}) EXPECT_NEAR_REL(P * (L - x) / (2 * E * A), Derivative(pieces[1], x), 1e-12);
}

// The zeros must be exact in both value and error bound. Multiplying by the double cosine of pi /
// 2, about 6e-17, would leave a residue and fail the comparison.
TEST(AxialKernels, LoadsWithoutAnAxialPartGiveExactZeros) {
  const double L = 5;
  const auto across =
      LoadKernels::PointLoadAxial(Element(false, true), F(L), PointLoadAt(1000, 2, std::numbers::pi / 2), BoundedDouble(), F(L));
  // A distributed load that starts and ends at 2 has no resultant, whatever its end values.
  // Interpolating between 300 and 700 over its length would divide by zero. Two pieces meeting at
  // 2 are expected, as for a point load, instead of the usual three.
  records::DistributedLoad point;
  point.StartPosition = F(2);
  point.EndPosition = F(2);
  point.StartValue = F(300);
  point.EndValue = F(700);
  point.Angle = F(0);
  const auto zeroLength = LoadKernels::DistributedLoadAxial(Element(false, false), point, F(L), BoundedDouble(), F(L));
  for (const auto* pieces : {&across, &zeroLength}) {
    ASSERT_EQ(2u, pieces->size());
    EXPECT_EQ(2, (*pieces)[0].End.Value());
    EXPECT_EQ(2, (*pieces)[1].Start.Value());
    for (const auto& p : *pieces) {
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(0, p.Coefficients[k].Value());
        EXPECT_EQ(0, p.Coefficients[k].Error());
      }
    }
  }
}

TEST(AxialKernels, PartialTrapezoidSatisfiesTheBarEquation) {
  // EA u'' = -p under the load, u continuous, u(0) = u(L) = 0.
  const double L = 7, a = 1.5, e = 5, w1 = 3000, w2 = 9000;
  records::DistributedLoad load;
  load.StartPosition = F(a);
  load.EndPosition = F(e);
  load.StartValue = F(w1);
  load.EndValue = F(w2);
  load.Angle = F(0.3);
  const auto pieces = LoadKernels::DistributedLoadAxial(Element(true, false), load, F(L), BoundedDouble(), F(L));
  ASSERT_EQ(3u, pieces.size());
  // The displacement at the middle of the load sets the size of the problem, so the checks against
  // zero stay relative when the load or stiffness values change.
  const double scale = std::fabs(Derivative(pieces[1], (a + e) / 2));
  EXPECT_NEAR(0, Derivative(pieces[0], 0), 1e-12 * scale);
  EXPECT_NEAR(0, Derivative(pieces[2], L), 1e-12 * scale);
  EXPECT_NEAR_REL(Derivative(pieces[0], a), Derivative(pieces[1], a), 1e-12);
  EXPECT_NEAR_REL(Derivative(pieces[1], e), Derivative(pieces[2], e), 1e-12);
  for (double x : {a, 3.0, e}) {
    // Intensity interpolated between the load's ends, times the cosine for its axial part. At x =
    // 3 this is 3000 + 6000 · 1.5 / 3.5 = 5571.4, and about 5322.6 after cos(0.3).
    const double p = (w1 + (w2 - w1) * (x - a) / (e - a)) * std::cos(0.3);
    EXPECT_NEAR_REL(-p / (E * A), Derivative(pieces[1], x, 2), 1e-9);
  }
}

TEST(AxialKernels, MomentsHaveNoAxialPiecesAndShareOneEmptyArray) {
  const records::LoadRecord moment = PointMomentAt(5000, 2);
  const PieceArray first = LoadKernels::KernelA(Element(false, false), F(4), BoundedDouble(), F(4), moment);
  const PieceArray second = LoadKernels::KernelA(Element(true, true), F(6), BoundedDouble(), F(6), moment);
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->empty());
  // This compares the array pointers, not their contents. The two calls differ in releases and
  // length, so equality shows that the shared array does not depend on the element.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, LoadKernels::NoPieces());
}

TEST(DisplacementKernels, AnAbsentAngleActsLikeTheRightAngle) {
  for (bool shear : {false, true}) {
    const FrameElement element = Element(false, true, shear);
    const auto bare = PointLoadAt(25000, 1.2, std::nullopt);
    const auto right = PointLoadAt(25000, 1.2, std::numbers::pi / 2);
    // The first row holds the transverse pieces and the second the axial ones; within a row the
    // absent angle comes first, then the right angle. Coefficients are compared bit for bit, so a
    // result that is merely close would fail.
    const std::vector<PolynomialPiece> pairs[2][2] = {
        {LoadKernels::PointLoadTransverse(element, F(5), bare, BoundedDouble(), F(5)),
         LoadKernels::PointLoadTransverse(element, F(5), right, BoundedDouble(), F(5))},
        {LoadKernels::PointLoadAxial(element, F(5), bare, BoundedDouble(), F(5)),
         LoadKernels::PointLoadAxial(element, F(5), right, BoundedDouble(), F(5))}};
    for (const auto& pair : pairs) {
      ASSERT_EQ(pair[0].size(), pair[1].size());
      for (std::size_t i = 0; i < pair[0].size(); ++i) {
        for (int k = 0; k < 6; ++k) {
          EXPECT_TRUE(SameBits(pair[0][i].Coefficients[k], pair[1][i].Coefficients[k]));
        }
      }
    }
  }
}

TEST(TransverseKernels, MidSpanPointLoadAgainstTheBeamTables) {
  const double L = 6, P = 50000;
  struct Case {
    const char* source;
    bool startReleased, endReleased, shear;
    double expected;
  };
  // Without shear the deflections are 225000 / (EI) on the simple span and a quarter of that,
  // 56250 / (EI), with fixed ends. Shear adds 75000 / (G As).
  const Case cases[] = {
      {"Table 3-23 case 7: simply supported", true, true, false, P * L * L * L / (48 * E * I)},
      {"case 7 with shear deflection P L / (4 G As)", true, true, true,
       P * L * L * L / (48 * E * I) + P * L / (4 * G * As)},
      {"Table 3-23 case 16: fixed at both ends", false, false, false, P * L * L * L / (192 * E * I)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto pieces = LoadKernels::PointLoadTransverse(Element(c.startReleased, c.endReleased, c.shear), F(L),
                                                         PointLoadAt(P, L / 2, std::nullopt), BoundedDouble(), F(L));
    ASSERT_EQ(2u, pieces.size());
    EXPECT_NEAR_REL(c.expected, Field(pieces, L / 2), 1e-12);
    // The slope vanishes at a held start only because the fixed case here has no shear; with shear
    // the total slope there would include a shear part.
    if (!c.startReleased) {
      EXPECT_NEAR(0, Field(pieces, 0, 1), 1e-15);
    }
  }
}

TEST(TransverseKernels, MidSpanMomentOnASimpleSpanIsPointSymmetric) {
  const double L = 5, M = 30000;
  const auto pieces = LoadKernels::PointMomentTransverse(Element(true, true), F(L), PointMomentAt(M, L / 2), BoundedDouble(),
                                                         F(L));
  const double scale = M * L * L / (E * I);
  EXPECT_NEAR(0, Field(pieces, L / 2), 1e-12 * scale);
  for (double d : {0.4, 1.1, 2.0}) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(-Field(pieces, L / 2 - d), Field(pieces, L / 2 + d), 1e-12 * scale);
    // Pieces that were zero everywhere would pass the symmetry check, so each sampled deflection
    // must also be clearly nonzero.
    EXPECT_GT(std::fabs(Field(pieces, L / 2 + d)), 1e-3 * scale);
  }
}

// Shear deflection needs both the modulus and the area. With only one of them set, the
// coefficients must match those of an element with neither, bit for bit.
TEST(TransverseKernels, OneShearValueAloneCountsAsNone) {
  FrameElement onlyG = Element(false, true);
  onlyG.ShearModulus = F(G);
  FrameElement onlyAs = Element(false, true);
  onlyAs.ShearArea = F(As);
  const auto reference = LoadKernels::PointLoadTransverse(Element(false, true), F(4), PointLoadAt(9000, 1, std::nullopt),
                                                          BoundedDouble(), F(4));
  for (const FrameElement& element : {onlyG, onlyAs}) {
    const auto pieces =
        LoadKernels::PointLoadTransverse(element, F(4), PointLoadAt(9000, 1, std::nullopt), BoundedDouble(), F(4));
    ASSERT_EQ(reference.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(reference[i].Coefficients[k], pieces[i].Coefficients[k]));
    }
  }
}

// Random loads on every release case with and without shear: the relations every transverse
// piece pair must satisfy. Tolerances are relative to the largest deflection, slope or curvature
// of the case.
TEST(TransverseKernels, PiecesSatisfyTheBeamRelationsInEveryCase) {
  // The fixed seed repeats the same cases on a given standard library. Adding or reordering draws
  // changes every later case.
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 12; ++round) {
    for (int releases = 0; releases < 4; ++releases) {
      for (bool shear : {false, true}) {
        for (bool moment : {false, true}) {
          // Bit 0 releases the start and bit 1 the end, so 0 to 3 run through both held, start
          // released, end released and both released.
          const bool startReleased = (releases & 1) != 0;
          const bool endReleased = (releases & 2) != 0;
          const double L = 2 + 6 * unit(random);
          // Keeping the load between 5 % and 95 % of the length gives both pieces a real extent.
          const double a = L * (0.05 + 0.9 * unit(random));
          const double value = (unit(random) - 0.5) * 2e5;
          SCOPED_TRACE(::testing::Message() << "round " << round << ", releases " << releases << ", shear " << shear
                                            << (moment ? ", moment " : ", force ") << value << " at " << a << " of "
                                            << L);
          const FrameElement element = Element(startReleased, endReleased, shear);
          records::ElementGeometry geometry;
          geometry.Length = F(L);
          geometry.Cos = BoundedDouble(1);
          std::vector<PolynomialPiece> pieces;
          EndValues fixedEnd;
          if (moment) {
            pieces = LoadKernels::PointMomentTransverse(element, F(L), PointMomentAt(value, a), BoundedDouble(), F(L));
            fixedEnd = LoadKernels::PointMomentFixedEnd(element, geometry, PointMomentAt(value, a));
          } else {
            pieces = LoadKernels::PointLoadTransverse(element, F(L), PointLoadAt(value, a, std::nullopt), BoundedDouble(), F(L));
            fixedEnd = LoadKernels::PointLoadFixedEnd(element, geometry, PointLoadAt(value, a, std::nullopt));
          }
          ASSERT_EQ(2u, pieces.size());
          const PolynomialPiece& before = pieces[0];
          const PolynomialPiece& after = pieces[1];
          const double EI = E * I;
          // Shear flexibility; zero without shear, which reduces the slope relations below to
          // those of pure bending.
          const double q = shear ? 1 / (G * As) : 0;
          // The start force and the load give the shear on either side: V1 before the load and V1
          // + Pt after it. For a mid-span load with equal end conditions these are -P/2 and P/2.
          const double V1 = fixedEnd[1].Value();
          const double Pt = moment ? 0 : value;

          double vMax = 0, slopeMax = 0, curvatureMax = 0;
          for (int n = 0; n <= 20; ++n) {
            const double x = L * n / 20;
            vMax = std::max(vMax, std::fabs(Field(pieces, x)));
            slopeMax = std::max(slopeMax, std::fabs(Field(pieces, x, 1)));
            curvatureMax = std::max(curvatureMax, std::fabs(Field(pieces, x, 2)));
          }
          const double tolV = 1e-10 * vMax, tolSlope = 1e-10 * slopeMax, tolCurvature = 1e-10 * curvatureMax;

          EXPECT_NEAR(0, Derivative(before, 0), tolV);
          EXPECT_NEAR(0, Derivative(after, L), tolV);
          EXPECT_NEAR(Derivative(before, a), Derivative(after, a), tolV);
          if (moment) {
            // A point moment makes the curvature jump by -M / (EI), while the deflection stays
            // continuous.
            EXPECT_NEAR(-value / EI, Derivative(after, a, 2) - Derivative(before, a, 2), tolCurvature);
          } else {
            // A point force makes the slope jump by its shear part alone. Its bending effect shows
            // in the third derivative, six times the cubic coefficient, which steps by Pt / (EI).
            EXPECT_NEAR(-q * Pt, Derivative(after, a, 1) - Derivative(before, a, 1), tolSlope);
            EXPECT_NEAR_REL(Pt / (6 * EI), after.Coefficients[3].Value() - before.Coefficients[3].Value(), 1e-9);
          }
          // A held end has zero bending slope, a released one zero curvature.
          if (startReleased) {
            EXPECT_NEAR(0, Derivative(before, 0, 2), tolCurvature);
          } else {
            // The total slope is the bending slope plus a shear part of -q V1, so adding q V1
            // leaves the bending slope that a held end must keep at zero.
            EXPECT_NEAR(0, Derivative(before, 0, 1) + q * V1, tolSlope);
          }
          if (endReleased) {
            EXPECT_NEAR(0, Derivative(after, L, 2), tolCurvature);
          } else {
            // Past the load the shear is V1 + Pt, so that sum replaces V1 in the same relation at
            // the far end.
            EXPECT_NEAR(0, Derivative(after, L, 1) + q * (V1 + Pt), tolSlope);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine::loads
