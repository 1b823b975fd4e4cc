// Shear and tension strength.
//
// References: AISC Design Examples v16, G.1A (W24X62); AISC 360-16 Chapter G and Section D2; hand
// calculations as named in each case (E = 200 GPa in the SI cases).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/checks/strengths/Sections.h"
#include "tests/support/TestSupport.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/checks/strengths/TensionStrength.h"

namespace {

using engine::checks::ShearCase;
using engine::checks::ShearCaseOf;
using engine::checks::ShearFactors;
using engine::checks::ShearStrength;
using engine::checks::TensionStrength;
using strengthtests::SectionProperties;

// An SI I-shape web: depth d, web h x tw, flanges 200 x 12 mm, Fy 345 MPa.
SectionProperties Girder(double d, double h, double tw) {
  SectionProperties s = strengthtests::W18x50Si();
  s.ElasticModulus = 200e9;
  s.YieldStrength = 345e6;
  s.Depth = d;
  s.WebHeight = h;
  s.WebThickness = tw;
  s.FirstFlange = {0.2, 0.012};
  s.SecondFlange = {0.2, 0.012};
  return s;
}

// G.1A: W24X62 (d 23.7, tw 0.430 in, h/tw 50.1 < 2.24 √(E/Fy) = 53.9), Fy 50 ksi: Cv1 = 1.0,
// (Ωv, φv) = (1.50, 1.00), Vn = 306 kips, φvVn = 306, Vn/Ωv = 204 kips. W18X50 by hand:
// Vn = 0.6 · 50 · 18.0 · 0.355 = 191.7 kips with the same factors.
TEST(ShearStrength, DesignExampleG1AAndW18x50) {
  SectionProperties w24 = strengthtests::W18x50Us();
  w24.Depth = 23.7;
  w24.WebThickness = 0.430;
  w24.WebHeight = 50.1 * 0.430;
  const double vn = *ShearStrength::Compute(w24, std::nullopt, std::nullopt).Governing->Value;
  EXPECT_NEAR_REL(306, vn, 0.005);
  const ShearFactors factors = ShearStrength::ResistanceFactors(&w24);
  EXPECT_EQ(factors, (ShearFactors{1.50, 1.00}));
  EXPECT_NEAR_REL(306, factors.Phi * vn, 0.005);
  EXPECT_NEAR_REL(204, vn / factors.Omega, 0.005);
  const SectionProperties w18 = strengthtests::W18x50Us();
  EXPECT_NEAR_REL(191.7, *ShearStrength::Compute(w18, std::nullopt, std::nullopt).Governing->Value, 1e-12);
  EXPECT_EQ(ShearStrength::ResistanceFactors(&w18), (ShearFactors{1.50, 1.00}));
  EXPECT_EQ(ShearStrength::ResistanceFactors(nullptr), (ShearFactors{1.67, 0.90}));
}

// By hand: d = 300 mm, tw = 8 mm, h/tw = 31.25 <= 53.9: Vn = 0.6 · 345 · 300 · 8 = 496.8 kN,
// Vn/Ω = 331.2 kN. A web h = 500, tw = 6, d = 520 mm without stiffeners: h/tw = 83.3 >
// 1.10 √(5.34 E/Fy) = 61.2, Cv1 = 0.7344, Vn = 474.3 kN.
TEST(ShearStrength, WebShearWithoutTensionField) {
  const SectionProperties stocky = Girder(0.3, 0.25, 0.008);
  const auto result = ShearStrength::Compute(stocky, std::nullopt, std::nullopt);
  EXPECT_NEAR_REL(496.8e3, *result.WithoutTensionFieldAction->Value, 1e-12);
  EXPECT_NEAR_REL(331.2e3, *result.Governing->Value / ShearStrength::ResistanceFactors(&stocky).Omega, 1e-12);
  EXPECT_FALSE(result.WithTensionFieldAction->Value.has_value());
  const SectionProperties slender = Girder(0.52, 0.5, 0.006);
  const double cv1 = 1.10 * std::sqrt(5.34 * 200e9 / 345e6) / (0.5 / 0.006);
  EXPECT_NEAR(0.7344, cv1, 5e-5);
  EXPECT_NEAR_REL(0.6 * 345e6 * 0.52 * 0.006 * cv1,
                  *ShearStrength::Compute(slender, std::nullopt, std::nullopt).Governing->Value, 1e-12);
  EXPECT_NEAR_REL(474.3e3, *ShearStrength::Compute(slender, std::nullopt, std::nullopt).Governing->Value, 1e-4);
  EXPECT_EQ(ShearStrength::ResistanceFactors(&slender), (ShearFactors{1.67, 0.90}));
}

// G2-5: kv at a/h = 3 is 5 + 5/9 = 5.556; just above 3 it is 5.34 and there is no tension field.
TEST(ShearStrength, WebBucklingCoefficientAtThreeWebHeights) {
  EXPECT_NEAR_REL(5 + 5.0 / 9, ShearStrength::WebBucklingCoefficient(1.5, 0.5), 1e-12);
  EXPECT_EQ(5.34, ShearStrength::WebBucklingCoefficient(1.5001, 0.5));
  EXPECT_EQ(5.34, ShearStrength::WebBucklingCoefficient(std::nullopt, 0.5));
  const SectionProperties s = Girder(0.52, 0.5, 0.006);
  EXPECT_TRUE(ShearStrength::Compute(s, std::nullopt, 1.5).WithTensionFieldAction->Value.has_value());
  EXPECT_FALSE(ShearStrength::Compute(s, std::nullopt, 1.5001).WithTensionFieldAction->Value.has_value());
}

// G2.2 by hand, web 500 x 6 mm (h/tw = 83.3). a = 500 mm (a/h = 1, kv = 10): 1.10 √(kv E/Fy) =
// 83.75 >= 83.3, so G2-6: Vn = 0.6 Fy Aw. a = 750 mm (kv = 7.222): 71.2 < 83.3 <= 1.37 √(kv E/Fy)
// = 88.6, Cv2 = 1.10 √(kv E/Fy)/(h/tw) (G2-10); flanges 200 mm (h/bf = 2.5 <= 6) and
// 2 Aw/(Afc + Aft) = 1.3 <= 2.5: G2-7; a 80 mm compression flange (h/bf = 6.25): G2-8.
TEST(ShearStrength, TensionFieldAction) {
  const SectionProperties s = Girder(0.52, 0.5, 0.006);
  const double aw = 0.52 * 0.006;
  EXPECT_NEAR_REL(0.6 * 345e6 * aw, *ShearStrength::Compute(s, std::nullopt, 0.5).WithTensionFieldAction->Value,
                  1e-12);
  const double kv = 5 + 5 / (1.5 * 1.5);
  const double ratio = 0.5 / 0.006;
  const double root = std::sqrt(kv * 200e9 / 345e6);
  ASSERT_GT(ratio, 1.10 * root);
  ASSERT_LE(ratio, 1.37 * root);
  const double cv2 = 1.10 * root / ratio;
  const double expected = 0.6 * 345e6 * aw * (cv2 + (1 - cv2) / (1.15 * std::sqrt(1 + 1.5 * 1.5)));
  const auto result = ShearStrength::Compute(s, std::nullopt, 0.75);
  EXPECT_NEAR_REL(expected, *result.WithTensionFieldAction->Value, 1e-12);
  EXPECT_EQ(*result.Governing->Value,
            std::max(*result.WithTensionFieldAction->Value, *result.WithoutTensionFieldAction->Value));
  // Narrow flanges (h/bf > 6): G2-8.
  SectionProperties narrow = s;
  narrow.FirstFlange = {0.08, 0.012};
  const double g28 = 0.6 * 345e6 * aw * (cv2 + (1 - cv2) / (1.15 * (1.5 + std::sqrt(1 + 1.5 * 1.5))));
  EXPECT_NEAR_REL(g28, *ShearStrength::Compute(narrow, std::nullopt, 0.75).WithTensionFieldAction->Value, 1e-12);
}

// The full-yield spacing by hand: web 500 x 6, Fy 345: kv* = Fy ((h/tw)/1.1)²/E = 9.900,
// a = h √(5/(kv* - 5)) = 505.07 mm. A web with kv* = 5.4 (h/tw = 61.55): √(5/0.4) = 3.54 > 3, no
// spacing. A stocky web (kv* < 5): no spacing.
TEST(ShearStrength, FullYieldStiffenerSpacing) {
  EXPECT_NEAR(0.50507, *ShearStrength::FullYieldStiffenerSpacing(Girder(0.52, 0.5, 0.006)), 5e-6);
  const double h = 1.1 * std::sqrt(5.4 * 200e9 / 345e6) * 0.006;
  EXPECT_NEAR(61.55, h / 0.006, 0.005);
  EXPECT_FALSE(ShearStrength::FullYieldStiffenerSpacing(Girder(h + 0.02, h, 0.006)).has_value());
  EXPECT_FALSE(ShearStrength::FullYieldStiffenerSpacing(Girder(0.3, 0.25, 0.008)).has_value());
  SectionProperties minor = Girder(0.52, 0.5, 0.006);
  minor.IsMajorAxisBending = false;
  EXPECT_FALSE(ShearStrength::FullYieldStiffenerSpacing(minor).has_value());
}

TEST(ShearStrength, CasesOfTheOtherKinds) {
  SectionProperties channel = Girder(0.52, 0.5, 0.006);
  channel.ShapeKind = "Channel";
  SectionProperties tee = channel;
  tee.ShapeKind = "Tee";
  SectionProperties teeMinor = tee;
  teeMinor.IsMajorAxisBending = false;
  SectionProperties general = channel;
  general.ShapeKind = "LippedZ";
  struct Case {
    const char* source;
    SectionProperties section;
    std::optional<ShearCase> expected;
  };
  const Case cases[] = {
      {"channel", channel, ShearCase::G2},
      {"tee", tee, ShearCase::G3},
      {"tee, minor axis", teeMinor, ShearCase::G6},
      {"rectangular HSS", strengthtests::RectangularHss(0.2, 0.3, 0.006, 345e6), ShearCase::G4},
      {"rectangular bar", strengthtests::RectangularBar(0.02, 0.1, 250e6), ShearCase::G4},
      {"round HSS", strengthtests::RoundHss(0.2, 0.006, 345e6), ShearCase::G5},
      {"round bar", strengthtests::RoundBar(0.05, 250e6), std::nullopt},
      {"general shape", general, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ShearCaseOf(c.section), c.expected);
    if (!c.expected) {
      EXPECT_FALSE(ShearStrength::Compute(c.section, 1, std::nullopt).Governing->Value.has_value());
    }
  }
  // A channel at 2.0 √(E/Fy) has (1.67, 0.90) and Cv1 from G2-3 (1.0 here: 48.2 < 61.2).
  channel.WebHeight = 2.0 * std::sqrt(200e9 / 345e6) * 0.006;
  EXPECT_EQ(ShearStrength::ResistanceFactors(&channel), (ShearFactors{1.67, 0.90}));
  EXPECT_NEAR_REL(0.6 * 345e6 * 0.52 * 0.006, *ShearStrength::Compute(channel, std::nullopt, std::nullopt).Governing->Value,
                  1e-12);
}

// G4 and G5 by hand (E 200 GPa). Rectangular bar 20 x 100 mm, Fy 250: d/b = 5 < 1.10 √(5 · 800):
// Vn = 0.6 · 250 · 100 · 20 = 300 kN. Round HSS 200 x 6 mm, Fy 345, no Lv: Fcr = 0.78 E/(D/t)^1.5
// = 809.6 MPa, held at 0.6 Fy = 207 MPa: Vn = 207 MPa · Ag/2. Round HSS 600 x 3 mm (D/t 200),
// Lv = 1 m: 1.60 E/(√(Lv/D) (D/t)^1.25) = 1.6 · 200e3/(1.291 · 752.1) = 329.6 MPa > 0.78 term.
TEST(ShearStrength, RectangularBarsAndRoundHollowSections) {
  EXPECT_NEAR_REL(300e3,
                  *ShearStrength::Compute(strengthtests::RectangularBar(0.02, 0.1, 250e6), std::nullopt, std::nullopt)
                       .Governing->Value,
                  1e-12);
  const SectionProperties stocky = strengthtests::RoundHss(0.2, 0.006, 345e6);
  EXPECT_NEAR_REL(0.6 * 345e6 * stocky.Area / 2,
                  *ShearStrength::Compute(stocky, std::nullopt, std::nullopt).Governing->Value, 1e-12);
  const SectionProperties thin = strengthtests::RoundHss(0.6, 0.003, 690e6);
  const double g52a = 1.60 * 200e9 / (std::sqrt(1.0 / 0.6) * std::pow(200.0, 1.25));
  const double g52b = 0.78 * 200e9 / std::pow(200.0, 1.5);
  ASSERT_GT(g52a, g52b);
  ASSERT_LT(g52a, 0.6 * 690e6);
  EXPECT_NEAR_REL(g52a * thin.Area / 2, *ShearStrength::Compute(thin, 1.0, std::nullopt).Governing->Value, 1e-12);
  EXPECT_NEAR_REL(g52b * thin.Area / 2, *ShearStrength::Compute(thin, std::nullopt, std::nullopt).Governing->Value,
                  1e-12);
}

// D2 by hand: Ag = 1000 mm², Fy = 345, Fu = 450 MPa, ratio 0.75: Ty = 345 kN, Tr = 337.5 kN.
TEST(TensionStrength, YieldingAndRupture) {
  SectionProperties s = strengthtests::RectangularBar(0.01, 0.1, 345e6);
  s.TensileStrength = 450e6;
  const auto result = TensionStrength::Compute(s, 0.75);
  EXPECT_NEAR_REL(345e3, *result.Yielding->Value, 1e-12);
  EXPECT_NEAR_REL(337.5e3, *result.Rupture->Value, 1e-12);
  EXPECT_FALSE(result.Rupture->NotApplicable);
  s.TensileStrength.reset();
  const auto noFu = TensionStrength::Compute(s, 0.75);
  EXPECT_FALSE(noFu.Rupture->Value.has_value());
  EXPECT_FALSE(noFu.Rupture->NotApplicable);
  EXPECT_TRUE(noFu.Yielding->Value.has_value());
}

}  // namespace
