// The flexure and shear set-ups and the flexure of one segment.
//
// References: AISC Design Examples v16, F.1-1A (W18X50, A992, 35 ft simple span, Cb = 1); AISC
// 360-16 G2.1 and G2.2 by hand for the stiffened and unstiffened web.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine/checks/strengths/Sections.h"
#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/records/CheckResults.h"
#include "numeric/BoundedVector.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"

namespace {

using engine::checks::BendingSigns;
using engine::checks::DesignCode;
using engine::checks::DesignCodeKey;
using engine::checks::FlexureCheck;
using engine::checks::SegmentSet;
using engine::checks::ShearCheck;
using engine::records::DesignParameters;

// A foot in the unit of kInch, which lets the reference values be stated in feet and kip-feet.
constexpr double kFoot = 12 * strengthtests::kInch;
const double kKipFoot = strengthtests::kKip * kFoot;

// The lowest nominal moment among the limit states that have a value. A slot may be absent, or
// present without a value, and both are skipped. If none has a value the result is infinity, which
// fails the comparison in the caller instead of passing as a strength.
double Governing(const engine::records::FlexureResult& r) {
  double m = std::numeric_limits<double>::infinity();
  for (const auto& slot : {r.Yielding, r.LateralTorsionalBuckling, r.LocalBuckling, r.FlangeLocalBuckling,
                           r.CompressionFlangeLocalBuckling, r.WebLocalBuckling, r.StemLocalBuckling}) {
    if (slot && slot->Value) m = std::min(m, *slot->Value);
  }
  return m;
}

// The set-up is computed once for each design code and once with no input. The unbraced length and
// the moment gradient factor must stay absent when the user gives neither, so that the later
// selection can tell a missing length from a given one.
TEST(FlexureCheck, SetsUpTheCodeFactorsAndDesignMomentsWithoutAnUnbracedLength) {
  const auto section = strengthtests::W18x50Si();
  const std::vector<double> positions{1.5, 7.5};
  const auto segments = SegmentSet::FromPositions(positions, 9.5);  // 1.5, 6 and 2 m
  const auto lrfd = FlexureCheck::Run(&section, DesignParameters{}, segments, BendingSigns{true, false},
                                      DesignCodeKey::StrengthDesign);
  const auto& s = lrfd.Setup;
  EXPECT_EQ(s.Omega, 1.67);
  EXPECT_EQ(s.Phi, 0.90);
  EXPECT_FALSE(s.UnbracedLength.has_value());  // mended: never Lp
  EXPECT_FALSE(s.MomentGradientFactor.has_value());
  ASSERT_TRUE(s.LateralBucklingLimits);
  EXPECT_TRUE(s.HasLateralBucklingLimits);
  EXPECT_TRUE(s.LateralBucklingApplies);
  // Under strength design the plastic and limiting moments are multiplied by 0.9. The
  // allowable-stress run below divides by 1.67 instead.
  EXPECT_DOUBLE_EQ(*s.DesignPlasticMoment, 0.9 * s.LateralBucklingLimits->Mp);
  EXPECT_DOUBLE_EQ(*s.DesignLimitingMoment, 0.9 * s.LateralBucklingLimits->Mr);
  // Cuts at 1.5 and 7.5 on a length of 9.5 leave 1.5, 6 and 2, so the middle segment is the
  // longest.
  EXPECT_DOUBLE_EQ(*s.MaxSegmentLength, 6.0);
  EXPECT_TRUE(lrfd.Rejected.empty());

  const auto asd = FlexureCheck::Run(&section, DesignParameters{}, segments, BendingSigns{true, false},
                                     DesignCodeKey::AllowableStress);
  // The expected value uses Mp from the strength-design run, so this also requires both codes to
  // start from the same nominal moment.
  EXPECT_DOUBLE_EQ(*asd.Setup.DesignPlasticMoment, s.LateralBucklingLimits->Mp / 1.67);

  // With neither a section nor segments the limits and the longest segment are absent, and the
  // call still returns a set-up.
  const auto none = FlexureCheck::Run(nullptr, DesignParameters{}, {}, BendingSigns{}, DesignCodeKey::StrengthDesign);
  EXPECT_FALSE(none.Setup.HasLateralBucklingLimits);
  EXPECT_FALSE(none.Setup.LateralBucklingApplies);
  EXPECT_FALSE(none.Setup.MaxSegmentLength.has_value());
}

TEST(FlexureCheck, RejectedFactorOverridesFallBackToTheCodeValues) {
  DesignParameters p;
  // The override of 0.5 must not reach the set-up: Omega stays 1.67, and the field is listed in
  // Rejected so that the caller can report it.
  p.FlexureSafetyFactor = numeric::Decimal::FromDouble(0.5);
  const auto r = FlexureCheck::Run(nullptr, p, {}, BendingSigns{}, DesignCodeKey::AllowableStress);
  EXPECT_EQ(r.Setup.Omega, 1.67);
  ASSERT_EQ(r.Rejected.size(), 1u);
  EXPECT_EQ(r.Rejected[0].Field, "FlexureSafetyFactor");
}

// Mended: with Lb defaulting to Lp an unbraced 35 ft beam was checked at Mp.
TEST(FlexureCheck, AnUnbracedSpanTakesItsSegmentLengthAsLbDesignExampleF11A) {
  const auto section = strengthtests::W18x50Si();
  const double span = 35 * kFoot;
  // No brace positions means one segment over the whole span, so segments[0] below is the full 35
  // ft.
  const auto segments = SegmentSet::FromPositions({}, span);
  struct Case {
    const char* name;
    std::optional<double> lb;
    double phiMn, mnOverOmega;  // kip-ft
  };
  // Each row states one nominal moment in two forms. For the full span 82.8 / 0.9 and 55.1 · 1.67
  // both give about 92 kip-ft; with continuous bracing 378.75 / 0.9 and 252.0 · 1.67 both give
  // about 421.
  const Case cases[] = {{"no Lb given: the segment, 35 ft", std::nullopt, 82.8, 55.1},
                        {"Lb = 0: braced continuously", 0.0, 378.75, 252.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignParameters p;
    // The test is for presence, not for a nonzero value, because Lb = 0 is a real input that means
    // continuous bracing and leads to a much higher strength.
    if (c.lb) p.UnbracedLength = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, *c.lb);
    for (const auto code : {DesignCodeKey::StrengthDesign, DesignCodeKey::AllowableStress}) {
      const auto setup = FlexureCheck::Run(&section, p, segments, BendingSigns{true, false}, code).Setup;
      // The segment length is passed beside the set-up and takes effect when the set-up holds no
      // unbraced length. In the second case the given 0 takes precedence over the 35 ft.
      const auto result = FlexureCheck::SelectCase(section, setup, BendingSigns{true, false},
                                                   segments[0].Length.Snapped());
      ASSERT_TRUE(result.has_value());
      // The multiplier turns the nominal moment into the design value of the code at hand: 0.90
      // for strength design, 1 / 1.67 for allowable stress.
      const double design = Governing(*result) * DesignCode::ResistanceMultiplier(code, setup.Omega, setup.Phi);
      const double expected = code == DesignCodeKey::StrengthDesign ? c.phiMn : c.mnOverOmega;
      // The tolerance is 0.5 % of the reference, about 0.4 kip-ft on 82.8, which leaves room for
      // the rounding of the reference values.
      EXPECT_NEAR(design / kKipFoot, expected, 0.005 * expected);
    }
  }
}

// A positive moment is looked for in the largest series and a negative one in the smallest.
// Reading a single merged extreme would lose the -9 kN.m beside the +10, and with it the check of
// the other side of the section.
TEST(FlexureCheck, MomentSignsReadTheLargestAndTheSmallestSeries) {
  struct Case {
    const char* name;
    std::vector<double> largest, smallest;
    bool positive, negative;
  };
  const Case cases[] = {
      {"(-3, 0, 5) in one series", {-3, 0, 5}, {-3, 0, 5}, true, true},
      {"zeros", {0, 0}, {0, 0}, false, false},
      // A tee under +10 and -9 kN.m from two combinations at one sample.
      {"opposite combinations", {10e3}, {-9e3}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto signs = FlexureCheck::MomentSigns(numeric::BoundedVector::FromDoubles(c.largest),
                                                 numeric::BoundedVector::FromDoubles(c.smallest));
    EXPECT_EQ(signs.HasPositive, c.positive);
    EXPECT_EQ(signs.HasNegative, c.negative);
  }
  // Absent series are accepted and count as having neither sign.
  const auto absent = FlexureCheck::MomentSigns({}, {});
  EXPECT_FALSE(absent.HasPositive || absent.HasNegative);
}

// A web h = 500, tw = 6, d = 520 mm, E = 200 GPa, Fy = 345 MPa, factors (1.67, 0.90). By hand
// (G2.1(b)(2), G2.2): unstiffened Cv1 = 0.7344, Vn = 474.3 kN, Vn/Ω = 284.0 kN; at the
// full-yield spacing a = 505.07 mm, kv = 9.90 gives Cv1 = 1.0, Vn = 0.6 Fy d tw = 645.8 kN.
// Mended: the limiting spacing stood in for a spacing the user never gave.
TEST(ShearCheck, StiffenersOnlyWhereTheUserGaveASpacing) {
  // The W18X50 only supplies the fields that are not set below. The new dimensions give h/tw = 500
  // / 6 = 83.3, slender enough for the unstiffened web to stay below full shear yield, so a
  // stiffener spacing changes the result.
  strengthtests::SectionProperties web = strengthtests::W18x50Si();
  web.ElasticModulus = 200e9;
  web.YieldStrength = 345e6;
  web.Depth = 0.52;
  web.WebHeight = 0.5;
  web.WebThickness = 0.006;
  web.FirstFlange = {0.2, 0.012};
  web.SecondFlange = {0.2, 0.012};
  struct Case {
    const char* name;
    std::optional<double> spacing;
    double vn;
  };
  const Case cases[] = {{"no spacing given: no stiffeners", std::nullopt, 474.3e3},
                        {"the full-yield spacing given", 0.50507, 645.8e3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignParameters p;
    if (c.spacing) p.StiffenerSpacing = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, *c.spacing);
    const auto setup = ShearCheck::Run(&web, p).Setup;
    // True in both cases: it says that stiffeners could help this web, not that any are there.
    // Only the spacing tells that.
    EXPECT_TRUE(setup.StiffenersApply);
    // Both sides are optional, so the case without a spacing requires the set-up to hold none, not
    // a substituted value.
    EXPECT_EQ(setup.StiffenerSpacing, c.spacing);
    EXPECT_EQ(setup.Omega, 1.67);
    EXPECT_EQ(setup.Phi, 0.90);
    // The strength is computed from the spacing in the set-up, not from the case, so a spacing
    // invented by the set-up would raise the first result from 474.3 to 645.8 kN.
    const auto vn = *engine::checks::ShearStrength::Compute(web, std::nullopt, setup.StiffenerSpacing).Governing->Value;
    EXPECT_NEAR(vn, c.vn, 0.001 * c.vn);
    if (!c.spacing) {
      EXPECT_NEAR(vn / setup.Omega, 284.0e3, 0.3e3);
    }
  }
  // A stocky web has no limiting spacing: a user spacing is not used.
  strengthtests::SectionProperties stocky = web;
  // Here h/tw is 250 / 8 = 31.25, and the web reaches full shear yield without stiffeners. The 0.5
  // m given by the user is dropped, and StiffenersApply turns false.
  stocky.Depth = 0.3;
  stocky.WebHeight = 0.25;
  stocky.WebThickness = 0.008;
  DesignParameters p;
  p.StiffenerSpacing = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.5);
  const auto setup = ShearCheck::Run(&stocky, p).Setup;
  EXPECT_FALSE(setup.StiffenersApply);
  EXPECT_FALSE(setup.StiffenerSpacing.has_value());
}

}  // namespace
