// Tests of the load function sets against the beam relations they integrate.
//
// References: shear, moment, slope and deflection of a beam by successive integration of the
// load, V' = -w, M' = V, EI theta' = M, EI v' = EI theta (Gere and Goodno, Mechanics of
// Materials, 8th ed., sections 4.4 and 9.2); the resultant and first moment of a linearly
// varying load (trapezoid: W = c (w1 + w2) / 2, moment about the load's end c^2 (w1 + 2 w2) / 6
// measured from the start, i.e. c^2 (2 w1 + w2) / 6 about the end).
#include "engine/analysis/core/LoadFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "services/guard/Exceptions.h"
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
using records::PieceValues;

using testsupport::F;
using testsupport::SameBits;

// Horner's scheme from the fifth power down to the constant, so p[k] is the coefficient of x^k in
// the beam coordinate x, not in the distance from the load. An absent vector reads as 0, which
// means a value check alone can't tell "no polynomial" from "zero polynomial"; IsNullSet and
// IsZeroPolynomial make that distinction. A present vector must hold at least six coefficients.
double At(const BoundedVector& p, double x) {
  if (p.IsAbsent()) return 0;
  double value = 0;
  for (int k = 5; k >= 0; --k) value = value * x + p[k].Value();
  return value;
}

// A null set has all six polynomials absent. Explicit zero coefficients don't count, even though
// At would give 0 for both.
bool IsNullSet(const PieceValues& s) {
  return s.Polynomial0.IsAbsent() && s.Polynomial1.IsAbsent() && s.Polynomial2.IsAbsent() &&
         s.Polynomial3.IsAbsent() && s.Polynomial4.IsAbsent() && s.Polynomial5.IsAbsent();
}

// True only for a present vector of six coefficients, each matching a default BoundedDouble under
// SameBits. Absent vectors are rejected first, before anything is indexed.
bool IsZeroPolynomial(const BoundedVector& p) {
  if (p.IsAbsent() || p.Count() != 6) return false;
  for (int k = 0; k < 6; ++k) {
    if (!SameBits(BoundedDouble(), p[k])) return false;
  }
  return true;
}

// Passes the whole stiffness as the modulus and 1 as the inertia, so that their product is the EI
// the expected values are written with. Load positions are measured from the offset: a load at 0
// with offset 1.5 acts at 1.5.
std::vector<PieceValues> Sets(const std::vector<LoadRecord>& loads, double offset, double end, double EI) {
  return LoadFunctions::FromLoads(loads, F(offset), F(end), F(EI), BoundedDouble(1));
}

TEST(LoadFunctions, PointLoadGivesANullSetThenItsFunctions) {
  const double B = 10000, EI = 2e6;
  const auto sets = Sets({PointLoadAt(B, 2)}, 0, 5, EI);
  ASSERT_EQ(2u, sets.size());
  EXPECT_TRUE(IsNullSet(sets[0]));
  EXPECT_EQ(0, sets[0].Start.Value());
  EXPECT_EQ(2, sets[0].End.Value());

  // The set after the load. With u = x - 2, shear is the constant B, moment is B u, slope B u^2 /
  // (2 EI) and deflection B u^3 / (6 EI). At x = 3 the moment is 10000. The checks evaluate at x
  // itself, so the shift by 2 must already be multiplied into the coefficients.
  const PieceValues& s = sets[1];
  EXPECT_EQ(2, s.Start.Value());
  EXPECT_EQ(5, s.End.Value());
  EXPECT_TRUE(s.Polynomial5.IsAbsent());
  for (double x : {2.0, 3.0, 4.5, 5.0}) {
    SCOPED_TRACE(x);
    const double u = x - 2;
    EXPECT_NEAR_REL(B, At(s.Polynomial0, x), 1e-12);
    EXPECT_NEAR(0, At(s.Polynomial1, x), 1e-12);
    EXPECT_NEAR_REL(B * u, At(s.Polynomial2, x), 1e-12);
    // 0.0025 is B / (2 EI) = 10000 / 4e6.
    EXPECT_NEAR_REL(0.0025 * u * u, At(s.Polynomial3, x), 1e-12);
    EXPECT_NEAR_REL(B / 6 / EI * u * u * u, At(s.Polynomial4, x), 1e-12);
  }
}

