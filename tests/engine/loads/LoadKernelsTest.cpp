// Tests of the distributed-load deflection kernel as a whole: the pieces it returns, their
// bounds, and deflections against beam theory.
//
// References: simply supported beam under a uniform load, mid-span deflection 5qL^4/(384EI)
// (Roark's Formulas for Stress and Strain, 8th ed., Table 8.1, case 2e); shear deflection of the
// same beam qL^2/(8 G As) (Timoshenko and Gere, Mechanics of Materials, shear deflections).
#include "engine/loads/LoadKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using numeric::BoundedDouble;
using records::DistributedLoad;
using records::FrameElement;
using records::PolynomialPiece;

using testsupport::F;
using testsupport::SameBits;

// Leaves both shear values unset, so the kernel works with bending alone unless a test adds them
// through With.
FrameElement KernelElement(bool startReleased, bool endReleased, double E = 200e9, double I = 8.5e-5) {
  FrameElement element;
  element.StartReleased = startReleased;
  element.EndReleased = endReleased;
  element.Modulus = F(E);
  element.Inertia = F(I);
  element.Area = F(6.0e-3);
  return element;
}

// Leaves the angle unset, which the kernel takes as a load straight across the element. Positions
// are measured from the element's start.
DistributedLoad Load(double a, double b, double q1, double q2) {
  DistributedLoad load;
  load.StartPosition = F(a);
  load.EndPosition = F(b);
  load.StartValue = F(q1);
  load.EndValue = F(q2);
  return load;
}

// The sum of the pieces that contain x, evaluated in plain doubles.
double Deflection(const std::vector<PolynomialPiece>& pieces, double x) {
  // Serves as a plain-double counterpart to the library's own evaluation, so these deflections
  // test the coefficients alone.
  double sum = 0;
  for (const auto& p : pieces) {
    // Pieces are half-open so that a shared bound counts once, for the piece starting there. The
    // closed last piece is what makes x = L belong to anything.
    const bool inside = p.Start.Value() <= x && (x < p.End.Value() || (p.ClosedAtEnd && x <= p.End.Value()));
    if (!inside) continue;
    double value = 0;
    // Horner's rule from c5 down to c0. The powers are of x from the element's start, not from the
    // piece's start, so x goes in unshifted for each piece.
    for (int k = 5; k >= 0; --k) value = value * x + p.Coefficients[k].Value();
    sum += value;
  }
  return sum;
}

