/*
 * Follows a touch from press to release and decides whether it drags the marker, opens an edit of
 * a distance label or dismisses what lies over the page. Page, handle and section are set first,
 * then CreateLayers wires them together; touches and layer callbacks then act on that shared
 * state. A press on the handle starts a drag that owns the touch until it ends, while an edit is
 * requested only on release over a label. Visible changes are reported through the changed
 * callback, which never is empty.
 */
#include "ui/sketch/diagrams/DrawingTouchController.h"

#include <cmath>

#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/diagrams/IMarkerHandle.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/values/IKeypadPresenter.h"

namespace ui::sketch {

namespace {

// One shared instance of each default, so that callers run the callbacks without a test.
const DrawingTouchController::Callback& NoAction() {
  static const DrawingTouchController::Callback action = [] {};
  return action;
}

const DrawingTouchController::EditRequest& NoEditRequest() {
  static const DrawingTouchController::EditRequest request = [](const std::shared_ptr<DiagramValueLayer>&,
                                                                const geometry::Box2D&) {};
  return request;
}

}  // namespace

DiagramElement DiagramElement::OfLayer(std::shared_ptr<DiagramValueLayer> layer) {
  DiagramElement element;
  element.layer_ = std::move(layer);
  return element;
}

DiagramElement DiagramElement::OfHandle(std::shared_ptr<IMarkerHandle> handle) {
  DiagramElement element;
  element.handle_ = std::move(handle);
  return element;
}

DrawingTouchController::DrawingTouchController()
    : changed_(NoAction()), editRequested_(NoEditRequest()), positionChanged_(NoAction()) {
  // Reserves room only; the list can still grow past this capacity.
  pendingItems_.reserve(PendingCapacity);
}

DrawingTouchController::~DrawingTouchController() {
  // A section that has since been given to another controller is left alone, since its hooks then
  // belong to that one.
  if (!section_ || section_->Controller() != this) return;
  section_->SetController(nullptr);
  for (const auto& layer : section_->MarkerStrip().Items()) {
    if (!layer) continue;
    // These callbacks capture this controller by raw pointer, so a layer that outlives it must not
    // keep them.
    layer->SetChanged(nullptr);
    layer->SetApplied(nullptr);
    layer->SetEditEndedCallback(nullptr);
  }
}

// An empty callback is replaced by the do-nothing one, because changed_ is called without a test
// and calling an empty std::function throws.
void DrawingTouchController::SetChanged(Callback callback) { changed_ = callback ? std::move(callback) : NoAction(); }

void DrawingTouchController::SetEditRequested(EditRequest callback) {
  editRequested_ = callback ? std::move(callback) : NoEditRequest();
}

void DrawingTouchController::SetPositionChanged(Callback callback) {
  positionChanged_ = callback ? std::move(callback) : NoAction();
}

void DrawingTouchController::SetMemberRange(double origin, numeric::Quantity length) {
  origin_ = origin;
  memberLength_ = std::move(length);
}

// Without a page nothing is locked.
bool DrawingTouchController::EditingLocked() const { return page_ && page_->StyleVariant(); }

std::optional<numeric::Quantity> DrawingTouchController::KeypadValue() const {
  const std::shared_ptr<IKeypadPresenter> presenter = page_ ? page_->KeypadPresenter() : nullptr;
  return presenter ? presenter->GetKeypadValue() : std::nullopt;
}

void DrawingTouchController::CreateLayers() {
  DiagramSection& section = *section_;
  IMarkerHandle& handle = *handle_;
  // Set before the handle is connected, so that the section already answers with this controller's
  // length and origin.
  section.SetController(this);
  handle.Connect(*this, section.MarkerStrip());
  for (const bool fromEnd : {false, true}) {
    auto layer = std::make_shared<DiagramValueLayer>();
    // The layer keeps a plain pointer to the section, which therefore has to outlive any use of
    // the layer's value.
    layer->SetOwner(&section);
    layer->SetFromEnd(fromEnd);
    layer->SetChanged([this] { NotifyChanged(); });
    // Runs after a typed value is stored: the handle brings the labels up to date before the
    // pending item is recorded.
    layer->SetApplied([this] {
      if (handle_) handle_->SyncLabels();
      AppendPending();
    });
    layer->SetEditEndedCallback([this] {
      const std::shared_ptr<PositionValue> position = section_ ? section_->MarkerStrip().Position() : nullptr;
      // Hands over the position itself, not the distance the label shows. With origin 0 and length
      // 10, an end label reading 4 reports 6.
      if (editCommitted_ && position) editCommitted_(position->Position());
    });
    if (fromEnd) {
      section.MarkerStrip().SetEndLayer(std::move(layer));
    } else {
      section.MarkerStrip().SetStartLayer(std::move(layer));
    }
  }
}

DiagramElement DrawingTouchController::HitTest(const numeric::DoubleVector& point) const {
  if (!section_) return {};
  // Labels go first because the marker's touch box spans the frame's full height and can cover a
  // nearby label, which could then not be tapped.
  if (auto layer = section_->HitTestLayers(point)) return DiagramElement::OfLayer(std::move(layer));
  const std::optional<geometry::Box2D> marker = section_->MarkerStrip().MarkerBounds();
  if (handle_ && marker && marker->Contains(point)) return DiagramElement::OfHandle(handle_);
  return {};
}

void DrawingTouchController::TouchesBegan(const framework::PointerInput& input) {
  const DiagramElement e = HitTest(input.Position);
  // The previous touch's state goes first, but selected_ stays: it names the layer being edited,
  // not the one being pressed.
  active_ = {};
  underFinger_ = {};
  pressed_ = false;
  pressedAtBegin_ = false;
  // A label is only marked here; its edit waits for the release. If editing is locked, a press on
  // a label sets nothing, and no drag starts either, since an element found as a layer carries no
  // handle.
  if (e.Layer() && !EditingLocked()) {
    underFinger_ = e;
  } else if (e.Handle()) {
    active_ = e;
    underFinger_ = e;
    pressed_ = true;
    pressedAtBegin_ = true;
    e.Handle()->StartDrag(input.Position);
    NotifyChanged();
  }
  changed_();
}

void DrawingTouchController::TouchesMoved(const framework::PointerInput& input) {
  if (pressed_) {
    // A step the content cannot map would store a NaN or infinite position in the page.
    const bool maps = section_ && input.Position.Count() > 0 && std::isfinite(input.Position.X()) &&
                      section_->PositionAtX(input.Position.X()).has_value();
    if (maps && active_.Handle()) (void)active_.Handle()->MoveTo(input.Position, input.Velocity);
    changed_();
    if (moved_) moved_();
  } else {
    // No drag is running, so the finger only changes what is marked; sliding from one label to the
    // other moves the mark along.
    underFinger_ = HitTest(input.Position);
    changed_();
  }
}

void DrawingTouchController::TouchesEnded(const framework::PointerInput& input) {
  // Kept before the flag is cleared, since the choice of element below depends on it.
  const bool began = pressedAtBegin_;
  pressedAtBegin_ = false;
  underFinger_ = {};
  if (pressed_) {
    if (active_.Handle()) active_.Handle()->EndDrag();
    pressed_ = false;
  }
  // A touch that began on the handle stays with it wherever it ends, so a marker dropped over a
  // label does not open the keypad. Other touches count for what lies under the release point, not
  // where they began.
  const DiagramElement e = began ? active_ : HitTest(input.Position);
  if (e.IsNone()) {
    CloseOverlays();
    return;
  }
  // The end of a drag stops here, without closing any overlay.
  if (!e.Layer() || EditingLocked()) return;
  // Runs before the selection changes, so the callback still sees the previous selected layer.
  if (editStarting_) editStarting_();
  selected_ = e.LayerPtr();
  // The handle becomes the active element while the label is being edited.
  active_ = handle_ ? DiagramElement::OfHandle(handle_) : DiagramElement();
  const std::optional<geometry::Box2D> bounds = e.Layer()->Label().VisibleBounds();
  // A label 60 by 20 gives an anchor of 104 by 64. One without visible bounds falls back to an
  // empty box at the content's origin, widened by the same margin.
  const geometry::Box2D anchor =
      (bounds ? *bounds : geometry::Box2D(numeric::DoubleVector::Zero2(), numeric::DoubleVector::Zero2()))
          .Inflate(kAnchorMargin, kAnchorMargin);
  editRequested_(e.LayerPtr(), anchor);
}

void DrawingTouchController::TouchesCancelled() {
  // The state is cleared before listeners are told, so a redraw no longer finds the cancelled
  // touch. The handle's drag is cancelled even if no press state was set.
  if (ResetPressState()) NotifyChanged();
  if (handle_) handle_->CancelDrag();
}

bool DrawingTouchController::ResetPressState() {
  // Taken before the fields are cleared. pressedAtBegin_ needs no test of its own, as it is set
  // only together with pressed_.
  const bool wasSet = pressed_ || !active_.IsNone() || !underFinger_.IsNone() || selected_;
  pressed_ = false;
  active_ = {};
  underFinger_ = {};
  selected_.reset();
  pressedAtBegin_ = false;
  return wasSet;
}

void DrawingTouchController::ResetAndNotify() {
  if (ResetPressState()) NotifyChanged();
}

void DrawingTouchController::NotifyChanged() { changed_(); }

// Stores the current item as it is, null included, and leaves it in place, so repeated edits can
// add the same item again.
void DrawingTouchController::AppendPending() { pendingItems_.push_back(pendingItem_); }

void DrawingTouchController::CloseOverlays() {
  // Whatever the page shows over its content goes: a popover, and the keypad, which the page's
  // presenter shows inside the page.
  if (const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current())) {
    host->ReplaceContent(nullptr);
  }
  const std::shared_ptr<IKeypadPresenter> presenter = page_ ? page_->KeypadPresenter() : nullptr;
  // Close is called only on an open keypad, so a tap on empty content does not send a second close
  // to one already shut.
  if (presenter && presenter->IsOpen()) presenter->Close();
}

}  // namespace ui::sketch
