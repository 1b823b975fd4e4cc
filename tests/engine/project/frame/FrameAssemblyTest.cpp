/*
 * Checks how a sketch of nodes and members, together with one input block per member, becomes a
 * frame model that can be solved. Small builders make the sketch and the blocks,
 * FrameAssembly::Build joins them by member id, and the tests read back the element loads, the
 * category list and the off-member flags. The own-weight test goes one step further and passes the
 * built model and its categories to FrameAnalysis::Solve, so that the load direction is judged by
 * reactions and end forces. Lengths are in metres and forces in newtons throughout.
 */
#include "engine/project/frame/FrameAssembly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::project::FrameAnalysis;
using engine::project::FrameAssembly;
using engine::project::MemberInputs;
using engine::records::CalculationInputBlock;
using engine::records::DistributedLoad;
using engine::records::InputValue;
using engine::records::ProjectDocument;
using engine::records::RangeInputValue;
using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::Quantity;
using numeric::QuantityKind;

Quantity Q(QuantityKind kind, double v) { return Quantity::FromBaseValue(kind, v); }

// The three flags hold the node in X, in Y and against rotation. They default to false, so a node
// given only coordinates is free.
SketchNode SketchAt(const char* id, double x, double y, bool fx = false, bool fy = false, bool fr = false) {
  SketchNode n;
  n.Id = id;
  n.Position.X = Q(QuantityKind::Length, x);
  n.Position.Y = Q(QuantityKind::Length, y);
  n.Flag1 = fx;
  n.Flag2 = fy;
  n.Flag3 = fr;
  return n;
}

// Ends are node ids, not indices, and nothing is looked up here, which lets a test name a node
// that does not exist.
SketchMember Member(const char* id, const char* start, const char* end) {
  SketchMember m;
  m.Id = id;
  m.StartNodeId = start;
  m.EndNodeId = end;
  return m;
}

ProjectDocument Project(std::vector<SketchNode> nodes, std::vector<SketchMember> members) {
  ProjectDocument p;
  p.Nodes = std::make_shared<const std::vector<SketchNode>>(std::move(nodes));
  p.Members = std::make_shared<const std::vector<SketchMember>>(std::move(members));
  return p;
}

// A steel member: E = 200 GPa, A = 14.7 in², I = 800 in⁴, unit weight 490 lb/ft³.
CalculationInputBlock Block(std::vector<InputValue> points = {}, std::vector<RangeInputValue> ranges = {},
                            bool ownWeight = false) {
  CalculationInputBlock c;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 200e9);
  // lb/ft³ to N/m³: 490 x 4.448 / 0.3048³ is about 76,970 N/m³.
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 490 * 4.4482216152605 / std::pow(0.3048, 3));
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 14.7 * 0.0254 * 0.0254);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 800 * std::pow(0.0254, 4));
  c.MemberSummary = summary;
  c.IncludeSelfWeight = ownWeight;
  // Set even when ownWeight is false, about 730 N/m here, so IncludeSelfWeight alone decides
  // whether the load appears in the model.
  c.SelfWeight = summary->Area.BaseValue() * model->UnitWeight.BaseValue();
  std::vector<std::shared_ptr<const InputValue>> p;
  // Both lists were taken by value, so their items can be moved out. With no loads the block still
  // gets an empty list, not a null pointer.
  for (auto& v : points) p.push_back(std::make_shared<const InputValue>(std::move(v)));
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(std::move(p));
  std::vector<std::shared_ptr<const RangeInputValue>> r;
  for (auto& v : ranges) r.push_back(std::make_shared<const RangeInputValue>(std::move(v)));
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(std::move(r));
  return c;
}

// A null category leaves the field unset, which differs from text that cannot be read as a number;
// the category test needs both cases.
InputValue PointAt(const char* id, double at, const char* category = nullptr) {
  auto v = engine::records::ToInputValue(Q(QuantityKind::Length, at), Q(QuantityKind::Force, -1e3), std::nullopt);
  v.Id = id;
  if (category) v.Category = category;
  return v;
}