TEST(LoadKernels, PiecesCoverBeforeUnderAndAfterTheLoad) {
  const BoundedDouble L = F(8);
  const BoundedDouble x0 = 0;
  struct Case {
    const char* source;
    bool startReleased, endReleased;
    double a, b;
    std::size_t count;
  };
  // A load from 3 to 3 has no middle piece, leaving [0, 3) and [3, 8]. A load over the whole span
  // still yields three, the outer two having zero length at 0 and at 8, so callers cannot take a
  // first piece of nonzero length for granted.
  const Case cases[] = {
      {"clamped both ends", false, false, 1.5, 5, 3},  {"clamped start", false, true, 1.5, 5, 3},
      {"clamped end", true, false, 1.5, 5, 3},         {"hinged both ends", true, true, 1.5, 5, 3},
      {"zero-length load", false, false, 3, 3, 2},     {"whole span", true, true, 0, 8, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const DistributedLoad load = Load(c.a, c.b, 4e3, 9e3);
    const auto pieces =
        LoadKernels::DistributedLoadKernelB(KernelElement(c.startReleased, c.endReleased), load, L, x0, L);
    // Fatal on purpose: the lines below use front, back and index 1, which need the right count.
    ASSERT_EQ(pieces.size(), c.count);
    EXPECT_TRUE(SameBits(pieces.front().Start, x0));
    EXPECT_TRUE(SameBits(pieces.front().End, load.StartPosition));
    EXPECT_TRUE(SameBits(pieces.back().Start, load.EndPosition));
    EXPECT_TRUE(SameBits(pieces.back().End, L));
    EXPECT_TRUE(pieces.back().ClosedAtEnd);
    // A second closed piece would be counted together with its successor at their common bound and
    // double the deflection there.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_FALSE(pieces[i].ClosedAtEnd);
    for (const auto& p : pieces) EXPECT_EQ(p.Coefficients.Count(), 6);
    if (c.count == 3) {
      EXPECT_TRUE(SameBits(pieces[1].Start, load.StartPosition));
      EXPECT_TRUE(SameBits(pieces[1].End, load.EndPosition));
    }
  }
}

TEST(LoadKernels, AbsentAngleActsStraightAcrossBitForBit) {
  // An absent angle gives the transverse factor of an explicit pi/2 exactly, for every end
  // condition; a load along the axis gives exact zeros.
  const DistributedLoad absent = Load(1, 6, 3e3, 7e3);
  // With returns a changed copy, so the load without an angle stays as it was for the comparison.
  const DistributedLoad perpendicular = absent.With(&DistributedLoad::Angle, F(std::numbers::pi / 2));
  const DistributedLoad along = absent.With(&DistributedLoad::Angle, BoundedDouble(0));
  // The four release combinations are each tried, since the coefficients depend on how the ends
  // are held.
  for (const bool startReleased : {false, true}) {
    for (const bool endReleased : {false, true}) {
      SCOPED_TRACE(::testing::Message() << startReleased << endReleased);
      const FrameElement element = KernelElement(startReleased, endReleased);
      const auto p = LoadKernels::DistributedLoadKernelB(element, absent, F(8), 0, F(8));
      const auto q = LoadKernels::DistributedLoadKernelB(element, perpendicular, F(8), 0, F(8));
      const auto z = LoadKernels::DistributedLoadKernelB(element, along, F(8), 0, F(8));
      ASSERT_EQ(p.size(), q.size());
      for (std::size_t i = 0; i < p.size(); ++i) {
        for (int k = 0; k < 6; ++k) {
          EXPECT_TRUE(SameBits(p[i].Coefficients[k], q[i].Coefficients[k])) << i << " " << k;
          EXPECT_EQ(z[i].Coefficients[k].Value(), 0);
          // The error bound must vanish along with the value: a load along the axis contributes no
          // uncertainty to the transverse field either.
          EXPECT_EQ(z[i].Coefficients[k].Error(), 0);
        }
      }
    }
  }
}

TEST(LoadKernels, SimplySupportedUniformLoadDeflectsAsBeamTheory) {
  const double q = 12.5e3, L = 7.2, E = 200e9, I = 8.5e-5, G = 77e9, As = 2.4e-3;
  const FrameElement bending = KernelElement(true, true, E, I);
  // Both shear values are set on a copy, leaving the first element with bending only. The
  // difference between the two results is then the shear deflection.
  const FrameElement shear =
      bending.With(&FrameElement::ShearModulus, F(G)).With(&FrameElement::ShearArea, F(As));
  const auto pb = LoadKernels::DistributedLoadKernelB(bending, Load(0, L, q, q), F(L), 0, F(L));
  const auto ps = LoadKernels::DistributedLoadKernelB(shear, Load(0, L, q, q), F(L), 0, F(L));
  // With EI = 1.7e7 this is 0.025729 m at mid-span. The shear term added below is 12500 * 7.2^2 /
  // (8 * 77e9 * 2.4e-3) = 0.000438 m, far above the tolerance, so losing it would fail the test.
  const double bendingOnly = 5 * q * std::pow(L, 4) / (384 * E * I);
  EXPECT_NEAR_REL(bendingOnly, Deflection(pb, L / 2), 1e-12);
  EXPECT_NEAR_REL(bendingOnly + q * L * L / (8 * G * As), Deflection(ps, L / 2), 1e-12);
  // Deflection at the quarter point, w = q x (L^3 - 2 L x^2 + x^3)/(24 EI).
  const double x = L / 4;
  EXPECT_NEAR_REL(q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * E * I), Deflection(pb, x), 1e-12);
  // At x = L the load's own piece is already over, so this reads only the zero-length closing
  // piece. Its expected value is zero, hence an absolute tolerance.
  EXPECT_NEAR(Deflection(pb, L), 0, 1e-15);
}

