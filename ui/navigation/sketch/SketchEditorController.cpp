/*
 * A touch position goes through the inverse view transform to a sketch point, is snapped to the
 * grid, and is mapped back to the view to look for a node there. TouchesBegan stores the sketch as
 * it was and the grab offset, TouchesMoved starts a drag and then previews it, and TouchesEnded
 * commits, selects or draws from a copy of the edit state. The selection and drag keys live in
 * actions_, while mode_ decides which branch a touch takes and which toolbar commands run.
 */
#include "ui/navigation/sketch/SketchEditorController.h"

#include <cmath>
#include <utility>

#include "numeric/Quantity.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchRules.h"
#include "ui/sketch/frame/SketchLayout.h"

namespace ui::navigation {

using engine::records::DrawAnchor;
using engine::records::EditorModel;
using engine::records::EditorSelection;
using engine::records::QuantityTriple;
using engine::records::SketchMember;
using engine::records::SketchNode;
using numeric::DoubleVector;
using sketch::SketchHitTest;
using sketch::TouchReach;

namespace {

// A key names something only when it has text: an empty key means none.
bool Has(const std::optional<std::string>& key) { return !KeyText(key).empty(); }

// An absent node key leaves the anchor at a bare point, tied to no node.
DrawAnchor AnchorAt(const std::optional<std::string>& node, const QuantityTriple& point) {
  DrawAnchor anchor;
  anchor.Node = node;
  anchor.Point = point;
  return anchor;
}

// No hit becomes an absent key, which Has reads as none.
std::optional<std::string> KeyOf(const std::optional<sketch::NearestNodeHit>& hit) {
  return hit ? hit->Node.Id : std::nullopt;
}

numeric::Quantity Snapped(const numeric::Quantity& q, double step) {
  const numeric::UnitKey& unit = q.EffectiveDisplayUnit();
  return numeric::Quantity::Of(unit, std::nearbyint(q.DisplayValue() / step) * step);
}

}  // namespace

// The view is asked for its preview form during construction, so it must be able to answer by
// then. It is kept by reference and must outlive the controller.
SketchEditorController::SketchEditorController(ISketchView& view)
    : view_(view),
      grabOffset_(DoubleVector::Zero2()),
      mode_(view.IsPreview() ? SketchEditMode::ViewOnly : SketchEditMode::Select) {
  // Without this, the first action that needs a view would throw.
  actions_.SetView(&view_);
}

NavigationHost& SketchEditorController::Host() const { return view_.Host(); }

// The reference points into the host's current state, so it must not be kept once that state is
// replaced.
const engine::records::ProjectDocument& SketchEditorController::Page() const {
  const auto& state = Host().CurrentState();
  if (!state || !state->Project) throw services::NullReferenceError("the sketch editor has no current page");
  return *state->Project;
}

// ---- Modes.

void SketchEditorController::RefreshForMode() {
  // Callers set mode_ first, because the toolbar predicates test it.
  view_.RefreshModeButtons();
  view_.RefreshMemberTools();
  view_.Redraw();
  view_.RefreshMemberEndTools();
  view_.RefreshSelectionTools();
  view_.RefreshNodeTools();
}

void SketchEditorController::EnterDrawMode() {
  mode_ = SketchEditMode::Draw;
  // Clearing notifies of a dropped member but does not redraw; RefreshForMode below does that.
  actions_.ClearSelection();
  if (const auto& action = Host().DrawModeAction()) action();
  RefreshForMode();
  view_.RefreshAppearance();
}

// Leaves the edit state alone, so a caller that wants an empty selection resets it first, as
// TouchesEnded does.
void SketchEditorController::EnterSelectMode() {
  mode_ = SketchEditMode::Select;
  if (const auto& action = Host().SelectModeAction()) action();
  RefreshForMode();
}

// ---- Predicates.

bool SketchEditorController::CanDeleteSelection() const {
  // SelectedFlag blocks deletion even when a node or member key is set.
  const EditorSelection& selection = *Model().Selection;
  return mode_ == SketchEditMode::Select && (Has(selection.SubjectId) || Has(selection.SelectedId)) &&
         !selection.SelectedFlag;
}

bool SketchEditorController::HasSelectedMemberEnd() const {
  return mode_ == SketchEditMode::Select && Has(Model().Selection->RelatedId);
}

bool SketchEditorController::HasSelectedNode() const {
  return mode_ == SketchEditMode::Select && Has(Model().Selection->SubjectId);
}

bool SketchEditorController::HasSelectedMember() const {
  return mode_ == SketchEditMode::Select && Has(Model().Selection->SelectedId);
}

// Idle means that no start anchor has been placed yet.
bool SketchEditorController::IsDrawIdle() const {
  return mode_ == SketchEditMode::Draw && !Model().Drag->Start;
}

// ---- Commands.

bool SketchEditorController::DeleteSelection() {
  // A locked selection, or one in the view-only form, is not the user's to delete.
  if (!CanDeleteSelection()) return false;
  // Copied, so the keys handed to the command do not depend on the live edit state.
  const EditorSelection selection = *Model().Selection;
  if (Has(selection.SubjectId)) {
    Host().Commands().DeleteNode(selection.SubjectId);
  } else {
    Host().Commands().DeleteMember(selection.SelectedId);
  }
  // The keys of the deleted element must not stay selected.
  actions_.Reset();
  return true;
}

void SketchEditorController::ApplyMemberEndCommand() {
  const EditorSelection selection = *Model().Selection;
  // An end is named by two keys, the member and its node, so both must be present.
  if (!HasSelectedMemberEnd() || !Has(selection.SelectedId)) return;
  Host().Commands().ApplyMemberEnd(selection.SelectedId, selection.RelatedId);
  view_.RefreshMemberEndTools();
}

// Taking the command as a member pointer lets the three rules share one guard and one refresh.
void SketchEditorController::ApplyNodeRule(void (NavigationCommands::*rule)(const Key&)) {
  if (!HasSelectedNode()) return;
  (Host().Commands().*rule)(Model().Selection->SubjectId);
  view_.RefreshNodeTools();
}

void SketchEditorController::ApplyNodeRule1() { ApplyNodeRule(&NavigationCommands::ApplyNodeRule1); }
void SketchEditorController::ApplyNodeRule2() { ApplyNodeRule(&NavigationCommands::ApplyNodeRule2); }
void SketchEditorController::ApplyNodeRule3() { ApplyNodeRule(&NavigationCommands::ApplyNodeRule3); }

void SketchEditorController::OpenSelectionPage() {
  if (!HasSelectedMember()) return;
  const auto& state = Host().CurrentState();
  if (!state || !state->Project || !state->Items) return;
  const auto& member = Model().Selection->SelectedId;
  // Looks for the design entry with the selected member's key. When none matches, no page is
  // opened.
  for (const engine::records::DesignWithShape& entry : *state->Items) {
    if (entry.Design && SameKey(entry.Design->Id, member)) {
      view_.RunLocked({Host().Target(), PageRouteFields::RouteArgument(*state->Project), entry, nullptr});
      return;
    }
  }
}

void SketchEditorController::OpenModelPage() {
  if (mode_ != SketchEditMode::Draw) return;
  // No entry is passed, so the request names the page itself and not one member's design.
  view_.RunLocked({Host().Target(), PageRouteFields::RouteArgument(Page()), std::nullopt, nullptr});
}

// ---- Conversions.

DoubleVector SketchEditorController::ModelToView(const QuantityTriple& point) const {
  return sketch::SketchLayout::PointToView(view_.ViewTransform(), point);
}

std::optional<QuantityTriple> SketchEditorController::ViewToModel(const DoubleVector& point) const {
  const numeric::TransformMatrix inverse = view_.ViewTransform().TryInverse();
  if (inverse.IsAbsent()) return std::nullopt;
  return sketch::SketchLayout::ToModelPoint(inverse, point, Host().GetUnitPreferences());
}

QuantityTriple SketchEditorController::SnapToGrid(const QuantityTriple& point) const {
  const double step = view_.GridStep();
  // Written as a negated comparison so that NaN is caught along with zero and negative steps.
  // Dividing by such a step would spoil the coordinates, so the point is returned unsnapped.
  if (!(step > 0.0) || !std::isfinite(step)) return point;
  // Starting from a copy keeps whatever the point holds besides X and Y.
  QuantityTriple snapped = point;
  snapped.X = Snapped(point.X, step);
  snapped.Y = Snapped(point.Y, step);
  return snapped;
}

std::optional<QuantityTriple> SketchEditorController::ViewToSnappedModel(const DoubleVector& point) const {
  auto model = ViewToModel(point);
  if (!model) return std::nullopt;
  return SnapToGrid(*model);
}

// ---- Hit testing.

SketchEditorController::NodeItems SketchEditorController::NodeDictionary() const {
  return sketch::SketchTables::Nodes(*Host().CurrentState());
}

SketchEditorController::MemberItems SketchEditorController::MemberDictionary() const {
  MemberItems members;
  // With a repeated key the first member stays, since emplace does not overwrite.
  for (const SketchMember& member : *Page().Members) members.emplace(member.Id, member);
  return members;
}

std::optional<sketch::NearestNodeHit> SketchEditorController::NearestNode(const DoubleVector& point,
                                                                          bool touchTolerance,
                                                                          const Key& excluded) const {
  // The excluded key lets a dragged node be left out, as it would otherwise be found as its own
  // drop target.
  return SketchHitTest::HitNearestNode(Page(), point, view_.ViewTransform(), excluded,
                                       touchTolerance ? TouchReach::Wide : TouchReach::Drawn);
}

SketchHit SketchEditorController::HitTest(const framework::PointerInput& input, const NodeItems& nodes,
                                          const MemberItems& members, bool touchTolerance,
                                          const EditorSelection& selection) const {
  const DoubleVector& point = input.Position;
  const numeric::TransformMatrix transform = view_.ViewTransform();
  // Probed once and used twice below: to tell whether the touch is near an end of the selected
  // member, and as the plain node hit.
  const auto near = NearestNode(point, touchTolerance, std::nullopt);

  // Stays empty when the selected key is no longer among the members, and the probes for the
  // selected member are then skipped.
  std::optional<SketchMember> sm;
  if (Has(selection.SelectedId)) {
    if (const auto found = members.find(selection.SelectedId); found != members.end()) sm = found->second;
  }
  const bool nearIsEnd =
      sm && near && (SameKey(near->Node.Id, sm->StartNodeId) || SameKey(near->Node.Id, sm->EndNodeId));

  // The selected node is tried first and with the wide reach, so it can be taken hold of again
  // even where another node lies nearer.
  if (Has(selection.SubjectId)) {
    if (const auto found = nodes.find(selection.SubjectId); found != nodes.end()) {
      if (const auto hit = SketchHitTest::HitNode(found->second, transform, point, TouchReach::Wide)) {
        return {found->second, nearIsEnd ? sm : std::nullopt, false, hit->ViewPosition};
      }
    }
  }
  if (Has(selection.RelatedId) && sm) {
    if (const auto found = nodes.find(selection.RelatedId); found != nodes.end()) {
      const auto handle = SketchHitTest::HitMemberEnd(*sm, nodes, transform, point, TouchReach::Wide);
      // Only the selected end counts here. A touch on the member's other handle falls through to
      // the later probes.
      if (handle && SameKey(handle->Node.Id, selection.RelatedId)) {
        return {found->second, sm, true, handle->MarkerCentre};
      }
    }
  }
  if (sm && nearIsEnd) return {near->Node, sm, false, near->ViewPosition};

  const sketch::SketchModel& model = *Host().CurrentState();
  // Comes before the plain node, so a handle drawn close to a node can still be hit.
  if (const auto handle = SketchHitTest::HitNearestMemberEnd(model, point, nodes, transform)) {
    return {handle->Node, handle->Member, true, handle->MarkerCentre};
  }
  if (near) return {near->Node, std::nullopt, false, near->ViewPosition};

  const sketch::MemberBands& bands = view_.Composition();
  // The selected member wins where bands overlap, even if another member's band is nearer to the
  // point.
  if (sm) {
    for (const auto& [id, band] : bands) {
      if (!SameKey(id, sm->Id)) continue;
      if (SketchHitTest::MemberBandDistance(band, transform, point)) return {std::nullopt, sm, false, std::nullopt};
      break;
    }
  }
  const auto nearest = SketchHitTest::HitNearestMemberBand(model, point, bands, transform);
  return {std::nullopt, nearest ? std::optional<SketchMember>(nearest->Member) : std::nullopt, false, std::nullopt};
}

// ---- Touch phases.

bool SketchEditorController::TouchesBegan(const framework::PointerInput& input) {
  actions_.BeginTouch(Model());
  // Taken before TouchesMoved sends any detach or preview command, and handed to CommitNodeMove
  // when the touch ends.
  dragOrigin_ = Host().CurrentState();
  const DoubleVector& position = input.Position;
  if (mode_ == SketchEditMode::Draw) {
    const auto p = ViewToSnappedModel(position);
    if (!p) return false;
    // The node is looked for at the snapped point and not under the finger, so the anchor's node
    // and point belong to the same place.
    const auto n = NearestNode(ModelToView(*p), false, std::nullopt);
    actions_.BeginDraw(AnchorAt(KeyOf(n), *p));
    return true;
  }
  if (mode_ != SketchEditMode::ViewOnly && mode_ != SketchEditMode::Select) return false;

  const EditorSelection selection = *Model().Selection;
  const SketchHit h = HitTest(input, NodeDictionary(), MemberDictionary(), true, selection);
  // Keeps the grabbed item from jumping to the finger. For a node drawn at (100, 100) and touched
  // at (104, 97) the offset is (4, -3), so a move to (154, 147) puts it at (150, 150).
  if (h.Position) grabOffset_ = position - *h.Position;
  const bool select = mode_ == SketchEditMode::Select;
  // An end is armed for dragging only if it is already the selected end of the selected member.
  // The first touch on an end just presses it, and lifting the finger selects it.
  if (select && h.IsEnd && Has(selection.RelatedId) && h.Node && SameKey(h.Node->Id, selection.RelatedId) &&
      h.Member && SameKey(h.Member->Id, selection.SelectedId)) {
    actions_.ArmEndDrag(Model());
    return true;
  }
  // A touch on a member's band is accepted without changing the edit state further; one on empty
  // space is declined.
  if (!h.Node) return h.Member.has_value();
  // A node that is already selected is grabbed; one that is not falls through to a press.
  if (select && Has(selection.SubjectId) && SameKey(selection.SubjectId, h.Node->Id) && !h.IsEnd) {
    actions_.GrabNode(h.Node->Id);
    return true;
  }
  if (h.IsEnd) {
    actions_.PressMemberEnd(h.Node->Id, h.Member ? h.Member->Id : std::nullopt);
    return true;
  }
  actions_.PressNode(h.Node->Id);
  return true;
}

// A dragged handle is not drawn at the node it stands for, so its position is converted to the end
// point before it is snapped.
DoubleVector SketchEditorController::HandleToNode(const DoubleVector& handle, const Key& memberKey,
                                                  const Key& endNodeKey) const {
  return SketchHitTest::EndPointFromMarker(Page(), handle, memberKey, endNodeKey, view_.ViewTransform());
}

void SketchEditorController::TouchesMoved(const framework::PointerInput& input) {
  const DoubleVector& position = input.Position;
  if (mode_ == SketchEditMode::Draw) {
    const auto p = ViewToSnappedModel(position);
    if (!p) return;
    const auto n = NearestNode(ModelToView(*p), false, std::nullopt);
    actions_.SetDrawCurrent(Model(), AnchorAt(KeyOf(n), *p));
    view_.RefreshAppearance();
    return;
  }
  if (mode_ != SketchEditMode::Select) return;

  const engine::records::EditorTouchState touch = *Model().Touch;
  // PrimaryId names a dragged free node and SecondaryId a dragged member end. Either one being set
  // means that an earlier move has started the drag.
  const Key dragged = Has(touch.PrimaryId) ? touch.PrimaryId : touch.SecondaryId;
  if (Has(dragged)) {
    DoubleVector target = position - grabOffset_;
    if (!Has(touch.PrimaryId)) target = HandleToNode(target, touch.AnchorId, dragged);
    const auto p = ViewToSnappedModel(target);
    if (!p) return;
    const auto n = NearestNode(ModelToView(*p), false, dragged);
    // With no node at the point the key is absent, which replaces the target of an earlier move.
    actions_.SetDropTarget(Model(), KeyOf(n));
    Host().Commands().PreviewNodeMove(dragged, *p);
    return;
  }
  // The first move of a grabbed touch gets this far and starts the drag; later moves take the
  // branch above.
  if (!touch.Grabbed) return;
  const EditorSelection selection = *Model().Selection;
  const bool free = Has(selection.SubjectId);
  const Key node = free ? selection.SubjectId : selection.RelatedId;
  DoubleVector target = position - grabOffset_;
  if (!free) target = HandleToNode(target, selection.SelectedId, node);
  const auto p = ViewToSnappedModel(target);
  if (!p) return;
  // The key returned by the command, and not the selected node's key, is the one dragged from here
  // on.
  const std::string dragKey = Host().Commands().DetachMemberEnd(selection.SelectedId, node, *p, false);
  actions_.StartNodeDrag(Model(), dragKey, selection.SelectedId, free);
}

SketchHit SketchEditorController::TouchesEnded(const framework::PointerInput& input) {
  // A copy, because the steps below replace the edit state while EndSelect and EndDraw still read
  // the state at lift-off.
  const EditorModel start = Model();
  const SketchHit h = HitTest(input, NodeDictionary(), MemberDictionary(), true, *start.Selection);
  // Draw mode sets Current only in TouchesMoved, so its absence means the finger did not move: a
  // tap, not a drawn line.
  if (mode_ == SketchEditMode::Draw && !start.Drag->Current && (h.Node || h.Member)) {
    // A tap on an element in draw mode selects it in select mode.
    actions_.Reset();
    EnterSelectMode();
  }
  // mode_ is read again here, so a tap that has just switched from draw to select mode goes on to
  // select the element found above.
  if (mode_ == SketchEditMode::ViewOnly || mode_ == SketchEditMode::Select) {
    EndSelect(start, h);
  } else if (mode_ == SketchEditMode::Draw) {
    EndDraw(start);
  }
  dragOrigin_ = nullptr;
  return h;
}

void SketchEditorController::TouchesCancelled() {
  dragOrigin_ = nullptr;
  actions_.Reset();
}

void SketchEditorController::EndSelect(const EditorModel& start, const SketchHit& h) {
  const engine::records::EditorTouchState& touch = *start.Touch;
  const EditorSelection& selection = *start.Selection;
  if (touch.HasTarget) {
    const Key dragged = Has(touch.PrimaryId) ? touch.PrimaryId : touch.SecondaryId;
    // With no dragged key there is nothing to commit, so the touch selects the node under it, or
    // resets when there is none.
    if (!Has(dragged)) {
      if (!h.Node) {
        actions_.Reset();
      } else {
        actions_.SelectNode(h.Node->Id, h.Member ? h.Member->Id : std::nullopt);
      }
      return;
    }
    // Turns an empty key into an absent one, so the command sees either a real target or none.
    const Key target = Has(touch.TargetId) ? touch.TargetId : std::nullopt;
    if (!Host().Commands().CommitNodeMove(dragged, target, dragOrigin_)) {
      // The drop was refused and the sketch is back as it was before the drag: so is the selection.
      if (Has(selection.SubjectId)) {
        actions_.SelectNode(selection.SubjectId, selection.SelectedId);
      } else if (Has(selection.RelatedId)) {
        actions_.SelectMemberEnd(selection.RelatedId, selection.SelectedId);
      } else {
        actions_.Reset();
      }
      return;
    }
    // After a drop onto another node that node is selected. Dragging n4 onto n2 selects n2;
    // dropping it on free space selects n4.
    const Key selected = Has(target) ? target : dragged;
    // The new selection keeps the kind of the drag: a free node stays selected as a node, a member
    // end as an end.
    if (Has(touch.PrimaryId)) {
      actions_.SelectNode(selected, selection.SelectedId);
    } else {
      actions_.SelectMemberEnd(selected, selection.SelectedId);
    }
    return;
  }
  if (h.Node) {
    if (h.IsEnd) {
      actions_.SelectMemberEnd(h.Node->Id, h.Member ? h.Member->Id : std::nullopt);
    } else {
      actions_.SelectNode(h.Node->Id, h.Member ? h.Member->Id : std::nullopt);
    }
  } else if (h.Member) {
    actions_.SelectMember(h.Member->Id, false);
  } else {
    actions_.Reset();
    view_.EmptyTap();
  }
}

void SketchEditorController::EndDraw(const EditorModel& start) {
  const engine::records::EditorDragState& drag = *start.Drag;
  // Without both anchors there is no line, as when the finger was lifted without moving.
  if (!drag.Start || !drag.Current) {
    actions_.Reset();
    return;
  }
  // Measured between the drawn points, so the same gesture counts alike at any zoom. From (0, 0)
  // to (6, 9) is about 10.8 and is dropped; to (8, 8) is about 11.3 and goes on.
  const double drawn = (ModelToView(drag.Current->Point) - ModelToView(drag.Start->Point)).Length();
  // A length of exactly the threshold draws nothing, and neither does NaN.
  if (!(drawn > kDrawThreshold)) {
    actions_.Reset();
    return;
  }
  const QuantityTriple end = SnapToGrid(drag.Current->Point);
  // Looked up afresh at the end point instead of reusing the node stored with Current, so the key
  // and the point passed on agree.
  const Key endNode = KeyOf(NearestNode(ModelToView(end), false, std::nullopt));
  // A gesture that comes back onto the node it began on draws nothing, however far it went.
  if (!(Has(endNode) && SameKey(endNode, drag.Start->Node))) {
    Host().Commands().AddMember(AnchorAt(drag.Start->Node, drag.Start->Point), AnchorAt(endNode, end),
                                view_.DrawOption());
  }
  // Runs whether or not a member was added, so the next gesture starts with no anchors left over.
  actions_.Reset();
}

}  // namespace ui::navigation
