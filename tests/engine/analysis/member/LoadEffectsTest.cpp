// The effects of loads along a member against beam formulas.
//
// References: AISC Steel Construction Manual, 16th ed., Table 3-23 (shears, moments and
// deflections), case 1 (simple beam, uniformly distributed load: M = wL²/8 at mid-span,
// deflection 5wL⁴/(384EI)) and case 2 (load increasing uniformly to one end: total load W = qL/2
// acting at L/3 from the heavy end); the moment of the forces to the left of a section and its
// first and second integrals (EI·slope and EI·deflection) by successive integration (Gere and
// Goodno, Mechanics of Materials, 8th ed., sections 4.4 and 9.2); the end-force relations of a
// prismatic beam element from its end displacements (slope-deflection equations, the same text,
// section 10.4). Values are compared relatively to 1e-12.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/analysis/member/LoadEffects.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/LoadRecordBuilders.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using testsupport::LinearLoad;
using testsupport::PointLoadAt;
using testsupport::PointMomentAt;

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::LoadRecord;

constexpr double kTol = 1e-12;

using testsupport::F;
using testsupport::SameBits;

double At(const BoundedVector& v, int i) { return v.IsAbsent() ? 0.0 : v[i].Value(); }

TEST(LoadEffects, TheClosedFormsOfEachLoadAtOnePosition) {
  struct Case {
    const char* source;
    LoadRecord load;
    double x;
    double shear, moment, slope, deflection;
  };
  // Beyond a force B: B, B·p, B·p²/2, B·p³/6 (p = x − a). Beyond a moment m: −m, −m·p, −m·p²/2.
  // A uniform load w on [1, 3]: within it w·u, w·u²/2, w·u³/6, w·u⁴/24 (u = x − 1); at 5 the
  // moment of the resultant 4 at 2, and the integrals 8/3 + 16 and 4/3 + 56/3 taken over [1, 3]
  // and [3, 5].
  const Case cases[] = {
      {"force 10 at 1, at 4", PointLoadAt(10, 1), 4, 10, 30, 45, 45},
      {"force exactly at the position counts", PointLoadAt(10, 1), 1, 10, 0, 0, 0},
      {"force beyond the position", PointLoadAt(10, 5), 4, 0, 0, 0, 0},
      {"moment 5 at 1, at 3", PointMomentAt(5, 1), 3, 0, -5, -10, -10},
      {"moment beyond the position", PointMomentAt(5, 4), 3, 0, 0, 0, 0},
      {"uniform 2 on [1, 3], before it", LinearLoad(1, 2, 3, 2), 0.5, 0, 0, 0, 0},
      {"uniform 2 on [1, 3], at 2", LinearLoad(1, 2, 3, 2), 2, 2, 1, 1.0 / 3.0, 1.0 / 12.0},
      {"uniform 2 on [1, 3], at 5", LinearLoad(1, 2, 3, 2), 5, 4, 12, 56.0 / 3.0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const EffectVectors e = LoadEffects::ForLoad(BoundedVector::FromDouble(c.x), c.load);
    EXPECT_NEAR_REL(c.shear, At(e.Shear, 0), kTol);
    EXPECT_NEAR_REL(c.moment, At(e.Moment, 0), kTol);
    EXPECT_NEAR_REL(c.slope, At(e.SlopeTerm, 0), kTol);
    EXPECT_NEAR_REL(c.deflection, At(e.DeflectionTerm, 0), kTol);
    // The envelope's members are never set here.
    EXPECT_TRUE(e.Positions.IsAbsent() && e.Compression.IsAbsent() && e.Tension.IsAbsent() && e.Extra.IsAbsent());
  }
  // A point moment has neither shear nor axial force.
  const EffectVectors m = LoadEffects::ForLoad(BoundedVector::FromDouble(3), PointMomentAt(5, 1));
  EXPECT_TRUE(m.Shear.IsAbsent() && m.Axial.IsAbsent());
}

TEST(LoadEffects, ComponentsAlongTheMemberGiveOnlyTheAxialForce) {
  // At angle 0 a load acts along the member: the force is all axial, the distributed load's
  // axial force grows as A·u and keeps its total A·(b − a) beyond the end.
  records::PointLoad force = PointLoadAt(10, 1);
  force.Angle = BoundedDouble::Exact(0.0);
  const EffectVectors f = LoadEffects::ForLoad(BoundedVector::FromDoubles(std::vector{0.5, 4.0}), force);
  EXPECT_EQ(At(f.Axial, 0), 0);
  EXPECT_NEAR_REL(10, At(f.Axial, 1), kTol);
  EXPECT_TRUE(SameBits(f.Shear[1], BoundedDouble()));
  EXPECT_TRUE(SameBits(f.Moment[1], BoundedDouble()));

  records::DistributedLoad along = LinearLoad(1, 2, 3, 2);
  along.Angle = BoundedDouble::Exact(0.0);
  const EffectVectors d = LoadEffects::ForLoad(BoundedVector::FromDoubles(std::vector{2.0, 5.0}), along);
  EXPECT_NEAR_REL(2, At(d.Axial, 0), kTol);
  EXPECT_NEAR_REL(4, At(d.Axial, 1), kTol);
  EXPECT_EQ(At(d.Moment, 1), 0);
}

TEST(LoadEffects, AComponentWithinItsOwnBoundActsAsExactZero) {
  // 1e-20 with a bound of 1e6 units (2e-9) is zero: no shear, no moment, not even a bound.
  records::PointLoad force = PointLoadAt(10, 1);
  force.ExplicitComponentB = BoundedDouble(1e-20, 1e6);
  const EffectVectors e = LoadEffects::ForLoad(BoundedVector::FromDouble(4), force);
  EXPECT_TRUE(SameBits(e.Shear[0], BoundedDouble()));
  EXPECT_TRUE(SameBits(e.Moment[0], BoundedDouble()));
  EXPECT_TRUE(SameBits(e.DeflectionTerm[0], BoundedDouble()));
  EXPECT_TRUE(SameBits(LoadEffects::Snap(BoundedDouble(1e-20, 1e6)), BoundedDouble()));
  EXPECT_TRUE(SameBits(LoadEffects::Snap(F(3)), F(3)));
}

TEST(LoadEffects, ASimplySupportedSpanUnderAUniformLoadMatchesAiscTable323Case1) {
  // w = 2 on L = 4, the left reaction written as the force −wL/2 at 0: M(L/2) = −wL²/8, and with
  // the linear part of the deflection term removed, D(L/2) − D(L)/2 = 5wL⁴/384.
  const double w = 2, L = 4;
  const std::vector<LoadRecord> loads{PointLoadAt(-w * L / 2, 0), LinearLoad(0, w, L, w)};
  const EffectValues mid = LoadEffects::SumAt(loads, L / 2);
  const EffectValues end = LoadEffects::SumAt(loads, L);
  EXPECT_NEAR_REL(-w * L * L / 8, mid.Moment.Value(), kTol);
  EXPECT_NEAR_REL(0, mid.Shear.Value(), kTol);
  EXPECT_NEAR_REL(5 * w * L * L * L * L / 384, mid.DeflectionTerm.Value() - end.DeflectionTerm.Value() / 2, kTol);
  // The far reaction balances what is left at the end.
  EXPECT_NEAR_REL(w * L / 2, end.Shear.Value(), kTol);
  EXPECT_NEAR_REL(0, end.Moment.Value(), kTol);
}

TEST(LoadEffects, ALoadRisingToOneEndActsBeyondItAsItsResultantAtTwoThirds) {
  // AISC Table 3-23 case 2: a load rising from 0 to q over [0, L] is W = qL/2 at 2L/3; at w
  // beyond its end the shear is W and the moment W·(w + L/3). Within it the moment is q·x³/(6L).
  const double q = 3, L = 4;
  const std::vector<double> xs{2, L + 1.5, L + 7};
  const EffectVectors e = LoadEffects::ForLoad(BoundedVector::FromDoubles(xs), LinearLoad(0, 0, L, q));
  EXPECT_NEAR_REL(q * 8 / (6 * L), At(e.Moment, 0), kTol);
  for (int i = 1; i < 3; ++i) {
    const double beyond = xs[static_cast<std::size_t>(i)] - L;
    EXPECT_NEAR_REL(q * L / 2, At(e.Shear, i), kTol);
    EXPECT_NEAR_REL(q * L / 2 * (beyond + L / 3), At(e.Moment, i), kTol);
  }
}

TEST(LoadEffects, ALoadGivenFromItsEndToItsStartActsAsTheSameLoad) {
  // Entered as (intensity 5 at 3, intensity 1 at 1) it is the load rising from 1 at 1 to 5 at 3.
  const BoundedVector xs = BoundedVector::FromDoubles(std::vector{0.5, 1.0, 2.0, 3.0, 4.5});
  const EffectVectors forward = LoadEffects::DistributedLoadEffects(xs, F(1), F(0), F(1), F(3), F(0), F(5));
  const EffectVectors reversed = LoadEffects::DistributedLoadEffects(xs, F(3), F(0), F(5), F(1), F(0), F(1));
  for (int i = 0; i < xs.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(forward.Shear[i], reversed.Shear[i]));
    EXPECT_TRUE(SameBits(forward.Moment[i], reversed.Moment[i]));
    EXPECT_TRUE(SameBits(forward.SlopeTerm[i], reversed.SlopeTerm[i]));
    EXPECT_TRUE(SameBits(forward.DeflectionTerm[i], reversed.DeflectionTerm[i]));
  }
  // A uniform 1 on [1, 3] (2 at 2) and a rise of 4 on [1, 3] (4 at 1 + 4/3): total 6.
  EXPECT_NEAR_REL(6, forward.Shear[4].Value(), kTol);
  EXPECT_NEAR_REL(2 * 1 * (4.5 - 2) + 4 * (4.5 - (1 + 4.0 / 3.0)), forward.Moment[4].Value(), kTol);
  // A record entered the same way through ForLoad agrees.
  const EffectVectors viaRecord = LoadEffects::ForLoad(xs, LinearLoad(3, 5, 1, 1));
  EXPECT_NEAR_REL(forward.Moment[4].Value(), viaRecord.Moment[4].Value(), kTol);
}

