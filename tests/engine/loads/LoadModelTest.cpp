// Tests of the frame model builder: nodes, elements, normalised loads, validation, support
// merging and node tagging.
#include "engine/loads/LoadModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/loads/ElementStiffness.h"
#include "engine/loads/LoadSystem.h"
#include "engine/records/ElementKindTags.h"
#include "services/guard/Exceptions.h"
#include "tests/engine/loads/SpanFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/LoadRecordBuilders.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using fixtures::Span;
using fixtures::Support;
using testsupport::LinearLoad;
using testsupport::PointLoadAt;

using numeric::BoundedDouble;
using records::LoadRecord;
using records::LoadSpan;
using Kinds = records::ElementKindTags;

using testsupport::F;
using testsupport::SameBits;

// Checks how spans, their supports and their loads become a frame model, and how node results find
// their way back to the supports. Most tests build SpanLoads and read the nodes, elements and
// loads that BuildFrameModel returns; others call the steps for loads, support kinds, merging and
// tagging directly. Where a spring or a release shows its effect only in the stiffness, the test
// goes on to ElementStiffness or LoadSystem::Assemble. Valid input needs supports at increasing
// positions, one shared support object between neighbouring spans and the last flag on the final
// span alone.
TEST(LoadModel, TwoSpansGiveThreeNodesAndTwoChainedElements) {
  const auto a = Support("A", Kinds::Pinned, 0);
  const auto b = Support("B", Kinds::Spring, 4, 2e6);
  const auto c = Support("C", Kinds::Roller, 10, 0, -0.005);
  const std::vector<SpanLoads> items{Span(a, b, false), Span(b, c, true)};
  const records::FrameModel model = LoadModel::BuildFrameModel(items);

  ASSERT_EQ(3u, model.Nodes->size());
  const auto& nodes = *model.Nodes;
  EXPECT_EQ(0, nodes[0].X);
  EXPECT_EQ(4, nodes[1].X);
  EXPECT_EQ(10, nodes[2].X);
  EXPECT_TRUE(nodes[0].FixedX && nodes[0].FixedY && !nodes[0].FixedRotation);
  // A spring support restrains nothing: its node stays free in all three directions, and the
  // stiffness is added through an element instead.
  EXPECT_TRUE(!nodes[1].FixedX && !nodes[1].FixedY && !nodes[1].FixedRotation);
  EXPECT_TRUE(!nodes[2].FixedX && nodes[2].FixedY);
  for (const auto& node : nodes) {
    EXPECT_EQ(0, node.Y);
    // Loads of a span stay with its element and are not turned into node loads, so these optional
    // fields must be absent, not zero.
    EXPECT_FALSE(node.LoadX || node.LoadY || node.Moment || node.SettlementX);
  }
  // Only support C was given a settlement; for the others the field stays empty.
  EXPECT_EQ(-0.005, nodes[2].SettlementY.value());
  EXPECT_FALSE(nodes[0].SettlementY.has_value());

  ASSERT_EQ(2u, model.Elements->size());
  const auto& e0 = (*model.Elements)[0];
  const auto& e1 = (*model.Elements)[1];
  EXPECT_EQ(0, e0.StartNode);
  EXPECT_EQ(1, e0.EndNode);
  EXPECT_EQ(1, e1.StartNode);
  EXPECT_EQ(2, e1.EndNode);
  EXPECT_EQ(210e9, e0.Modulus.Error());  // FromDouble: a bound of one unit relative
  // The spring stiffness enters as an exact number, unlike the modulus above, which carries a
  // rounding bound.
  EXPECT_EQ(0, e1.StartSpring->Error());
  EXPECT_FALSE(e0.ShearModulus || e0.ShearArea);
  // B's spring reaches the frame through the element that starts at B, and only there.
  EXPECT_EQ(0, (*ElementStiffness::Springs(e0, false))[4][4].Value());
  // An element has three freedoms per end (along, across, rotation), so index 1 is across at the
  // start and index 4 across at the end. If both elements carried B's spring, the node would be
  // held by 4e6 instead of 2e6.
  EXPECT_EQ(2e6, (*ElementStiffness::Springs(e1, true))[1][1].Value());
  // There is one load list per element even when a span has no loads, since the lists are matched
  // to elements by index.
  EXPECT_EQ(2, model.ElementLoads->size());
}

