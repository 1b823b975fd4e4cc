// The symbol scene editor: coordinates, the touch protocol, selection and commands.
#include "ui/symbols/editor/SymbolSceneEditor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/records/InputValues.h"
#include "numeric/TransformMatrix.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "util/base/GuidText.h"
#include "ui/symbols/editor/ElementPalette.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/editor/SpanDimension.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"

namespace ui::symbols {

using framework::PointerInput;
using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// The view transform's parts: the whole map from scene to view, and its turn alone.
struct ViewTransform {
  TransformMatrix Full;
  TransformMatrix Turn;
};

// Points pass through these matrices from left to right: the bounds' middle goes to the origin,
// the turn is applied there, then the result moves to the centre. With bounds from (0, 0) to (100,
// 50), a centre of (80, 40) and no rotation, the scene point (50, 25) lands at (80, 40). Without a
// centre and without rotation the map changes nothing.
ViewTransform ViewTransformOf(const SymbolScene& scene) {
  const geometry::Box2D& bounds = scene.Bounds();
  const DoubleVector mid = DoubleVector::CreateXYZ((bounds.Start().X() + bounds.End().X()) / 2.0,
                                                   (bounds.Start().Y() + bounds.End().Y()) / 2.0, 0.0);
  const DoubleVector centre =
      scene.Centre() ? DoubleVector::CreateXYZ(scene.Centre()->X(), scene.Centre()->Y(), 0.0) : mid;
  TransformMatrix turn = TransformMatrix::RotationZ(-scene.RotationAngle());
  TransformMatrix full = TransformMatrix::Multiply(
      TransformMatrix::Multiply(TransformMatrix::Translation(mid.MultiplyScalar(-1.0)), turn),
      TransformMatrix::Translation(centre));
  return {std::move(full), std::move(turn)};
}

// The transforms work on three coordinates, so a flat point gets a zero Z on the way in and loses
// it again on the way out.
DoubleVector To3D(const DoubleVector& v) { return DoubleVector::CreateXYZ(v.X(), v.Y(), 0.0); }
DoubleVector To2D(const DoubleVector& v) { return DoubleVector::CreateXY(v.X(), v.Y()); }

// A value layer's owner, when the layer has one.
std::shared_ptr<SceneElement> OwnerOf(const DrawingLayer& layer) {
  const auto* owned = dynamic_cast<const ElementValueLayer*>(&layer);
  return owned ? owned->Owner() : nullptr;
}

const SymbolEditorCallbacks::Action& NoAction() {
  static const SymbolEditorCallbacks::Action action = [] {};
  return action;
}

}  // namespace

// --- Creation ---

std::shared_ptr<SymbolSceneEditor> SymbolSceneEditor::Create(std::shared_ptr<geometry::ITextMeasurer> owner,
                                                             std::shared_ptr<services::LockedMap> scheduler,
                                                             bool offersSupports, bool spanEditable,
                                                             bool notifyIdleTap, EnabledLock lock) {
  auto scene = SymbolScene::Create();
  scene->SetFonts(std::move(owner));
  auto editor = std::make_shared<SymbolSceneEditor>(Passkey{}, scene);
  editor->offersSupports_ = offersSupports;
  editor->spanEditable_ = spanEditable;
  editor->notifyIdleTap_ = notifyIdleTap;
  editor->enabledLocked_ = lock.Locked;
  editor->lockedEnabledValue_ = lock.Value;
  // Every frame of a fall redraws the secondary view, where the falling symbols are drawn.
  editor->animator_ = std::make_shared<SymbolAnimator>(
      std::move(scheduler), [weak = std::weak_ptr<SymbolSceneEditor>(editor)] {
        // The editor owns the animator and the animator holds this function. A strong pointer here
        // would close a cycle and keep both alive, so a frame that arrives after the editor is
        // gone does nothing.
        if (const auto self = weak.lock()) {
          self->secondarySignal_.Enter();
          self->RaiseViewChanges();
        }
      });
  scene->SetEditor(editor);
  // The scene keeps the second flag as LabelsBelowMember; the span dimension reads it from there
  // as "the span is editable" too.
  scene->SetLabelsBelowMember(spanEditable);
  auto palette = std::make_shared<ElementPalette>(scene);
  palette->BuildTemplates(offersSupports);
  scene->SetPrimaryHandles(std::move(palette));
  scene->SetSecondaryHandles(std::make_shared<SupportChooser>(scene));
  scene->SetSpanDimension(std::make_shared<SpanDimension>(scene));
  return editor;
}

