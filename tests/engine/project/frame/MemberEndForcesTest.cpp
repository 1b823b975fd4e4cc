/*
 * Checks how the end forces of a frame member are reduced to one governing triple and turned into
 * loads. The first two tests feed hand-made triples to Envelope and ToLoadValues, so their results
 * can be read off the numbers. The last one solves a small frame and passes the solution set to
 * EndLoads, covering the path from model to end loads.
 */
#include "engine/project/frame/MemberEndForces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "FrameModels.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "numeric/BoundedDouble.h"
#include "numeric/UnitPreferences.h"

namespace {

using engine::project::MemberEndForces;
using engine::records::BoundedTuple3;
using numeric::BoundedDouble;

// The order is axial force, shear, moment; the std::get indices 0, 1 and 2 below rely on it.
BoundedTuple3 T(double n, double v, double m) {
  return {BoundedDouble::FromDouble(n), BoundedDouble::FromDouble(v), BoundedDouble::FromDouble(m)};
}

TEST(MemberEndForces, EnvelopeKeepsTheLargestMagnitudeOfEachComponentWithItsSign) {
  // No triples means no envelope, so a caller has to test the optional before reading it.
  EXPECT_FALSE(MemberEndForces::Envelope({}).has_value());
  // V over -8, +5, -8 kN: -8 kN; N and M come from different solutions.
  const std::vector<BoundedTuple3> triples{T(1e3, -8e3, 0), T(-4e3, 5e3, 2e3), T(2e3, -8e3, -1e3)};
  const auto e = *MemberEndForces::Envelope(triples);
  // N runs 1e3, -4e3, 2e3, so the second triple governs; a plain maximum would give 2e3 and lose
  // the sign.
  EXPECT_EQ(-4e3, std::get<0>(e).Value());
  EXPECT_EQ(-8e3, std::get<1>(e).Value());
  EXPECT_EQ(2e3, std::get<2>(e).Value());
  // A value inside its bound counts as zero: a tiny moment loses to an exact zero after it.
  const std::vector<BoundedTuple3> noise{{BoundedDouble::Exact(0), BoundedDouble::Exact(0), BoundedDouble(1e-20, 1e6)},
                                         T(0, 0, 0)};
  EXPECT_TRUE(std::get<2>(*MemberEndForces::Envelope(noise)).IsZero());
}

TEST(MemberEndForces, EndForcesBecomeLoadValuesOnlyForTheirNonZeroComponents) {
  const auto units = numeric::UnitPreferences::Create();
  EXPECT_TRUE(MemberEndForces::ToLoadValues(T(0, 0, 0), T(0, 0, 0), BoundedDouble::FromDouble(5), units).empty());
  const auto values = MemberEndForces::ToLoadValues(T(1e3, -2e3, 0), T(0, 0, 3e3), BoundedDouble::FromDouble(5), units);
  // Of six components three are non-zero, and they come out as start N, start V, end M.
  ASSERT_EQ(3U, values.size());
  EXPECT_EQ(1e3, values[0].Value.BaseValue());
  // The angle gives the direction from the member axis: 0 for the axial force, a right angle for
  // the shear. The moment has none.
  EXPECT_DOUBLE_EQ(0, values[0].Angle->BaseValue());
  EXPECT_EQ(-2e3, values[1].Value.BaseValue());
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, values[1].Angle->BaseValue());
  EXPECT_EQ(3e3, values[2].Value.BaseValue());
  // A force at the member's end is placed at the member length, here 5.
  EXPECT_EQ(5, values[2].Position.BaseValue());
  EXPECT_FALSE(values[2].Angle.has_value());
}

// A simple span of 5 m under 10 kN/m: end shears wL/2 = 25 kN, no end moments at the pins.
TEST(MemberEndForces, APinnedEndOfASolvedSpanGetsShearButNoMoment) {
  using namespace frametest;
  // The right support holds only y, which makes the span statically determinate: the shears follow
  // from the load alone, not from the stiffness.
  const auto model = Model({Pinned(0, 0), Node(5, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", -10e3, 5)}});
  const std::vector<engine::codes::CategorizedLoad> loads{{"D", 0}};
  const auto set = engine::project::FrameAnalysis::Solve(model, loads, std::string("LRFD"));
  const auto [start, end] = MemberEndForces::EndLoads(set, 0, numeric::UnitPreferences::Create());
  ASSERT_TRUE(start.has_value());
  ASSERT_TRUE(start->Transverse.has_value());
  // The governing LRFD factor for this single load is 1.4, so the shear is 1.4 x 25 = 35 kN. The
  // magnitude is compared, leaving the sign open.
  EXPECT_NEAR(1.4 * 25e3, std::fabs(start->Transverse->Value.BaseValue()), 1e-6);
  EXPECT_FALSE(start->Moment.has_value());
  EXPECT_EQ(5, end->Transverse->Position.BaseValue());
  // The model has one element, so index 0 is the only valid one.
  EXPECT_THROW((void)MemberEndForces::Ends(set, 4), std::out_of_range);
}

}  // namespace
