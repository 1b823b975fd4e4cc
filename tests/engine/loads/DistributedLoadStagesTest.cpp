// Tests of the stages of the distributed-load deflection kernel: restraint moments and the three
// pieces, bit for bit where the arithmetic is fixed and against beam theory elsewhere.
//
// References for the engineering checks: the fixed-end moment and deflection formulas of the
// standard beam tables (e.g. Roark's Formulas for Stress and Strain, 8th ed., Table 8.1), and the
// closed-form integrals of a linearly varying load worked by hand as exact fractions.
#include "engine/loads/detail/DistributedLoadStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads::detail {
namespace {

using numeric::BoundedDouble;

BoundedDouble X(double v) { return BoundedDouble::Exact(v); }
using testsupport::F;

// Terms with every input exact (error 0); EI and fs only matter to the pieces.
KernelTerms ExactTerms(double a, double b, double L, double w1, double w2, double phi, double EI = 1,
                       double fs = 0) {
  return FormTerms(X(a), X(b), X(L), X(w1), X(w2), X(EI), X(fs), X(phi));
}

// Terms with every input carrying one unit of relative bound, as FromDouble makes them.
KernelTerms RoundedTerms(double a, double b, double L, double w1, double w2, double phi) {
  return FormTerms(F(a), F(b), F(L), F(w1), F(w2), X(1), X(0), F(phi));
}

enum class Moment { StartOfClampedHinged, StartOfClampedClamped, EndOfClampedClamped, EndOfHingedClamped };

BoundedDouble Evaluate(Moment m, const KernelTerms& t) {
  switch (m) {
    case Moment::StartOfClampedHinged: return StartMomentClampedHinged(t);
    case Moment::StartOfClampedClamped: return MomentsClampedClamped(t).first;
    case Moment::EndOfClampedClamped: return MomentsClampedClamped(t).second;
    case Moment::EndOfHingedClamped: return EndMomentHingedClamped(t);
  }
  return BoundedDouble::NaN;
}

// The terms with the restraint moments of the given end condition in place, as the kernel hands
// them to the pieces.
KernelTerms WithMoments(KernelTerms t, bool startReleased, bool endReleased) {
  if (!startReleased && endReleased) {
    t.MA = StartMomentClampedHinged(t);
  } else if (startReleased && !endReleased) {
    t.MB = EndMomentHingedClamped(t);
  } else if (!startReleased) {
    const auto [ma, mb] = MomentsClampedClamped(t);
    t.MA = ma;
    t.MB = mb;
  }
  return t;
}

double At(const Coefficients6& c, double x) {
  double sum = 0;
  for (int k = 5; k >= 0; --k) sum = sum * x + c[static_cast<std::size_t>(k)].Value();
  return sum;
}

TEST(DistributedLoadStages, PreludeTransverseFactorAndShearTerms) {
  struct Case {
    const char* source;
    std::optional<BoundedDouble> angle;
    std::optional<BoundedDouble> G, As;
    double L;
    double w1, w1Error;  // for q1 = (3, 3): (3, 3) x (1, 1) has error 3 + 3 + 3 x 1 x 2e-15
    double fs, phi;      // NaN where the value is not a number
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"absent angle: factor (1, 1)", {}, {}, {}, 4, 3, 6 + 6e-15, 0, 0},
      {"pi/2 as a plain double: sine exactly 1, factor (1, 1)", F(std::numbers::pi / 2), {}, {}, 4, 3, 6 + 6e-15, 0, 0},
      {"sine inside its own bound snaps to an exact zero", BoundedDouble(1e-20, 1e10), {}, {}, 4, 0, 0, 0, 0},
      {"zero angle: exact zero", BoundedDouble(0), {}, {}, 4, 0, 0, 0, 0},
      {"shear modulus alone: no shear terms", {}, F(80e9), {}, 4, 3, 6 + 6e-15, 0, 0},
      {"shear area alone: no shear terms", {}, {}, F(2e-3), 4, 3, 6 + 6e-15, 0, 0},
      {"both: fs = 1/(G As) = 1/4, phi = 12 EI fs / L^2 = 3/4", {}, BoundedDouble(2), BoundedDouble(2), 4, 3, 6 + 6e-15,
       0.25, 0.75},
      {"zero span: phi is not a number, nothing raised", {}, {}, {}, 0, 3, 6 + 6e-15, 0, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    records::FrameElement element;
    element.Modulus = BoundedDouble(4);
    element.Inertia = BoundedDouble(1);
    element.ShearModulus = c.G;
    element.ShearArea = c.As;
    records::DistributedLoad load;
    load.StartValue = F(3);
    load.EndValue = 0;
    load.EndPosition = F(c.L);
    load.Angle = c.angle;
    const KernelTerms t = Prelude(element, load, BoundedDouble(static_cast<int>(c.L)));
    EXPECT_EQ(t.w1.Value(), c.w1);
    EXPECT_EQ(t.w1.Error(), c.w1Error);
    EXPECT_EQ(t.w2.Value(), 0);
    EXPECT_EQ(t.w2.Error(), 0);
    EXPECT_EQ(t.fs.Value(), c.fs);
    if (std::isnan(c.phi)) {
      EXPECT_TRUE(std::isnan(t.phi.Value()));
    } else {
      EXPECT_EQ(t.phi.Value(), c.phi);
    }
    EXPECT_EQ(t.MA.Value(), 0);
    EXPECT_EQ(t.MB.Error(), 0);
  }
}

// Bit-exact values of the fixed arithmetic: value and bound compared with ==. The expected
// numbers are the results of the stated grouping; where the exact fraction is different (last
// digits), the difference is the grouping's rounding, not a fault.
TEST(DistributedLoadStages, RestraintMomentsAreBitExact) {
  struct Case {
    const char* source;
    Moment moment;
    KernelTerms terms;
    double value;
    double error;
  };
  const Case cases[] = {
      {"clamped-clamped, exact inputs, phi 1/2: MA", Moment::StartOfClampedClamped,
       ExactTerms(1.5, 4, 6, 2, 5, 0.5), 6.273148148148151, 0},
      {"clamped-clamped, exact inputs, phi 1/2: MB", Moment::EndOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0.5),
       -6.1313657407407405, 0},
      {"clamped-clamped, rounded inputs: MA", Moment::StartOfClampedClamped, RoundedTerms(1.5, 4, 6, 2, 5, 0.5),
       6.273148148148151, 673.6173866053088},
      {"clamped-clamped, rounded inputs: MB", Moment::EndOfClampedClamped, RoundedTerms(1.5, 4, 6, 2, 5, 0.5),
       -6.1313657407407405, 114.38788218125902},
      {"clamped-clamped, zero-length load: MA keeps the cube's residue", Moment::StartOfClampedClamped,
       ExactTerms(2.2876222127045267, 2.2876222127045267, 10, 1, 2, 0.5), 1.0764613223007737e-15, 0},
      {"clamped-clamped, zero-length load: MB", Moment::EndOfClampedClamped,
       ExactTerms(2.2876222127045267, 2.2876222127045267, 10, 1, 2, 0.5), 0, 0},
      {"hinged-clamped, uniform, L 4, exact: MB", Moment::EndOfHingedClamped, ExactTerms(0, 4, 4, 1, 1, 0),
       -1.9999999999999991, 0},
      {"hinged-clamped, exact inputs, phi 1/2: MB", Moment::EndOfHingedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0.5),
       -8.222415123456791, 0},
      {"hinged-clamped, rounded inputs: MB", Moment::EndOfHingedClamped, RoundedTerms(1.5, 4, 6, 2, 5, 0.5),
       -8.222415123456791, 917.2128427553432},
      {"clamped-hinged, zero-length load: MA", Moment::StartOfClampedHinged, ExactTerms(2.5, 2.5, 6, 2, 5, 0.5), 0,
       0},
      {"clamped-hinged, zero intensities: MA", Moment::StartOfClampedHinged, ExactTerms(1.5, 4, 6, 0, 0, 0.5), 0, 0},
      {"hinged-clamped, zero-length load: MB", Moment::EndOfHingedClamped, ExactTerms(2.5, 2.5, 6, 2, 5, 0.5), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const BoundedDouble m = Evaluate(c.moment, c.terms);
    EXPECT_EQ(m.Value(), c.value);
    EXPECT_EQ(m.Error(), c.error);
  }
}