TEST(LoadEffects, ALoadOfZeroLengthHasNoEffect) {
  const EffectVectors e =
      LoadEffects::DistributedLoadEffects(BoundedVector::FromDouble(4), F(2), F(1), F(1), F(2), F(1), F(1));
  EXPECT_TRUE(e.Shear.IsAbsent() && e.Axial.IsAbsent() && e.Moment.IsAbsent() && e.SlopeTerm.IsAbsent() &&
              e.DeflectionTerm.IsAbsent());
}

TEST(LoadEffects, SumsCancelWithinTheirBoundsAbsolutelyNearZeroAndRelativelyOtherwise) {
  struct Case {
    const char* source;
    BoundedDouble a, b;
    bool cancels;
  };
  const Case cases[] = {
      {"5 against 0", BoundedDouble(5, 0), BoundedDouble(0, 0), false},
      {"-5 against 0", BoundedDouble(-5, 0), BoundedDouble(0, 0), false},
      {"1e-9 against 0", BoundedDouble(1e-9, 0), BoundedDouble(0, 0), true},
      {"relative difference 1e-7", BoundedDouble(100, 0), BoundedDouble(-100.00001, 0), true},
      {"relative difference 1e-5", BoundedDouble(100, 0), BoundedDouble(-100.001, 0), false},
      {"exactly opposite", BoundedDouble(3, 0), BoundedDouble(-3, 0), true},
      {"within the bounds", BoundedDouble(1, 1e3), BoundedDouble(-1 - 1e-13, 1e3), true},
      {"NaN", BoundedDouble(std::numeric_limits<double>::quiet_NaN(), 0), BoundedDouble(1, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(LoadEffects::SumCancels(c.a, c.b), c.cancels);
  }
}

TEST(LoadEffects, CompareSumsTellsWhichOfShearAndMomentFailToBalance) {
  const std::vector<LoadRecord> none;
  EXPECT_EQ(LoadEffects::CompareSums(none, none, 2), (SumBalance{false, false}));
  const std::vector<LoadRecord> force{PointLoadAt(10, 1)};
  const std::vector<LoadRecord> opposite{PointLoadAt(-10, 1)};
  const std::vector<LoadRecord> shifted{PointLoadAt(-10, 2)};
  EXPECT_EQ(LoadEffects::CompareSums(force, opposite, 3), (SumBalance{false, false}));
  // Equal and opposite forces one apart: the shears balance, the moments (20 and −10) do not.
  EXPECT_EQ(LoadEffects::CompareSums(force, shifted, 3), (SumBalance{false, true}));
  EXPECT_EQ(LoadEffects::CompareSums(force, none, 3), (SumBalance{true, true}));
}

class EndDisplacementsTest : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

TEST_F(EndDisplacementsTest, AUnitStartRotationGivesTheSlopeDeflectionForces) {
  // P = (0, 1, 0, 0), EI = 1, L = 2: V = 6EIθ/L² = 1.5, M(0) = −4EIθ/L = −2, M(L) = 2EIθ/L = 1.
  const std::vector<BoundedDouble> p{F(0), F(1), F(0), F(0)};
  const EffectVectors e =
      LoadEffects::FromEndDisplacements(BoundedVector::FromDoubles(std::vector{0.0, 1.0, 2.0}), p, F(0), F(2), F(1));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR_REL(1.5, e.Shear[i].Value(), kTol);
  EXPECT_NEAR_REL(-2, e.Moment[0].Value(), kTol);
  EXPECT_NEAR_REL(-0.5, e.Moment[1].Value(), kTol);
  EXPECT_NEAR_REL(1, e.Moment[2].Value(), kTol);
  EXPECT_NEAR_REL(1, e.SlopeTerm[0].Value(), kTol);       // k·P1
  EXPECT_NEAR_REL(0, e.DeflectionTerm[2].Value(), kTol);  // k·P2
  EXPECT_TRUE(e.Axial.IsAbsent());
  EXPECT_TRUE(reports_->messages.empty());
}

TEST_F(EndDisplacementsTest, TheTermsRunThroughAllFourEndDisplacements) {
  // On [1, 4] with EI = 5: EI times each end displacement is met again at its end.
  const double k = 5, a = 1, L = 3;
  const double P[4] = {0.1, 0.02, -0.3, 0.05};
  const std::vector<BoundedDouble> p{F(P[0]), F(P[1]), F(P[2]), F(P[3])};
  const EffectVectors e =
      LoadEffects::FromEndDisplacements(BoundedVector::FromDoubles(std::vector{a, a + L}), p, F(a), F(L), F(k));
  EXPECT_NEAR_REL(k * P[0], e.DeflectionTerm[0].Value(), kTol);
  EXPECT_NEAR_REL(k * P[1], e.SlopeTerm[0].Value(), kTol);
  EXPECT_NEAR_REL(k * P[2], e.DeflectionTerm[1].Value(), kTol);
  EXPECT_NEAR_REL(k * P[3], e.SlopeTerm[1].Value(), kTol);
  // V = k(12(P0 − P2)/L³ + 6(P1 + P3)/L²), and the moment is its integral.
  const double V = k * (12 * (P[0] - P[2]) / (L * L * L) + 6 * (P[1] + P[3]) / (L * L));
  EXPECT_NEAR_REL(V, e.Shear[1].Value(), kTol);
  EXPECT_NEAR_REL(V * L, e.Moment[1].Value() - e.Moment[0].Value(), kTol);
}

TEST_F(EndDisplacementsTest, PositionsOffTheSegmentAreReportedAndStillEvaluated) {
  const std::vector<BoundedDouble> p{F(0), F(1), F(0), F(0)};
  const EffectVectors e =
      LoadEffects::FromEndDisplacements(BoundedVector::FromDoubles(std::vector{-1.0, 3.0}), p, F(0), F(2), F(1));
  ASSERT_EQ(reports_->messages.size(), 2u);
  EXPECT_EQ(reports_->messages[0], "the positions of a segment's effects must lie on it, from 0 to 2; the first is -1");
  EXPECT_EQ(reports_->messages[1], "the positions of a segment's effects must lie on it, from 0 to 2; the last is 3");
  EXPECT_NEAR_REL(-2 - 1.5, e.Moment[0].Value(), kTol);
  EXPECT_NEAR_REL(-2 + 4.5, e.Moment[1].Value(), kTol);
  EXPECT_THROW((void)LoadEffects::FromEndDisplacements(BoundedVector(0), p, F(0), F(2), F(1)), std::out_of_range);
  testsupport::ExpectFailure<std::out_of_range>(
      [&] {
        (void)LoadEffects::FromEndDisplacements(BoundedVector::FromDouble(1), std::vector<BoundedDouble>{F(0)}, F(0),
                                                F(2), F(1));
      },
      "a segment's effects need its four end displacements; found 1");
}

TEST(LoadEffects, ASumKeepsTheBoundsOfItsTerms) {
  // SumAt adds member by member: the sum of two forces' shears is the BoundedDouble sum.
  const std::vector<LoadRecord> loads{PointLoadAt(10, 1), PointLoadAt(-4, 2)};
  const EffectValues sum = LoadEffects::SumAt(loads, 3);
  const EffectVectors first = LoadEffects::ForLoad(BoundedVector::FromDouble(3), loads[0]);
  const EffectVectors second = LoadEffects::ForLoad(BoundedVector::FromDouble(3), loads[1]);
  EXPECT_TRUE(SameBits(sum.Shear, BoundedDouble() + first.Shear[0] + second.Shear[0]));
  EXPECT_TRUE(SameBits(sum.Moment, BoundedDouble() + first.Moment[0] + second.Moment[0]));
  EXPECT_TRUE(SameBits(sum.Axial, BoundedDouble()));
  const EffectValues empty = LoadEffects::SumAt({}, 3);
  EXPECT_TRUE(SameBits(empty.DeflectionTerm, BoundedDouble()));
}

// The equilibrium check sums every load at a member end for every combination, so SumAt forms the
// values without vectors; each must keep the bits (value and bound) of ForLoad's element.
TEST(LoadEffects, SumAtKeepsTheBitsOfForLoadForEveryKindOfLoad) {
  records::PointLoad inclined = PointLoadAt(10, 1);
  inclined.Angle = BoundedDouble::FromDouble(1.1);
  records::DistributedLoad inclinedLoad = LinearLoad(0.3, -2.7, 2.9, 4.1);
  inclinedLoad.Angle = BoundedDouble::FromDouble(2.0);
  records::PointLoad tiny = PointLoadAt(1e-20, 1);
  tiny.ExplicitComponentB = BoundedDouble(1e-20, 1e6);
  const LoadRecord loads[] = {
      PointLoadAt(10, 1),         PointLoadAt(-3.3, 2.0000000001), inclined,
      tiny,                       PointMomentAt(5, 1),             PointMomentAt(-0.7, 2.5),
      LinearLoad(1, 2, 3, 2),     LinearLoad(0.3, -2.7, 2.9, 4.1), LinearLoad(3, 5, 1, 1),
      LinearLoad(2, 1, 2, 1),     inclinedLoad,
  };
  const double positions[] = {0, 0.3, 0.5, 1, 1.7, 2, 2.0000000001, 2.5, 2.9, 3, 3.1, 4.5, 10};
  for (std::size_t k = 0; k < std::size(loads); ++k) {
    SCOPED_TRACE(k);
    for (const double x : positions) {
      SCOPED_TRACE(x);
      const EffectValues expected =
          LoadEffects::ValuesOf(LoadEffects::ForLoad(BoundedVector::FromDouble(x), loads[k]));
      const EffectValues sum = LoadEffects::SumAt(std::span(&loads[k], 1), x);
      EXPECT_TRUE(SameBits(sum.Shear, BoundedDouble() + expected.Shear));
      EXPECT_TRUE(SameBits(sum.Moment, BoundedDouble() + expected.Moment));
      EXPECT_TRUE(SameBits(sum.SlopeTerm, BoundedDouble() + expected.SlopeTerm));
      EXPECT_TRUE(SameBits(sum.DeflectionTerm, BoundedDouble() + expected.DeflectionTerm));
    }
  }
}

}  // namespace
}  // namespace engine::analysis