// A point load gives two sets even when nothing lies before it: the first then runs from 1.5 to
// 1.5. This keeps the functions after the load at index 1 wherever it stands, unlike distributed
// loads, whose zero-length sets are dropped.
TEST(LoadFunctions, PointLoadAtTheOffsetKeepsItsZeroLengthFirstSet) {
  const auto sets = Sets({PointLoadAt(500, 0)}, 1.5, 6, 1e6);
  ASSERT_EQ(2u, sets.size());
  EXPECT_EQ(1.5, sets[0].Start.Value());
  EXPECT_EQ(1.5, sets[0].End.Value());
  EXPECT_EQ(1.5, sets[1].Start.Value());
}

TEST(LoadFunctions, MomentGivesExplicitZeroShearAndAxialForce) {
  const double M = 8000, EI = 4e6;
  const auto sets = Sets({PointMomentAt(M, 1)}, 0, 4, EI);
  ASSERT_EQ(2u, sets.size());
  EXPECT_TRUE(IsNullSet(sets[0]));
  // A point moment produces no shear or axial force, yet both polynomials are present as zeros
  // while Polynomial5 stays absent. Integrating the constant -M gives slope -M u / EI and
  // deflection -M u^2 / (2 EI); at x = 2.5, u is 1.5 and the slope is -8000 / 4e6 * 1.5 = -0.003.
  const PieceValues& s = sets[1];
  EXPECT_TRUE(IsZeroPolynomial(s.Polynomial0));
  EXPECT_TRUE(IsZeroPolynomial(s.Polynomial1));
  EXPECT_TRUE(s.Polynomial5.IsAbsent());
  for (double x : {1.0, 2.5, 4.0}) {
    SCOPED_TRACE(x);
    const double u = x - 1;
    EXPECT_NEAR_REL(-M, At(s.Polynomial2, x), 1e-12);
    EXPECT_NEAR_REL(-M / EI * u, At(s.Polynomial3, x), 1e-12);
    EXPECT_NEAR_REL(-M / (2 * EI) * u * u, At(s.Polynomial4, x), 1e-12);
  }
}

TEST(LoadFunctions, UniformLoadIntegratesUnderAndCarriesItsResultantAfter) {
  const double q = 3000, s0 = 1, e0 = 4, c = 3, EI = 5e6;
  // Three sets, since the load from 1 to 4 leaves a stretch on either side: 0 to 1, 1 to 4 and 4
  // to 6.
  const auto sets = Sets({LinearLoad(s0, q, e0, q)}, 0, 6, EI);
  ASSERT_EQ(3u, sets.size());
  EXPECT_TRUE(IsNullSet(sets[0]));
  const PieceValues& under = sets[1];
  const PieceValues& after = sets[2];
  EXPECT_EQ(1, under.Start.Value());
  EXPECT_EQ(4, under.End.Value());
  EXPECT_EQ(4, after.Start.Value());
  EXPECT_EQ(6, after.End.Value());
  // Each step is one more integration of q over u. At x = 4, u is 3, which gives shear 9000 and
  // moment 13500, the values the next set has to start from.
  for (double x : {1.0, 2.2, 4.0}) {
    SCOPED_TRACE(x);
    const double u = x - s0;
    EXPECT_NEAR_REL(q * u, At(under.Polynomial0, x), 1e-12);
    EXPECT_NEAR_REL(q * u * u / 2, At(under.Polynomial2, x), 1e-12);
    EXPECT_NEAR_REL(q * u * u * u / 6 / EI, At(under.Polynomial3, x), 1e-12);
    EXPECT_NEAR_REL(q * u * u * u * u / 24 / EI, At(under.Polynomial4, x), 1e-12);
  }
  // Past the load its resultant q c = 9000 is constant, and the moment grows linearly from 13500,
  // reaching 31500 at x = 6. Starting at x = 4, where the loop above ended, checks that both sets
  // agree at their shared boundary.
  for (double x : {4.0, 5.0, 6.0}) {
    SCOPED_TRACE(x);
    const double v = x - e0;
    EXPECT_NEAR_REL(q * c, At(after.Polynomial0, x), 1e-12);
    EXPECT_NEAR_REL(q * c * c / 2 + q * c * v, At(after.Polynomial2, x), 1e-12);
    // Slope and deflection continue those under the load.
    EXPECT_NEAR_REL((q * c * c * c / 6 + q * c * c / 2 * v + q * c / 2 * v * v) / EI, At(after.Polynomial3, x), 1e-12);
  }
}