TEST(DistributedLoadStages, CubeOfAZeroLengthLoadNeedNotCancel) {
  // The expanded cube b3 - 3 b2 a - a3 + 3 b a2 of a = b = 2.2876222127045267 leaves
  // -7.105427357601002e-15, while (b - a)^4 is an exact zero through its last factor.
  const KernelTerms t = ExactTerms(2.2876222127045267, 2.2876222127045267, 10, 1, 2, 0.5);
  const BoundedDouble d3 = t.b3 - 3 * t.b2 * t.a - t.a3 + 3 * t.b * t.a2;
  EXPECT_EQ(d3.Value(), -7.105427357601002e-15);
  EXPECT_EQ(t.ba4.Value(), 0);
  EXPECT_EQ(t.ba4.Error(), 0);
}

TEST(DistributedLoadStages, PieceAfterLoadIsBitExactWhereItsArithmeticIsExact) {
  // Both ends hinged, exact inputs: c0, c2, c3 carry no bound; c1 carries the bound of the
  // decimal divisors 360.0 and 6.0 alone (about 49.6 units).
  const Coefficients6 c = PieceAfterLoad(ExactTerms(3, 7, 10, 2, 5, 0, 6));
  EXPECT_EQ(c[0].Error(), 0);
  EXPECT_EQ(c[2].Error(), 0);
  EXPECT_EQ(c[3].Error(), 0);
  EXPECT_NEAR(c[1].Value(), 47.61, 1e-12);
  EXPECT_NEAR(c[1].Error(), 49.6, 0.1);

  // A zero-length load: a = b = 1.7 cancels to exact zeros, a = b = 5.9 leaves tiny residues.
  for (const auto& coefficient : PieceAfterLoad(ExactTerms(1.7, 1.7, 6, 2, 5, 0, 6))) {
    EXPECT_EQ(coefficient.Value(), 0);
    EXPECT_EQ(coefficient.Error(), 0);
  }
  const Coefficients6 residue = PieceAfterLoad(ExactTerms(5.9, 5.9, 6, 2, 5, 0, 6));
  EXPECT_NEAR(residue[0].Value(), -7.9e-14, 0.1e-14);
  EXPECT_NEAR(residue[1].Value(), 1.3e-14, 0.1e-14);
  EXPECT_EQ(residue[2].Value(), 0);
  EXPECT_EQ(residue[3].Value(), 0);
}

