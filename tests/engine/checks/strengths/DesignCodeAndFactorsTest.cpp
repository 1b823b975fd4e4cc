// Design-code keys, the resistance multiplier and the compression and tension factor sets.
//
// References: AISC 360-16 B3.1/B3.2 (φ Rn, Rn/Ω), D2, E1, F1 (Ω 1.67 / φ 0.90; rupture Ω 2.00 /
// φ 0.75).
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "tests/support/TestSupport.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/strengths/FactorSets.h"
#include "engine/codes/materials/RegionCode.h"
#include "numeric/Decimal.h"

namespace {

using engine::checks::CompressionFactors;
using engine::checks::DesignCode;
using engine::checks::DesignCodeKey;
using engine::checks::EffectiveLengthDefaults;
using engine::checks::TensionFactors;
using engine::records::DesignParameters;
using engine::records::RejectedParameter;
using numeric::Decimal;

// Overrides are given as decimal text, so 0.85 reaches the factor sets without first passing
// through a binary double.
Decimal D(const char* text) { return Decimal::Parse(text); }

// Omega and phi are both passed on each call, and the key decides which one counts: ASD divides by
// omega, while LRFD and EU take phi as it stands.
TEST(DesignCode, MultiplierOfEachCode) {
  // 1/1.67 = 0.5988023952095809; phi = 0.90 plays no part. The quotient is rounded, hence a
  // relative tolerance here and exact equality where phi is returned unchanged.
  EXPECT_NEAR_REL(0.5988023952095809, DesignCode::ResistanceMultiplier(DesignCodeKey::AllowableStress, 1.67, 0.90),
                  1e-15);
  EXPECT_EQ(0.90, DesignCode::ResistanceMultiplier(DesignCodeKey::StrengthDesign, 1.67, 0.90));
  EXPECT_EQ(0.90, DesignCode::ResistanceMultiplier(DesignCodeKey::PartialFactor, 1.67, 0.90));
  // Rupture with the code values.
  EXPECT_EQ(0.5, DesignCode::ResistanceMultiplier(DesignCodeKey::AllowableStress, 2.00, 0.75));
  EXPECT_EQ(0.75, DesignCode::ResistanceMultiplier(DesignCodeKey::StrengthDesign, 2.00, 0.75));
  // The key and the region constant come from separate headers and must stay equal; changing only
  // one of them fails here.
  EXPECT_EQ(DesignCodeKey::PartialFactor, engine::codes::RegionCode::Europe);
  // Keys are case-sensitive, and an unknown one throws instead of falling back, so free text has
  // to go through Normalise first.
  testsupport::ExpectFailure<std::out_of_range>(
      [] { (void)DesignCode::ResistanceMultiplier("asd", 1.67, 0.90); },
      "the design code key 'asd' is not one of 'ASD', 'LRFD' and 'EU'");
}

TEST(DesignCodeKey, NormaliseFallsBackOnTheAllowableStressCodeWithANote) {
  // A missing key is an ordinary default, so the note stays empty; only a key that is present but
  // unknown produces one.
  EXPECT_EQ(DesignCodeKey::Normalise(std::nullopt), (DesignCodeKey::Normalised{DesignCodeKey::AllowableStress, {}}));
  EXPECT_EQ(DesignCodeKey::Normalise(std::string(DesignCodeKey::StrengthDesign)),
            (DesignCodeKey::Normalised{DesignCodeKey::StrengthDesign, {}}));
  EXPECT_EQ(DesignCodeKey::Normalise(std::string("EU")), (DesignCodeKey::Normalised{DesignCodeKey::PartialFactor, {}}));
  // Lower case does not match LRFD, so the result is ASD, and the note quotes the input to make
  // the switch visible.
  const auto unknown = DesignCodeKey::Normalise(std::string("lrfd"));
  EXPECT_EQ(unknown.Key, DesignCodeKey::AllowableStress);
  EXPECT_EQ(unknown.Note, "The design code 'lrfd' is not known; the allowable-stress code (ASD) was used.");
}

TEST(CompressionFactors, CodeValuesAndOverridesFieldByField) {
  const auto defaults = CompressionFactors::Create(DesignParameters{});
  EXPECT_EQ(defaults.Factors.Omega, 1.67);
  EXPECT_EQ(defaults.Factors.Phi, 0.90);
  EXPECT_EQ(defaults.Factors.EffectiveLengthFactorX, 1.0);
  EXPECT_EQ(defaults.Factors.EffectiveLengthFactorY, 1.0);
  EXPECT_EQ(defaults.Factors.EffectiveLengthFactorZ, 1.0);
  EXPECT_TRUE(defaults.Rejected.empty());
  DesignParameters p;
  // Only phi is set, so omega must keep 1.67: each field falls back on its own, not the set as a
  // whole.
  p.CompressionResistanceFactor = D("0.85");
  const auto phiOnly = CompressionFactors::Create(p);
  EXPECT_EQ(phiOnly.Factors.Phi, 0.85);
  EXPECT_EQ(phiOnly.Factors.Omega, 1.67);
}

TEST(CompressionFactors, RejectedOverridesTakeTheCodeValueAndAreReported) {
  DesignParameters p;
  p.CompressionSafetyFactor = D("0");       // would give an infinite capacity
  p.CompressionResistanceFactor = D("-0.9");  // a negative one
  p.EffectiveLengthFactorZ = D("0");        // K = 0 would give Fcr = Fy
  p.TensionYieldSafetyFactor = D("0.5");    // not read by this set: not reported here
  // Bad input does not throw; Create returns a complete set of usable factors together with the
  // list of what it refused.
  const auto result = CompressionFactors::Create(p);
  EXPECT_EQ(result.Factors.Omega, 1.67);
  EXPECT_EQ(result.Factors.Phi, 0.90);
  EXPECT_EQ(result.Factors.EffectiveLengthFactorZ, 1.0);
  ASSERT_EQ(result.Rejected.size(), 3u);
  // An entry carries the field name, the refused value as text and the rule it broke.
  EXPECT_EQ(result.Rejected[0], (RejectedParameter{"CompressionSafetyFactor", "0", "must be at least 1"}));
  // The indexes rely on the reporting order omega, phi, Kz; reordering the checks in Create would
  // break them.
  EXPECT_EQ(result.Rejected[1].Field, "CompressionResistanceFactor");
  EXPECT_EQ(result.Rejected[2].Field, "EffectiveLengthFactorZ");
}

// The frame's defaults (2.1, 2.1) enter where the user gave no usable K; Kz takes none.
TEST(CompressionFactors, FrameDefaultsForKxAndKy) {
  const EffectiveLengthDefaults sway{2.1, 2.1, "frame"};
  // Defaults that are present but hold no factors differ from no defaults at all: the first leave
  // K empty, the second give 1.0.
  const EffectiveLengthDefaults none{std::nullopt, std::nullopt, "frame"};
  DesignParameters userKx;
  userKx.EffectiveLengthFactorX = D("1.0");
  DesignParameters rejectedKx;
  // A refused Kx is reported and then treated as not given, so it takes the frame's 2.1 and not
  // 1.0.
  rejectedKx.EffectiveLengthFactorX = D("0");
  struct Case {
    const char* source;
    DesignParameters parameters;
    std::optional<EffectiveLengthDefaults> defaults;
    std::optional<double> kx;
    std::optional<double> ky;
    std::size_t rejected;
  };
  const Case cases[] = {
      {"no user K", {}, sway, 2.1, 2.1, 0},
      {"user Kx 1.0", userKx, sway, 1.0, 2.1, 0},
      {"rejected user Kx", rejectedKx, sway, 2.1, 2.1, 1},
      {"no defaults", {}, std::nullopt, 1.0, 1.0, 0},
      {"defaults without factors", {}, none, std::nullopt, std::nullopt, 0},
      {"defaults without factors, user Kx", userKx, none, 1.0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto result = CompressionFactors::Create(c.parameters, c.defaults);
    // Both sides are optionals, so a nullopt row demands that K is absent, not merely different
    // from 1.0.
    EXPECT_EQ(result.Factors.EffectiveLengthFactorX, c.kx);
    EXPECT_EQ(result.Factors.EffectiveLengthFactorY, c.ky);
    EXPECT_EQ(result.Factors.EffectiveLengthFactorZ, 1.0);
    EXPECT_EQ(result.Rejected.size(), c.rejected);
  }
}

TEST(TensionFactors, CodeValuesOverridesAndRejections) {
  const auto defaults = TensionFactors::Create(DesignParameters{});
  EXPECT_EQ(defaults.Factors.OmegaYielding, 1.67);
  EXPECT_EQ(defaults.Factors.OmegaRupture, 2.00);
  EXPECT_EQ(defaults.Factors.PhiYielding, 0.90);
  EXPECT_EQ(defaults.Factors.PhiRupture, 0.75);
  EXPECT_EQ(defaults.Factors.EffectiveAreaRatio, 0.75);
  DesignParameters p;
  p.EffectiveAreaRatio = D("0.85");
  // Being positive is not enough for a resistance factor: 1.5 is refused and phi for rupture
  // returns to 0.75.
  p.TensionRuptureResistanceFactor = D("1.5");
  const auto result = TensionFactors::Create(p);
  // The valid ratio survives although another field of the same set was refused.
  EXPECT_EQ(result.Factors.EffectiveAreaRatio, 0.85);
  EXPECT_EQ(result.Factors.PhiRupture, 0.75);
  ASSERT_EQ(result.Rejected.size(), 1u);
  EXPECT_EQ(result.Rejected[0].Field, "TensionRuptureResistanceFactor");
}

}  // namespace
