#include "engine/project/frame/MemberEndForces.h"

#include <gtest/gtest.h>

#include <vector>

#include "numeric/BoundedDouble.h"

namespace {

using engine::project::MemberEndForces;
using engine::records::BoundedTuple3;
using numeric::BoundedDouble;

BoundedTuple3 T(double n, double v, double m) {
  return {BoundedDouble::FromDouble(n), BoundedDouble::FromDouble(v), BoundedDouble::FromDouble(m)};
}

TEST(MemberEndForces, EnvelopeKeepsTheLargestMagnitudeOfEachComponentWithItsSign) {
  EXPECT_FALSE(MemberEndForces::Envelope({}).has_value());
  // V over -8, +5, -8 kN: -8 kN; N and M come from different solutions.
  const std::vector<BoundedTuple3> triples{T(1e3, -8e3, 0), T(-4e3, 5e3, 2e3), T(2e3, -8e3, -1e3)};
  const auto e = *MemberEndForces::Envelope(triples);
  EXPECT_EQ(-4e3, std::get<0>(e).Value());
  EXPECT_EQ(-8e3, std::get<1>(e).Value());
  EXPECT_EQ(2e3, std::get<2>(e).Value());
  // A value inside its bound counts as zero: a tiny moment loses to an exact zero after it.
  const std::vector<BoundedTuple3> noise{{BoundedDouble::Exact(0), BoundedDouble::Exact(0), BoundedDouble(1e-20, 1e6)},
                                         T(0, 0, 0)};
  EXPECT_TRUE(std::get<2>(*MemberEndForces::Envelope(noise)).IsZero());
}

}  // namespace