TEST(LoadModel, LoadsAreBroughtIntoNormalForm) {
  // The linear load is given backwards, from value 2 at position 4 to value 5 at position 1, and
  // the empty entries stand first and between loads, so that neither reversal nor gaps go
  // untested.
  const std::vector<std::optional<LoadRecord>> loads{
      std::nullopt,
      LinearLoad(4, 2, 1, 5),
      PointLoadAt(-10e3, 1),
      records::PointMoment{},
      PointLoadAt(-20e3, 2, 0.25),
      std::nullopt,
  };
  const PartitionedLoads parts = LoadModel::PartitionLoads(loads);
  ASSERT_EQ(2u, parts.PointLoads.size());
  ASSERT_EQ(1u, parts.PointMoments.size());
  ASSERT_EQ(1u, parts.DistributedLoads.size());
  // A load without an angle gets pi/2, which means across the element; an angle that was given,
  // such as 0.25, is kept.
  EXPECT_TRUE(SameBits(F(std::numbers::pi / 2), *parts.PointLoads[0].Angle));
  EXPECT_TRUE(SameBits(F(0.25), *parts.PointLoads[1].Angle));
  const auto& d = parts.DistributedLoads[0];
  // Positions and values must be swapped together: 5 stays at position 1 and 2 stays at position
  // 4. Swapping the positions alone would mirror the load.
  EXPECT_EQ(1, d.StartPosition.Value());
  EXPECT_EQ(5, d.StartValue.Value());
  EXPECT_EQ(4, d.EndPosition.Value());
  EXPECT_EQ(2, d.EndValue.Value());
  EXPECT_TRUE(SameBits(F(std::numbers::pi / 2), *d.Angle));

  // In the model: point loads, then moments, then distributed loads; absent entries dropped.
  const auto a = Support("A", Kinds::Fixed, 0);
  const auto b = Support("B", Kinds::FreeEnd, 6);
  const std::vector<SpanLoads> items{Span(a, b, true, loads)};
  const auto model = LoadModel::BuildFrameModel(items);
  const auto& elementLoads = (*model.ElementLoads)[0];
  // Six entries less the two empty ones leave four. The linear load came first among the real
  // loads and must now be last.
  ASSERT_EQ(4u, elementLoads.size());
  EXPECT_TRUE(std::holds_alternative<records::PointLoad>(elementLoads[0]));
  EXPECT_TRUE(std::holds_alternative<records::PointLoad>(elementLoads[1]));
  EXPECT_TRUE(std::holds_alternative<records::PointMoment>(elementLoads[2]));
  EXPECT_TRUE(std::holds_alternative<records::DistributedLoad>(elementLoads[3]));
}

TEST(LoadModel, HingedSupportsReleaseTheElementAndHoldTheRotations) {
  const auto a = Support("A", Kinds::HingedSupport, 0);
  const auto b = Support("B", Kinds::HingedSupport, 5);
  const std::vector<SpanLoads> items{Span(a, b, true)};
  const auto model = LoadModel::BuildFrameModel(items);
  const auto& e = (*model.Elements)[0];
  EXPECT_TRUE(e.StartReleased && e.EndReleased);
  const auto system = LoadSystem::Assemble(model);
  // With both ends released, the element gives the node rotations no stiffness, and their diagonal
  // entries would be zero and the matrix singular. The assembly puts an exact 1 there instead. The
  // indices are 3 * node + 2: 2 for node 0 and 5 for node 1.
  for (std::size_t j : {2u, 5u}) {
    EXPECT_EQ(1, (*system.Stiffness)[j][j].Value());
    EXPECT_EQ(0, (*system.Stiffness)[j][j].Error());
  }
}

TEST(LoadModel, SupportKindsMapToRestraintsAndReleases) {
  struct Case {
    std::string_view kind;
    bool x, y, rotation, released;
  };
  // HingedSupport and Pinned hold the same directions and differ only in the release; the same
  // goes for Hinge and FreeEnd. Restraints alone therefore do not identify a kind, which is why
  // the release is asked for separately.
  const Case cases[] = {
      {Kinds::Fixed, true, true, true, false},      {Kinds::HingedSupport, true, true, false, true},
      {Kinds::Pinned, true, true, false, false},    {Kinds::AxialSupport, true, false, false, false},
      {Kinds::Roller, false, true, false, false},   {Kinds::Hinge, false, false, false, true},
      {Kinds::Spring, false, false, false, false},  {Kinds::FreeEnd, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(std::make_tuple(c.x, c.y, c.rotation), LoadModel::SupportRestraints(c.kind));
    EXPECT_EQ(c.released, LoadModel::IsReleasedSupport(c.kind));
  }
  // Kinds are matched with their exact case, so "fixed" is unknown and raises an error instead of
  // passing as a support without restraints.
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [] { (void)LoadModel::SupportRestraints("fixed"); },
      "\"fixed\" is not a support kind; the kinds are Fixed, HingedSupport, Pinned, AxialSupport, Roller, Hinge, "
      "Spring, FreeEnd");
  EXPECT_THROW((void)LoadModel::IsReleasedSupport(""), services::StrictGuardFailure);
}

