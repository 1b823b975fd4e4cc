/*
 * Checks that a member id resolves, through the ids of its two end nodes, to the length and
 * direction of the segment between them. Each test builds its own small project and asks for
 * members by id. The result is optional: a member whose two ends are the same node still yields
 * one, while an unknown member id or an unknown node id yields none.
 */
#include "engine/analysis/member/MemberEnds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"

namespace {

using engine::analysis::MemberEnds;
using engine::records::ProjectDocument;
using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::Quantity;
using numeric::QuantityKind;

SketchNode Node(const char* id, double x, double y) {
  SketchNode n;
  n.Id = id;
  n.Position.X = Quantity::FromBaseValue(QuantityKind::Length, x);
  n.Position.Y = Quantity::FromBaseValue(QuantityKind::Length, y);
  return n;
}

SketchMember Member(const char* id, const char* start, const char* end) {
  SketchMember m;
  m.Id = id;
  m.StartNodeId = start;
  m.EndNodeId = end;
  return m;
}

// Two members share the id "m", "point" starts and ends at one node, and "lost" names a node "x"
// that is not in the list. The lists are const, so a test can change the settings of its copy but
// not the nodes.
ProjectDocument Project() {
  ProjectDocument p;
  p.Nodes = std::make_shared<const std::vector<SketchNode>>(
      std::vector<SketchNode>{Node("a", 0, 0), Node("b", 3, 4), Node("c", -2, 0), Node("d", 0, -1)});
  p.Members = std::make_shared<const std::vector<SketchMember>>(std::vector<SketchMember>{
      Member("m", "a", "b"), Member("m", "a", "c"), Member("left", "a", "c"), Member("down", "a", "d"),
      Member("point", "a", "a"), Member("lost", "a", "x")});
  return p;
}

// A 3-4-5 triangle: length 5 m, angle atan2(4, 3).
TEST(MemberEnds, TheSegmentBetweenTheEndNodesGivesLengthAndDirection) {
  const auto project = Project();
  struct Case {
    const char* member;
    double length, angle;
  };
  // Angles are in radians, taken from the start node towards the end node: "left" runs from (0, 0)
  // to (-2, 0), so atan2(0, -2) gives π, and "down" gives atan2(-1, 0) = −π/2.
  const Case cases[] = {{"m", 5, std::atan2(4.0, 3.0)},  // the first of two members with one id
                        {"left", 2, std::numbers::pi},
                        {"down", 1, -std::numbers::pi / 2},
                        {"point", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    const auto g = MemberEnds::Resolve(project, c.member);
    ASSERT_TRUE(g.has_value());
    EXPECT_DOUBLE_EQ(c.length, g->Length.BaseValue());
    EXPECT_DOUBLE_EQ(c.angle, g->Angle.BaseValue());
  }
  EXPECT_FALSE(MemberEnds::Resolve(project, "none").has_value());
  EXPECT_FALSE(MemberEnds::Resolve(project, "lost").has_value());
}

TEST(MemberEnds, TheLengthShowsInTheUsersUnitAndKeepsItsSiValue) {
  auto project = Project();
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
  // The unit changes the display value alone: 5 m shows as 5 / 0.3048, about 16.404 ft.
  project.Settings.Units = units.Map();
  const auto g = MemberEnds::Resolve(project, "m");
  ASSERT_TRUE(g.has_value());
  EXPECT_DOUBLE_EQ(5, g->Length.BaseValue());
  EXPECT_EQ(numeric::UnitDefinitions::Foot().Key, g->Length.EffectiveDisplayUnit());
  EXPECT_NEAR(5 / 0.3048, g->Length.DisplayValue(), 1e-9);
}

}  // namespace