TEST(LoadFunctions, TrapezoidalLoadMatchesItsResultantAndFirstMoment) {
  // Across and along at 30 degrees: B = w sin, A = w cos.
  const double w1 = 2000, w2 = 5000, s0 = 0.5, e0 = 3.5, c = 3, EI = 3e6;
  records::DistributedLoad load = LinearLoad(s0, w1, e0, w2);
  // The angle is in radians and splits the intensity into a part across the beam (sine, into
  // Polynomial0 and Polynomial2) and a part along it (cosine, into Polynomial1).
  load.Angle = F(std::numbers::pi / 6);
  const auto sets = Sets({load}, 0, 3.5, EI);
  ASSERT_EQ(2u, sets.size());  // the set after the load has zero length
  const PieceValues& under = sets[1];
  const double sine = std::sin(std::numbers::pi / 6), cosine = std::cos(std::numbers::pi / 6);
  // The resultant is 3 * (2000 + 5000) / 2 = 10500, of which half, 5250, acts across the beam at
  // 30 degrees.
  EXPECT_NEAR_REL(c * (w1 + w2) / 2 * sine, At(under.Polynomial0, e0), 1e-12);
  EXPECT_NEAR_REL(c * (w1 + w2) / 2 * cosine, At(under.Polynomial1, e0), 1e-12);
  // M at the load's end: the resultant times its lever arm from the end, c^2 (2 w1 + w2) / 6.
  EXPECT_NEAR_REL(c * c * (2 * w1 + w2) / 6 * sine, At(under.Polynomial2, e0), 1e-12);
  // Mid-load intensity check through the shear's slope: V'(s) = w1, V'(e) = w2.
  const double h = 1e-4;
  // A backward difference, because the set ends at e0. The intensity across the beam changes by
  // 500 per unit length, so the difference falls short of 2500 by about 500 * h / 2 = 0.025. That
  // is 1e-5 of the value, hence the looser tolerance of 1e-4.
  EXPECT_NEAR_REL(w2 * sine, (At(under.Polynomial0, e0) - At(under.Polynomial0, e0 - h)) / h, 1e-4);
}

TEST(LoadFunctions, DistributedLoadsDropZeroLengthSets) {
  // A load without length yields nothing at all, not even the null set for the stretch from 0 to 2
  // before it.
  EXPECT_TRUE(Sets({LinearLoad(2, 100, 2, 300)}, 0, 6, 1e6).empty());
  const auto whole = Sets({LinearLoad(0, 100, 5, 100)}, 1, 6, 1e6);  // from the offset to the end
  ASSERT_EQ(1u, whole.size());
  EXPECT_EQ(1, whole[0].Start.Value());
  EXPECT_EQ(6, whole[0].End.Value());
  // Loads come load by load in order.
  const auto mixed = Sets({PointLoadAt(1, 1), LinearLoad(0, 1, 6, 1), PointMomentAt(1, 3)}, 0, 6, 1e6);
  // Two sets for the point load, one for the load over the whole span and two for the moment.
  // Starts are therefore not ascending across the list: index 1 starts at 1 and index 2 goes back
  // to 0. Index 4 is the stretch after the moment, recognised by its explicit zero shear.
  ASSERT_EQ(5u, mixed.size());
  EXPECT_EQ(1, mixed[1].Start.Value());
  EXPECT_EQ(0, mixed[2].Start.Value());
  EXPECT_TRUE(IsZeroPolynomial(mixed[4].Polynomial0));
}