SymbolSceneEditor::SymbolSceneEditor(Passkey, std::shared_ptr<SymbolScene> scene)
    : editing_(std::move(scene)), primarySignal_("symbol-editor-primary"), secondarySignal_("symbol-editor-secondary") {
  callbacks_.EditValueRequested = [](const std::shared_ptr<DrawingLayer>&, const geometry::Box2D&) {};
  callbacks_.SecondaryViewChanged = NoAction();
  callbacks_.PrimaryViewChanged = NoAction();
  callbacks_.InteractionChanged = NoAction();
  callbacks_.SpanLengthEdited = [](numeric::Quantity) {};
  callbacks_.ValueFilter = [](const numeric::Quantity& q) { return std::optional<numeric::Quantity>(q); };
  callbacks_.KeypadValue = [] { return std::optional<numeric::Quantity>(); };
}

SymbolSceneEditor::~SymbolSceneEditor() = default;

std::shared_ptr<SceneElement> SymbolSceneEditor::Selection() const { return Scene()->Selected(); }

void SymbolSceneEditor::SetSelectionElement(std::shared_ptr<SceneElement> element) {
  Scene()->SetSelected(std::move(element));
}

// The callback runs synchronously in the middle of the caller's steps, so it sees the state as set
// up to that point. An unset callback throws there, and the caller's remaining steps are skipped
// while its earlier changes stay.
void SymbolSceneEditor::Raise(const SymbolEditorCallbacks::Action& callback, const char* name) {
  if (!callback) throw services::NullReferenceError(std::string("the editor's owner set no ") + name + " callback");
  callback();
}

void SymbolSceneEditor::RequireMainThread() {
#ifndef NDEBUG
  // Until the runtime has a main thread registered the check passes on any thread. With NDEBUG
  // defined the whole body is empty.
  if (platform::Runtime::HasMain() && !platform::Runtime::IsMainThread()) {
    throw std::logic_error("the symbol scene editor is used on the main thread only");
  }
#endif
}

// --- Coordinates and hits ---

PointerInput SymbolSceneEditor::ToSceneCoordinates(const PointerInput& input) const {
  const ViewTransform transform = ViewTransformOf(*Scene());
  const TransformMatrix inverse = TransformMatrix::Inverse4x4(transform.Full);
  const TransformMatrix inverseTurn = TransformMatrix::Inverse4x4(transform.Turn);
  PointerInput result;
  result.Position = To2D(TransformMatrix::ApplyToPoint(inverse, To3D(input.Position)));
  // A velocity is a direction, not a place, so it must not be shifted. With a middle of (50, 25),
  // a centre of (80, 40) and no rotation, the full inverse would turn a velocity of zero into
  // (-30, -15).
  result.Velocity = To2D(TransformMatrix::ApplyToPoint(inverseTurn, To3D(input.Velocity)));
  result.Flag = input.Flag;
  return result;
}

HitResult SymbolSceneEditor::HitTestTouch(const PointerInput& input) const {
  return Scene()->HitTest(ToSceneCoordinates(input).Position);
}

// Expects a position already in scene coordinates, unlike HitTestTouch, which converts from the
// view itself. Null covers both no hit and a hit that carries no element.
std::shared_ptr<ITouchTarget> SymbolSceneEditor::HitElement(const DoubleVector& scenePosition) const {
  const HitResult hit = Scene()->HitTest(scenePosition);
  return hit ? hit->Element : nullptr;
}

// Outside a drag, the touch is taken on a SymbolItem or on the element that is already selected.
// Empty space, an unselected element or a value label then answers false. During a drag every
// position answers true, so the gesture isn't lost when the finger leaves the symbol.
bool SymbolSceneEditor::ShouldReceiveTouch(const DoubleVector& position) const {
  PointerInput input;
  input.Position = position;
  const HitResult hit = HitTestTouch(input);
  if (!hit || !hit->Element) return dragging_;
  if (dynamic_cast<const SymbolItem*>(hit->Element.get()) != nullptr) return true;
  if (dragging_) return true;
  const auto selection = Selection();
  return selection && hit->Element.get() == static_cast<const ITouchTarget*>(selection.get());
}

// --- The touch protocol ---