// (a, p) is one end and (b, q) the other. The pairs are passed on in the order given, so a may lie
// beyond b.
RangeInputValue Range(const char* id, double a, double p, double b, double q, const char* category) {
  auto v = engine::records::ToRangeInputValue(Q(QuantityKind::Length, a), Q(QuantityKind::ForcePerLength, p),
                                              Q(QuantityKind::Length, b), Q(QuantityKind::ForcePerLength, q));
  v.Id = id;
  v.Category = category;
  return v;
}

constexpr double kSpan = 5.0;

TEST(FrameAssembly, LoadsOnTheMemberAreKeptAndLoadsOffItAreDroppedAndFlagged) {
  const auto project =
      Project({SketchAt("a", 0, 0, true, true), SketchAt("b", kSpan, 0, false, true)}, {Member("m", "a", "b")});
  struct Case {
    const char* name;
    double at;
    bool kept;
  };
  // Both ends of the member count as on it; one millimetre outside either end is already off.
  for (const auto& [name, at, kept] : {Case{"at 0", 0, true}, Case{"at L", kSpan, true}, Case{"before", -0.001, false},
                                       Case{"beyond", kSpan + 0.001, false}}) {
    SCOPED_TRACE(name);
    const auto r = FrameAssembly::Build(project, MemberInputs{{"m", Block({PointAt("p", at)})}});
    EXPECT_EQ(kept ? 1U : 0U, (*r.Model.ElementLoads)[0].size());
    EXPECT_EQ(!kept, r.LoadOffMember);
  }
  // The frame's flag is set when any member has a load off it; the element's flag only for that member.
  const auto two =
      Project({SketchAt("a", 0, 0, true, true), SketchAt("b", kSpan, 0, false, true),
               SketchAt("c", 2 * kSpan, 0, false, true)},
              {Member("m", "a", "b"), Member("n", "b", "c")});
  // Positions run from each member's own start. The load "q" at 6 m is past the end of the 5 m
  // member "n", although 6 m from node "a" would fall inside it.
  const auto r =
      FrameAssembly::Build(two, MemberInputs{{"m", Block({PointAt("p", 1)})}, {"n", Block({PointAt("q", kSpan + 1)})}});
  EXPECT_TRUE(r.LoadOffMember);
  EXPECT_EQ((std::vector<bool>{false, true}), r.ElementLoadOffMember);
  // A distributed load entered from its far end is stored start first, values following.
  const auto swapped = FrameAssembly::Build(project, MemberInputs{{"m", Block({}, {Range("d", 4, -2e3, 1, -5e3, "0")})}});
  // Position and value must swap as a pair: sorting the positions alone would put -2 kN/m at 1 m
  // and reverse the slope of the load.
  const auto& d = std::get<DistributedLoad>((*swapped.Model.ElementLoads)[0][0]);
  EXPECT_EQ(1, d.StartPosition.Value());
  EXPECT_EQ(-5e3, d.StartValue.Value());
  EXPECT_EQ(4, d.EndPosition.Value());
  EXPECT_EQ(-2e3, d.EndValue.Value());
}

TEST(FrameAssembly, EveryLoadGetsACategoryAndOwnWeightOnlyWhenItIsOn) {
  const auto project =
      Project({SketchAt("a", 0, 0, true, true), SketchAt("b", kSpan, 0, false, true)}, {Member("m", "a", "b")});
  const auto off = FrameAssembly::Build(
      project, MemberInputs{{"m", Block({PointAt("p", 1), PointAt("q", 2, "x"), PointAt("g", 3, "1")})}});
  // The list follows the order of entry, so indices 0 to 2 are p, q and g. A fourth entry would
  // mean own weight was added while switched off.
  ASSERT_EQ(3U, off.CategorisedLoads.size());
  EXPECT_EQ(2, off.CategorisedLoads[0].Category);  // absent: live
  EXPECT_EQ(2, off.CategorisedLoads[1].Category);  // unreadable: live
  EXPECT_EQ(1, off.CategorisedLoads[2].Category);
  EXPECT_EQ(3U, (*off.Model.ElementLoads)[0].size());
  const auto on = FrameAssembly::Build(project, MemberInputs{{"m", Block({}, {}, true)}});
  ASSERT_EQ(1U, on.CategorisedLoads.size());
  // Own weight has no load id of its own, so it is keyed by the id of its member.
  EXPECT_EQ("m", on.CategorisedLoads[0].Key);
  EXPECT_EQ(0, on.CategorisedLoads[0].Category);
}

