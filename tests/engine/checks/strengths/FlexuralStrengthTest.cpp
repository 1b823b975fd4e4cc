// Flexural strength: the F2 limits and lateral-torsional buckling of a W-shape, the F3, F6, F7,
// F8, F9, F11 and F12 limit states, and Cb.
//
// References: AISC Design Examples v16, F.1-1A and F.1-2B (W18X50, A992); AISC 360-16 Chapter F;
// hand calculations as named in each case.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/engine/checks/strengths/Sections.h"
#include "tests/support/TestSupport.h"
#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/GoverningLimitState.h"
#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"

namespace {

using engine::checks::BarStrength;
using engine::checks::BendingSigns;
using engine::checks::FlexuralStrength;
using engine::checks::FlexureCase;
using engine::checks::FlexureLimits;
using engine::checks::FlexureLimitsOf;
using engine::checks::FlexureLimitStates;
using engine::checks::LimitStateMoments;
using engine::checks::MomentGradientFactor;
using engine::checks::SelectFlexureCase;
using engine::checks::StemState;
using engine::checks::StemStateOf;
using engine::checks::TeeStrength;
using engine::records::FlexureResult;
using strengthtests::SectionProperties;
using strengthtests::SectionSymmetry;

// The smallest present value of a result, as the flexure check governs.
double Governing(const FlexureResult& r) {
  double m = INFINITY;
  for (const auto& slot : {r.Yielding, r.LateralTorsionalBuckling, r.LocalBuckling, r.FlangeLocalBuckling,
                           r.CompressionFlangeLocalBuckling, r.WebLocalBuckling, r.StemLocalBuckling}) {
    if (slot && slot->Value) m = std::min(m, *slot->Value);
  }
  return m;
}

// W18X50, Fy 50 ksi: Mp = 5050 kip·in (420.8 kip·ft), Mr = 0.7 Fy Sx = 3111.5 kip·in (259.3),
// Lp = 69.94 in, Lr = 203.3 in (AISC takes rts = 1.98 from the row; the record's own rts =
// √(√(Iy Cw)/Sx) = 1.982 gives 203.5 in, within the rounding of the row).
TEST(FlexureLimits, W18x50IsCaseF2WithThePublishedLimits) {
  const SectionProperties s = strengthtests::W18x50Us();
  ASSERT_EQ(SelectFlexureCase(s), FlexureCase::F2);
  const auto limits = FlexuralStrength::Compute(s, std::nullopt);
  ASSERT_TRUE(limits.has_value());
  EXPECT_NEAR_REL(5050, limits->Mp, 1e-12);
  EXPECT_NEAR_REL(0.7 * 50 * 88.9, limits->Mr, 1e-12);
  EXPECT_NEAR_REL(259.3 * 12, limits->Mr, 5e-4);
  EXPECT_NEAR_REL(69.94, limits->Lp, 5e-4);
  EXPECT_NEAR_REL(203.3, limits->Lr, 0.005);
}

// F.1-1A (continuously braced, Lb = 0): φbMn = 379 kip·ft (378.75), Mn/Ωb = 252 kip·ft.
// F.1-2B (Lb = 11.7 ft, Cb = 1.01): Mn = 4,066 kip·in computed at 11.7 ft (4,060 printed),
// φbMn = 304, Mn/Ωb = 202 kip·ft. By hand (Cb = 1, F2-3 with F2-4): Lb = 20 ft -> 199.9 kip·ft,
// Lb = 35 ft -> 92.0 kip·ft. Tolerance 0.5 %: the examples round Lp, Lr, rts and Lb.
TEST(FlexureLimitStates, W18x50DesignExamples) {
  const SectionProperties s = strengthtests::W18x50Us();
  const FlexureLimits limits = *FlexuralStrength::Compute(s, std::nullopt);
  struct Case {
    const char* source;
    double lbFeet;
    double cb;
    double mnKipFeet;
  };
  const Case cases[] = {
      {"F.1-1A, braced", 0, 1.0, 5050.0 / 12},
      {"F.1-2B, 11.7 ft, Cb 1.01", 11.7, 1.01, 4066.0 / 12},
      {"hand, 20 ft", 20, 1.0, 199.9},
      {"hand, 35 ft", 35, 1.0, 92.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const FlexureResult r = FlexureLimitStates::ForCompactShapes(s, limits, c.cb, c.lbFeet * 12);
    EXPECT_NEAR_REL(c.mnKipFeet, Governing(r) / 12, 0.005);
  }
  const double braced = Governing(FlexureLimitStates::ForCompactShapes(s, limits, 1.0, 0)) / 12;
  EXPECT_NEAR_REL(378.75, 0.90 * braced, 1e-9);
  EXPECT_NEAR_REL(252, braced / 1.67, 0.005);
  const double f12b = Governing(FlexureLimitStates::ForCompactShapes(s, limits, 1.01, 11.7 * 12)) / 12;
  EXPECT_NEAR_REL(304, 0.90 * f12b, 0.005);
  EXPECT_NEAR_REL(202, f12b / 1.67, 0.005);
}

// The same member in SI (Mp = 570.573 kN·m, Lp = 1.7764 m) agrees with the US run to 1e-12.
TEST(FlexureLimitStates, W18x50InSiAgreesWithTheUsRun) {
  const SectionProperties us = strengthtests::W18x50Us();
  const SectionProperties si = strengthtests::W18x50Si();
  const FlexureLimits lu = *FlexuralStrength::Compute(us, std::nullopt);
  const FlexureLimits ls = *FlexuralStrength::Compute(si, std::nullopt);
  const double kipInch = strengthtests::kKip * strengthtests::kInch;
  EXPECT_NEAR_REL(570.573e3, ls.Mp, 1e-6);
  EXPECT_NEAR_REL(1.7764, ls.Lp, 5e-5);
  EXPECT_NEAR_REL(lu.Mp * kipInch, ls.Mp, 1e-12);
  EXPECT_NEAR_REL(lu.Mr * kipInch, ls.Mr, 1e-12);
  EXPECT_NEAR_REL(lu.Lp * strengthtests::kInch, ls.Lp, 1e-12);
  EXPECT_NEAR_REL(lu.Lr * strengthtests::kInch, ls.Lr, 1e-12);
  for (const double feet : {5.0, 11.7, 20.0, 35.0}) {
    SCOPED_TRACE(feet);
    const double mu = Governing(FlexureLimitStates::ForCompactShapes(us, lu, 1.0, feet * 12));
    const double ms = Governing(FlexureLimitStates::ForCompactShapes(si, ls, 1.0, feet * 12 * strengthtests::kInch));
    EXPECT_NEAR_REL(mu * kipInch, ms, 1e-12);
  }
}

TEST(FlexureLimitStates, F2AtItsLimitLengthsAndAboveMp) {
  const SectionProperties s = strengthtests::W18x50Us();
  const FlexureLimits limits = *FlexuralStrength::Compute(s, std::nullopt);
  EXPECT_EQ(*LimitStateMoments::IShapeLateralTorsional(s, limits, limits.Lp, 1.0), limits.Mp);
  EXPECT_NEAR_REL(1.3 * limits.Mr, *LimitStateMoments::IShapeLateralTorsional(s, limits, limits.Lr, 1.3), 1e-12);
  // Cb = 1.5 just above Lp: the LTB value exceeds Mp, the yielding limit state still governs.
  const FlexureResult r = FlexureLimitStates::ForCompactShapes(s, limits, 1.5, limits.Lp * 1.01);
  EXPECT_GT(*r.LateralTorsionalBuckling->Value, limits.Mp);
  EXPECT_EQ(Governing(r), limits.Mp);
}

// F3: a W-shape record with b/tf = 12 (noncompact; λp = 9.15, λr = 24.08 at Fy 50). By hand
// (F3-1): Mn = Mp - (Mp - 0.7 Fy Sx)(12 - 0.38 r)/(0.62 r). At b/tf exactly λp the result meets Mp.
TEST(FlexureLimitStates, F3FlangeLocalBucklingMeetsMpAtTheCompactLimit) {
  SectionProperties s = strengthtests::W18x50Us();
  const double r = std::sqrt(29000.0 / 50.0);
  s.FlangeWidth = 12 * 0.570;
  ASSERT_EQ(SelectFlexureCase(s), FlexureCase::F3);
  const double mp = 5050;
  const double mr = 0.7 * 50 * 88.9;
  const double flb = mp - (mp - mr) * (12 - 0.38 * r) / (0.62 * r);
  EXPECT_NEAR_REL(flb, LimitStateMoments::IShapeFlangeLocal(s), 1e-12);
  const FlexureLimits f2 = *FlexureLimitsOf::DoublySymmetric(s);
  const FlexureLimits f3 = *FlexuralStrength::Compute(s, std::nullopt);
  EXPECT_NEAR_REL(flb, f3.Mp, 1e-12);
  EXPECT_GT(f3.Lp, f2.Lp);
  EXPECT_LT(f3.Lp, f2.Lr);
  // The F2-2 line through the new Lp gives the same moment at every length beyond it.
  EXPECT_NEAR_REL(*LimitStateMoments::IShapeLateralTorsional(s, f2, 150, 1),
                  *LimitStateMoments::IShapeLateralTorsional(s, f3, 150, 1), 1e-12);
  const FlexureResult braced = FlexureLimitStates::ForCompactShapes(s, f3, 1, 0);
  EXPECT_FALSE(braced.Yielding);
  EXPECT_NEAR_REL(flb, Governing(braced), 1e-12);
  s.FlangeWidth = 0.38 * r;
  s.FlangeThickness = 1;
  EXPECT_NEAR_REL(mp, LimitStateMoments::IShapeFlangeLocal(s), 1e-12);
  s.FlangeWidth = 0.37 * r;
  EXPECT_THROW((void)LimitStateMoments::IShapeFlangeLocal(s), std::out_of_range);
}

// F2.2(a) and F3.1 (by reference to F2.2): lateral-torsional buckling does not apply at
// Lb <= Lp, so braced members are governed by yielding (F2) or flange local buckling (F3), never
// by a lateral-torsional buckling whose formula returns the same value there. W21X48 (Shapes
// Database v16.0: bf 8.14, tf 0.430, Sx 93.0, Zx 107; A992): bf/2tf = 9.465 lies between
// λp = 0.38 √(29000/50) = 9.152 and λr = 24.08, so by F3-1 Mn = 5350 - (5350 - 0.7 · 50 · 93.0)
// (9.465 - 9.152)/(24.08 - 9.152) = 5306 kip·in; φMn = 398 kip·ft as AISC Manual Table 3-2 lists.
TEST(FlexureLimitStates, LateralTorsionalBucklingDoesNotApplyUpToLp) {
  using engine::checks::FlexureLimitState;
  using engine::checks::GoverningLimitState;
  const SectionProperties w18 = strengthtests::W18x50Us();
  const FlexureLimits f2 = *FlexuralStrength::Compute(w18, std::nullopt);
  for (const double lb : {0.0, f2.Lp}) {
    const FlexureResult r = FlexureLimitStates::ForCompactShapes(w18, f2, 1.0, lb);
    EXPECT_TRUE(r.LateralTorsionalBuckling->NotApplicable) << lb;
    EXPECT_EQ(FlexureLimitState::Yielding, GoverningLimitState(r, FlexureCase::F2)) << lb;
  }
  const FlexureResult beyond = FlexureLimitStates::ForCompactShapes(w18, f2, 1.0, f2.Lp * 1.01);
  EXPECT_EQ(FlexureLimitState::LateralTorsionalBuckling, GoverningLimitState(beyond, FlexureCase::F2));

  SectionProperties w21 = w18;
  w21.SectionModulusX = w21.SectionModulusXTop = 93.0;
  w21.PlasticModulusX = 107;
  w21.MinFlangeWidth = 8.14;
  w21.FlangeWidth = 8.14 / 2;
  w21.FlangeThickness = 0.430;
  ASSERT_EQ(SelectFlexureCase(w21), FlexureCase::F3);
  const double r = std::sqrt(29000.0 / 50.0);
  const double flb = 5350 - (5350 - 0.7 * 50 * 93.0) * (8.14 / 0.86 - 0.38 * r) / (0.62 * r);
  EXPECT_NEAR_REL(5306.0, flb, 1e-4);
  EXPECT_NEAR_REL(398.0, 0.9 * flb / 12, 1e-3);
  const FlexureLimits f3 = *FlexuralStrength::Compute(w21, std::nullopt);
  const FlexureLimits ownF2 = *FlexureLimitsOf::DoublySymmetric(w21);
  const FlexureResult braced = FlexureLimitStates::ForCompactShapes(w21, f3, 1.0, 0);
  EXPECT_TRUE(braced.LateralTorsionalBuckling->NotApplicable);
  EXPECT_NEAR_REL(flb, *braced.CompressionFlangeLocalBuckling->Value, 1e-12);
  EXPECT_EQ(FlexureLimitState::CompressionFlangeLocalBuckling, GoverningLimitState(braced, FlexureCase::F3));
  // Between Lp and Lp' the limit state applies with its F2.2 value, above the flange's moment.
  const double between = (ownF2.Lp + f3.Lp) / 2;
  const FlexureResult near = FlexureLimitStates::ForCompactShapes(w21, f3, 1.0, between);
  ASSERT_TRUE(near.LateralTorsionalBuckling->Value);
  EXPECT_NEAR_REL(*LimitStateMoments::IShapeLateralTorsional(w21, ownF2, between, 1.0),
                  *near.LateralTorsionalBuckling->Value, 1e-12);
  EXPECT_GT(*near.LateralTorsionalBuckling->Value, flb);
  EXPECT_EQ(FlexureLimitState::CompressionFlangeLocalBuckling, GoverningLimitState(near, FlexureCase::F3));
  // Beyond Lp' lateral-torsional buckling governs with the value of the F3 limits.
  const FlexureResult far = FlexureLimitStates::ForCompactShapes(w21, f3, 1.0, f3.Lp * 1.2);
  EXPECT_NEAR_REL(*LimitStateMoments::IShapeLateralTorsional(w21, f3, f3.Lp * 1.2, 1.0),
                  *far.LateralTorsionalBuckling->Value, 1e-12);
  EXPECT_EQ(FlexureLimitState::LateralTorsionalBuckling, GoverningLimitState(far, FlexureCase::F3));
}

// Of two limit states that apply with equal values, the one the case's section lists first is
// named; a limit state that does not apply is never named, whatever its place.
TEST(FlexureLimitStates, ATieNamesTheLimitStateTheCodeListsFirst) {
  using engine::checks::FlexureLimitState;
  using engine::checks::GoverningLimitState;
  const auto value = [](double v) {
    auto r = std::make_shared<engine::records::CheckResult>();
    r->Value = v;
    return std::shared_ptr<const engine::records::CheckResult>(r);
  };
  const auto notApplicable = [] {
    auto r = std::make_shared<engine::records::CheckResult>();
    r->NotApplicable = true;
    return std::shared_ptr<const engine::records::CheckResult>(r);
  };
  FlexureResult f3;
  f3.LateralTorsionalBuckling = value(100);
  f3.CompressionFlangeLocalBuckling = value(100);
  EXPECT_EQ(FlexureLimitState::LateralTorsionalBuckling, GoverningLimitState(f3, FlexureCase::F3));
  FlexureResult f7;
  f7.Yielding = value(100);
  f7.FlangeLocalBuckling = value(100);
  f7.WebLocalBuckling = value(90);
  f7.LateralTorsionalBuckling = notApplicable();
  EXPECT_EQ(FlexureLimitState::WebLocalBuckling, GoverningLimitState(f7, FlexureCase::F7));
  f7.WebLocalBuckling = value(100);
  EXPECT_EQ(FlexureLimitState::Yielding, GoverningLimitState(f7, FlexureCase::F7));
  EXPECT_FALSE(GoverningLimitState(FlexureResult{}, FlexureCase::F2));
}

// F6, by hand: W18X50 about its minor axis, compact flange: Mn = min(Fy Zy, 1.6 Fy Sy) = min(830,
// 856) = 830 kip·in and no flange local buckling.
TEST(FlexureLimitStates, F6MinorAxis) {
  SectionProperties s = strengthtests::W18x50Us();
  s.IsMajorAxisBending = false;
  const FlexureResult r = FlexureLimitStates::ForOpenAndRound(s);
  EXPECT_NEAR_REL(830, *r.Yielding->Value, 1e-12);
  EXPECT_TRUE(r.FlangeLocalBuckling->NotApplicable);
  EXPECT_FALSE(FlexuralStrength::Compute(s, std::nullopt).has_value());
}

// F7, rectangular HSS 200 x 300 x 6 mm (flat widths 182 and 282 mm), Fy = 345 MPa, E = 200 GPa:
// flange b/t = 30.33 between 1.12 r = 26.97 and 1.40 r = 33.71 (noncompact), web h/t = 47 < 2.42 r.
TEST(FlexureLimitStates, F7RectangularHss) {
  const SectionProperties s = strengthtests::RectangularHss(0.2, 0.3, 0.006, 345e6);
  const FlexureLimits limits = *FlexuralStrength::Compute(s, std::nullopt);
  const double r = std::sqrt(200e9 / 345e6);
  const double mp = 345e6 * *s.BendingPlasticModulus;
  const double my = 345e6 * *s.BendingSectionModulus;
  const double lambda = 0.182 / 0.006;
  const FlexureResult braced = FlexureLimitStates::ForCompactShapes(s, limits, 1, 0);
  EXPECT_NEAR_REL(mp, *braced.Yielding->Value, 1e-12);
  EXPECT_NEAR_REL(mp - (mp - my) * (lambda - 1.12 * r) / (0.28 * r), *braced.FlangeLocalBuckling->Value, 1e-12);
  EXPECT_TRUE(braced.WebLocalBuckling->NotApplicable);
  EXPECT_TRUE(braced.LateralTorsionalBuckling->NotApplicable);
  // F7-12 and F7-13 by hand.
  const double root = std::sqrt(*s.TorsionConstant * s.Area);
  EXPECT_NEAR_REL(0.13 * 200e9 * s.RadiusOfGyrationY * root / (345e6 * s.PlasticModulusX), limits.Lp, 1e-12);
  EXPECT_NEAR_REL(2 * 200e9 * s.RadiusOfGyrationY * root / (0.7 * 345e6 * s.SectionModulusX), limits.Lr, 1e-12);
  const FlexureResult far = FlexureLimitStates::ForCompactShapes(s, limits, 1, limits.Lr * 2);
  EXPECT_NEAR_REL(std::min(2 * 200e9 * root / (limits.Lr * 2 / s.RadiusOfGyrationY), mp),
                  *far.LateralTorsionalBuckling->Value, 1e-12);
  // A square box has no lateral-torsional buckling.
  const SectionProperties square = strengthtests::RectangularHss(0.3, 0.3, 0.006, 345e6);
  const FlexureResult sq =
      FlexureLimitStates::ForCompactShapes(square, *FlexuralStrength::Compute(square, std::nullopt), 1, 100);
  EXPECT_TRUE(sq.LateralTorsionalBuckling->NotApplicable);
  EXPECT_FALSE(sq.LateralTorsionalBuckling->Value.has_value());
}

TEST(FlexureLimitStates, F7FlangeAtTheCompactLimitIsNoncompactAndEqualsMp) {
  SectionProperties s = strengthtests::RectangularHss(0.2, 0.3, 0.006, 345e6);
  const double r = std::sqrt(200e9 / 345e6);
  s.FlangeThickness = 1;  // b/t exactly 1.12 r
  s.FlangeWidth = 1.12 * r;
  const auto flb = LimitStateMoments::HssFlangeLocal(s);
  ASSERT_TRUE(flb.has_value());
  EXPECT_NEAR_REL(345e6 * *s.BendingPlasticModulus, *flb, 1e-12);
}

// F7 slender flange, by hand from plates: a 400 x 200 x 6 mm box bent so that its 400 mm flanges
// (flat 382 mm, b/t = 63.7 > 1.40 r) are in compression and tension. be = 1.92 t r (1 - 0.38 r/(b/t));
// the effective section keeps the outer width 400 mm in tension and 400 - (382 - be) in
// compression, webs 6 mm over the outer depth; Se = I/(distance to the compression face).
TEST(FlexureLimitStates, F7SlenderFlangeUsesTheOuterWidthInTheEffectiveSection) {
  const SectionProperties s = strengthtests::RectangularHss(0.4, 0.2, 0.006, 345e6);
  const double t = 0.006;
  const double r = std::sqrt(200e9 / 345e6);
  const double be = 1.92 * t * r * (1 - 0.38 * r / (0.382 / t));
  // Plates: tension flange, compression flange, two webs between them (each at its own centroid).
  struct Plate {
    double width, height, centre;  // centre measured from the tension face
  };
  const double bc = 0.4 - (0.382 - be);
  const Plate plates[] = {{0.4, t, t / 2}, {bc, t, 0.2 - t / 2}, {2 * t, 0.2 - 2 * t, 0.1}};
  double area = 0;
  double moment = 0;
  for (const Plate& p : plates) {
    area += p.width * p.height;
    moment += p.width * p.height * p.centre;
  }
  const double yBar = moment / area;
  double inertia = 0;
  for (const Plate& p : plates) {
    inertia += p.width * std::pow(p.height, 3) / 12 + p.width * p.height * std::pow(p.centre - yBar, 2);
  }
  const double se = inertia / (0.2 - yBar);
  EXPECT_NEAR_REL(345e6 * se, *LimitStateMoments::HssFlangeLocal(s), 1e-9);
}

TEST(FlexureLimitStates, F7SlenderWebAndFlangeLeaveTheWebWithoutValue) {
  SectionProperties s = strengthtests::RectangularHss(0.6, 0.9, 0.005, 345e6);  // b/t 117, h/t 177
  const FlexureResult r = FlexureLimitStates::ForCompactShapes(s, *FlexuralStrength::Compute(s, std::nullopt), 1, 0);
  EXPECT_FALSE(r.WebLocalBuckling->Value.has_value());
  EXPECT_FALSE(r.WebLocalBuckling->NotApplicable);
}

// F8, by hand: round HSS with E/Fy = 800 (E 200 GPa, Fy 250 MPa): λp = 56, λr = 248.
TEST(FlexureLimitStates, F8RoundHssWallClasses) {
  struct Case {
    const char* source;
    double d;
    double t;
    std::optional<double> stressTimesS;  // Mn / S
  };
  const Case cases[] = {
      {"D/t 50 < 56: compact, no local buckling", 0.5, 0.01, std::nullopt},
      {"D/t 100: F8-2", 1.0, 0.01, 0.021 * 200e9 / 100 + 250e6},
      {"D/t 300: F8-3", 3.0, 0.01, 0.33 * 200e9 / 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const SectionProperties s = strengthtests::RoundHss(c.d, c.t, 250e6);
    const FlexureResult r = FlexureLimitStates::ForOpenAndRound(s);
    EXPECT_NEAR_REL(250e6 * *s.BendingPlasticModulus, *r.Yielding->Value, 1e-12);
    if (c.stressTimesS) {
      EXPECT_NEAR_REL(*c.stressTimesS * *s.BendingSectionModulus, *r.LocalBuckling->Value, 1e-12);
    } else {
      EXPECT_TRUE(r.LocalBuckling->NotApplicable);
    }
  }
}

// F11, by hand: rectangular bar 20 x 100 mm about its major axis, Fy = 250 MPa, E = 200 GPa:
// Sx = 33,333 mm³, Z = 50,000 mm³, My = 8.333, Mp = 12.5 kN·m. Lb = 256 mm gives Lb d/t² = 64
// = 0.08 E/Fy exactly: yielding 12.5, no LTB. Lb = 1000 mm: (1.52 - 0.274 · 250/800) My =
// 11.953 kN·m. Lb = 8000 mm: Fcr = 1.9 E/2000 = 190 MPa, 6.333 kN·m.
TEST(FlexureLimitStates, F11RectangularBar) {
  const SectionProperties s = strengthtests::RectangularBar(0.02, 0.1, 250e6);
  struct Case {
    const char* source;
    double lb;
    double cb;
    std::optional<double> yielding;
    std::optional<double> ltb;
  };
  const Case cases[] = {
      {"Lb d/t² exactly 0.08 E/Fy", 0.256, 1, 12.5e3, std::nullopt},
      {"Lb 1000 mm (F11-2)", 1.0, 1, std::nullopt, 11.953125e3},
      {"Lb 8000 mm (F11-3)", 8.0, 1, std::nullopt, 190e6 * 0.02 * 0.01 / 6},
      {"Cb 2 just above 0.08 E/Fy: held at Mp", 0.2561, 2, std::nullopt, 12.5e3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const FlexureResult r = FlexureLimitStates::ForBars(s, c.lb, c.cb);
    EXPECT_EQ(r.Yielding->Value.has_value(), c.yielding.has_value());
    if (c.yielding) {
      EXPECT_NEAR_REL(*c.yielding, *r.Yielding->Value, 1e-9);
    }
    EXPECT_EQ(r.Yielding->NotApplicable, !c.yielding.has_value());
    EXPECT_EQ(r.LateralTorsionalBuckling->Value.has_value(), c.ltb.has_value());
    if (c.ltb) {
      EXPECT_NEAR_REL(*c.ltb, *r.LateralTorsionalBuckling->Value, 1e-9);
    }
    EXPECT_EQ(r.LateralTorsionalBuckling->NotApplicable, !c.ltb.has_value());
  }
  // A round bar: yielding only, min(Fy Z, 1.6 Fy S) = min(D³/6, 1.6 π D³/32) Fy = 1.6 Fy π D³/32.
  const SectionProperties round = strengthtests::RoundBar(0.05, 250e6);
  const FlexureResult rr = FlexureLimitStates::ForBars(round, 10, 1);
  EXPECT_NEAR_REL(1.6 * 250e6 * strengthtests::kPi * 0.05 * 0.05 * 0.05 / 32, *rr.Yielding->Value, 1e-12);
  EXPECT_TRUE(rr.LateralTorsionalBuckling->NotApplicable);
  EXPECT_THROW((void)FlexureLimitStates::ForBars(strengthtests::W18x50Us(), 1, 1), services::InvalidOperationError);
}

// A WT-like tee record (kips, inches) bent about its major axis.
SectionProperties Tee() {
  SectionProperties s = strengthtests::W18x50Us();
  s.ShapeKind = "Tee";
  s.Symmetry = SectionSymmetry::Single;
  s.Area = 7.35;
  s.InertiaX = 40;
  s.InertiaY = 20;
  s.SectionModulusX = 3.0;
  s.SectionModulusXTop = 10.0;
  s.PlasticModulusX = 5.5;
  s.TorsionConstant = 0.6;
  s.RadiusOfGyrationY = 1.65;
  s.Depth = 9.0;
  s.WebHeight = 9.0;
  return s;
}

// F9 stem states, by hand (Fy 50, Sx 3.0, Zx 5.5): My = 150, Mpt = min(275, 240) = 240 kip·in.
TEST(FlexureLimitStates, F9TeeStemStates) {
  const SectionProperties s = Tee();
  const BendingSigns positive{true, false};
  const FlexureResult tension = FlexureLimitStates::ForTeesAndOthers(s, std::nullopt, positive, 0);
  EXPECT_NEAR_REL(240, *tension.Yielding->Value, 1e-12);
  EXPECT_TRUE(tension.StemLocalBuckling->NotApplicable);
  // F9.2(a): braced (Lb = 0 <= Lp) with the stem in tension, lateral-torsional buckling does not
  // apply; its formula would give Mp there.
  EXPECT_TRUE(tension.LateralTorsionalBuckling->NotApplicable);
  EXPECT_FALSE(tension.LateralTorsionalBuckling->Value);
  EXPECT_NEAR_REL(240, TeeStrength::LateralTorsional(s, *FlexureLimitsOf::Tee(s, positive), StemState::Tension, 0),
                  1e-12);
  SectionProperties flipped = s;
  flipped.IsFlipped = true;
  EXPECT_EQ(StemStateOf(flipped, positive), StemState::Compression);
  const FlexureResult compression = FlexureLimitStates::ForTeesAndOthers(flipped, std::nullopt, positive, 0);
  EXPECT_NEAR_REL(150, *compression.Yielding->Value, 1e-12);
  EXPECT_TRUE(compression.CompressionFlangeLocalBuckling->NotApplicable);
  // Stem d/tw = 25.35 between 0.84 r = 20.23 and 1.52 r = 36.6: F9-17.
  const double ratio = 9.0 / 0.355;
  EXPECT_NEAR_REL((1.43 - 0.515 * ratio * std::sqrt(50.0 / 29000)) * 50 * 3.0, *compression.StemLocalBuckling->Value,
                  1e-12);
  const FlexureResult both = FlexureLimitStates::ForTeesAndOthers(s, std::nullopt, BendingSigns{true, true}, 0);
  EXPECT_NEAR_REL(150, *both.Yielding->Value, 1e-12);
  EXPECT_TRUE(both.StemLocalBuckling->Value.has_value());
  EXPECT_FALSE(both.CompressionFlangeLocalBuckling->Value.has_value());  // b/tf 6.58 < λp: compact
  EXPECT_TRUE(both.CompressionFlangeLocalBuckling->NotApplicable);
  // F9-10 with B = +2.3 (d/Lb) √(Iy/J) beyond Lr for the stem in tension.
  const FlexureLimits limits = *FlexureLimitsOf::Tee(s, positive);
  const double lb = limits.Lr * 1.5;
  const double b = 2.3 * (9.0 / lb) * std::sqrt(20 / 0.6);
  EXPECT_NEAR_REL(1.95 * 29000 / lb * std::sqrt(20 * 0.6) * (b + std::sqrt(1 + b * b)),
                  TeeStrength::LateralTorsional(s, limits, StemState::Tension, lb), 1e-12);
}

TEST(FlexureLimitStates, PlaceholderCasesAndWrongCalls) {
  SectionProperties f4 = strengthtests::W18x50Us();
  f4.Symmetry = SectionSymmetry::Single;
  const FlexureResult r4 = FlexureLimitStates::ForTeesAndOthers(f4, std::nullopt, std::nullopt, 0);
  EXPECT_TRUE(r4.CompressionFlangeYielding && !r4.CompressionFlangeYielding->Value);
  EXPECT_TRUE(r4.TensionFlangeYielding && !r4.TensionFlangeYielding->Value);
  EXPECT_FALSE(r4.Yielding);
  SectionProperties f12 = Tee();
  f12.IsMajorAxisBending = false;
  const FlexureResult r12 = FlexureLimitStates::ForOpenAndRound(f12);
  EXPECT_NEAR_REL(50 * 3.0, *r12.Yielding->Value, 1e-12);
  EXPECT_FALSE(r12.LateralTorsionalBuckling->Value.has_value());
  const SectionProperties w = strengthtests::W18x50Us();
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)FlexureLimitStates::ForOpenAndRound(w); },
      "the open and round shape flexure does not handle case F2; allowed: F6, F8, F12");
}

// F1-1 from 4k+1 samples: uniform moment 1.0; simple span under uniform load 12.5/11 = 1.13636;
// central point load 12.5/9.5 = 1.31579; linear 0 -> M: 12.5/7.5 = 1.66667.
TEST(MomentGradientFactor, ClassicalDiagrams) {
  const int n = 41;
  const auto series = [n](auto f) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = f(static_cast<double>(i) / (n - 1));
    return numeric::BoundedVector::FromDoubles(v);
  };
  struct Case {
    const char* source;
    numeric::BoundedVector moments;
    double cb;
  };
  const Case cases[] = {
      {"uniform moment", series([](double) { return 5.0; }), 1.0},
      {"uniform load", series([](double x) { return 4 * x * (1 - x); }), 12.5 / 11},
      {"central point load", series([](double x) { return x < 0.5 ? 2 * x : 2 * (1 - x); }), 12.5 / 9.5},
      {"linear from zero", series([](double x) { return -x; }), 12.5 / 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR_REL(c.cb, MomentGradientFactor(c.moments, false), 1e-12);
  }
  EXPECT_EQ(MomentGradientFactor(cases[1].moments, true), 1.0);
}

}  // namespace