TEST(LoadFunctions, FixedGroupingsOfTheCoefficients) {
  // At offset 0 the shift by the exact zero keeps the local coefficients' bits, so the groupings
  // show: (0.5 B) / EI with 0.5 as a computed double, (B / 6) / EI, ((-0.5) M) / EI, and kB halved
  // exactly once.
  const BoundedDouble EI = F(2e6) * BoundedDouble(1);
  const auto point = LoadFunctions::FromLoads(std::vector<LoadRecord>{PointLoadAt(10000, 0)}, BoundedDouble(), F(5), F(2e6),
                                              BoundedDouble(1));
  const BoundedDouble B = PointLoadAt(10000, 0).ComponentB();
  EXPECT_TRUE(SameBits((F(0.5) * B) / EI, point[1].Polynomial3[2]));
  // The two groupings must differ in their bits here; if they agreed, the check above would pass
  // for either one and prove nothing.
  EXPECT_FALSE(SameBits((B / 2) / EI, point[1].Polynomial3[2]));
  EXPECT_TRUE(SameBits((B / 6) / EI, point[1].Polynomial4[3]));

  const auto moment = LoadFunctions::FromLoads(std::vector<LoadRecord>{PointMomentAt(8000, 0)}, BoundedDouble(), F(5),
                                               F(2e6), BoundedDouble(1));
  EXPECT_TRUE(SameBits((F(-0.5) * F(8000)) / EI, moment[1].Polynomial4[2]));

  const auto spread = LoadFunctions::FromLoads(std::vector<LoadRecord>{LinearLoad(0, 100, 4, 500)}, BoundedDouble(),
                                               F(4), F(2e6), BoundedDouble(1));
  const records::DistributedLoad d = LinearLoad(0, 100, 4, 500);
  // The rise of the component across the beam per unit length, from its two end values over the
  // length 4. Integrating kB u gives kB u^2 / 2, so half of it is the x^2 coefficient of the
  // shear.
  const BoundedDouble kB = (d.EndComponentB() - d.StartComponentB()) / (F(4) - BoundedDouble());
  // Value and error bound are halved separately, as plain doubles, so the expected bits carry no
  // extra rounding allowance from a BoundedDouble division. Index 0 is the set under the load, as
  // the load fills the whole span and its neighbours are dropped.
  EXPECT_TRUE(SameBits(BoundedDouble(kB.Value() / 2, kB.Error() / 2), spread[0].Polynomial0[2]));
}

