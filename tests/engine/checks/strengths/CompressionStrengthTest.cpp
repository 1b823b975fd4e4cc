// Compression strength: flexural buckling, torsional and flexural-torsional buckling, slender
// elements, and the effective-length factors of end conditions.
//
// References: AISC Design Examples v16, E.1A (W14X132); AISC 360-16 Chapter E and Commentary
// Table C-A-7.1; hand calculations as named in each case (E = 200 GPa in the SI cases).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/checks/strengths/Sections.h"
#include "tests/support/TestSupport.h"
#include "engine/analysis/member/CheckValues.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "numeric/BoundedDouble.h"
#include "services/guard/Exceptions.h"

namespace {

using engine::analysis::EffectiveLengths;
using engine::checks::CompressionClassification;
using engine::checks::CompressionStrength;
using engine::checks::CriticalStress;
using engine::checks::EffectiveArea;
using engine::checks::EffectiveLengthFactor;
using engine::checks::EffectiveWidthC2;
using engine::checks::EffectiveWidthLoss;
using engine::checks::EndRestraint;
using engine::checks::LowestPositiveCubicRoot;
using engine::checks::RoundHssEffectiveArea;
using engine::checks::TorsionalBucklingStress;
using engine::checks::UnsymmetricBucklingStress;
using numeric::BoundedDouble;
using strengthtests::SectionProperties;
using strengthtests::SectionSymmetry;

constexpr double kPi2 = 9.869604401089358;

EffectiveLengths Lengths(double lcx, double lcy, double lcz) {
  EffectiveLengths l;
  l.Lcx = lcx;
  l.Lcy = lcy;
  l.Lcz = lcz;
  return l;
}

// AISC Design Examples v16, E.1A: W14X132, Lc = 30 ft about both axes. Fe = 31.22 ksi,
// Fcr = 25.58 ksi, Pn = 992.4 kips, φcPn = 893 kips, Pn/Ωc = 594 kips (to 0.5 %).
TEST(CompressionStrength, DesignExampleE1A) {
  const SectionProperties s = strengthtests::W14x132Us();
  const double lc = 30 * 12;
  const auto result = CompressionStrength::Compute(s, lc, lc, lc);
  ASSERT_TRUE(result.has_value());
  const double pn = *result->FlexuralBucklingY->Value;
  EXPECT_NEAR_REL(992.4, pn, 0.005);
  EXPECT_NEAR_REL(893, 0.90 * pn, 0.005);
  EXPECT_NEAR_REL(594, pn / 1.67, 0.005);
  EXPECT_LT(pn, *result->FlexuralBucklingX->Value);
  EXPECT_LT(pn, *result->TorsionalBuckling->Value);  // E4-2 does not govern a W14X132
  EXPECT_NEAR_REL(25.58, CriticalStress(50, kPi2 * 29000 / std::pow(lc / 3.76, 2)), 0.005);
}

// Hand calculation: round bar D = 50 mm (A = 1963.5 mm², r = 12.5 mm), Fy = 250 MPa.
// Lc = 1500 mm: Fe = 137.08 MPa, Fcr = 0.658^(Fy/Fe) Fy = 116.53 MPa, Pn = 228.8 kN.
// Lc = 1875 mm: Fe = 87.73 MPa, Fy/Fe > 2.25, Fcr = 0.877 Fe = 76.94 MPa, Pn = 151.1 kN.
TEST(CompressionStrength, RoundBarOnBothSidesOfTheInelasticLimit) {
  const SectionProperties s = strengthtests::RoundBar(0.05, 250e6);
  struct Case {
    const char* source;
    double lc;
    double pn;
  };
  const Case cases[] = {{"Lc 1500 mm, inelastic (E3-2)", 1.5, 228.8e3}, {"Lc 1875 mm, elastic (E3-3)", 1.875, 151.1e3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto result = CompressionStrength::Compute(s, c.lc, c.lc, c.lc);
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR_REL(c.pn, *result->FlexuralBucklingX->Value, 5e-4);
    EXPECT_NEAR_REL(c.pn, *result->FlexuralBucklingY->Value, 5e-4);
  }
  EXPECT_NEAR_REL(116.53e6, CriticalStress(250e6, 137.08e6), 1e-4);
  EXPECT_NEAR_REL(0.877 * 87.73e6, CriticalStress(250e6, 87.73e6), 1e-12);
}

TEST(CriticalStress, ExactlyTwoAndAQuarterStillUsesTheInelasticCurve) {
  EXPECT_NEAR_REL(std::pow(0.658, 2.25) * 225e6, CriticalStress(225e6, 100e6), 1e-12);
  EXPECT_NEAR_REL(0.877 * 99.99e6, CriticalStress(225e6, 99.99e6), 1e-12);
  EXPECT_EQ(CriticalStress(225e6, std::numeric_limits<double>::infinity()), 225e6);
}

TEST(CompressionClassification, BarsAreNeverSlenderAndGeneralShapesHaveNoClass) {
  EXPECT_FALSE(*CompressionClassification(strengthtests::RectangularBar(0.001, 1.0, 250e6)));
  SectionProperties general = strengthtests::W18x50Us();
  general.ShapeKind = "LippedAngle";
  EXPECT_FALSE(CompressionClassification(general).has_value());
  EXPECT_FALSE(CompressionStrength::Compute(general, 1, 1, 1).has_value());
  SectionProperties noFy = strengthtests::W18x50Us();
  noFy.YieldStrength.reset();
  EXPECT_FALSE(CompressionStrength::Compute(noFy, 1, 1, 1).has_value());
}

// Round HSS, E = 200 GPa, Fy = 250 MPa: 0.11 E/Fy = 88, 0.45 E/Fy = 360.
TEST(CompressionStrength, RoundHssLimitsOfTheEffectiveArea) {
  EXPECT_FALSE(*CompressionClassification(strengthtests::RoundHss(0.88, 0.01, 250e6)));  // D/t = 88 exactly
  EXPECT_TRUE(*CompressionClassification(strengthtests::RoundHss(0.881, 0.01, 250e6)));
  // E7-7 by hand at D/t = 100: Ae = (0.038 · 800 / 100 + 2/3) Ag = 0.970667 Ag.
  EXPECT_NEAR_REL(0.304 + 2.0 / 3.0, *RoundHssEffectiveArea(200e9, 250e6, 100, 1.0), 1e-12);
  EXPECT_FALSE(RoundHssEffectiveArea(200e9, 250e6, 360, 1.0).has_value());
  const SectionProperties thin = strengthtests::RoundHss(3.6, 0.01, 250e6);  // D/t = 360
  const auto result = CompressionStrength::Compute(thin, 1, 1, 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->FlexuralBucklingX->Value.has_value());
  EXPECT_FALSE(result->FlexuralBucklingY->Value.has_value());
  EXPECT_FALSE(result->TorsionalBuckling->Value.has_value());
  EXPECT_FALSE(result->FlexuralBucklingX->NotApplicable);
}

// E7, computed: c2 = (1 - √(1 - 4 c1))/(2 c1) = 1.3079, 1.3820, 1.4854 (AISC rounds them to
// 1.31, 1.38, 1.49). A rectangular HSS wall b/t = 50 at Fy = 345 MPa and Fcr = Fy: λr = 1.40
// √(E/Fy) = 33.71, Fel/Fcr = (c2 λr/λ)² = 0.868, lost fraction 1 - √0.868 + 0.20 · 0.868 = 0.242.
TEST(EffectiveWidth, CoefficientsAndTheLostFractionOfAWall) {
  EXPECT_NEAR(1.3079, EffectiveWidthC2(0), 5e-5);
  EXPECT_NEAR(1.3820, EffectiveWidthC2(1), 5e-5);
  EXPECT_NEAR(1.4854, EffectiveWidthC2(2), 5e-5);
  const double lambdaR = 1.40 * std::sqrt(200e9 / 345e6);
  EXPECT_NEAR(33.71, lambdaR, 0.005);
  const double elastic = std::pow(EffectiveWidthC2(1) * lambdaR / 50, 2);
  EXPECT_NEAR(0.868, elastic, 5e-4);
  EXPECT_NEAR(0.242, EffectiveWidthLoss(1, 50, lambdaR, 345e6, 345e6), 5e-4);
  EXPECT_NEAR_REL(1 - std::sqrt(elastic) + 0.20 * elastic, EffectiveWidthLoss(1, 50, lambdaR, 345e6, 345e6), 1e-12);
  // Fully effective up to λr √(Fy/Fcr): at Fcr = Fy/4 the wall of b/t = 50 < 2 λr keeps its width.
  EXPECT_EQ(0, EffectiveWidthLoss(1, 50, lambdaR, 345e6, 345e6 / 4));
  EXPECT_THROW((void)EffectiveWidthLoss(3, 50, lambdaR, 345e6, 345e6), std::out_of_range);
}

// Hand calculation: a square-cornered 300 x 300 x 6 mm box (flat width 282 mm, b/t = 47 > 33.71),
// Fy = 345 MPa, Lc = 0 so Fcr = Fy: Ae = Ag - 4 · loss · 282 · 6 with the loss of the wall.
TEST(CompressionStrength, SlenderBoxUsesTheEffectiveAreaOfItsFourWalls) {
  const SectionProperties s = strengthtests::RectangularHss(0.3, 0.3, 0.006, 345e6);
  ASSERT_TRUE(*CompressionClassification(s));
  const double lambdaR = 1.40 * std::sqrt(200e9 / 345e6);
  const double c2 = (1 - std::sqrt(1 - 0.8)) / 0.4;
  const double fel = std::pow(c2 * lambdaR / 47, 2);
  const double loss = 1 - std::sqrt(fel) + 0.2 * fel;
  const double ae = s.Area - 4 * loss * 0.282 * 0.006;
  EXPECT_NEAR_REL(ae, *EffectiveArea(s, 345e6), 1e-12);
  const auto result = CompressionStrength::Compute(s, 0, 0, 0);
  ASSERT_TRUE(result.has_value());
  EXPECT_NEAR_REL(345e6 * ae, *result->FlexuralBucklingX->Value, 1e-12);
  SectionProperties bar = strengthtests::RectangularBar(0.02, 0.1, 250e6);
  EXPECT_THROW((void)EffectiveArea(bar, 250e6), services::InvalidOperationError);
}

// E4-2 with Lcz = 0: Fe = ∞, so the torsional limit state is Fy Ag.
TEST(TorsionalBuckling, ZeroTorsionalLengthGivesTheYieldLoad) {
  const SectionProperties s = strengthtests::W14x132Us();
  EXPECT_TRUE(std::isinf(*TorsionalBucklingStress(s, Lengths(360, 360, 0), s.Area)));
  const auto result = CompressionStrength::Compute(s, 360, 360, 0);
  EXPECT_NEAR_REL(50 * 38.8, *result->TorsionalBuckling->Value, 1e-12);
}

// A singly symmetric tee-like record: with H = 1, E4-3 is min(Fey, Fez) (hand: the bracket
// becomes 1 - |Fey - Fez|/(Fey + Fez)).
TEST(TorsionalBuckling, SinglySymmetricWithHOneIsTheSmallerStress) {
  SectionProperties s = strengthtests::W18x50Si();
  s.ShapeKind = "Tee";
  s.Symmetry = SectionSymmetry::Single;
  s.FlexuralConstant = 1.0;
  s.PolarRadiusOfGyration = 0.1;
  const double ry = s.RadiusOfGyrationY;
  const double fez = (kPi2 * s.ElasticModulus * *s.WarpingConstant / (2.0 * 2.0) + *s.ShearModulus * *s.TorsionConstant) /
                     (s.Area * 0.1 * 0.1);
  for (const double lcy : {1.0, 3.0, 8.0}) {
    SCOPED_TRACE(lcy);
    const double fey = kPi2 * s.ElasticModulus / std::pow(lcy / ry, 2);
    EXPECT_NEAR_REL(std::min(fey, fez), *TorsionalBucklingStress(s, Lengths(1, lcy, 2.0), s.Area), 1e-9);
  }
  // Torsion prevented (Lcz = 0) leaves flexural buckling about the axis of symmetry.
  EXPECT_NEAR_REL(kPi2 * s.ElasticModulus / std::pow(3.0 / ry, 2), *TorsionalBucklingStress(s, Lengths(1, 3, 0), s.Area),
                  1e-12);
  s.ShapeKind = "RoundBar";
  EXPECT_THROW((void)TorsionalBucklingStress(s, Lengths(1, 3, 2), s.Area), std::invalid_argument);
}

// E4-4's cubic with xo = yo = 0 is (F - Fex)(F - Fey)(F - Fez): its lowest root is the smallest
// of the three, found by the Newton starts.
TEST(UnsymmetricBuckling, WithoutShearCentreOffsetTheLowestOfTheThreeStresses) {
  SectionProperties s = strengthtests::W18x50Si();
  s.ShapeKind = "LippedZ";
  s.Symmetry = SectionSymmetry::None;
  s.ShearCenterX = 0.0;
  s.ShearCenterY = 0.0;
  s.PolarRadiusOfGyration = 0.19;
  struct Case {
    const char* source;
    EffectiveLengths lengths;
  };
  const Case cases[] = {{"y governs", Lengths(3, 3, 3)}, {"x governs", Lengths(30, 1, 1)}, {"z governs", Lengths(1, 0.5, 9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double fex = kPi2 * s.ElasticModulus / std::pow(c.lengths.Lcx / s.RadiusOfGyrationX, 2);
    const double fey = kPi2 * s.ElasticModulus / std::pow(c.lengths.Lcy / s.RadiusOfGyrationY, 2);
    const double fez = (kPi2 * s.ElasticModulus * *s.WarpingConstant / std::pow(c.lengths.Lcz, 2) +
                        *s.ShearModulus * *s.TorsionConstant) /
                       (s.Area * 0.19 * 0.19);
    const auto fe = UnsymmetricBucklingStress(s, c.lengths, s.Area);
    ASSERT_TRUE(fe.has_value());
    EXPECT_NEAR_REL(std::min({fex, fey, fez}), *fe, 1e-9);
  }
}

// F³ + 3F - 4 has no stationary point (3F² + 3 > 0) and the single root 1: the cubic formula.
TEST(UnsymmetricBuckling, AMonotonicCubicHasItsOneRootInClosedForm) {
  const auto root = LowestPositiveCubicRoot(BoundedDouble::FromDouble(1), BoundedDouble(), BoundedDouble::FromDouble(3),
                                            BoundedDouble::FromDouble(-4));
  ASSERT_TRUE(root.has_value());
  EXPECT_NEAR(1.0, *root, 1e-12);
  // F³ + 3F + 4 has its one real root at -1: no positive root, no value.
  EXPECT_FALSE(LowestPositiveCubicRoot(BoundedDouble::FromDouble(1), BoundedDouble(), BoundedDouble::FromDouble(3),
                                       BoundedDouble::FromDouble(4))
                   .has_value());
  // (F - 1)(F - 2)(F - 3): the Newton starts find 1.
  const auto three = LowestPositiveCubicRoot(BoundedDouble::FromDouble(1), BoundedDouble::FromDouble(-6),
                                             BoundedDouble::FromDouble(11), BoundedDouble::FromDouble(-6));
  ASSERT_TRUE(three.has_value());
  EXPECT_NEAR(1.0, *three, 1e-9);
}

// An unequal-leg angle with xo = yo = 0: E4-4's Fex pairs Lcx with rw and its Fey pairs Lcy with
// rz, the same pairing E3 uses for x and y buckling.
TEST(UnsymmetricBuckling, SingleAnglePairsTheRadiiAsFlexuralBucklingDoes) {
  SectionProperties s = strengthtests::RectangularBar(0.01, 0.1, 250e6);
  s.ShapeKind = "Angle";
  s.IsAngleSection = true;
  s.Symmetry = SectionSymmetry::None;
  s.Area = 1.5e-3;
  s.PrincipalRadiusW = 0.03;
  s.PrincipalRadiusZ = 0.012;
  s.PrincipalAngle = 0.4;
  s.ShearCenterX = 0.0;
  s.ShearCenterY = 0.0;
  s.WarpingConstant = 0.0;
  s.TorsionConstant = 5e-8;
  s.PolarRadiusOfGyration = 0.035;
  s.FlangeWidth = 0.1;
  s.WebHeight = 0.075;
  s.WallThickness = 0.01;
  const double e = s.ElasticModulus;
  // Lcy tiny: Fe is Fex = π² E/(Lcx/rw)², below Fez = G J/(A ro²).
  const double fex = kPi2 * e / std::pow(4.0 / 0.03, 2);
  EXPECT_NEAR_REL(fex, *UnsymmetricBucklingStress(s, Lengths(4, 0.01, 1), s.Area), 1e-9);
  // Lcx tiny: Fe is Fey = π² E/(Lcy/rz)².
  const double fey = kPi2 * e / std::pow(2.0 / 0.012, 2);
  EXPECT_NEAR_REL(fey, *UnsymmetricBucklingStress(s, Lengths(0.01, 2, 1), s.Area), 1e-9);
  const auto e3 = CompressionStrength::Nonslender(s, Lengths(4, 2, 1));
  EXPECT_NEAR_REL(s.Area * CriticalStress(250e6, fex), *e3.FlexuralBucklingX->Value, 1e-12);
  EXPECT_NEAR_REL(s.Area * CriticalStress(250e6, fey), *e3.FlexuralBucklingY->Value, 1e-12);
}

// An equal-leg angle is symmetric about its major principal axis w; E4-3 pairs w with Lcx, as E3
// does, so Fe follows Lcx and not Lcy. With H = 1 it is min(π² E/(Lcx/rw)², Fez), Fez = G J/(A r̄o²).
TEST(TorsionalBuckling, EqualLegAngleCouplesTorsionWithBucklingAboutW) {
  SectionProperties s = strengthtests::RectangularBar(0.01, 0.1, 250e6);
  s.ShapeKind = "Angle";
  s.IsAngleSection = true;
  s.Symmetry = SectionSymmetry::Single;
  s.Area = 1.5e-3;
  s.PrincipalRadiusW = 0.03;
  s.PrincipalRadiusZ = 0.012;
  s.WarpingConstant = 0.0;
  s.TorsionConstant = 5e-8;
  s.FlexuralConstant = 1.0;
  s.PolarRadiusOfGyration = 0.035;
  const double fez = *s.ShearModulus * 5e-8 / (1.5e-3 * 0.035 * 0.035);
  const double fex = kPi2 * s.ElasticModulus / std::pow(4.0 / 0.03, 2);
  ASSERT_LT(fex, fez);
  EXPECT_NEAR_REL(fex, *TorsionalBucklingStress(s, Lengths(4, 1, 1), s.Area), 1e-9);
  EXPECT_NEAR_REL(fex, *TorsionalBucklingStress(s, Lengths(4, 9, 1), s.Area), 1e-9);
}

TEST(UnsymmetricBuckling, MissingShearCentreGivesNoValue) {
  SectionProperties s = strengthtests::W18x50Si();
  s.ShapeKind = "LippedZ";
  s.Symmetry = SectionSymmetry::None;
  s.PolarRadiusOfGyration = 0.19;
  s.ShearCenterX = 0.01;
  EXPECT_FALSE(UnsymmetricBucklingStress(s, Lengths(3, 3, 3), s.Area).has_value());
}

// Commentary Table C-A-7.1, recommended design values; the table is symmetric in the two ends.
TEST(EffectiveLengthFactor, RecommendedValuesOfTheEndConditions) {
  struct Case {
    const char* source;
    EndRestraint restraint;
    std::optional<double> k;
  };
  const Case cases[] = {
      {"fixed-fixed", {true, true, true, true}, 0.65},
      {"fixed-pinned", {true, true, true, false}, 0.80},
      {"pinned-fixed", {true, false, true, true}, 0.80},
      {"fixed-guided", {true, true, false, true}, 1.2},
      {"guided-fixed", {false, true, true, true}, 1.2},
      {"pinned-pinned", {true, false, true, false}, 1.0},
      {"fixed-free", {true, true, false, false}, 2.1},
      {"free-fixed", {false, false, true, true}, 2.1},
      {"pinned-guided", {true, false, false, true}, 2.0},
      {"guided-pinned", {false, true, true, false}, 2.0},
      {"free-free", {false, false, false, false}, std::nullopt},
      {"pinned-free", {true, false, false, false}, std::nullopt},
      {"guided-guided", {false, true, false, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(EffectiveLengthFactor(c.restraint), c.k);
  }
}

TEST(CompressionStrength, SingleAngleTorsionIsLeftWithoutValueForStockyLegs) {
  SectionProperties s = strengthtests::RectangularBar(0.01, 0.1, 250e6);
  s.ShapeKind = "Angle";
  s.Symmetry = SectionSymmetry::None;
  s.PrincipalRadiusW = 0.03;
  s.PrincipalRadiusZ = 0.012;
  s.FlangeWidth = 0.05;
  s.Depth = 0.05;
  s.WebHeight = 0.05;
  s.WallThickness = 0.01;  // b/t = 5 <= 0.71 √(E/Fy) = 20.08
  const auto result = CompressionStrength::Compute(s, 1, 1, 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->TorsionalBuckling->Value.has_value());
  EXPECT_FALSE(result->TorsionalBuckling->NotApplicable);
}

}  // namespace