void SymbolSceneEditor::TouchesBegan(const PointerInput& input) {
  const PointerInput touch = ToSceneCoordinates(input);
  const auto hit = HitElement(touch.Position);
  ApplyTouch([&] { Press(hit, touch); });
}

void SymbolSceneEditor::TouchesMoved(const PointerInput& input) {
  const PointerInput touch = ToSceneCoordinates(input);
  ApplyTouch([&] { Move(touch); });
}

void SymbolSceneEditor::TouchesEnded(const PointerInput& input) {
  const PointerInput touch = ToSceneCoordinates(input);
  ApplyTouch([&] { Release(touch); });
}

// Shared frame of the three touch steps: remember the active element, run the step, then mark the
// views its outcome affects. A placed selection concerns the primary view, an unplaced one the
// secondary view.
void SymbolSceneEditor::ApplyTouch(const Step& step) {
  RequireMainThread();
  // Holding a strong pointer keeps the old element alive during the step, so the comparison below
  // can't be misled by a new element allocated at the same address.
  const std::shared_ptr<ITouchTarget> before = activeElement_;
  step();
  const auto selected = SelectedSceneElement();
  if ((selected && selected->IsPlaced()) || primaryRedrawRequest_ || activeElement_ != before) primarySignal_.Enter();
  if ((selected && !selected->IsPlaced()) || secondaryRedrawRequest_) secondarySignal_.Enter();
}

void SymbolSceneEditor::Press(const std::shared_ptr<ITouchTarget>& hit, const PointerInput& touch) {
  dragging_ = false;
  moved_ = false;
  // Set before the branches below, so it is recorded whichever of them handles the press. A hit
  // that refuses touches still goes through those branches but leaves no pressed target.
  pressedTarget_ = hit && hit->AcceptsTouch() ? hit : nullptr;
  if (!hit) {
    RaiseViewChanges();
    return;
  }
  // An editable label is just remembered here. Its value editor opens in Release, if the finger is
  // lifted over the same layer. In read-only mode the label doesn't become active through this
  // branch.
  if (dynamic_cast<DrawingLayer*>(hit.get()) != nullptr && !readOnly_) {
    activeElement_ = hit;
    return;
  }
  if (auto* item = dynamic_cast<SymbolTemplate*>(hit.get()); item != nullptr && !readOnly_) {
    if (highlighted_) {
      Raise(callbacks_.SelectionChanged, "SelectionChanged");
      // The reset must come before the lines below: it clears dragging_, the selection and the
      // active element, and it sets highlighted_ to the opposite of enabled_. Run later, it would
      // undo the drag being started here.
      ResetInteraction();
      highlighted_ = false;
      dragging_ = true;
      item->BeginCreate(touch.Position, touch.Velocity);
      // Remembering the new element lets TouchesCancelled remove it if the gesture is broken off.
      // It also hides the support chooser, because SupportChooserShown answers false while an
      // element is pending.
      pendingElement_ = item->Created();
      SetSelectionElement(item->Created());
      activeElement_ = item->Created();
      Raise(callbacks_.InteractionChanged, "InteractionChanged");
      Refresh();
      if (callbacks_.ActiveElementChanged) callbacks_.ActiveElementChanged();
      return;
    }
    // With the support chooser showing, the template becomes active but no drag starts, and the
    // current selection stays in place.
    if (SupportChooserShown()) {
      activeElement_ = hit;
      item->BeginCreate(touch.Position, touch.Velocity);
      Refresh();
      if (callbacks_.ActiveElementChanged) callbacks_.ActiveElementChanged();
      return;
    }
  }
  if (auto element = std::dynamic_pointer_cast<SceneElement>(hit)) {
    highlighted_ = false;
    activeElement_ = hit;
    // Dragging needs an element that was selected before this press. The first tap on an element
    // just makes it active, Release then selects it, and a second press on it begins the drag.
    if (!readOnly_ && element == Selection()) {
      dragging_ = true;
      element->BeginDrag(touch.Position, touch.Velocity);
      Refresh();
      return;
    }
    primarySignal_.Enter();
    if (callbacks_.ActiveElementChanged) callbacks_.ActiveElementChanged();
    Refresh();
    return;
  }
  RaiseViewChanges();
}