// Restraint moments against exact fractions worked by hand from the integrals of a linearly
// varying load (relative tolerance 1e-12: rounding of a few dozen operations).
TEST(DistributedLoadStages, RestraintMomentsMatchHandWorkedFractions) {
  struct Case {
    const char* source;
    Moment moment;
    KernelTerms terms;
    double expected;
  };
  const Case cases[] = {
      {"clamped-clamped, L 6, load 1.5..4 of 2..5, phi 0: MA = 1615/256", Moment::StartOfClampedClamped,
       ExactTerms(1.5, 4, 6, 2, 5, 0), 1615.0 / 256},
      {"same, MB = -14045/2304", Moment::EndOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0), -14045.0 / 2304},
      {"same, phi 1/2: MA = 1355/216", Moment::StartOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0.5),
       1355.0 / 216},
      {"same, phi 1/2: MB = -10595/1728", Moment::EndOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0.5),
       -10595.0 / 1728},
      {"same, phi 2: MA = 43115/6912", Moment::StartOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 2),
       43115.0 / 6912},
      {"same, phi 2: MB = -42625/6912", Moment::EndOfClampedClamped, ExactTerms(1.5, 4, 6, 2, 5, 2),
       -42625.0 / 6912},
      {"hinged-clamped, same load, phi 0: MB = -42625/4608", Moment::EndOfHingedClamped,
       ExactTerms(1.5, 4, 6, 2, 5, 0), -42625.0 / 4608},
      {"hinged-clamped, phi 1/2: MB = -42625/5184", Moment::EndOfHingedClamped, ExactTerms(1.5, 4, 6, 2, 5, 0.5),
       -42625.0 / 5184},
      {"hinged-clamped, phi 2 equals clamped-clamped MB", Moment::EndOfHingedClamped,
       ExactTerms(1.5, 4, 6, 2, 5, 2), -42625.0 / 6912},
      {"hinged-clamped, L 4, falling share 1..3, phi 0: -313/480", Moment::EndOfHingedClamped,
       ExactTerms(1, 3, 4, 1, 0, 0), -313.0 / 480},
      {"hinged-clamped, falling share, phi 1: -313/600", Moment::EndOfHingedClamped, ExactTerms(1, 3, 4, 1, 0, 1),
       -313.0 / 600},
      {"hinged-clamped, rising share, phi 0: -347/480", Moment::EndOfHingedClamped, ExactTerms(1, 3, 4, 0, 1, 0),
       -347.0 / 480},
      {"hinged-clamped, rising share, phi 1: -347/600", Moment::EndOfHingedClamped, ExactTerms(1, 3, 4, 0, 1, 1),
       -347.0 / 600},
      {"clamped-hinged, shear: uniform w L^2 / (2 (4 + phi)), phi 1", Moment::StartOfClampedHinged,
       ExactTerms(0, 4, 4, 1, 1, 1), 16.0 / 10},
      {"clamped-clamped, L 10, load 3..7 of 2..5: MA = 11747/750", Moment::StartOfClampedClamped,
       ExactTerms(3, 7, 10, 2, 5, 0), 11747.0 / 750},
      {"same, MB = -13103/750", Moment::EndOfClampedClamped, ExactTerms(3, 7, 10, 2, 5, 0), -13103.0 / 750},
      {"clamped-hinged, same load: MA = 12199/500", Moment::StartOfClampedHinged, ExactTerms(3, 7, 10, 2, 5, 0),
       12199.0 / 500},
      {"hinged-clamped, same load: MB = -12651/500", Moment::EndOfHingedClamped, ExactTerms(3, 7, 10, 2, 5, 0),
       -12651.0 / 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR_REL(c.expected, Evaluate(c.moment, c.terms).Value(), 1e-12);
  }
}

