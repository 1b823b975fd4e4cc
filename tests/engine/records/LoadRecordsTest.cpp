// Tests of the load records: components at an angle, the rebuilt bounds of a distributed load,
// equality and text form.
#include "engine/records/LoadRecords.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/support/BoundedValues.h"

namespace engine::records {
namespace {

using numeric::BoundedDouble;

using testsupport::F;

TEST(LoadRecords, PointLoadComponents) {
  const double halfPi = std::numbers::pi / 2;
  struct Case {
    const char* source;
    std::optional<BoundedDouble> angle;
    std::optional<BoundedDouble> explicitB, explicitA;
    BoundedDouble expectedB, expectedA;  // compared bit for bit
  };
  const Case cases[] = {
      // sin(pi/2) rounds to exactly 1 at both ends of the angle's bound: factor (1, 0).
      {"perpendicular: full value across", F(halfPi), {}, {}, BoundedDouble(10000, 10000),
       BoundedDouble::FromDouble(10000) * BoundedDouble::FunctionB(F(halfPi))},
      {"no angle: across = value times exact 1, along = exact 0", {}, {}, {}, BoundedDouble(10000, 10000),
       BoundedDouble(0, 0)},
      {"explicit A replaces the computed axial component only", F(0.3), {}, BoundedDouble(7, 1),
       BoundedDouble::FunctionA(F(0.3)) * F(10000), BoundedDouble(7, 1)},
      {"both explicit", F(0.3), BoundedDouble(-2, 3), BoundedDouble(7, 1), BoundedDouble(-2, 3),
       BoundedDouble(7, 1)},
      {"along the axis", BoundedDouble(0), {}, {}, BoundedDouble(0), F(10000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    PointLoad load;
    load.Value = F(10000);
    load.Position = F(2.5);
    load.Angle = c.angle;
    load.ExplicitComponentB = c.explicitB;
    load.ExplicitComponentA = c.explicitA;
    EXPECT_EQ(load.ComponentB().Value(), c.expectedB.Value());
    EXPECT_EQ(load.ComponentB().Error(), c.expectedB.Error());
    EXPECT_EQ(load.ComponentA().Value(), c.expectedA.Value());
    EXPECT_EQ(load.ComponentA().Error(), c.expectedA.Error());
  }

  // cos(pi/2) is a tiny value inside its own bound, so it counts as zero.
  PointLoad perpendicular;
  perpendicular.Value = F(10000);
  perpendicular.Angle = F(halfPi);
  EXPECT_NE(perpendicular.ComponentA().Value(), 0);
  EXPECT_TRUE(perpendicular.ComponentA().IsZero());
}

TEST(LoadRecords, DistributedComponentsRebuildTheirBoundsFromPlainValues) {
  DistributedLoad load;
  load.StartValue = BoundedDouble(5, 1e6);  // a large bound that does not enter
  load.EndValue = F(-8);
  load.StartPosition = F(1);
  load.EndPosition = F(3);

  // No angle: exactly as an explicit perpendicular angle, bit for bit.
  const BoundedDouble across = load.StartComponentB();
  EXPECT_EQ(across.Value(), 5);
  EXPECT_EQ(across.Error(), 5);
  EXPECT_EQ(load.StartComponentA().Value(), 0);
  EXPECT_EQ(load.StartComponentA().Error(), 0);

  const DistributedLoad perpendicular = load.With(&DistributedLoad::Angle, BoundedDouble(std::numbers::pi / 2, 1e9));
  EXPECT_EQ(perpendicular.StartComponentB().Value(), across.Value());
  EXPECT_EQ(perpendicular.StartComponentB().Error(), across.Error());
  EXPECT_TRUE(perpendicular.EndComponentA().IsZero());
  EXPECT_EQ(perpendicular.EndComponentB().Value(), -8);

  // At 30 degrees: sin = 1/2 across, cos = sqrt(3)/2 along (relative 1e-15).
  const DistributedLoad inclined = load.With(&DistributedLoad::Angle, F(std::numbers::pi / 6));
  EXPECT_NEAR(inclined.EndComponentB().Value(), -4, 1e-14);
  EXPECT_NEAR(inclined.EndComponentA().Value(), -8 * std::numbers::sqrt3 / 2, 1e-14);
}

TEST(LoadRecords, EqualityAndText) {
  PointLoad a;
  a.Id = "P1";
  a.Value = F(10);
  a.Position = F(2);
  const PointLoad b = a.With(&PointLoad::ExplicitComponentB, a.ComponentB());
  EXPECT_FALSE(a == b) << "absent against present explicit component, same computed value";

  // Values within the sum of their bounds compare equal.
  const PointLoad c = a.With(&PointLoad::Value, BoundedDouble(10 + 1e-14, 10));
  EXPECT_TRUE(a == c);

  EXPECT_EQ(LoadRecord(a), LoadRecord(a));
  PointMoment m;
  m.Id = "P1";
  EXPECT_FALSE(LoadRecord(m) == LoadRecord(PointLoad{})) << "loads of different kinds";

  PointMoment moment;
  moment.Value = BoundedDouble(3);
  moment.Position = BoundedDouble(2);
  EXPECT_EQ(moment.ToString(), "PointMoment { Id = , Value = " + BoundedDouble(3).ToString() +
                                   ", Position = " + BoundedDouble(2).ToString() + " }");
  const std::string text = a.ToString();
  EXPECT_EQ(text.rfind("PointLoad { Id = P1, Value = ", 0), 0u) << text;
  EXPECT_NE(text.find("ExplicitComponentA = , ComponentB = " + a.ComponentB().ToString() +
                      ", ComponentA = " + a.ComponentA().ToString() + " }"),
            std::string::npos)
      << text;
  const std::string distributed = DistributedLoad{}.ToString();
  EXPECT_NE(distributed.find("Angle = , StartComponentB = "), std::string::npos) << distributed;
  EXPECT_NE(distributed.find(", EndComponentA = "), std::string::npos) << distributed;
}

}  // namespace
}  // namespace engine::records
