#include "engine/project/frame/FrameBuckling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "FrameModels.h"
#include "engine/records/DesignParameters.h"

namespace {

using namespace frametest;
using engine::project::FrameBuckling;

constexpr double H = 4.0;

// Recommended K of Table C-A-7.1: fixed-fixed 0.65, fixed-pinned 0.80, pinned-pinned 1.0,
// fixed-free 2.1.
TEST(FrameBuckling, DefaultsComeFromTheSupportsOrFromTheProbe) {
  struct Case {
    const char* name;
    FrameModel model;
    std::optional<double> kx, ky;
    const char* source;
  };
  const Case cases[] = {
      {"fixed-fixed", Model({Fixed(0, 0), Fixed(0, H)}, {Element(0, 1)}), 0.65, 0.65, "supports"},
      {"fixed base, pinned top", Model({Fixed(0, 0), Pinned(0, H)}, {Element(0, 1)}), 0.80, 0.80, "supports"},
      {"released end holds no rotation", Model({Fixed(0, 0), Fixed(0, H)}, {Element(0, 1, false, true)}), 0.80, 0.80,
       "supports"},
      {"cantilever column", Model({Fixed(0, 0), Node(0, H)}, {Element(0, 1)}), 2.1, 2.1, "probe"},
      // A beam on two rollers held in Y: transverse restraint at both ends, pinned-pinned.
      {"beam on rollers", Model({Node(0, 0, false, true), Pinned(6, 0)}, {Element(0, 1)}), 1.0, 1.0, "supports"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = FrameBuckling::DefaultsFor(c.model, 0);
    EXPECT_EQ(c.kx, d.Kx);
    EXPECT_EQ(c.ky, d.Ky);
    EXPECT_EQ(std::string(c.source), d.Source);
  }
}

TEST(FrameBuckling, TransverseRestraintFollowsTheMemberDirection) {
  // A vertical member on nodes held only in X is held across its axis; a few degrees off
  // vertical it is not (only "any restraint" holds).
  const auto vertical = FrameBuckling::Conditions(Model({Node(0, 0, true), Node(0, H, true)}, {Element(0, 1)}), 0);
  EXPECT_TRUE(vertical.Transverse.StartTranslation);
  EXPECT_TRUE(vertical.Transverse.EndTranslation);
  const double dx = H * std::tan(3 * std::numbers::pi / 180);
  const auto leaning = FrameBuckling::Conditions(Model({Node(0, 0, true), Node(dx, H, true)}, {Element(0, 1)}), 0);
  EXPECT_FALSE(leaning.Transverse.StartTranslation);
  EXPECT_FALSE(leaning.Transverse.EndTranslation);
  EXPECT_TRUE(leaning.Support.StartTranslation);
  EXPECT_TRUE(leaning.Support.EndTranslation);
  // A horizontal member laid right to left on nodes held only in Y.
  const auto beam = FrameBuckling::Conditions(Model({Node(6, 0, false, true), Node(0, 0, false, true)}, {Element(0, 1)}), 0);
  EXPECT_TRUE(beam.Transverse.StartTranslation);
  EXPECT_TRUE(beam.Transverse.EndTranslation);
}

TEST(FrameBuckling, ASwayColumnIsDecidedByTheProbeAndNeverBelowOne) {
  // Portal with pinned bases and a rigid beam joint: the column's own nodes give pinned-free, no
  // table value, so the probe decides; its factors are at least 1.
  const auto portal = Model({Pinned(0, 0), Node(0, H), Node(6, H), Pinned(6, 0)},
                            {Element(0, 1), Element(1, 2), Element(2, 3)});
  const auto pair = FrameBuckling::LengthFactors(portal, 0);
  ASSERT_TRUE(pair.TransverseFactor.has_value());
  EXPECT_GE(*pair.TransverseFactor, 1.0);
  ASSERT_TRUE(pair.SupportFactor.has_value());
  EXPECT_GE(*pair.SupportFactor, 1.0);
}

TEST(FrameBuckling, AnUnsolvableProbeLeavesBothFactorsAbsent) {
  // A free-floating member: no table value and no probe solution, so no silent 1.0.
  const auto d = FrameBuckling::DefaultsFor(Model({Node(0, 0), Node(0, H)}, {Element(0, 1)}), 0);
  EXPECT_FALSE(d.Kx.has_value());
  EXPECT_FALSE(d.Ky.has_value());
  EXPECT_EQ("probe", d.Source);
}

// The frame's factors reach the compression factors as defaults; the user's K still wins.
TEST(FrameBuckling, DefaultsFillTheCompressionFactorsUnlessTheUserGivesK) {
  const auto defaults = FrameBuckling::DefaultsFor(Model({Fixed(0, 0), Node(0, H)}, {Element(0, 1)}), 0);
  engine::records::DesignParameters parameters;
  const auto framed = engine::checks::CompressionFactors::Create(parameters, defaults).Factors;
  EXPECT_EQ(2.1, framed.EffectiveLengthFactorX);
  EXPECT_EQ(2.1, framed.EffectiveLengthFactorY);
  parameters.EffectiveLengthFactorX = numeric::Decimal(3);
  const auto overridden = engine::checks::CompressionFactors::Create(parameters, defaults).Factors;
  EXPECT_EQ(3.0, overridden.EffectiveLengthFactorX);
  EXPECT_EQ(2.1, overridden.EffectiveLengthFactorY);
}

TEST(FrameBuckling, IndicesOutsideTheArraysNameTheArray) {
  const auto model = Model({Fixed(0, 0), Fixed(0, H)}, {Element(0, 1)});
  try {
    (void)FrameBuckling::LengthFactors(model, 3);
    FAIL() << "no failure";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Elements"));
    EXPECT_NE(std::string::npos, std::string(e.what()).find('3'));
  }
}

}  // namespace
