/*
 * Checks a profile of offsets Y over positions X: how it starts, which middle points Set keeps and
 * which input it refuses. The tests act through Set and read back X and Y, which Values copies
 * into plain vectors for element-wise comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "geometry/drawing/ExtrusionProfile.h"

namespace geometry {
namespace {

using numeric::DoubleVector;

std::vector<double> Values(const DoubleVector& v) { return {v.Data(), v.Data() + v.Count()}; }

TEST(ExtrusionProfile, StartsAsAStraightLine) {
  const ExtrusionProfile profile;
  EXPECT_EQ((std::vector<double>{0.0, 1.0}), Values(profile.X));
  EXPECT_EQ((std::vector<double>{0.0, 0.0}), Values(profile.Y));
}

// A bend of 1 unit is kept, one of 0.1 lies within the quarter-unit tolerance of the chord.
TEST(ExtrusionProfile, KeepsOnlyBendsBeyondAQuarterUnit) {
  struct Case {
    const char* source;
    std::vector<double> y;
    std::vector<double> expectedX;
    std::vector<double> expectedY;
  } const cases[] = {
      {"bend of 1 kept", {0.0, 1.0, 0.0}, {0.0, 0.5, 1.0}, {0.0, 1.0, 0.0}},
      {"bend of 0.1 dropped", {0.0, 0.1, 0.0}, {0.0, 1.0}, {0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ExtrusionProfile profile;
    // Given Y alone, Set spaces the positions evenly from 0 to 1, here 0, 0.5, 1; dropping the
    // middle point also drops its position, which leaves 0, 1.
    profile.Set(DoubleVector::FromSequence(c.y));
    EXPECT_EQ(c.expectedX, Values(profile.X));
    EXPECT_EQ(c.expectedY, Values(profile.Y));
  }
}

TEST(ExtrusionProfile, TakesGivenPositionsOfTheSameCountOnly) {
  ExtrusionProfile profile;
  profile.Set(DoubleVector::FromSequence({0.0, 2.0, 0.0}), DoubleVector::FromSequence({0.0, 0.25, 1.0}));
  EXPECT_EQ((std::vector<double>{0.0, 0.25, 1.0}), Values(profile.X));
  // CreateXY serves here only as a vector of count 2, set against three offsets.
  EXPECT_THROW(profile.Set(DoubleVector::FromSequence({0.0, 2.0, 0.0}), DoubleVector::CreateXY(0.0, 1.0)),
               std::invalid_argument);
  EXPECT_THROW(profile.Set(DoubleVector::Create(0)), std::out_of_range);
}

}  // namespace
}  // namespace geometry
