// Tests of the sketch editor's state and its transitions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/EditorModel.h"
#include "engine/records/PointValues.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace engine::records {
namespace {

using T = EditorTransitions;
using U = numeric::UnitDefinitions;

// Builds an anchor on the line Y = 0 with X in metres. Passing nullopt as the node gives a free
// point that is attached to no node.
DrawAnchor Anchor(std::optional<std::string> node, double x) {
  DrawAnchor anchor;
  anchor.Node = std::move(node);
  anchor.Point.X = numeric::Quantity::Of(U::Metre().Key, x);
  anchor.Point.Y = numeric::Quantity::Of(U::Metre().Key, 0);
  return anchor;
}

// A model with every field of every part set, so that a transition's clearing and keeping show.
EditorModel Busy() {
  // The ids within the touch and selection parts are all different, so a transition that copies a
  // value from the wrong field gives a visible mismatch. The flags are set to true so that
  // clearing them shows as well.
  EditorTouchState touch;
  touch.PrimaryId = "N1";
  touch.SecondaryId = "N2";
  touch.AnchorId = "M1";
  touch.TargetId = "N3";
  touch.Grabbed = true;
  touch.HasTarget = true;
  EditorDragState drag;
  drag.Start = Anchor("N1", 0);
  drag.Current = Anchor(std::nullopt, 2.5);
  EditorSelection selection;
  selection.PendingId = "N4";
  selection.SubjectId = "N5";
  selection.SelectedId = "M2";
  selection.RelatedId = "N6";
  selection.StartId = "N7";
  selection.EndId = "M3";
  selection.SelectedFlag = true;
  EditorModel model;
  // Each call creates new part objects. Two Busy() models are therefore equal by their fields but
  // share no pointers, and a test of sharing has to keep one model and compare against that.
  model.Touch = std::make_shared<const EditorTouchState>(touch);
  model.Drag = std::make_shared<const EditorDragState>(drag);
  model.Selection = std::make_shared<const EditorSelection>(selection);
  return model;
}

TEST(EditorModel, ANewModelHasThreePresentEmptyPartsAndEqualsAnother) {
  const EditorModel model;
  ASSERT_TRUE(model.Touch && model.Drag && model.Selection);
  EXPECT_TRUE(*model.Touch == EditorTouchState{});
  EXPECT_TRUE(*model.Drag == EditorDragState{});
  EXPECT_TRUE(*model.Selection == EditorSelection{});

  const EditorModel other;
  EXPECT_NE(model.Touch, other.Touch) << "parts of their own";
  EXPECT_TRUE(model == other) << "parts compare by their fields";
  EXPECT_FALSE(model == Busy());
}

// Every transition returns a new model, leaves the one it started from as it was, and shares the
// parts it does not change.
TEST(EditorTransitions, ChangeOnlyTheirPartAndLeaveTheStartingModelUnchanged) {
  // The three flags state which parts the transition must replace; a part marked false must come
  // back as the very same object.
  struct Case {
    const char* source;
    std::function<EditorModel(const EditorModel&)> apply;
    bool touch;
    bool drag;
    bool selection;
  };
  // The arguments use N9 and M9, ids that Busy() does not contain, so new values cannot be
  // confused with old ones. Reset takes no model, so its lambda ignores the argument.
  const Case cases[] = {
      {"StartNodeDrag", [](const EditorModel& m) { return T::StartNodeDrag(m, "N9", "M9", NodeDragKind::FreeNode); },
       true, false, false},
      {"ArmEndDrag", [](const EditorModel& m) { return T::ArmEndDrag(m); }, true, false, false},
      {"SetDropTarget", [](const EditorModel& m) { return T::SetDropTarget(m, "N9"); }, true, false, false},
      {"BeginTouch", [](const EditorModel& m) { return T::BeginTouch(m); }, true, false, false},
      {"GrabNode", [](const EditorModel& m) { return T::GrabNode(m, "N9"); }, true, false, false},
      {"BeginDraw", [](const EditorModel& m) { return T::BeginDraw(m, Anchor("N9", 1)); }, false, true, false},
      {"SetDrawCurrent", [](const EditorModel& m) { return T::SetDrawCurrent(m, Anchor("N9", 1)); }, false, true,
       false},
      {"PressNode", [](const EditorModel& m) { return T::PressNode(m, "N9"); }, false, false, true},
      {"PressMemberEnd", [](const EditorModel& m) { return T::PressMemberEnd(m, "N9", "M9"); }, false, false, true},
      {"SelectNode", [](const EditorModel& m) { return T::SelectNode(m, "N9", "M9"); }, true, false, true},
      {"SelectMemberEnd", [](const EditorModel& m) { return T::SelectMemberEnd(m, "N9", "M9"); }, true, false, true},
      {"SelectMember", [](const EditorModel& m) { return T::SelectMember(m, "M9", false); }, true, false, true},
      {"ClearSelection", [](const EditorModel& m) { return T::ClearSelection(m); }, false, false, true},
      {"Reset", [](const EditorModel&) { return T::Reset(); }, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const EditorModel start = Busy();
    const EditorModel before = start;  // shares the parts
    // These are copies of the contents, not of the pointers. A transition that wrote into a shared
    // part would leave the pointers equal, and only a comparison with these copies would reveal
    // it.
    const EditorTouchState touch = *start.Touch;
    const EditorDragState drag = *start.Drag;
    const EditorSelection selection = *start.Selection;

    const EditorModel next = c.apply(start);

    EXPECT_EQ(start.Touch, before.Touch);
    EXPECT_EQ(start.Drag, before.Drag);
    EXPECT_EQ(start.Selection, before.Selection);
    EXPECT_TRUE(*start.Touch == touch && *start.Drag == drag && *start.Selection == selection);
    // The comparison works in both directions: a part the transition changes must be a new object,
    // and every other part must be shared. Needless copying fails just as a missing change does.
    EXPECT_EQ(next.Touch != start.Touch, c.touch);
    EXPECT_EQ(next.Drag != start.Drag, c.drag);
    EXPECT_EQ(next.Selection != start.Selection, c.selection);
  }
}

TEST(EditorTransitions, StartNodeDragFillsOneOfTheTwoDraggedIdsAndClearsTheOther) {
  const EditorModel free = T::StartNodeDrag(Busy(), "N9", "M9", NodeDragKind::FreeNode);
  EXPECT_EQ(free.Touch->PrimaryId, "N9");
  EXPECT_FALSE(free.Touch->SecondaryId) << "it was set before";

  // The same call with the other kind puts N9 into SecondaryId and empties PrimaryId. At most one
  // of the two tells what is being dragged, so the old id must not survive.
  const EditorModel end = T::StartNodeDrag(Busy(), "N9", "M9", NodeDragKind::MemberEnd);
  EXPECT_FALSE(end.Touch->PrimaryId);
  EXPECT_EQ(end.Touch->SecondaryId, "N9");

  // These results hold for both kinds. Busy() starts with Grabbed set, so finding it false shows
  // that starting a drag clears it, while the target fields are carried over.
  for (const EditorModel* m : {&free, &end}) {
    EXPECT_EQ(m->Touch->AnchorId, "M9");
    EXPECT_FALSE(m->Touch->Grabbed);
    EXPECT_EQ(m->Touch->TargetId, "N3") << "the target stays";
    EXPECT_TRUE(m->Touch->HasTarget);
  }
}

TEST(EditorTransitions, TheTouchTransitionsSetWhatTheyNameAndKeepTheRest) {
  // The order of the calls matters: GrabNode builds a new touch state that holds only the node, so
  // it would discard an arming done before it. ArmEndDrag then adds the flag and keeps the node.
  const EditorModel armed = T::ArmEndDrag(T::GrabNode(EditorModel{}, "N1"));
  EXPECT_TRUE(armed.Touch->Grabbed);
  EXPECT_EQ(armed.Touch->PrimaryId, "N1");

  const EditorModel target = T::SetDropTarget(EditorModel{}, "N2");
  EXPECT_EQ(target.Touch->TargetId, "N2");
  EXPECT_TRUE(target.Touch->HasTarget);

  // An id can stay in TargetId after its flag has gone, so code that reads the target has to look
  // at HasTarget and not only at the id.
  const EditorModel touched = T::BeginTouch(target);
  EXPECT_FALSE(touched.Touch->HasTarget);
  EXPECT_EQ(touched.Touch->TargetId, "N2") << "only the flag is cleared";

  EditorTouchState grabbed;
  grabbed.PrimaryId = "N5";
  EXPECT_TRUE(*T::GrabNode(Busy(), "N5").Touch == grabbed) << "a new touch state with the node only";
}

TEST(EditorTransitions, TheDrawGestureStartsAfreshAndMovesItsCurrentPoint) {
  const EditorModel begun = T::BeginDraw(Busy(), Anchor("N1", 0));
  EXPECT_EQ(begun.Drag->Start, Anchor("N1", 0));
  // Busy() had a current anchor at 2.5 m, so the empty value shows that a new gesture drops the
  // end point of the previous one.
  EXPECT_FALSE(begun.Drag->Current);

  const EditorModel moved = T::SetDrawCurrent(begun, Anchor(std::nullopt, 3));
  EXPECT_EQ(moved.Drag->Current, Anchor(std::nullopt, 3));

  // An absent anchor is a valid argument: it removes the current point but keeps the start, so the
  // gesture can go on.
  const EditorModel off = T::SetDrawCurrent(moved, std::nullopt);
  EXPECT_EQ(off.Drag->Start, Anchor("N1", 0));
  EXPECT_FALSE(off.Drag->Current);
}

TEST(EditorTransitions, TheSelectionTransitionsClearAndKeepTheirFields) {
  const EditorSelection busy = *Busy().Selection;
  struct Case {
    const char* source;
    EditorModel next;
    EditorSelection expected;
  };
  // Applies the given changes, from left to right, to a copy of the busy selection. Each case
  // therefore names only the fields that should change, and all the others are expected to keep
  // their busy values.
  auto with = [&](auto&&... changes) {
    EditorSelection s = busy;
    (changes(s), ...);
    return s;
  };
  // This expectation starts from an empty selection instead of the busy one, so every id that
  // Busy() had set must be gone after SelectMember.
  EditorSelection member;
  member.SelectedId = "M9";
  member.SelectedFlag = true;
  const Case cases[] = {
      {"PressNode clears StartId and keeps EndId", T::PressNode(Busy(), "N9"), with([](EditorSelection& s) {
         s.PendingId = "N9";
         s.StartId.reset();
       })},
      {"PressMemberEnd", T::PressMemberEnd(Busy(), "N9", "M9"), with([](EditorSelection& s) {
         // This is the reverse of PressNode: the pending node is cleared while the start and end
         // ids are filled. The selected ids stay as they were, since pressing does not select.
         s.PendingId.reset();
         s.StartId = "N9";
         s.EndId = "M9";
       })},
      {"SelectNode keeps EndId and SelectedFlag", T::SelectNode(Busy(), "N9", "M9"), with([](EditorSelection& s) {
         s.SubjectId = "N9";
         s.SelectedId = "M9";
         s.PendingId.reset();
         s.RelatedId.reset();
         s.StartId.reset();
       })},
      {"SelectMemberEnd keeps EndId and SelectedFlag", T::SelectMemberEnd(Busy(), "N9", "M9"),
       with([](EditorSelection& s) {
         // This mirrors SelectNode: the node goes into RelatedId and SubjectId is emptied, where
         // SelectNode does the opposite. After either call only one of the two is set.
         s.RelatedId = "N9";
         s.SelectedId = "M9";
         s.PendingId.reset();
         s.SubjectId.reset();
         s.StartId.reset();
       })},
      {"SelectMember keeps nothing", T::SelectMember(Busy(), "M9", true), member},
      {"ClearSelection", T::ClearSelection(Busy()), EditorSelection{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_TRUE(*c.next.Selection == c.expected) << c.next.Selection->ToString();
  }

  // The selections that end a touch start the next one afresh; clearing keeps touch and drag.
  EXPECT_TRUE(*T::SelectNode(Busy(), "N9", "M9").Touch == EditorTouchState{});
  EXPECT_TRUE(*T::SelectMember(Busy(), "M9", false).Touch == EditorTouchState{});
  // The two Busy() calls create separate objects, so the contents are compared here; the table
  // test above checks that the pointer itself is kept.
  EXPECT_TRUE(*T::ClearSelection(Busy()).Touch == *Busy().Touch);
}

TEST(EditorTransitions, OnlyAChangeOfTheSelectedMemberIsReported) {
  const EditorModel selected = T::SelectMember(EditorModel{}, "M1", false);
  struct Case {
    const char* source;
    EditorModel before;
    EditorModel after;
    bool changed;
  };
  // Only the selected member's id counts. Selecting M1 again with another flag, or a node on M1,
  // is no change, while going from M1 to no member is one. Two absent ids are equal, so resetting
  // an empty model reports nothing.
  const Case cases[] = {
      {"the same member again", selected, T::SelectMember(selected, "M1", true), false},
      {"another member", selected, T::SelectMember(selected, "M2", false), true},
      {"a node of the same member", selected, T::SelectNode(selected, "N1", "M1"), false},
      {"a member end of no member", selected, T::SelectMemberEnd(selected, "N1", std::nullopt), true},
      {"cleared", selected, T::ClearSelection(selected), true},
      {"reset", selected, T::Reset(), true},
      {"both absent", EditorModel{}, T::Reset(), false},
      {"a pressed node only", EditorModel{}, T::PressNode(EditorModel{}, "N1"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(T::SelectedIdChanged(c.before, c.after), c.changed);
  }
}

TEST(EditorTransitions, AModelWithAnAbsentPartFails) {
  EditorModel broken;
  broken.Drag = nullptr;
  // PressNode changes only the selection, yet it fails on the missing drag part: a transition
  // checks the parts it merely passes on too, so a broken model is not carried further.
  testsupport::ExpectFailure<services::NullReferenceError>([&] { (void)T::PressNode(broken, "N1"); },
                                                           "the editor model's drag part is absent");
  // Starting from a fresh model restores the drag part, so the second failure can only come from
  // the missing selection.
  broken = EditorModel{};
  broken.Selection = nullptr;
  testsupport::ExpectFailure<services::NullReferenceError>([&] { (void)T::BeginTouch(broken); },
                                                           "the editor model's selection part is absent");
  EXPECT_TRUE(T::Reset().Drag) << "reset needs no model";
}

}  // namespace
}  // namespace engine::records