TEST(LoadModel, ValidationRejectsBrokenSpansBeforeBuilding) {
  const auto a = Support("A", Kinds::Pinned, 0);
  const auto b = Support("B", Kinds::Pinned, 4);
  const auto c = Support("C", Kinds::Roller, 9);
  struct Case {
    const char* source;
    std::vector<SpanLoads> items;
    std::string message;
  };
  std::vector<Case> cases;
  cases.push_back({"unknown kind", {Span(a, Support("X", "Clamp", 4), true)},
                   "support \"X\" (kind \"Clamp\" at 4) has a kind that is none of Fixed, HingedSupport, Pinned, "
                   "AxialSupport, Roller, Hinge, Spring, FreeEnd"});
  cases.push_back({"no span flagged last", {Span(a, b, false), Span(b, c, false)},
                   "the final span 1 is not flagged last"});
  cases.push_back({"two spans flagged last", {Span(a, b, true), Span(b, c, true)},
                   "span 0 is flagged last but is not the final one of 2 spans"});
  // This input breaks two rules, an early flag on span 0 and none on the final span. The message
  // reports the early flag, the same as in the case before.
  cases.push_back({"last flag not on the last span", {Span(a, b, true), Span(b, c, false)},
                   "span 0 is flagged last but is not the final one of 2 spans"});
  // B2 has the kind and position of B but is another object. Identity counts, not equal content.
  cases.push_back({"spans not meeting at one support", {Span(a, b, false), Span(Support("B2", Kinds::Pinned, 4), c, true)},
                   "span 0 ends at support \"B\" (kind \"Pinned\" at 4) but span 1 starts at support \"B2\" (kind "
                   "\"Pinned\" at 4); consecutive spans must share one support object"});
  // The supports lie at the same position, which shows that equal positions are refused as well as
  // decreasing ones.
  cases.push_back({"zero-length span", {Span(a, Support("A2", Kinds::Hinge, 0), true)},
                   "span 0 runs from support \"A\" (kind \"Pinned\" at 0) to support \"A2\" (kind \"Hinge\" at 0); "
                   "support positions must increase strictly"});
  {
    // The case starts from a valid single span and spoils one property, so no other rule can be
    // the one that fires.
    SpanLoads item = Span(a, b, true);
    item.Span.Modulus = 0;
    cases.push_back({"E = 0", {item}, "span 0 has modulus E 0; it must be finite and greater than 0"});
  }
  {
    SpanLoads item = Span(a, b, true);
    // NaN compares false with everything, so a check for values of 0 or less would let it through;
    // the rule has to ask for a finite value too.
    item.Span.Inertia = std::nan("");
    cases.push_back({"NaN I", {item}, "span 0 has second moment I NaN; it must be finite and greater than 0"});
  }
  cases.push_back({"no spans", {}, "a member frame needs at least one span"});
  // Within this loop c is the case and hides the support c declared above.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)LoadModel::BuildFrameModel(c.items); },
                                                             c.message);
  }
  SpanLoads missing = Span(a, b, true);
  // A missing support is tested apart from the table because it raises NullReferenceError, not
  // StrictGuardFailure.
  missing.Span.EndSupport = nullptr;
  const std::vector<SpanLoads> items{missing};
  EXPECT_THROW((void)LoadModel::BuildFrameModel(items), services::NullReferenceError);
}

