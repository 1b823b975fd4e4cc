// The design checks of a member: the factor sets with the frame's effective-length defaults, and
// the compression run they lead to. Lengths are read off the inputs (K · L).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "tests/engine/checks/strengths/Sections.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/SectionProperties.h"

namespace {

using engine::checks::CheckReason;
using engine::checks::DesignChecks;
using engine::checks::EffectiveLengthDefaults;
using numeric::BoundedDouble;
using numeric::BoundedVector;

// The factors are checked twice: first as DesignChecks::Run returns them, then through what
// CheckRunners::Run makes of them. An absent factor must stay absent on the way, because the
// second stage reports that absence instead of computing a strength with a made-up length.
TEST(DesignChecks, EffectiveLengthDefaultsReachTheCompressionFactors) {
  struct Case {
    const char* name;
    std::optional<EffectiveLengthDefaults> defaults;
    std::optional<double> userKx;
    std::optional<double> kx, ky;
  };
  // Passing no defaults at all gives 1.0 for both axes, while passing defaults that hold no
  // factors leaves both absent. The user's value replaces one axis only: with defaults of 2.1 and
  // a user Kx of 1.0 the result is Kx 1.0 and Ky 2.1.
  const Case cases[] = {
      {"no defaults: 1.0", std::nullopt, std::nullopt, 1.0, 1.0},
      {"defaults 2.1, 2.1", EffectiveLengthDefaults{2.1, 2.1, "frame"}, std::nullopt, 2.1, 2.1},
      {"the user's Kx 1.0 over the default", EffectiveLengthDefaults{2.1, 2.1, "frame"}, 1.0, 1.0, 2.1},
      {"defaults without factors", EffectiveLengthDefaults{std::nullopt, std::nullopt, "frame"}, std::nullopt,
       std::nullopt, std::nullopt},
  };
  const auto section =
      std::make_shared<const engine::records::SectionProperties>(strengthtests::RectangularBar(0.1, 0.1, 345e6));
  // One segment from 0 to 3 covers the whole member, so it has to agree with the Length of 3 given
  // to the runners below.
  const std::vector<engine::records::BoundedSegment> segments{
      {BoundedDouble::FromDouble(0), BoundedDouble::FromDouble(3), BoundedDouble::FromDouble(3), false}};
  const BoundedVector moments = BoundedVector::FromDoubles(std::vector<double>{0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::records::DesignParameters p;
    if (c.userKx) p.EffectiveLengthFactorX = numeric::Decimal::FromDouble(*c.userKx);
    const auto r = DesignChecks::Run(engine::checks::DesignCodeKey::StrengthDesign, section, p, segments, moments,
                                     moments, c.defaults);
    ASSERT_TRUE(r.Checks.Compression && r.Checks.Tension && r.Checks.Shear && r.Checks.Flexure);
    EXPECT_EQ(r.Checks.Compression->EffectiveLengthFactorX, c.kx);
    EXPECT_EQ(r.Checks.Compression->EffectiveLengthFactorY, c.ky);
    // One entry for each of the two moment samples, both naming segment 0, the only one there is.
    const std::vector<std::int32_t> samples{0, 0};
    engine::checks::CheckRunInputs in;
    engine::records::MemberModel model;
    // Checks, Model and Parameters are handed over as pointers to locals of this loop body, so r,
    // model and p must stay alive until Run has returned.
    in.Checks = &r.Checks;
    in.Segments = segments;
    in.Model = &model;
    in.Parameters = &p;
    in.SampleSegments = samples;
    in.DesignCode = engine::checks::DesignCodeKey::StrengthDesign;
    in.Length = 3;
    const auto runs = engine::checks::CheckRunners::Run(in);
    // Compression needs the factors of both axes; one of them alone would not be enough for a run.
    EXPECT_EQ(runs.Compression.has_value(), c.kx && c.ky);
    // Testing kx alone is enough here, because the one case without Kx has no Ky either. A new
    // case that lacks only Ky would need its own branch.
    if (!c.kx) {
      ASSERT_TRUE(runs.CompressionAbsence);
      EXPECT_EQ(runs.CompressionAbsence->Reason, CheckReason::NoEffectiveLengthFactor);
      EXPECT_TRUE(runs.Tension);  // the other checks are unchanged
    }
  }
}

// A null section is accepted input: the tension factors are still made, with 2.00 for rupture and
// 0.75 for the area ratio, while compression is left absent.
TEST(DesignChecks, WithoutASectionOnlyTheTensionFactorsAreMade) {
  const auto r = DesignChecks::Run(engine::checks::DesignCodeKey::AllowableStress, nullptr, {}, {},
                                   BoundedVector::FromDoubles(std::vector<double>{1}),
                                   BoundedVector::FromDoubles(std::vector<double>{1}));
  EXPECT_FALSE(r.Checks.Section);
  EXPECT_FALSE(r.Checks.Compression);
  ASSERT_TRUE(r.Checks.Tension);
  EXPECT_EQ(r.Checks.Tension->OmegaRupture, 2.00);
  EXPECT_EQ(r.Checks.Tension->EffectiveAreaRatio, 0.75);
}

}  // namespace