namespace {

// By hand: a tee with flange 200 x 20 mm and stem 10 x 180 mm (D = 200 mm): ȳ = (0.5 · 200 · 400
// + 1800 · 110)/(4000 + 1800) = 41.034 mm from the flange face; I = 200 · 20³/12 + 4000 · 31.034²
// + 10 · 180³/12 + 1800 · 68.966² = 17.407e6 mm⁴; S = I/ȳ = 424.2e3 mm³.
TEST(TeeStrength, ElasticSectionModulusOfPlates) {
  const double ybar = (0.5 * 200 * 400 + 1800 * 110.0) / 5800;
  const double i = 200 * 8000 / 12.0 + 4000 * std::pow(ybar - 10, 2) + 10 * std::pow(180.0, 3) / 12 +
                   1800 * std::pow(200 - ybar - 90, 2);
  EXPECT_NEAR_REL(i / ybar, engine::checks::TeeStrength::ElasticSectionModulus(200, 20, 10, 180, 200), 1e-12);
  EXPECT_NEAR_REL(424.2e3, i / ybar, 5e-4);
}

// F4.2 by hand (E/Fy = 580): doubly symmetric, hc/tw = 100 between 3.76 r = 90.55 and 5.70 r =
// 137.27; Mp/Myc = 1.12: Rpc = 1.12 - 0.12 · (100 - 90.55)/(137.27 - 90.55) = 1.0957. A small
// compression flange (Iyc/Iy = 0.2) gives 1.0.
TEST(WebPlastification, LineBetweenTheWebLimits) {
  engine::checks::WebPlastificationInput in;
  in.Iy = 40;
  in.Iyc = 20;
  in.E = 29000;
  in.Fy = 50;
  in.Mp = 112;
  in.My = 100;
  in.Myc = 100;
  in.Hc = 100;
  in.Hp = 100;
  in.Tw = 1;
  const double r = std::sqrt(580.0);
  const auto [rpc, ratio] = engine::checks::WebPlastification(in);
  EXPECT_NEAR_REL(1.12 - 0.12 * (100 - 3.76 * r) / (1.94 * r), rpc, 1e-12);
  EXPECT_EQ(ratio, 0.5);
  in.Iyc = 8;
  EXPECT_EQ(engine::checks::WebPlastification(in).first, 1.0);
  EXPECT_NEAR_REL(1.2 * 50 * 10, engine::checks::SingleAngleYieldMoment(50, 10), 1e-12);
}

}  // namespace