void SymbolSceneEditor::Move(const PointerInput& touch) {
  if (dragging_) {
    // Set even when DragTo reports no change, since Release uses it to decide whether the drag has
    // to be ended. DragEdited follows real changes of the input, while Dragged follows each step.
    moved_ = true;
    if (const auto selection = Selection(); selection && selection->DragTo(touch.Position, touch.Velocity)) {
      Raise(callbacks_.DragEdited, "DragEdited");
    }
    Raise(callbacks_.Dragged, "Dragged");
    RaiseViewChanges();
    return;
  }
  auto hit = HitElement(touch.Position);
  // Value labels can't be edited in read-only mode, so the finger passing over one counts as being
  // over nothing. Lifting it there is then handled as an empty tap.
  if (hit && readOnly_ && dynamic_cast<ElementValueLayer*>(hit.get()) != nullptr) hit = nullptr;
  activeElement_ = std::move(hit);
  RaiseViewChanges();
}

void SymbolSceneEditor::Release(const PointerInput& touch) {
  // Cleared first, so that the TouchesCancelled call further down finds no pending element and
  // doesn't remove one whose creation gesture has just finished.
  pendingElement_ = nullptr;
  dragging_ = false;
  pressedTarget_ = nullptr;
  if (const auto selection = Selection(); moved_ && selection) selection->EndDrag();
  const auto under = HitElement(touch.Position);
  // A tap counts when the finger lifts over the element that is active now, not necessarily the
  // one first pressed. Outside a drag, Move updates the active element: press A, slide to B and
  // lift over B, and B is the target. If the hit at the lift differs from the active element,
  // there is no target.
  const std::shared_ptr<ITouchTarget> target = activeElement_ && activeElement_ == under ? activeElement_ : nullptr;
  // Comes before the tap cases because a symbol let go off the member must fall, whatever lies
  // under the finger.
  if (const auto selection = Selection(); selection && DropUnplaced(selection)) {
    Raise(callbacks_.SelectionChanged, "SelectionChanged");
  } else if (!target) {
    if (!activeElement_) {
      HandleEmptyTap();
    } else {
      TouchesCancelled();
    }
  } else if (auto layer = std::dynamic_pointer_cast<DrawingLayer>(target); layer && layer->AcceptsTouch()) {
    // Every value layer the hit test offers edits its value on the keypad.
    activeElement_ = nullptr;
    if (!readOnly_) {
      if (callbacks_.ActiveElementChanged) callbacks_.ActiveElementChanged();
      editedLayer_ = layer;
      // The label's owner becomes the selection before the editor is asked for, so the callback
      // already finds the right element selected. A layer without an owner clears the selection.
      SetSelectionElement(OwnerOf(*layer));
      const geometry::Box2D box = layer->Label().VisibleBounds().value_or(geometry::Box2D::Zero());
      callbacks_.EditValueRequested(layer, box.Inflate(EditBoxMargin, EditBoxMargin));
    }
  } else if (auto* item = dynamic_cast<SymbolItem*>(target.get())) {
    // Cleared before Choose, so whatever the choice triggers no longer sees the item as active.
    activeElement_ = nullptr;
    item->Choose();
  } else if (auto element = std::dynamic_pointer_cast<SceneElement>(target); element && element->Selectable()) {
    // Must be read before the selection is replaced, or it would always be false. Tapping the
    // selected element again skips SelectionChanged, but InteractionChanged and Changed are still
    // raised when its input has an Id.
    const bool changed = element != Selection();
    SetSelectionElement(element);
    activeElement_ = nullptr;
    if (changed) Raise(callbacks_.SelectionChanged, "SelectionChanged");
    if (SelectionHasId()) {
      selectedByKey_ = true;
      Raise(callbacks_.InteractionChanged, "InteractionChanged");
      Raise(callbacks_.Changed, "Changed");
    }
  }
  RaiseViewChanges();
}

// Answers false and touches nothing for a placed element. Otherwise the interaction is reset
// before the element goes to the animator, so it is no longer selected while it falls.
bool SymbolSceneEditor::DropUnplaced(const std::shared_ptr<SceneElement>& element) {
  if (element->IsPlaced()) return false;
  ResetInteraction();
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
  animator_->Add({element});
  primarySignal_.Enter();
  RaiseViewChanges();
  return true;
}

void SymbolSceneEditor::HandleEmptyTap() {
  // CancelInteraction has to stand first in the condition: with notifyIdleTap_ in front, a true
  // flag would skip the reset altogether.
  if (CancelInteraction() || notifyIdleTap_) Raise(callbacks_.SelectionChanged, "SelectionChanged");
}

