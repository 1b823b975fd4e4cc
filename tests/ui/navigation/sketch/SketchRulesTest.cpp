// The per-item rules: re-pointing ends (never joining a node to itself), the toggles, moving a
// node, and re-evaluating a member against its entry filed under its own key.
#include "ui/navigation/sketch/SketchRules.h"

#include <gtest/gtest.h>

#include "tests/ui/navigation/sketch/SketchFixture.h"

namespace ui::navigation::sketchtest {
namespace {

// Sets only the key and the two end nodes and leaves the other fields at their defaults, so later
// comparisons of whole members show up any other field a rule touches.
SketchMember Between(const char* key, const char* start, const char* end) {
  SketchMember member;
  member.Id = key;
  member.StartNodeId = start;
  member.EndNodeId = end;
  return member;
}

TEST(SketchRules, RepointEndsMovesOnlyEndsAtTheOldNodeAndNeverJoinsANodeToItself) {
  struct Case {
    const char* Name;
    SketchMember Member;
    bool Changed;
    const char* Start;
    const char* End;
  };
  // Each case re-points "b" to "a". In the last one, a to b would become a to a, so the member
  // must come back with its old ends and Changed false.
  const Case cases[] = {
      {"neither end old", Between("m", "a", "c"), false, "a", "c"},
      {"start old", Between("m", "b", "c"), true, "a", "c"},
      {"end old", Between("m", "c", "b"), true, "c", "a"},
      {"would join a to a", Between("m", "a", "b"), false, "a", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const MarkedMember result = SketchRules::RepointEnds(c.Member, std::string("b"), std::string("a"));
    EXPECT_EQ(c.Changed, result.Changed);
    EXPECT_EQ(c.Start, result.Member.StartNodeId);
    EXPECT_EQ(c.End, result.Member.EndNodeId);
  }
}

TEST(SketchRules, KeysCompareAsTextWithAbsentAsEmpty) {
  EXPECT_TRUE(SameKey(std::nullopt, std::string()));
  EXPECT_FALSE(SameKey(std::string("a"), std::nullopt));
  const SketchMember member = Between("m", "a", "b");
  // Both conditions count: "n" is not this member's key and "b" is one of its ends. With its own
  // key "m" the same node gives false, so a member is never counted as its own neighbour.
  EXPECT_TRUE(SketchRules::OtherMemberAtNode(member, std::string("n"), std::string("b")));
  EXPECT_FALSE(SketchRules::OtherMemberAtNode(member, std::string("m"), std::string("b")));
  // With equal keys the answer is the third argument; these two calls differ in nothing else.
  EXPECT_TRUE(SketchRules::KeyDiffersOr(std::string("m"), std::string("m"), true));
  EXPECT_FALSE(SketchRules::KeyDiffersOr(std::string("m"), std::string("m"), false));
  const MarkedMember other =
      SketchRules::RepointMemberEnd(member, std::string("n"), std::string("a"), std::string("x"));
  EXPECT_FALSE(other.Changed);
  const MarkedMember own = SketchRules::RepointMemberEnd(member, std::string("m"), std::string("a"), std::string("x"));
  EXPECT_TRUE(own.Changed);
  EXPECT_EQ("x", own.Member.StartNodeId);
}

TEST(SketchRules, TogglesTwiceGiveTheNodeBackAndAMoveWithoutPositionKeepsIt) {
  SketchNode node;
  node.Id = "n";
  node.Position = At(1, 2);
  using Toggle = SketchNode (*)(const SketchNode&, const std::optional<std::string>&);
  for (const Toggle toggle : {Toggle(SketchRules::ToggleRestraintX), Toggle(SketchRules::ToggleRestraintY),
                              Toggle(SketchRules::ToggleRestraintRotation)}) {
    const SketchNode once = toggle(node, std::string("n"));
    // Without this check a toggle that did nothing would pass the round trip below.
    EXPECT_NE(node, once);
    EXPECT_EQ(node, toggle(once, std::string("n")));
    EXPECT_EQ(node, toggle(node, std::string("other")));
  }
  // A missing position and a key of another node each leave the node equal to the original; only a
  // matching key with a position moves it.
  EXPECT_EQ(node, SketchRules::MoveNode(node, std::string("n"), std::nullopt));
  EXPECT_EQ(node, SketchRules::MoveNode(node, std::string("other"), At(5, 5)));
  EXPECT_EQ(At(5, 5), SketchRules::MoveNode(node, std::string("n"), At(5, 5)).Position);

  const SketchMember member = Between("m", "a", "b");
  // Node "c" is neither end of the member, so even the matching key changes nothing.
  EXPECT_EQ(member, SketchRules::ToggleEndRelease(member, std::string("m"), std::string("c")));
  EXPECT_TRUE(SketchRules::ToggleEndRelease(member, std::string("m"), std::string("b")).Flag2);
  EXPECT_EQ(member, SketchRules::ToggleEndRelease(member, std::string("other"), std::string("a")));
}

using SketchRulesStore = SketchFixture;

TEST_F(SketchRulesStore, ReevaluatingTakesTheEntryFiledUnderTheMembersKeyAndStoresWhenAsked) {
  const auto state = Draw({{At(0, 0), At(3, 0)}, {At(3, 0), At(3, 4)}});
  // The entries in the other order: a look-up by position would give each member the other's.
  const std::vector<DesignWithShape> reversed(state->Items->rbegin(), state->Items->rend());
  ItemsByKey items;
  // The map holds pointers into the reversed vector, which must therefore outlive it and keep its
  // size.
  for (const auto& item : reversed) items.emplace(*item.Design->Id, &item);
  NodesByKey nodes;
  for (const auto& node : *state->Project->Nodes) nodes.emplace(*node.Id, &node);
  const SketchMember& second = (*state->Project->Members)[1];

  // The store is null here, which is allowed because the call below passes false and so asks for
  // no write.
  ReevaluationContext context{&items, &nodes, state->Project.get(), kTarget, key_, nullptr};
  const auto unchanged = SketchRules::ReevaluateMember({false, second}, context);
  EXPECT_EQ(second, unchanged.first);
  EXPECT_EQ((*state->Items)[1].Design, unchanged.second.Design);

  // Drawing the frame may already have written designs, so the write is counted from here.
  const std::size_t puts = writer_.puts.size();
  context.Store = &writer_;
  const auto stored = SketchRules::ReevaluateMember({true, second}, context);
  EXPECT_EQ(second.Id, stored.second.Design->Id);
  ASSERT_EQ(puts + 1, writer_.puts.size());
  // The returned member carries the revision of the design just written, not the one it came in
  // with; otherwise it would still point at the old design.
  EXPECT_EQ(stored.first.Text1, writer_.puts.back().Design->Text1);
  EXPECT_NE(second.Text1, stored.first.Text1);

  // Only the key differs from a member that has an entry, so the missing entry alone causes the
  // throw.
  SketchMember stray = second;
  stray.Id = "no entry";
  EXPECT_THROW((void)SketchRules::ReevaluateMember({true, stray}, context), std::out_of_range);
}

}  // namespace
}  // namespace ui::navigation::sketchtest