TEST(LoadKernels, FixedEndsUnderUniformLoadGiveTheClampedDeflectionPolynomial) {
  // w = q x^2 (L - x)^2 / (24 EI): coefficients (0, 0, qL^2/24EI, -qL/12EI, q/24EI, 0).
  const double q = 5e3, L = 6, E = 210e9, I = 2.3e-5, EI = E * I;
  const auto pieces =
      LoadKernels::DistributedLoadKernelB(KernelElement(false, false, E, I), Load(0, L, q, q), F(L), 0, F(L));
  ASSERT_EQ(pieces.size(), 3u);
  // The load covers the whole span, so index 1 is the piece under it, between two of zero length.
  // Its c0 and c1 are the deflection and slope at the clamped start, and c5 vanishes because a
  // uniform load has no slope.
  const auto& c = pieces[1].Coefficients;
  EXPECT_EQ(c[0].Value(), 0);
  EXPECT_TRUE(c[1].IsZero()) << c[1].ToString();
  EXPECT_NEAR_REL(q * L * L / (24 * EI), c[2].Value(), 1e-12);
  EXPECT_NEAR_REL(-q * L / (12 * EI), c[3].Value(), 1e-12);
  EXPECT_NEAR_REL(q / (24 * EI), c[4].Value(), 1e-12);
  EXPECT_EQ(c[5].Value(), 0);
  // Checks the coefficients together: at x = 3 the polynomial gives 5000 * 3^2 * 3^2 / (24 *
  // 4.83e6) = 0.0034938 m.
  EXPECT_NEAR_REL(q * std::pow(L, 4) / (384 * EI), Deflection(pieces, L / 2), 1e-12);
}

TEST(LoadKernels, WorkedTrapezoidCertifiesItsBounds) {
  // L 10, load 2..6 rising 1..3, E 3, I 0.3, hinged ends: each coefficient lies within its own
  // bound of the exact fraction worked by hand.
  const auto pieces =
      LoadKernels::DistributedLoadKernelB(KernelElement(true, true, 3, 0.3), Load(2, 6, 1, 3), F(10), 0, F(10));
  // Under the load q = 1 + 0.5 (x - 2) = 0.5 x, so c4 is zero and c5 = 0.5 / (120 * 0.9) = 1/216.
  // Neighbouring rows agree where they meet, for example 100.978 at x = 2, and the last row
  // returns to zero at x = 10.
  const double expected[3][6] = {
      {0, 21808.0 / 405, 0, -68.0 / 81, 0, 0},
      {16.0 / 27, 21358.0 / 405, 20.0 / 27, -83.0 / 81, 0, 1.0 / 216},
      {-3872.0 / 27, 57808.0 / 405, -520.0 / 27, 52.0 / 81, 0, 0},
  };
  ASSERT_EQ(pieces.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(::testing::Message() << "piece " << i << " c" << k);
      const BoundedDouble c = pieces[i].Coefficients[k];
      // The tolerance is the coefficient's own claimed bound, so this tests the bound as much as
      // the value: a close result with too small a bound fails. The added 1e-300 is negligible
      // beside every nonzero coefficient.
      EXPECT_LE(std::fabs(c.Value() - expected[i][k]), c.AbsoluteBound() + 1e-300) << c.ToString();
    }
  }
}

TEST(LoadKernels, ShearTermsNeedBothShearValues) {
  const FrameElement none = KernelElement(false, true);
  const DistributedLoad load = Load(1, 5, -2e3, 6e3);
  const auto reference = LoadKernels::DistributedLoadKernelB(none, load, F(8), 0, F(8));
  // Each element has just one of the two shear values. Either alone must leave the bending result
  // unchanged to the last bit, as if neither were given.
  for (const auto& element : {none.With(&FrameElement::ShearModulus, F(80e9)),
                              none.With(&FrameElement::ShearArea, F(3e-3))}) {
    const auto pieces = LoadKernels::DistributedLoadKernelB(element, load, F(8), 0, F(8));
    ASSERT_EQ(pieces.size(), reference.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(pieces[i].Coefficients[k], reference[i].Coefficients[k]));
    }
  }
}

TEST(LoadKernels, OuterBoundsMoveOnlyThePieceEnds) {
  const FrameElement element = KernelElement(true, false);
  const DistributedLoad load = Load(1, 5, 2e3, 6e3);
  const auto a = LoadKernels::DistributedLoadKernelB(element, load, F(8), 0, F(8));
  // The element length stays 8 while the outer bounds widen to -1 and 9. The length fixes the
  // polynomials, and the bounds say only where the first piece begins and the last one ends.
  const auto b = LoadKernels::DistributedLoadKernelB(element, load, F(8), F(-1), F(9));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(b.front().Start.Value(), -1);
  EXPECT_EQ(b.back().End.Value(), 9);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Identical coefficients also show that x keeps its origin at the element's start and does not
    // move to the new bound at -1.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(a[i].Coefficients[k], b[i].Coefficients[k]));
  }
}

}  // namespace
}  // namespace engine::loads