void SymbolSceneEditor::TouchesCancelled() {
  if (const auto pending = pendingElement_) {
    // Cleared before the removal, whose callbacks then see no element in creation; the local copy
    // keeps the element alive until the end. A drag of an existing element has nothing pending, so
    // its input isn't removed here.
    pendingElement_ = nullptr;
    RemoveElement(pending);
    Raise(callbacks_.ElementsChanged, "ElementsChanged");
  }
  activeElement_ = nullptr;
  pressedTarget_ = nullptr;
  dragging_ = false;
  primarySignal_.Enter();
  RaiseViewChanges();
}

// --- Selection ---

bool SymbolSceneEditor::IsValidSelection(const std::shared_ptr<SceneElement>& element) const {
  if (!element) return false;
  const auto& elements = Scene()->Elements();
  if (std::find(elements.begin(), elements.end(), element) != elements.end()) return true;
  // An element being dragged may not be among the scene's elements, for example one just created
  // from a template, so a drag makes any non-null element valid.
  return dragging_;
}

std::shared_ptr<SceneElement> SymbolSceneEditor::ValidSelection() const {
  auto selection = Selection();
  return IsValidSelection(selection) ? selection : nullptr;
}

std::shared_ptr<IInputValue> SymbolSceneEditor::SelectedInputItem() const {
  const auto selection = ValidSelection();
  return selection ? selection->Item() : nullptr;
}

bool SymbolSceneEditor::SelectionHasId() const {
  const auto item = SelectedInputItem();
  return item && InputItems::IdOf(*item).has_value();
}

bool SymbolSceneEditor::SupportChooserShown() const {
  const auto item = SelectedInputItem();
  return item && item->AsBoundInputValue() != nullptr && !pendingElement_;
}

bool SymbolSceneEditor::IsIdle() const {
  if (highlighted_ || SelectionHasId()) return false;
  return !readOnly_;
}

bool SymbolSceneEditor::IsDragged(const SceneElement& element) const {
  return dragging_ && Selection().get() == &element;
}

bool SymbolSceneEditor::ResetInteraction() {
  bool active = false;
  if (dragging_) {
    active = true;
  } else if (highlighted_ == enabled_) {
    active = true;
  } else if (selectedByKey_ || activeElement_ || Selection()) {
    active = true;
  } else {
    active = editedLayer_ != nullptr;
  }
  // The answer is worked out above because these lines wipe the state it depends on. A second call
  // straight afterwards finds everything at rest and answers false. The pending element, the
  // pressed target and moved_ are left for the callers.
  dragging_ = false;
  selectedByKey_ = false;
  highlighted_ = !enabled_;
  activeElement_ = nullptr;
  SetSelectionElement(nullptr);
  editedLayer_ = nullptr;
  return active;
}

bool SymbolSceneEditor::CancelInteraction() {
  if (!ResetInteraction()) return false;
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
  Refresh();
  Raise(callbacks_.Changed, "Changed");
  return true;
}

void SymbolSceneEditor::CancelForOther(const void* sender) {
  if (sender != static_cast<const void*>(this)) CancelInteraction();
}

std::optional<std::pair<std::shared_ptr<SceneElement>, std::shared_ptr<SceneElement>>>
SymbolSceneEditor::FindNeighbours() const {
  const auto selection = ValidSelection();
  if (!selection) return std::nullopt;
  std::vector<std::shared_ptr<SceneElement>> list;
  for (const auto& element : Scene()->Elements()) {
    if (element->Selectable()) list.push_back(element);
  }
  const auto valueOf = [](const std::shared_ptr<SceneElement>& element) {
    return element->Item() ? InputItems::SortValueOf(*element->Item()) : 0.0;
  };
  // The stable sort keeps elements of equal value in scene order, so stepping through them is
  // repeatable. Elements without an item sort as 0.
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& b) { return valueOf(a) < valueOf(b); });
  const auto at = std::find(list.begin(), list.end(), selection);
  // A selection that isn't selectable, or is valid just because it is being dragged, is not in the
  // list and has no neighbours.
  if (at == list.end()) return std::nullopt;
  const std::size_t n = list.size();
  const std::size_t i = static_cast<std::size_t>(at - list.begin());
  // Adding n keeps the unsigned index from going below zero. With three elements, the first (i =
  // 0) has (3 + 0 - 1) % 3 = 2 as its previous, and the last (i = 2) has (3 + 2 + 1) % 3 = 0 as
  // its next. A lone element is its own neighbour on both sides.
  return std::make_pair(list[(n + i - 1) % n], list[(n + i + 1) % n]);
}

