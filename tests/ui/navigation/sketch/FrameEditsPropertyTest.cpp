// Random edit sequences on a small frame: after every step the frame keeps its invariants (unique
// keys, no member joining a node to itself or two nodes at one place, no node without a member,
// one owner entry per member filed under its key), and every design stored carries the model
// built for the member's end positions at the time it was stored.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/navigation/sketch/SketchRules.h"

namespace ui::navigation::sketchtest {
namespace {

class FrameEditsProperty : public SketchFixture {
 protected:
  using State = std::shared_ptr<const NavigationState>;

  // The owner entries after a page-only edit, as the commands keep them: the entries of the
  // members still there, and a new one for a new member.
  static State WithPage(const State& state, const std::shared_ptr<const ProjectDocument>& page,
                        std::shared_ptr<const DesignInput> added) {
    auto next = std::make_shared<NavigationState>(*state);
    next->Project = page;
    auto items = std::make_shared<std::vector<DesignWithShape>>();
    for (const auto& item : *state->Items) {
      for (const auto& member : *page->Members) {
        if (member.Id == item.Design->Id) items->push_back(item);
      }
    }
    if (added) items->push_back(DesignWithShape::Create(std::move(added), nullptr));
    next->Items = std::move(items);
    return next;
  }

  void CheckInvariants(const NavigationState& state, const std::string& step) {
    SCOPED_TRACE(step);
    const ProjectDocument& page = *state.Project;
    std::set<std::string_view> nodeKeys;
    for (const auto& node : *page.Nodes) ASSERT_TRUE(nodeKeys.insert(*node.Id).second) << "duplicate node key";
    std::set<std::string_view> memberKeys;
    std::set<std::string_view> used;
    ASSERT_EQ(page.Members->size(), state.Items->size());
    for (std::size_t i = 0; i < page.Members->size(); ++i) {
      const SketchMember& member = (*page.Members)[i];
      ASSERT_TRUE(memberKeys.insert(*member.Id).second) << "duplicate member key";
      ASSERT_EQ(member.Id, (*state.Items)[i].Design->Id) << "entry not filed under its member";
      ASSERT_NE(member.StartNodeId, member.EndNodeId);
      const SketchNode* start = NodeWithKey(page, member.StartNodeId);
      const SketchNode* end = NodeWithKey(page, member.EndNodeId);
      ASSERT_TRUE(start && end) << "dangling end";
      ASSERT_FALSE(start->Position.X.BaseValue() == end->Position.X.BaseValue() &&
                   start->Position.Y.BaseValue() == end->Position.Y.BaseValue())
          << "member of no length";
      used.insert(*member.StartNodeId);
      used.insert(*member.EndNodeId);
    }
    ASSERT_EQ(nodeKeys, used) << "node without member";
  }

  // Every design stored since `from` carries the model for its member's ends in `state`.
  void CheckStoredModels(const NavigationState& state, std::size_t from) {
    for (std::size_t i = from; i < writer_.puts.size(); ++i) {
      const auto& design = *writer_.puts[i].Design;
      for (const auto& member : *state.Project->Members) {
        if (member.Id != design.Id) continue;
        const auto expected = ModelFor(*NodeWithKey(*state.Project, member.StartNodeId),
                                       *NodeWithKey(*state.Project, member.EndNodeId));
        ASSERT_TRUE(expected && design.Model);
        ASSERT_EQ(*expected, *design.Model);
      }
    }
  }

  // Runs `sequences` random sequences of `steps` edits on a 5 x 4 grid of points.
  void Run(int sequences, int steps, unsigned seed, bool checkModels) {
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto gridPoint = [&] { return At(static_cast<double>(pick(5)), static_cast<double>(pick(4))); };
    const auto isFree = [](const ProjectDocument& page, const QuantityTriple& p) {
      for (const auto& node : *page.Nodes) {
        if (node.Position.X.BaseValue() == p.X.BaseValue() && node.Position.Y.BaseValue() == p.Y.BaseValue()) {
          return false;
        }
      }
      return true;
    };
    for (int s = 0; s < sequences; ++s) {
      State state = Draw({{At(0, 0), At(2, 0)}});
      for (int t = 0; t < steps; ++t) {
        const ProjectDocument& page = *state->Project;
        const std::size_t puts = writer_.puts.size();
        const auto node = [&] { return (*page.Nodes)[pick(page.Nodes->size())].Id; };
        const auto member = [&]() -> const SketchMember& { return (*page.Members)[pick(page.Members->size())]; };
        std::string step;
        switch (pick(8)) {
          case 0:
          case 1: {
            step = "create";
            const auto from = Anchor(page, gridPoint());
            const auto to = Anchor(page, gridPoint());
            const CreatedMember created = FrameEdits::CreateMember(kTarget, state->Project, from, to, key_,
                                                                   memberTemplate_, nullptr, pick(2) == 1, writer_);
            state = WithPage(state, created.Page, created.Design);
            break;
          }
          case 2: {
            step = "move";
            const QuantityTriple to = gridPoint();
            if (!isFree(page, to)) break;  // a drop on a node is a merge
            state = FrameEdits::MoveNode(kTarget, state, node(), to, key_, pick(2) == 1 ? &writer_ : nullptr);
            break;
          }
          case 3:
            step = "merge";
            state = FrameEdits::MergeNode(kTarget, state, node(), node(), key_, pick(2) == 1 ? &writer_ : nullptr);
            break;
          case 4: {
            step = "detach";
            const QuantityTriple to = gridPoint();
            if (!isFree(page, to)) break;
            const SketchMember& m = member();
            state = FrameEdits::DetachMemberEnd(kTarget, state, m.Id, pick(2) == 1 ? m.StartNodeId : m.EndNodeId, to,
                                                key_)
                        .State;
            break;
          }
          case 5: {
            step = "toggle";
            const SketchMember& m = member();
            state = WithPage(state, FrameEdits::ToggleRestraintY(FrameEdits::ToggleEndRelease(
                                                                     state->Project, m.Id, m.EndNodeId),
                                                                 node()),
                             nullptr);
            break;
          }
          case 6:
            step = "delete member";
            if (page.Members->size() > 1) {
              state = WithPage(state, FrameEdits::DeleteMember(state->Project, member().Id), nullptr);
            }
            break;
          default:
            step = "delete node";
            if (page.Members->size() > 3) {
              state = WithPage(state, FrameEdits::DeleteNode(state->Project, node()), nullptr);
            }
            break;
        }
        CheckInvariants(*state, "sequence " + std::to_string(s) + " step " + std::to_string(t) + " " + step);
        if (checkModels) CheckStoredModels(*state, puts);
        if (HasFatalFailure()) return;
      }
    }
  }
};

// Without a definition no model is built, which keeps thousands of sequences fast; the
// structure is what they check.
TEST_F(FrameEditsProperty, ThousandsOfRandomSequencesKeepTheFrameSound) {
  memberTemplate_.Definition = nullptr;
  Run(2000, 12, 20261218u, false);
}

TEST_F(FrameEditsProperty, StoredDesignsCarryTheModelOfTheirMembersEnds) { Run(40, 12, 7u, true); }

}  // namespace
}  // namespace ui::navigation::sketchtest
