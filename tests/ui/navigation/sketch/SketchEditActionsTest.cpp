// The edit actions as call logs of the view: refresh orders, the selected-member notification
// (router before host, after the state is stored, only on a change), Reset closing presented
// content, and a sequence whose outcome depends on the editor records' field map.
#include "ui/navigation/sketch/SketchEditActions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/guard/Exceptions.h"

namespace ui::navigation {
namespace {

using Log = std::vector<std::string>;

class LoggingView final : public ISketchEditView {
 public:
  explicit LoggingView(const SketchEditActions& actions) : actions_(actions) {}
  void RefreshSelectionTools() override { log.push_back("selection"); }
  void RefreshMemberEndTools() override { log.push_back("member-end"); }
  void RefreshNodeTools() override { log.push_back("node"); }
  void RefreshMemberTools() override { log.push_back("member"); }
  void Redraw() override { log.push_back("redraw"); }
  // Each notification records the selected member it was given and the one the state holds.
  void RouterSelectionChanged(const std::optional<std::string>& key) override { log.push_back("router " + Seen(key)); }
  void PassItem(const std::optional<std::string>& key) override { log.push_back("host " + Seen(key)); }
  void ClosePresentedContent() override { log.push_back("close"); }
  Log log;

 private:
  std::string Seen(const std::optional<std::string>& key) const {
    return key.value_or("-") + "/" + actions_.State().Selection->SelectedId.value_or("-");
  }
  const SketchEditActions& actions_;
};

struct Editor {
  SketchEditActions actions;
  LoggingView view{actions};
  Editor() { actions.SetView(&view); }
  Log Take() { return std::exchange(view.log, {}); }
};

const Log kFullRefresh = {"selection", "member-end", "node", "member", "redraw"};

TEST(SketchEditActions, VisibleActionsRefreshInTheirOrderAndNotifyOnlyWhenTheMemberChanges) {
  Editor e;
  e.actions.PressNode(std::string("n1"));
  EXPECT_EQ(kFullRefresh, e.Take());

  e.actions.SelectNode(std::string("n1"), std::string("m1"));
  Log expected = {"router m1/m1", "host m1/m1"};
  expected.insert(expected.end(), kFullRefresh.begin(), kFullRefresh.end());
  EXPECT_EQ(expected, e.Take());

  // Another node of the same member: the state changes, nobody is told.
  e.actions.SelectNode(std::string("n2"), std::string("m1"));
  EXPECT_EQ(kFullRefresh, e.Take());
  EXPECT_EQ("n2", e.actions.State().Selection->SubjectId);

  e.actions.SelectMemberEnd(std::string("n2"), std::string("m2"));
  EXPECT_EQ((Log{"router m2/m2", "host m2/m2", "node", "member-end", "redraw"}), e.Take());

  e.actions.SelectMember(std::string("m2"), false);
  EXPECT_EQ((Log{"selection", "member", "redraw"}), e.Take());
  EXPECT_FALSE(e.actions.State().Selection->RelatedId);

  e.actions.ClearSelection();
  EXPECT_EQ((Log{"router -/-", "host -/-"}), e.Take());
  e.actions.ClearSelection();
  EXPECT_EQ(Log{}, e.Take());
}

TEST(SketchEditActions, ResetRefreshesMemberEndToolsFirstThenNotifiesThenClosesContent) {
  Editor e;
  e.actions.SelectMember(std::string("m1"), false);
  e.Take();
  e.actions.Reset();
  EXPECT_EQ((Log{"member-end", "node", "selection", "member", "redraw", "router -/-", "host -/-", "close"}), e.Take());
  EXPECT_EQ(engine::records::EditorModel{}, e.actions.State());

  e.actions.SelectMember(std::string("m1"), false);
  e.Take();
  e.actions.ResetQuiet();
  EXPECT_EQ(Log{}, e.Take());
  EXPECT_FALSE(e.actions.State().Selection->SelectedId);
}

TEST(SketchEditActions, TouchActionsCopyFromTheGivenStateAndTouchOnlyTheirPart) {
  Editor e;
  e.actions.SelectMember(std::string("m1"), true);
  const auto before = e.actions.State();
  e.Take();
  e.actions.StartNodeDrag(before, std::string("n1"), std::string("m1"), true);
  const auto& dragged = e.actions.State();
  EXPECT_EQ("n1", dragged.Touch->PrimaryId);  // the free node dragged
  EXPECT_FALSE(dragged.Touch->SecondaryId);
  EXPECT_EQ("m1", dragged.Touch->AnchorId);
  EXPECT_EQ(before.Selection, dragged.Selection);  // the very same part
  EXPECT_EQ(before.Drag, dragged.Drag);
  e.actions.SetDropTarget(e.actions.State(), std::string("n2"));
  EXPECT_EQ("n2", e.actions.State().Touch->TargetId);
  EXPECT_TRUE(e.actions.State().Touch->HasTarget);
  e.actions.BeginTouch(e.actions.State());
  EXPECT_FALSE(e.actions.State().Touch->HasTarget);
  EXPECT_EQ(Log{}, e.Take());
}

// With the names of the editor's records mapped positionally wrong (pressed node and selected
// node swapped, member and member end swapped, pressed end and its member swapped), the
// outcome below would differ: the selection must name n9 as node, m2 as member, and keep m1 as
// the pressed end's member and the lock.
TEST(SketchEditActions, SelectingANodeKeepsThePressedEndsMemberAndTheLock) {
  Editor e;
  e.actions.SelectMember(std::string("m0"), true);
  e.actions.PressMemberEnd(std::string("n1"), std::string("m1"));
  e.actions.PressNode(std::string("n5"));
  e.Take();
  e.actions.SelectNode(std::string("n9"), std::string("m2"));
  const auto& selection = *e.actions.State().Selection;
  EXPECT_EQ("n9", selection.SubjectId);     // Node
  EXPECT_EQ("m2", selection.SelectedId);    // Member
  EXPECT_FALSE(selection.PendingId);        // PressedNode cleared
  EXPECT_FALSE(selection.StartId);          // PressedEnd cleared
  EXPECT_FALSE(selection.RelatedId);        // MemberEnd cleared
  EXPECT_EQ("m1", selection.EndId);         // PressedEndMember kept
  EXPECT_TRUE(selection.SelectedFlag);      // Locked kept
  EXPECT_EQ("router m2/m2", e.Take().front());

  e.actions.SelectMemberEnd(std::string("n3"), std::string("m2"));
  EXPECT_EQ("n3", e.actions.State().Selection->RelatedId);
  EXPECT_FALSE(e.actions.State().Selection->SubjectId);
  EXPECT_EQ("m1", e.actions.State().Selection->EndId);
}

TEST(SketchEditActions, VisibleActionsWithoutAViewFail) {
  SketchEditActions actions;
  EXPECT_THROW(actions.PressNode(std::string("n")), services::NullReferenceError);
  EXPECT_THROW(actions.Reset(), services::NullReferenceError);
}

}  // namespace
}  // namespace ui::navigation