// The end values come in the order w1, t1, w2, t2: deflection and slope at the start, then at the
// end. Opposite end slopes with no deflection bend the beam by a constant moment of -2 EI t / h =
// -3000, so shear vanishes and slope falls in a straight line from 0.002 to -0.002.
TEST(LoadFunctions, EndDisplacementsGiveTheHermiteSet) {
  const double t = 0.002, h = 4, EI = 3e6;
  const auto sets =
      LoadFunctions::FromEndDisplacements(BoundedVector::FromValues({0, F(t), 0, F(-t)}), F(h), F(EI), F(1), F(5));
  ASSERT_EQ(1u, sets.size());
  const PieceValues& s = sets[0];
  EXPECT_EQ(1, s.Start.Value());
  EXPECT_EQ(5, s.End.Value());
  EXPECT_TRUE(IsZeroPolynomial(s.Polynomial1));
  EXPECT_TRUE(s.Polynomial5.IsAbsent());
  for (double x : {1.0, 3.0, 5.0}) {
    SCOPED_TRACE(x);
    // The expected shear is zero, so the tolerance is absolute.
    EXPECT_NEAR(0, At(s.Polynomial0, x), 1e-9);
    EXPECT_NEAR_REL(-2 * EI * t / h, At(s.Polynomial2, x), 1e-12);
    EXPECT_NEAR_REL(t - 2 * t * (x - 1) / h, At(s.Polynomial3, x), 1e-12);  // t, 0, -t
  }

  // A general set meets its four end values.
  const double w1 = 0.004, t1 = -0.001, w2 = -0.003, t2 = 0.0025;
  // The four values are met at x = 2 and x = 6, so the length h = 4 has to match the distance
  // between start and end.
  const auto general = LoadFunctions::FromEndDisplacements(BoundedVector::FromValues({F(w1), F(t1), F(w2), F(t2)}),
                                                           F(h), F(EI), F(2), F(6));
  const PieceValues& g = general[0];
  EXPECT_NEAR_REL(w1, At(g.Polynomial4, 2), 1e-12);
  EXPECT_NEAR_REL(t1, At(g.Polynomial3, 2), 1e-12);
  EXPECT_NEAR_REL(w2, At(g.Polynomial4, 6), 1e-12);
  EXPECT_NEAR_REL(t2, At(g.Polynomial3, 6), 1e-12);
  // M = EI theta' and V = M'.
  EXPECT_NEAR_REL(EI * (At(g.Polynomial3, 4 + 1e-4) - At(g.Polynomial3, 4 - 1e-4)) / 2e-4, At(g.Polynomial2, 4), 1e-6);
  // Four end values fix a cubic deflection, so the moment is linear and the shear constant. The
  // moment's change over the unit length from 4 to 5 is then the shear itself, without any
  // difference error.
  EXPECT_NEAR_REL(At(g.Polynomial2, 5) - At(g.Polynomial2, 4), At(g.Polynomial0, 4.5), 1e-9);
}