TEST(LoadModel, MergedSupportsKeepEveryRestraintAndRelease) {
  struct Case {
    std::string_view first, second;
    double spring1, spring2;
    std::string_view merged;
  };
  // The merged kind holds the restraints of both supports and the release of either. AxialSupport
  // holds x and Roller holds y, which together make Pinned; Pinned with the release of Hinge makes
  // HingedSupport. In the last row the kind becomes Roller although the second support has a
  // spring, and the stiffness of 4e5 must survive.
  const Case cases[] = {
      {Kinds::Pinned, Kinds::Hinge, 0, 0, Kinds::HingedSupport},
      {Kinds::Hinge, Kinds::Pinned, 0, 0, Kinds::HingedSupport},
      {Kinds::AxialSupport, Kinds::Roller, 0, 0, Kinds::Pinned},
      {Kinds::Fixed, Kinds::Pinned, 0, 0, Kinds::Fixed},
      {Kinds::Roller, Kinds::FreeEnd, 0, 0, Kinds::Roller},
      {Kinds::FreeEnd, Kinds::Hinge, 0, 0, Kinds::Hinge},
      {Kinds::HingedSupport, Kinds::Roller, 0, 0, Kinds::HingedSupport},
      {Kinds::Spring, Kinds::FreeEnd, 3e5, 0, Kinds::Spring},
      {Kinds::Spring, Kinds::Spring, 3e5, 2e5, Kinds::Spring},
      {Kinds::FreeEnd, Kinds::FreeEnd, 0, 0, Kinds::FreeEnd},
      {Kinds::Roller, Kinds::Spring, 0, 4e5, Kinds::Roller},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " + " + std::string(c.second));
    // Only the first support has a settlement. One given value is enough for the merged support,
    // whichever kinds meet.
    const auto merged = LoadModel::MergeSupports(*Support("P", c.first, 3, c.spring1, -0.002),
                                                 *Support("Q", c.second, 3, c.spring2));
    EXPECT_EQ(c.merged, merged->Kind);
    // Two springs at one point act side by side, so their stiffnesses add: 3e5 and 2e5 give 5e5.
    EXPECT_EQ(c.spring1 + c.spring2, merged->Spring);
    // The name comes from the first support, so the order of the arguments matters here even where
    // the merged kind is the same.
    EXPECT_EQ("P", merged->Source.value());
    EXPECT_EQ(3, merged->Position);
    EXPECT_EQ(-0.002, merged->Settlement.value());
  }
  // The release is available only with x and y both held (HingedSupport) or with nothing held
  // (Hinge). Roller with Hinge would need y alone plus a release, and Fixed cannot be joined with
  // a release because it holds the rotation.
  for (const auto& [first, second] : {std::pair{Kinds::Roller, Kinds::Hinge}, {Kinds::AxialSupport, Kinds::Hinge},
                                      {Kinds::Fixed, Kinds::Hinge}, {Kinds::HingedSupport, Kinds::Fixed}}) {
    SCOPED_TRACE(std::string(first) + " + " + std::string(second));
    EXPECT_THROW((void)LoadModel::MergeSupports(*Support("P", first, 3), *Support("Q", second, 3)),
                 services::StrictGuardFailure);
  }
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [] { (void)LoadModel::MergeSupports(*Support("P", Kinds::Roller, 3), *Support("Q", Kinds::Hinge, 3)); },
      "support \"P\" (kind \"Roller\" at 3) and support \"Q\" (kind \"Hinge\" at 3) cannot become one support: no "
      "support kind holds the restraints and the release of both");
  // The kinds agree here, so only the settlements can clash: one node cannot sink by both 0.002
  // and 0.003, and the merge refuses to choose.
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [] {
        (void)LoadModel::MergeSupports(*Support("P", Kinds::Pinned, 3, 0, -0.002),
                                       *Support("Q", Kinds::Pinned, 3, 0, -0.003));
      },
      "support \"P\" (kind \"Pinned\" at 3) and support \"Q\" (kind \"Pinned\" at 3) prescribe different "
      "settlements, -0.002 and -0.003");
}

TEST(LoadModel, NodeResultsAreTaggedWithTheirSupports) {
  const auto a = Support("A", Kinds::Pinned, 0);
  const auto b = Support("B", Kinds::Pinned, 4);
  auto c = Support("C", Kinds::FreeEnd, 9);
  // Without a source the last node must still be tagged with its index and position.
  c->Source.reset();
  const std::vector<SpanLoads> items{Span(a, b, false), Span(b, c, true)};
  records::SixValueRecord result;
  result.ReactionY = F(12.5);
  const auto first = LoadModel::TagNodeResult(items, 0, result);
  EXPECT_EQ("A", first.Source.value());
  EXPECT_EQ(0, first.NodeIndex);
  EXPECT_EQ(0, first.Position);
  EXPECT_EQ(12.5, first.Result.ReactionY.Value());
  // Node 1 is both the end of span 0 and the start of span 1; either way it is the shared support
  // B at 4.
  const auto middle = LoadModel::TagNodeResult(items, 1, result);
  EXPECT_EQ("B", middle.Source.value());
  EXPECT_EQ(4, middle.Position);
  // Index 2 equals the number of spans, so no span starts there and the tag comes from the end
  // support of the last span.
  const auto last = LoadModel::TagNodeResult(items, 2, result);
  EXPECT_FALSE(last.Source.has_value());
  EXPECT_EQ(2, last.NodeIndex);
  EXPECT_EQ(9, last.Position);
  // Two spans have nodes 0 to 2. The index is signed, so both sides of the range are tried.
  EXPECT_THROW((void)LoadModel::TagNodeResult(items, 3, result), std::out_of_range);
  EXPECT_THROW((void)LoadModel::TagNodeResult(items, -1, result), std::out_of_range);
}

}  // namespace
}  // namespace engine::loads