TEST(DistributedLoadStages, MirroredLoadSwapsTheEndConditions) {
  // Mirroring (a, b, w1, w2) to (L - b, L - a, w2, w1) turns the clamped-hinged MA into minus
  // the hinged-clamped MB, and the clamped-clamped MA into minus MB.
  for (const double phi : {0.0, 0.5, 2.0}) {
    SCOPED_TRACE(phi);
    const KernelTerms t = ExactTerms(1.5, 4, 6, 2, 5, phi);
    const KernelTerms mirrored = ExactTerms(2, 4.5, 6, 5, 2, phi);
    EXPECT_NEAR_REL(StartMomentClampedHinged(t).Value(), -EndMomentHingedClamped(mirrored).Value(), 1e-12);
    EXPECT_NEAR_REL(MomentsClampedClamped(t).first.Value(), -MomentsClampedClamped(mirrored).second.Value(), 1e-12);
  }
}

// Classical restraint moments, no shear deformation, through the prelude from an element and a
// load (beam tables: fixed-end moments qL^2/12, triangular qL^2/20 and qL^2/30, propped
// cantilever qL^2/8).
TEST(DistributedLoadStages, ClassicalRestraintMoments) {
  const double q = 12.5e3;  // N/m
  const double L = 7.2;     // m
  records::FrameElement element;
  element.Modulus = F(200e9);
  element.Inertia = F(8.5e-5);
  struct Case {
    const char* source;
    double q1, q2;
    Moment moment;
    double expected;
  };
  const Case cases[] = {
      {"clamped both ends, uniform: MA = qL^2/12", q, q, Moment::StartOfClampedClamped, q * L * L / 12},
      {"clamped both ends, uniform: MB = -qL^2/12", q, q, Moment::EndOfClampedClamped, -q * L * L / 12},
      {"clamped both ends, triangle q at start: MA = qL^2/20", q, 0, Moment::StartOfClampedClamped, q * L * L / 20},
      {"clamped both ends, triangle q at start: MB = -qL^2/30", q, 0, Moment::EndOfClampedClamped, -q * L * L / 30},
      {"clamped both ends, triangle q at end: MA = qL^2/30", 0, q, Moment::StartOfClampedClamped, q * L * L / 30},
      {"clamped both ends, triangle q at end: MB = -qL^2/20", 0, q, Moment::EndOfClampedClamped, -q * L * L / 20},
      {"clamped start, hinged end, uniform: MA = qL^2/8", q, q, Moment::StartOfClampedHinged, q * L * L / 8},
      {"hinged start, clamped end, uniform: MB = -qL^2/8", q, q, Moment::EndOfHingedClamped, -q * L * L / 8},
      {"hinged start, clamped end, triangle rising: MB = -qL^2/15", 0, q, Moment::EndOfHingedClamped,
       -q * L * L / 15},
      {"hinged start, clamped end, triangle falling: MB = -7qL^2/120", q, 0, Moment::EndOfHingedClamped,
       -7 * q * L * L / 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    records::DistributedLoad load;
    load.StartValue = F(c.q1);
    load.EndValue = F(c.q2);
    load.StartPosition = 0;
    load.EndPosition = F(L);
    const KernelTerms t = Prelude(element, load, F(L));
    EXPECT_NEAR_REL(c.expected, Evaluate(c.moment, t).Value(), 1e-12);
  }
}

// Piece coefficients against fractions worked by hand (L 10, load 3..7 of 2..5, EI 6, fs 0):
// the three pieces of each end condition.
TEST(DistributedLoadStages, PiecesMatchHandWorkedFractions) {
  struct Case {
    const char* source;
    bool startReleased, endReleased;
    double fs;
    double before[4];  // c0..c3 of the piece before the load
    double after[4];   // c0..c3 of the piece after it
  };
  const Case cases[] = {
      {"clamped, clamped", false, false, 0, {0, 0, 11747.0 / 9000, -1003.0 / 5625},
       {-5849.0 / 90, 613.0 / 18, -43753.0 / 9000, 2369.0 / 11250}},
      {"clamped, hinged", false, true, 0, {0, 0, 12199.0 / 6000, -45199.0 / 180000},
       {-5849.0 / 90, 613.0 / 18, -8267.0 / 2000, 8267.0 / 60000}},
      {"hinged, clamped", true, false, 0, {0, 11747.0 / 1800, 0, -2261.0 / 20000},
       {-5849.0 / 90, 24349.0 / 600, -37.0 / 6, 49651.0 / 180000}},
      {"hinged, hinged", true, true, 0, {0, 12199.0 / 900, 0, -11.0 / 60},
       {-5849.0 / 90, 4761.0 / 100, -37.0 / 6, 37.0 / 180}},
      {"hinged, hinged, fs 1", true, true, 1, {0, 18139.0 / 900, 0, -11.0 / 60},
       {811.0 / 90, 4021.0 / 100, -37.0 / 6, 37.0 / 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const KernelTerms t = WithMoments(ExactTerms(3, 7, 10, 2, 5, 0, 6, c.fs), c.startReleased, c.endReleased);
    const Coefficients6 before = PieceBeforeLoad(t);
    const Coefficients6 after = PieceAfterLoad(t);
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(c.before[k], before[k].Value(), 1e-12 * std::max(1.0, std::fabs(c.before[k])));
      EXPECT_NEAR_REL(c.after[k], after[k].Value(), 1e-12);
    }
    for (std::size_t k = 4; k < 6; ++k) {
      EXPECT_EQ(before[k].Value(), 0);
      EXPECT_EQ(before[k].Error(), 0);
      EXPECT_EQ(after[k].Value(), 0);
      EXPECT_EQ(after[k].Error(), 0);
    }
    EXPECT_EQ(before[0].Value(), 0);
    EXPECT_EQ(before[0].Error(), 0);
  }
}

// Both ends clamped with shear deformation: L 10, load 2..6 of 1..3, EI 9/10, fs 100/63, so
// phi = 12 EI fs / L^2 = 6/35. Moments and the piece after the load worked by hand as exact
// fractions. The clamps hold the cross-sections, not the deflection line: the rotation
// w' + fs EI w''' vanishes at both ends while the slope at the end does not.
TEST(DistributedLoadStages, ShearFlexibleClampedSpanHoldsBothCrossSections) {
  const double L = 10, EI = 0.9, fs = 100.0 / 63;
  const KernelTerms t = WithMoments(ExactTerms(2, 6, L, 1, 3, 6.0 / 35, EI, fs), false, false);
  EXPECT_NEAR_REL(31528.0 / 3075, t.MA.Value(), 1e-12);
  EXPECT_NEAR_REL(-8624.0 / 1025, t.MB.Value(), 1e-12);

  const Coefficients6 before = PieceBeforeLoad(t);
  const Coefficients6 after = PieceAfterLoad(t);
  const double expected[4] = {-1856.0 / 21, 83.678203639179, -25024.0 / 1845, 5608.0 / 9225};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR_REL(expected[k], after[k].Value(), 1e-12);
  }
  const double endSlope = after[1].Value() + 2 * after[2].Value() * L + 3 * after[3].Value() * L * L;
  EXPECT_NEAR_REL(-22432.0 / 4305, endSlope, 1e-12);
  EXPECT_NEAR(endSlope + fs * EI * 6 * after[3].Value(), 0, 1e-12 * std::fabs(endSlope));
  EXPECT_NEAR(before[1].Value() + fs * EI * 6 * before[3].Value(), 0, 1e-12 * std::fabs(before[1].Value()));
}

TEST(DistributedLoadStages, PieceUnderLoadMatchesHandWorkedFractions) {
  // Both ends hinged, L 10, load 2..6 of 1..3, EI 6, exact inputs.
  struct Case {
    const char* source;
    double fs;
    double expected[6];
  };
  const Case cases[] = {
      {"fs 0", 0, {4.0 / 45, 10679.0 / 1350, 1.0 / 9, -83.0 / 540, 0, 1.0 / 1440}},
      {"fs 1/4", 0.25, {-11.0 / 45, 25093.0 / 2700, 1.0 / 9, -377.0 / 2160, 0, 1.0 / 1440}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const auto piece = PieceUnderLoad(ExactTerms(2, 6, 10, 1, 3, 0, 6, c.fs));
    ASSERT_TRUE(piece.has_value());
    for (std::size_t k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR_REL(c.expected[k], (*piece)[k].Value(), 1e-12);
    }
    EXPECT_EQ((*piece)[4].Value(), 0) << "p0 = 0 gives an exact zero c4";
    EXPECT_EQ((*piece)[4].Error(), 0);
  }

  // A loaded length within its bound gives no piece; the same positions taken as exact do.
  const double a = 2.0;
  const double b = std::nextafter(a, 3.0);
  EXPECT_FALSE(PieceUnderLoad(FormTerms(F(a), F(b), X(10), X(1), X(1), X(6), X(0), X(0))).has_value());
  EXPECT_TRUE(PieceUnderLoad(ExactTerms(a, b, 10, 1, 1, 0, 6)).has_value());
  EXPECT_FALSE(PieceUnderLoad(ExactTerms(a, a, 10, 1, 1, 0, 6)).has_value());
}

TEST(DistributedLoadStages, PiecesJoinInValueAndSlopeAndVanishAtTheSupports) {
  // Every end condition, with and without shear flexibility, trapezoidal load 2..6.5 on L 9.
  for (const bool startReleased : {false, true}) {
    for (const bool endReleased : {false, true}) {
      for (const double fs : {0.0, 0.05}) {
        SCOPED_TRACE(::testing::Message() << startReleased << endReleased << " fs " << fs);
        const double a = 2, b = 6.5, L = 9, EI = 30;
        const double phi = 12 * EI * fs / (L * L);
        const KernelTerms t = WithMoments(ExactTerms(a, b, L, 3, 7, phi, EI, fs), startReleased, endReleased);
        const Coefficients6 p1 = PieceBeforeLoad(t);
        const Coefficients6 p2 = *PieceUnderLoad(t);
        const Coefficients6 p3 = PieceAfterLoad(t);
        const auto slope = [](const Coefficients6& c, double x) {
          Coefficients6 dc;
          for (std::size_t k = 1; k < 6; ++k) dc[k - 1] = BoundedDouble::Exact(c[k].Value() * static_cast<double>(k));
          return At(dc, x);
        };
        const double scale = std::fabs(At(p2, (a + b) / 2));
        EXPECT_NEAR(At(p1, a), At(p2, a), 1e-12 * scale);
        EXPECT_NEAR(At(p2, b), At(p3, b), 1e-12 * scale);
        EXPECT_NEAR(slope(p1, a), slope(p2, a), 1e-12 * scale);
        EXPECT_NEAR(slope(p2, b), slope(p3, b), 1e-12 * scale);
        EXPECT_NEAR(At(p3, L), 0.0, 1e-12 * scale);
      }
    }
  }
}

}  // namespace
}  // namespace engine::loads::detail