TEST(LoadFunctions, RejectsAStiffnessThatWouldMakeNonFinitePolynomials) {
  const std::vector<LoadRecord> loads{PointLoadAt(1000, 1)};
  const auto call = [&](BoundedDouble E, BoundedDouble I) {
    return [=, &loads] { (void)LoadFunctions::FromLoads(loads, BoundedDouble(), F(4), E, I); };
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::string prefix = "the flexural stiffness EI must be finite and above zero within its bound; found ";
  // The messages quote the product E * I, so each case builds its expected text from that same
  // product. In "zero within its bound" the value 1e-30 is positive, but its bound of 1e3 reaches
  // below zero, so a check of the value alone would let it through.
  testsupport::ExpectFailures({
      {"zero modulus", call(BoundedDouble(), F(1e-4)), testsupport::FailsWith<std::invalid_argument>,
       prefix + BoundedDouble().ToString()},
      {"negative inertia", call(F(2e11), F(-1e-4)), testsupport::FailsWith<std::invalid_argument>,
       prefix + (F(2e11) * F(-1e-4)).ToString()},
      {"infinite modulus", call(BoundedDouble::Exact(inf), F(1e-4)), testsupport::FailsWith<std::invalid_argument>,
       prefix + (BoundedDouble::Exact(inf) * F(1e-4)).ToString()},
      {"NaN inertia", call(F(2e11), BoundedDouble::NaN), testsupport::FailsWith<std::invalid_argument>,
       prefix + (F(2e11) * BoundedDouble::NaN).ToString()},
      {"zero within its bound", call(BoundedDouble(1e-30, 1e3), BoundedDouble(1)),
       testsupport::FailsWith<std::invalid_argument>, prefix + (BoundedDouble(1e-30, 1e3) * BoundedDouble(1)).ToString()},
      {"end values h = 0",
       [] { (void)LoadFunctions::FromEndDisplacements(BoundedVector(4), BoundedDouble(), F(1), F(0), F(1)); },
       testsupport::FailsWith<std::invalid_argument>,
       "the length h must be finite and above zero within its bound; found " + BoundedDouble().ToString()},
      {"three end values",
       [] { (void)LoadFunctions::FromEndDisplacements(BoundedVector(3), F(1), F(1), F(0), F(1)); },
       testsupport::FailsWith<std::invalid_argument>,
       "LoadFunctions.FromEndDisplacements needs four end values (w1, t1, w2, t2); found 3"},
  });
}

TEST(LoadFunctions, ForcesOnlyKeepTheSetsAndBitsOfTheFullSetsWithoutSlopeAndDeflection) {
  // Every kind of load, a stretch ending inside the span and one ending at its end.
  const std::vector<LoadRecord> loads{PointLoadAt(1000, 1), PointMomentAt(8000, 2.5), LinearLoad(0.5, -300, 3, -900),
                                      LinearLoad(1, 200, 3.75, 200)};
  // AppendForces takes the finished product while FromLoads takes modulus and inertia, so EI is
  // formed here from the same two factors.
  const BoundedDouble EI = F(2e11) * F(1e-4);
  const std::vector<PieceValues> full = LoadFunctions::FromLoads(loads, F(0.25), F(4), F(2e11), F(1e-4));
  // One set is already in the list, to show that AppendForces adds behind existing entries. Hence
  // the size check with + 1 and the index i + 1 in the loop.
  std::vector<PieceValues> forces{PieceValues{}};
  LoadFunctions::AppendForces(forces, loads, F(0.25), F(4), EI);
  ASSERT_EQ(full.size() + 1, forces.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    SCOPED_TRACE(i);
    const PieceValues& f = forces[i + 1];
    EXPECT_TRUE(SameBits(full[i].Start, f.Start));
    EXPECT_TRUE(SameBits(full[i].End, f.End));
    const BoundedVector* kept[][2] = {{&full[i].Polynomial0, &f.Polynomial0},
                                      {&full[i].Polynomial1, &f.Polynomial1},
                                      {&full[i].Polynomial2, &f.Polynomial2}};
    // Shear, axial force and moment must be absent in the same places and otherwise match bit for
    // bit. Absent pairs are skipped before the coefficients are indexed.
    for (const auto& [expected, actual] : kept) {
      ASSERT_EQ(expected->IsAbsent(), actual->IsAbsent());
      if (expected->IsAbsent()) continue;
      ASSERT_EQ(6, actual->Count());
      for (int32_t k = 0; k < 6; ++k) EXPECT_TRUE(SameBits((*expected)[k], (*actual)[k])) << k;
    }
    EXPECT_TRUE(f.Polynomial3.IsAbsent());
    EXPECT_TRUE(f.Polynomial4.IsAbsent());
    EXPECT_TRUE(f.Polynomial5.IsAbsent());
  }
  // A stiffness that would fail the full sets fails here before anything is appended.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { LoadFunctions::AppendForces(forces, loads, BoundedDouble(), F(4), BoundedDouble()); },
      "the flexural stiffness EI must be finite and above zero within its bound; found " + BoundedDouble().ToString());
  EXPECT_EQ(full.size() + 1, forces.size());
}

TEST(LoadFunctions, AnEmptyLoadRecordFails) {
  // The conversion to PointLoad runs inside emplace, after the variant has given up its old value,
  // so throwing there can leave it holding nothing.
  struct Boom {
    operator records::PointLoad() const { throw std::runtime_error("no load"); }  // NOLINT: converts by design
  };
  std::vector<LoadRecord> loads(1);
  try {
    loads[0].emplace<records::PointLoad>(Boom{});
  } catch (const std::runtime_error&) {
  }
  // The standard only says that a variant may lose its value when emplace throws, so the state is
  // confirmed before the test relies on it.
  ASSERT_TRUE(loads[0].valueless_by_exception());
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { (void)LoadFunctions::FromLoads(loads, BoundedDouble(), F(4), F(1), F(1)); },
      "LoadFunctions: a load must be a point load, a point moment or a distributed load; found an empty load");
}

}  // namespace
}  // namespace engine::analysis