// Own weight w = A·γ = 14.7 in² x 490 lb/ft³ = 50.02 lb/ft on a 5 m member: a beam takes it across
// (reactions wL/2, no axial force), a column along its axis (axial wL at the base, no shear), a
// member at 30° takes w/2 along and (√3/2)·w across.
TEST(FrameAssembly, OwnWeightActsDownwardWhateverTheMembersDirection) {
  // Worked out in feet, independently of the metric block: 14.7/144 ft² x 490 lb/ft³, then lb/ft
  // to N/m, about 730 N/m.
  const double w = 14.7 * 490 / 144 * 4.4482216152605 / 0.3048;
  struct Case {
    const char* name;
    double angle;
  };
  for (const auto& [name, angle] : {Case{"beam", 0.0}, Case{"column", std::numbers::pi / 2},
                                    Case{"inclined", std::numbers::pi / 6}}) {
    SCOPED_TRACE(name);
    // A cantilever fixed at "a" is statically determinate, so the whole weight must arrive at node
    // 0 and the stiffness has no influence on the expected values.
    const auto project = Project(
        {SketchAt("a", 0, 0, true, true, true), SketchAt("b", kSpan * std::cos(angle), kSpan * std::sin(angle))},
        {Member("m", "a", "b")});
    const auto block = Block({}, {}, true);  // length and angle come from the frame
    const auto r = FrameAssembly::Build(project, MemberInputs{{"m", block}});
    const auto set = FrameAnalysis::Solve(r.Model, r.CategorisedLoads, std::string("ASD"));
    ASSERT_TRUE(set.Flags.HasSolution);
    EXPECT_FALSE(set.Flags.SolutionFlagged);
    // The base solution carries unfactored loads, so the factors of the chosen code do not enter
    // the comparison.
    const auto& base = *set.Base.Results;
    EXPECT_NEAR(w * kSpan, base.NodeResults[0].ReactionY.Value(), 1e-9 * w * kSpan);
    // A load wrongly turned with the member would leave a horizontal reaction here for the column
    // and the inclined member.
    EXPECT_NEAR(0, base.NodeResults[0].ReactionX.Value(), 1e-9 * w * kSpan);
    const auto& [n1, v1, m1] = base.ElementResults[0].EndActions.first;
    // Magnitudes only, so the sign convention of the end actions does not matter. At 30° the 3650
    // N total splits into 1825 N axial and about 3161 N shear.
    EXPECT_NEAR(w * kSpan * std::sin(angle), std::fabs(n1.Value()), 1e-9 * w * kSpan);
    EXPECT_NEAR(w * kSpan * std::cos(angle), std::fabs(v1.Value()), 1e-9 * w * kSpan);
  }
}

TEST(FrameAssembly, MissingNodesAndZeroLengthMembersAreRejectedByName) {
  const MemberInputs inputs{{"m", Block()}};
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)FrameAssembly::Build(Project({SketchAt("a", 0, 0)}, {Member("m", "a", "zz")}), inputs); },
      "member \"m\" names node \"zz\", which is not a node of the frame");
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] {
        // The ids differ and only the coordinates agree, so the rejection has to come from the
        // computed length, not from comparing ids.
        const auto coincident = Project({SketchAt("a", 1, 1), SketchAt("b", 1, 1)}, {Member("m", "a", "b")});
        (void)FrameAssembly::Build(coincident, inputs);
      },
      "member \"m\" has zero length: its end nodes coincide");
}

}  // namespace