void SymbolSceneEditor::SelectPrevious() {
  if (dragging_) return;
  if (const auto pair = FindNeighbours()) SetSelection(pair->first, true);
}

void SymbolSceneEditor::SelectNext() {
  if (dragging_) return;
  if (const auto pair = FindNeighbours()) SetSelection(pair->second, true);
}

// Without notify the owner hears neither SelectionChanged nor Changed, but the primary view is
// still redrawn.
void SymbolSceneEditor::SetSelection(std::shared_ptr<SceneElement> element, bool notify) {
  SetSelectionElement(std::move(element));
  highlighted_ = false;
  primarySignal_.Enter();
  if (notify) {
    Raise(callbacks_.SelectionChanged, "SelectionChanged");
    Raise(callbacks_.Changed, "Changed");
  }
  RaiseViewChanges();
}

std::shared_ptr<SceneElement> SymbolSceneEditor::FindById(std::string_view id) const {
  for (const auto& element : Scene()->Elements()) {
    if (!element->Item()) continue;
    const auto itemId = InputItems::IdOf(*element->Item());
    if (itemId && *itemId == id) return element;
  }
  return nullptr;
}

void SymbolSceneEditor::SelectById(std::string_view id, bool notify) {
  auto found = FindById(id);
  if (!found) return;
  SetSelection(std::move(found), notify);
  // Set after SetSelection, so the callbacks raised in there still see the old value, while
  // InteractionChanged below sees the new one.
  selectedByKey_ = true;
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
  Refresh();
}

// --- Commands and inputs ---

void SymbolSceneEditor::RemoveById(std::string_view id) {
  const auto found = FindById(id);
  if (!found) return;
  RemoveElement(found);
  Raise(callbacks_.ElementsChanged, "ElementsChanged");
}

bool SymbolSceneEditor::DeleteSelected() {
  const auto selected = SelectedSceneElement();
  if (!selected) return false;
  RemoveElement(selected);
  Raise(callbacks_.ElementsChanged, "ElementsChanged");
  return true;
}

// Doesn't raise ElementsChanged; the callers here do that once the removal is complete. An element
// without an item has no input to take out of the model, but the reset and the redraw of both
// views still happen.
void SymbolSceneEditor::RemoveElement(const std::shared_ptr<SceneElement>& element) {
  ResetInteraction();
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
  if (element->Item()) editing_.Model()->Remove(*element->Item());
  primarySignal_.Enter();
  secondarySignal_.Enter();
  RaiseViewChanges();
}

void SymbolSceneEditor::DuplicateItem(IInputValue& value) {
  ResetInteraction();
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
  // If no copy could be made, nothing is added, yet the redraw and ElementsChanged still follow.
  if (auto copy = CopyWithNewId(value)) AddElementFor(copy);
  primarySignal_.Enter();
  secondarySignal_.Enter();
  RaiseViewChanges();
  Raise(callbacks_.ElementsChanged, "ElementsChanged");
}

std::shared_ptr<IInputValue> SymbolSceneEditor::CopyWithNewId(IInputValue& source) {
  if (const auto* point = source.AsInputValue()) {
    auto copy = *point;
    // The record is copied by value, so the source keeps its own Id. The copy needs a different
    // one because FindById returns the first match and would never reach a second element with the
    // same Id.
    copy.Id = util::GuidText::NewShortId();
    return std::make_shared<InputValueElement>(std::move(copy));
  }
  if (const auto* range = source.AsRangeInputValue()) {
    auto copy = *range;
    copy.Id = util::GuidText::NewShortId();
    return std::make_shared<InputValueElement>(std::move(copy));
  }
  if (const auto* bound = source.AsBoundInputValue()) {
    auto copy = *bound;
    copy.Id = util::GuidText::NewShortId();
    return std::make_shared<InputValueElement>(std::move(copy));
  }
  services::Guard::Fail(services::Guard::Strict(), "only point, distributed and node inputs are duplicated");
  return nullptr;
}

std::shared_ptr<SceneElement> SymbolSceneEditor::AddElementFor(const std::shared_ptr<IInputValue>& value) {
  auto element = SymbolViewFactory::CreateElement(Scene(), editing_.Geometry(), InputItems::KindOf(*value));
  element->SetItem(value);
  editing_.AddElement(element);
  return element;
}

