/*
 * Each step hands a state to EditorTransitions and stores the result in state_. The steps of a
 * touch in progress stop there, while the visible steps go on to refresh the view's tools and
 * redraw. Selection steps run through Select, which keeps the old state long enough for
 * OnStateChanged to compare the two, so the router and host hear of a new member before the tools
 * refresh. Reset turns that order round and notifies after the redraw.
 */
#include "ui/navigation/sketch/SketchEditActions.h"

#include "services/guard/Exceptions.h"

namespace ui::navigation {

using engine::records::EditorTransitions;
using engine::records::NodeDragKind;

// Throws instead of handing back null, so callers use the reference without a check of their own.
ISketchEditView& SketchEditActions::RequireView() const {
  if (!view_) throw services::NullReferenceError("the sketch edit actions have no view");
  return *view_;
}

void SketchEditActions::FullRefresh() {
  ISketchEditView& view = RequireView();
  view.RefreshSelectionTools();
  view.RefreshMemberEndTools();
  view.RefreshNodeTools();
  view.RefreshMemberTools();
  view.Redraw();
}

void SketchEditActions::Select(Model next) {
  // Checked before state_ changes, so a missing view throws with the old selection still in place.
  RequireView();
  // Copied because the next line overwrites state_, and OnStateChanged needs both the old and the
  // new state.
  const Model before = state_;
  state_ = std::move(next);
  OnStateChanged(before, state_);
}

void SketchEditActions::BeginTouch(const Model& from) { state_ = EditorTransitions::BeginTouch(from); }

void SketchEditActions::SetDropTarget(const Model& from, const Key& nodeKey) {
  state_ = EditorTransitions::SetDropTarget(from, nodeKey);
}

void SketchEditActions::ArmEndDrag(const Model& from) { state_ = EditorTransitions::ArmEndDrag(from); }

void SketchEditActions::StartNodeDrag(const Model& from, const Key& nodeKey, const Key& memberKey, bool free) {
  state_ = EditorTransitions::StartNodeDrag(from, nodeKey, memberKey,
                                            free ? NodeDragKind::FreeNode : NodeDragKind::MemberEnd);
}

void SketchEditActions::SetDrawCurrent(const Model& from, const std::optional<engine::records::DrawAnchor>& current) {
  state_ = EditorTransitions::SetDrawCurrent(from, current);
}

void SketchEditActions::BeginDraw(const engine::records::DrawAnchor& start) {
  state_ = EditorTransitions::BeginDraw(state_, start);
  FullRefresh();
}

void SketchEditActions::PressNode(const Key& nodeKey) {
  state_ = EditorTransitions::PressNode(state_, nodeKey);
  FullRefresh();
}

void SketchEditActions::PressMemberEnd(const Key& nodeKey, const Key& memberKey) {
  state_ = EditorTransitions::PressMemberEnd(state_, nodeKey, memberKey);
  FullRefresh();
}

void SketchEditActions::GrabNode(const Key& nodeKey) {
  state_ = EditorTransitions::GrabNode(state_, nodeKey);
  FullRefresh();
}

void SketchEditActions::SelectNode(const Key& nodeKey, const Key& memberKey) {
  Select(EditorTransitions::SelectNode(state_, nodeKey, memberKey));
  FullRefresh();
}

void SketchEditActions::SelectMemberEnd(const Key& nodeKey, const Key& memberKey) {
  Select(EditorTransitions::SelectMemberEnd(state_, nodeKey, memberKey));
  // Select has already notified by now. Only the node and member-end tools are refreshed here,
  // unlike SelectNode, which refreshes all four groups.
  ISketchEditView& view = RequireView();
  view.RefreshNodeTools();
  view.RefreshMemberEndTools();
  view.Redraw();
}

void SketchEditActions::SelectMember(const Key& memberKey, bool locked) {
  Select(EditorTransitions::SelectMember(state_, memberKey, locked));
  ISketchEditView& view = RequireView();
  view.RefreshSelectionTools();
  view.RefreshMemberTools();
  view.Redraw();
}

void SketchEditActions::ClearSelection() { Select(EditorTransitions::ClearSelection(state_)); }

void SketchEditActions::Reset() {
  // Fetched first, so a missing view throws before the current state is dropped.
  ISketchEditView& view = RequireView();
  const Model before = state_;
  state_ = EditorTransitions::Reset();
  view.RefreshMemberEndTools();
  view.RefreshNodeTools();
  view.RefreshSelectionTools();
  view.RefreshMemberTools();
  view.Redraw();
  // Told only now, when the tools have been refreshed against the empty state that the router and
  // host are about to hear of.
  OnStateChanged(before, state_);
  view.ClosePresentedContent();
}

// Needs no view and tells nobody, so a selected member dropped here goes unreported to the router
// and the host.
void SketchEditActions::ResetQuiet() { state_ = EditorTransitions::Reset(); }

void SketchEditActions::OnStateChanged(const Model& before, const Model& after) {
  // Returns before the view is needed, so a step that leaves the selected member alone causes no
  // calls to the router or host.
  if (!EditorTransitions::SelectedIdChanged(before, after)) return;
  ISketchEditView& view = RequireView();
  const Key& member = after.Selection->SelectedId;
  view.RouterSelectionChanged(member);
  view.PassItem(member);
}

}  // namespace ui::navigation
