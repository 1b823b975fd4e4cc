// The frame edits on small frames: drawing (geometry against a 3-4-5 triangle worked by hand,
// orientation, releases, refused degenerate draws, the companion's collection), deleting and
// pruning, moving with rebuilt and stored models, merging (refused joined pair, rebuilt members),
// detaching a member end, and the toggles.
#include "ui/navigation/sketch/FrameEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/analysis/member/MemberEnds.h"
#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "ui/navigation/sketch/SketchRules.h"

namespace ui::navigation::sketchtest {
namespace {

using FrameEditsTest = SketchFixture;

// The count check is not fatal, because ASSERT cannot be used in a function that returns a value.
// With several members the test fails but goes on with the first; the page needs at least one. The
// result refers into the page, so the page must stay alive.
const SketchMember& OnlyMember(const ProjectDocument& page) {
  EXPECT_EQ(1u, page.Members->size());
  return page.Members->front();
}

TEST_F(FrameEditsTest, ADrawnMemberSpansItsNodesAndRunsTowardsIncreasingX) {
  // 3-4-5 triangle: length 5 m, direction atan2(4, 3) = 53.130102 degrees.
  const auto state = Draw({{At(0, 0), At(3, 4)}});
  const SketchMember& member = OnlyMember(*state->Project);
  const auto geometry = engine::analysis::MemberEnds::ResolvePair(*state->Project, member);
  ASSERT_TRUE(geometry);
  EXPECT_NEAR(5.0, geometry->Length.BaseValue(), 1e-12);
  // The base value is in radians, hence the conversion. The expected figure is rounded to six
  // decimals (the angle is 53.1301024), so the tolerance has to allow for that rounding.
  EXPECT_NEAR(53.130102, geometry->Angle.BaseValue() * 180.0 / std::numbers::pi, 1e-6);
  EXPECT_EQ(2u, state->Project->Nodes->size());
  // One member drawn means one design stored. The check is fatal because the lines below index the
  // first entry.
  ASSERT_EQ(1u, writer_.puts.size());
  EXPECT_EQ(writer_.puts[0].Target, kTarget);
  EXPECT_EQ(writer_.puts[0].RouteArgument, "project-1");
  // The design carries the member's key and its Text1, which is what ties a stored design to its
  // member.
  EXPECT_EQ(member.Id, writer_.puts[0].Design->Id);
  EXPECT_EQ(member.Text1, writer_.puts[0].Design->Text1);
  // Compared by value: the expected model is built afresh from the two nodes found by position.
  EXPECT_EQ(*writer_.puts[0].Design->Model,
            *ModelFor(NodeAt(*state->Project, 0, 0), NodeAt(*state->Project, 3, 4)));

  // Drawn right to left, it is stored from (0, 0).
  const auto reversed = Draw({{At(4, 3), At(0, 0)}});
  const SketchMember& back = OnlyMember(*reversed->Project);
  // The draw began at (4, 3), yet the end with the smaller x, 0, becomes the start, so the ends
  // were swapped.
  EXPECT_EQ(back.StartNodeId, NodeAt(*reversed->Project, 0, 0).Id);
  EXPECT_EQ(back.EndNodeId, NodeAt(*reversed->Project, 4, 3).Id);
}

TEST_F(FrameEditsTest, BothReleasesFollowTheDrawOptionAndAnchorsOnNodesAddNone) {
  for (const bool released : {false, true}) {
    SCOPED_TRACE(released);
    const auto state = Draw({{At(0, 0), At(2, 0)}});
    const auto page = state->Project;
    // One end sits on the existing node at (0, 0) and the other is free at (0, 3), so the releases
    // are checked on both kinds of end at once.
    const CreatedMember created = FrameEdits::CreateMember(kTarget, page, Anchor(*page, At(0, 0)),
                                                           Anchor(*page, At(0, 3)), key_, memberTemplate_, nullptr,
                                                           released, writer_);
    // A new member is appended, so it is the last in the list.
    const SketchMember& added = created.Page->Members->back();
    EXPECT_EQ(released, added.Flag1);
    EXPECT_EQ(released, added.Flag2);
    EXPECT_EQ(3u, created.Page->Nodes->size());  // one free end, one on a node

    // Starts from the page the first draw returned, since only that one has a node at (0, 3). Both
    // ends now sit on nodes, so the member count rises from 2 to 3 while the nodes stay at 3.
    const CreatedMember between = FrameEdits::CreateMember(kTarget, created.Page, Anchor(*created.Page, At(2, 0)),
                                                           Anchor(*created.Page, At(0, 3)), key_, memberTemplate_,
                                                           nullptr, released, writer_);
    EXPECT_EQ(created.Page->Nodes, between.Page->Nodes);  // the very same node list
    EXPECT_EQ(3u, between.Page->Members->size());
  }
}

// A draw counts as degenerate by node key or by place, and each case below reaches the refusal in
// its own way.
TEST_F(FrameEditsTest, ADrawFromANodeToItselfOrToTheSamePlaceIsRefused) {
  const auto state = Draw({{At(0, 0), At(2, 0)}});
  const auto page = state->Project;
  const auto onNode = Anchor(*page, At(2, 0));
  struct Case {
    const char* Name;
    engine::records::DrawAnchor From;
    engine::records::DrawAnchor To;
  };
  // The second case has a key at one end only, so comparing keys would miss it. In the third
  // neither end has a key and the raw numbers differ, 5 against 5000, but 5000 mm is 5 m: places
  // must be compared in base units.
  const Case cases[] = {
      {"one node at both ends", onNode, onNode},
      {"free end on the node's place", onNode, AnchorOn(std::nullopt, At(2, 0))},
      {"two free ends at one place in other units", AnchorOn(std::nullopt, At(5, 5)),
       AnchorOn(std::nullopt, Point(Millimetres(5000), Millimetres(5000)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Counted afresh for each case, as drawing the starting frame has already stored a design.
    const std::size_t puts = writer_.puts.size();
    const CreatedMember created =
        FrameEdits::CreateMember(kTarget, page, c.From, c.To, key_, memberTemplate_, nullptr, false, writer_);
    // A caller recognises a refusal by getting back the very page it passed in, with a null
    // design; nothing reaches the writer.
    EXPECT_EQ(page, created.Page);
    EXPECT_EQ(nullptr, created.Design);
    EXPECT_EQ(puts, writer_.puts.size());
  }
}

TEST_F(FrameEditsTest, TheCompanionIsSavedWhereTheDesignsShapeIsLookedFor) {
  // The key is built from the target, the route argument and the design key, in that order, with
  // fixed words around them.
  EXPECT_EQ("projects.P.members.D.shape", FrameEdits::CompanionKey("projects", "P", "D"));
  // An empty shape is enough, because only the place it is saved under is checked. It has to be
  // set before Draw, which makes the member from this template.
  memberTemplate_.Companion = std::make_shared<engine::records::ShapeModel>();
  const auto state = Draw({{At(0, 0), At(1, 0)}});
  ASSERT_EQ(1u, writer_.companions.size());
  EXPECT_EQ(FrameEdits::CompanionKey(kTarget, "project-1", *OnlyMember(*state->Project).Id), writer_.companions[0]);
}

TEST_F(FrameEditsTest, DeletingPrunesOnlyTheNodesNoMemberUses) {
  // Two members sharing (2, 0); a third apart.
  const auto state = Draw({{At(0, 0), At(2, 0)}, {At(2, 0), At(4, 0)}, {At(10, 0), At(12, 0)}});
  const auto page = state->Project;
  // The frame has five nodes, as (2, 0) is shared. Removing the first member makes its two ends
  // candidates for pruning, and only (0, 0) is left without a member: 5 - 1 = 4.
  const auto first = FrameEdits::DeleteMember(page, (*page->Members)[0].Id);
  EXPECT_EQ(4u, first->Nodes->size());  // (0, 0) gone, the shared node kept
  EXPECT_NO_THROW(NodeAt(*first, 2, 0));
  // An unknown key gives back the same page object, not an equal copy, so callers can detect
  // "nothing changed" by pointer.
  EXPECT_EQ(page, FrameEdits::DeleteMember(page, std::string("no such member")));

  // Nothing else uses either end of the third member, so both go: 5 - 2 = 3.
  const auto isolated = FrameEdits::DeleteMember(page, (*page->Members)[2].Id);
  EXPECT_EQ(3u, isolated->Nodes->size());

  // Pruning looks at the candidates only: other nodes stay even when no member uses them, and a
  // candidate a member still uses stays.
  EXPECT_EQ(4u, FrameEdits::PruneNodes(page->Nodes, {}, {NodeAt(*page, 0, 0).Id})->size());
  // The first member still uses (0, 0), so nothing is pruned and the same list object comes back.
  EXPECT_EQ(page->Nodes, FrameEdits::PruneNodes(page->Nodes, *page->Members, {NodeAt(*page, 0, 0).Id}));

  // Deleting the shared node deletes both its members one by one, and their unused ends.
  const auto withoutShared = FrameEdits::DeleteNode(page, NodeAt(*page, 2, 0).Id);
  // Only the member from (10, 0) to (12, 0) remains. Nodes (0, 0), (2, 0) and (4, 0) go, which
  // leaves 5 - 3 = 2.
  EXPECT_EQ(1u, withoutShared->Members->size());
  EXPECT_EQ(2u, withoutShared->Nodes->size());
  EXPECT_EQ(page, FrameEdits::DeleteNode(page, std::string("no such node")));
}

TEST_F(FrameEditsTest, AMoveToTheSamePlaceGivesTheSameStateAndARealMoveRebuildsTheMembers) {
  const auto state = Draw({{At(0, 0), At(3, 0)}, {At(3, 0), At(3, 4)}, {At(10, 0), At(11, 0)}});
  const auto moved = NodeAt(*state->Project, 3, 0).Id;
  // 3000 mm is the 3 m the node already has, so the move is judged by base value and returns the
  // same state object. A missing destination, tried next, does the same.
  EXPECT_EQ(state, FrameEdits::MoveNode(kTarget, state, moved, Point(Millimetres(3000), Metres(0)),
                                        key_, &writer_));
  EXPECT_EQ(state, FrameEdits::MoveNode(kTarget, state, moved, std::nullopt, key_, &writer_));

  const std::size_t puts = writer_.puts.size();
  // Without a writer the move is a preview: the models are rebuilt for the new position, but
  // nothing is stored.
  const auto preview = FrameEdits::MoveNode(kTarget, state, moved, At(0, 4), key_, nullptr);
  EXPECT_EQ(puts, writer_.puts.size());
  const ProjectDocument& page = *preview->Project;
  // (0,0)-(0,4) is 4 m and (0,4)-(3,4) is 3 m now.
  const auto& items = *preview->Items;
  EXPECT_EQ(*items[0].Design->Model, *ModelFor(NodeAt(page, 0, 0), NodeAt(page, 0, 4)));
  EXPECT_EQ(*items[1].Design->Model, *ModelFor(NodeAt(page, 0, 4), NodeAt(page, 3, 4)));
  // Pointer comparison: the design of a member that does not touch the moved node is shared
  // between the old and new states, not rebuilt.
  EXPECT_EQ(items[2].Design, (*state->Items)[2].Design);  // not attached: shared
  EXPECT_EQ((*page.Members)[2], (*state->Project->Members)[2]);

  // Starts again from the original state, which the preview left unchanged.
  const auto committed = FrameEdits::MoveNode(kTarget, state, moved, At(0, 4), key_, &writer_);
  // Two of the three members meet at the moved node, so exactly two designs are stored, in member
  // order.
  ASSERT_EQ(puts + 2, writer_.puts.size());
  EXPECT_EQ((*committed->Project->Members)[0].Text1, writer_.puts[puts].Design->Text1);
  // The state holds the same design object that went to the writer, so what is shown and what is
  // stored cannot differ.
  EXPECT_EQ((*committed->Items)[1].Design, writer_.puts[puts + 1].Design);
}

// The owner list out of step with the members (here reversed) must not hand a member another
// member's design: entries are found by key.
TEST_F(FrameEditsTest, AMoveFindsEachMembersEntryByItsKey) {
  const auto state = Draw({{At(0, 0), At(3, 0)}, {At(3, 0), At(3, 4)}});
  auto shuffled = std::make_shared<NavigationState>(*state);
  // Built from reverse iterators, so entry 0 now belongs to member 1 and entry 1 to member 0.
  shuffled->Items = std::make_shared<const std::vector<DesignWithShape>>(state->Items->rbegin(), state->Items->rend());
  const auto moved = FrameEdits::MoveNode(kTarget, shuffled, NodeAt(*state->Project, 3, 0).Id, At(3, 1), key_, nullptr);
  // Matching by position would give member 0 the design of member 1. Matching by key also puts the
  // new list back in member order.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ((*moved->Project->Members)[i].Id, (*moved->Items)[i].Design->Id);
}

TEST_F(FrameEditsTest, AMergeOfAJoinedPairIsRefusedAndOtherwiseRebuildsTheReattachedMembers) {
  // A at (3, 0) joined to B at (3, 4): refused.
  const auto joined = Draw({{At(0, 0), At(3, 0)}, {At(3, 0), At(3, 4)}});
  const auto a = NodeAt(*joined->Project, 3, 0).Id;
  const auto b = NodeAt(*joined->Project, 3, 4).Id;
  // Merging these two would leave the member between them with one node at both ends, so the edit
  // is refused and the same state object returned.
  EXPECT_EQ(joined, FrameEdits::MergeNode(kTarget, joined, a, b, key_, &writer_));

  // A at (3, 0) dropped on B at (6, 4), not joined: A's member runs (0,0)-(6,4) afterwards.
  const auto state = Draw({{At(0, 0), At(3, 0)}, {At(6, 4), At(9, 4)}});
  const auto nodeA = NodeAt(*state->Project, 3, 0).Id;
  const auto nodeB = NodeAt(*state->Project, 6, 4).Id;
  const std::size_t puts = writer_.puts.size();
  // Node A disappears and B survives: the four nodes become three, and the end that named A now
  // names B.
  const auto merged = FrameEdits::MergeNode(kTarget, state, nodeA, nodeB, key_, &writer_);
  const ProjectDocument& page = *merged->Project;
  EXPECT_EQ(3u, page.Nodes->size());
  EXPECT_EQ(nullptr, NodeWithKey(page, nodeA));
  EXPECT_EQ(nodeB, (*page.Members)[0].EndNodeId);
  EXPECT_EQ(*(*merged->Items)[0].Design->Model, *ModelFor(NodeAt(page, 0, 0), NodeAt(page, 6, 4)));
  // The second member is stored as well, although its own ends have not moved.
  ASSERT_EQ(puts + 2, writer_.puts.size());  // both members at B stored
  EXPECT_EQ((*page.Members)[0].Text1, writer_.puts[puts].Design->Text1);
}

TEST_F(FrameEditsTest, PullingAMemberEndMovesALoneNodeOrMakesANewOne) {
  const auto state = Draw({{At(0, 0), At(3, 0)}, {At(3, 0), At(3, 4)}});
  const auto& first = (*state->Project->Members)[0];
  // Only the first member uses the node at (0, 0), so that node itself is moved: it keeps its key,
  // and the count stays at 3.
  const auto alone = FrameEdits::DetachMemberEnd(kTarget, state, first.Id, first.StartNodeId, At(0, 1), key_);
  EXPECT_EQ(*first.StartNodeId, alone.NodeKey);
  EXPECT_NO_THROW(NodeAt(*alone.State->Project, 0, 1));
  EXPECT_EQ(3u, alone.State->Project->Nodes->size());

  // The node at (3, 0) also carries the second member. Moving it would drag that member along, so
  // the pulled end gets a new node with its own key, and 3 nodes become 4.
  const auto pulled = FrameEdits::DetachMemberEnd(kTarget, state, first.Id, first.EndNodeId, At(4, 0), key_);
  EXPECT_NE(*first.EndNodeId, pulled.NodeKey);
  const ProjectDocument& page = *pulled.State->Project;
  EXPECT_EQ(4u, page.Nodes->size());
  EXPECT_EQ(pulled.NodeKey, NodeAt(page, 4, 0).Id);
  EXPECT_EQ(pulled.NodeKey, (*page.Members)[0].EndNodeId);
  // The edit leaves the original state untouched, so this reference into it still gives the key
  // from before the pull.
  EXPECT_EQ(first.EndNodeId, (*page.Members)[1].StartNodeId);  // the other member keeps the node
}

TEST_F(FrameEditsTest, TogglesNegateOneFlagOfTheNamedElement) {
  const auto state = Draw({{At(0, 0), At(3, 0)}});
  const auto page = state->Project;
  const SketchMember& member = OnlyMember(*page);
  // The node key selects the end: the start node flips Flag1, the end node Flag2.
  const auto atStart = FrameEdits::ToggleEndRelease(page, member.Id, member.StartNodeId);
  EXPECT_TRUE(OnlyMember(*atStart).Flag1);
  EXPECT_FALSE(OnlyMember(*atStart).Flag2);
  const auto atEnd = FrameEdits::ToggleEndRelease(page, member.Id, member.EndNodeId);
  EXPECT_FALSE(OnlyMember(*atEnd).Flag1);
  EXPECT_TRUE(OnlyMember(*atEnd).Flag2);
  // A key that is neither end of the member flips nothing, so the member stays equal by value.
  const auto elsewhere = FrameEdits::ToggleEndRelease(page, member.Id, std::string("no such node"));
  EXPECT_EQ(member, OnlyMember(*elsewhere));

  const auto node = (*page->Nodes)[0].Id;
  // Each toggle starts from the same untouched page, so the flags do not add up and each result
  // shows the effect of one toggle.
  const auto x = FrameEdits::ToggleRestraintX(page, node);
  const auto y = FrameEdits::ToggleRestraintY(page, node);
  const auto r = FrameEdits::ToggleRestraintRotation(page, node);
  const SketchNode& nx = (*x->Nodes)[0];
  const SketchNode& ny = (*y->Nodes)[0];
  const SketchNode& nr = (*r->Nodes)[0];
  EXPECT_TRUE(nx.Flag1 && !nx.Flag2 && !nx.Flag3);
  EXPECT_TRUE(!ny.Flag1 && ny.Flag2 && !ny.Flag3);
  EXPECT_TRUE(!nr.Flag1 && !nr.Flag2 && nr.Flag3);
  // Toggling twice restores the node, which shows that the flag is negated and not simply set.
  EXPECT_EQ((*page->Nodes)[0], (*FrameEdits::ToggleRestraintX(x, node)->Nodes)[0]);
  // The node that was not named stays as it was.
  EXPECT_EQ((*page->Nodes)[1], (*x->Nodes)[1]);
}

}  // namespace
}  // namespace ui::navigation::sketchtest