void SymbolSceneEditor::UpdateSelectedItem(std::string_view kind) {
  const auto item = SelectedInputItem();
  auto* bound = item ? item->AsBoundInputValue() : nullptr;
  if (!bound) return;
  bound->Kind = std::string(kind);
  // Copied before the rebind, because the symbols are rebuilt there and the old element can't be
  // relied on afterwards. The Id is then used to find and select the new one; without an Id the
  // selection is cleared.
  const auto id = bound->Id;
  const auto& scene = Scene();
  const numeric::Quantity length =
      scene->Length().value_or(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.0));
  editing_.Rebind(length, scene->Angle(), dragging_ ? item : nullptr);
  SetSelectionElement(id ? FindById(*id) : nullptr);
  Raise(callbacks_.ElementsChanged, "ElementsChanged");
}

bool SymbolSceneEditor::HandleCommand(std::optional<std::int32_t> code) {
  RequireMainThread();
  if (!code) return false;
  switch (*code) {
    case DeleteCommand:
    case BackspaceCommand:
      return DeleteSelected();
    case NextCommand:
      // The command counts as handled even if the selection can't move, for example during a drag,
      // whereas a delete without a selection answers false.
      SelectNext();
      return true;
    default:
      return false;
  }
}

void SymbolSceneEditor::ApplyQuantities(std::shared_ptr<const engine::records::IDesignDocument> target,
                                        const numeric::Quantity& q, const std::optional<numeric::Quantity>& nq,
                                        const InputList* extra) {
  // During a drag the selected input is passed along so that the binder knows which one is under
  // the finger; otherwise it gets null.
  editing_.BindElementEditor(std::move(target), q, nq, extra, dragging_ ? SelectedInputItem() : nullptr);
}

void SymbolSceneEditor::ResetAndApplyQuantities(std::shared_ptr<const engine::records::IDesignDocument> target,
                                                const numeric::Quantity& q,
                                                const std::optional<numeric::Quantity>& nq) {
  // The member context and the pending quantity belong to the previous design, so both are dropped
  // before the new quantities are bound.
  editing_.SetMemberContext({});
  pendingQuantity_.reset();
  ApplyQuantities(std::move(target), q, nq, nullptr);
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
}

void SymbolSceneEditor::SetHighlight(bool value) {
  highlighted_ = value;
  Refresh();
  Raise(callbacks_.InteractionChanged, "InteractionChanged");
}

void SymbolSceneEditor::SetEnabled(bool value) {
  // With a lock of {true, false}, SetEnabled(true) still stores false.
  enabled_ = enabledLocked_ ? lockedEnabledValue_ : value;
  // Just the first call derives the highlight. After SetEnabled(false) it is on, and a later
  // SetEnabled(true) leaves it on until something else changes it, such as ResetInteraction, which
  // then reports an active interaction.
  if (!enabledInitialised_) {
    highlighted_ = !enabled_;
    enabledInitialised_ = true;
  }
}

void SymbolSceneEditor::Refresh() {
  const auto selected = SelectedSceneElement();
  if (selected && !selected->IsPlaced()) secondarySignal_.Enter();
  primarySignal_.Enter();
  RaiseViewChanges();
}

void SymbolSceneEditor::RaiseViewChanges() {
  RequireMainThread();
  // Leave takes the mark before the callback runs, so a redraw requested inside the callback
  // counts as a new one. If the primary callback throws, the secondary mark stays pending.
  if (primarySignal_.Leave()) Raise(callbacks_.PrimaryViewChanged, "PrimaryViewChanged");
  if (secondarySignal_.Leave()) Raise(callbacks_.SecondaryViewChanged, "SecondaryViewChanged");
}

void SymbolSceneEditor::ElementsChanged() { Raise(callbacks_.ElementsChanged, "ElementsChanged"); }

void SymbolSceneEditor::DragEdited() { Raise(callbacks_.DragEdited, "DragEdited"); }

bool SymbolSceneEditor::HighlightsItem(const SceneElement& item) const {
  // Compares with the raw selection, not the validated one, so it doesn't depend on whether the
  // element is among the scene's elements.
  return enabled_ && Selection().get() == &item;
}

std::vector<std::shared_ptr<SceneElement>> SymbolSceneEditor::ExtraItems() const { return animator_->Snapshot(); }

}  // namespace ui::symbols
