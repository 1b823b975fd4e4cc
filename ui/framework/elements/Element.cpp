/*
 * Keeps platform-neutral element state and applies it to a native peer that may be attached later.
 * Property writes pass through RunOnPeer, which consults a stage that OnChildAttached turns to
 * Attached and Release to Released; one mutex guards the stage, the peer and the queue, but not
 * the children, callbacks or flags. A pointer event runs a guarded step: a hook, a hit test, then
 * OnPressChanged, and a release inside posts the tap instead of running it. Redraw requests end in
 * the peer's Redraw, while Draw renders and falls back to an overlay on failure.
 */
#include "ui/framework/elements/Element.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/SyncSignal.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {

constexpr std::string_view kSource = "framework element";

services::ErrorSink& Sink() { return services::ErrorSink::Default(); }

// Runs work that left its caller's call chain (posted to the main thread) guarded.
void RunGuarded(const Element::Action& action, std::string_view detail) {
  services::SafeInvoke::TryRun(Sink(), action, kSource, detail);
}

geometry::Box2D ZeroBox() {
  return geometry::Box2D(numeric::DoubleVector::Create(2), numeric::DoubleVector::Create(2));
}

}  // namespace

Element::Element()
    : redrawSignal_(std::make_unique<services::SyncSignal>("element redraw")),
      inputSignal_(std::make_unique<services::SyncSignal>("element input")) {}

// Defined here because the header only forward-declares SyncSignal, and the unique_ptr members
// need the complete type to delete it.
Element::~Element() = default;

// --- Look flags ---

void Element::SetHighlighted(bool value) {
  if (value == isHighlighted_) return;
  isHighlighted_ = value;
  Refresh();
}

void Element::SetMarked(bool value) {
  if (value == isMarked_) return;
  isMarked_ = value;
  Refresh();
}

void Element::ClearLookFlags() {
  isHighlighted_ = false;
  isMarked_ = false;
}

// --- The native peer ---

std::shared_ptr<INativeView> Element::NativePeer() const {
  // The caller gets its own shared_ptr, so the peer outlives a Release on another thread for as
  // long as the caller holds it.
  std::lock_guard hold(peerMutex_);
  return peer_;
}

std::shared_ptr<INativeView> Element::RequiredNativePeer() const {
  auto peer = NativePeer();
  if (!peer) throw services::NullReferenceError("the element has no native peer");
  return peer;
}

// Leaves stage_ alone: with a peer stored but the attach step not yet run, writes still queue.
void Element::StorePeer(std::shared_ptr<INativeView> peer) {
  std::lock_guard hold(peerMutex_);
  peer_ = std::move(peer);
}

bool Element::IsReleased() const {
  std::lock_guard hold(peerMutex_);
  return stage_ == PeerStage::Released;
}

// The lock ends before the action runs, because actions call NativePeer, which takes the same
// non-recursive mutex. A release can come in between, so actions must test the peer for null
// themselves.
void Element::RunOnPeer(Action action) {
  {
    std::lock_guard hold(peerMutex_);
    if (stage_ == PeerStage::Waiting) {
      pending_.push_back(std::move(action));
      return;
    }
    // After the release there is no peer to act on, and none will come.
    if (stage_ == PeerStage::Released) return;
  }
  action();
}

std::weak_ptr<Element> Element::WeakSelf() {
  auto weak = weak_from_this();
  // An expired pointer would turn the posted work into a silent no-op, so it fails here instead.
  // This also rules out calls from a constructor, where no shared_ptr owns the element yet.
  if (weak.expired()) throw std::logic_error("an element must be owned by a std::shared_ptr");
  return weak;
}

// --- Peer-backed properties ---

double Element::Alpha() const { return RequiredNativePeer()->Alpha(); }

void Element::SetAlpha(double alpha) {
  // Capturing a raw this is enough here, since the action either runs inside this call or waits in
  // the element's own queue.
  RunOnPeer([this, alpha] {
    if (auto peer = NativePeer()) peer->SetAlpha(alpha);
  });
}

bool Element::Hidden() const { return RequiredNativePeer()->Hidden(); }

void Element::SetHidden(bool hidden) {
  RunOnPeer([this, hidden] {
    if (auto peer = NativePeer()) peer->SetHidden(hidden);
  });
}

geometry::Box2D Element::Frame() const {
  // A queued SetFrame is not visible here: after SetFrame with a 100 by 50 box before the attach,
  // this still gives the zero box, and Bounds and the hit tests follow it.
  const auto peer = NativePeer();
  return peer ? peer->Frame() : ZeroBox();
}

void Element::SetFrame(const geometry::Box2D& frame) {
  RunOnPeer([this, frame] {
    if (auto peer = NativePeer()) peer->SetFrame(frame);
  });
}

geometry::ColorRgba Element::BackgroundColor() const { return RequiredNativePeer()->BackgroundColor(); }

void Element::SetBackgroundColor(const geometry::ColorRgba& color) {
  RunOnPeer([this, color] {
    if (auto peer = NativePeer()) peer->SetBackgroundColor(color);
  });
}

// --- Children ---

const std::shared_ptr<Element>& Element::ChildAt(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("child index " + std::to_string(index) + " is outside the element's " +
                            std::to_string(children_.size()) + " children");
  }
  // The reference points into children_, so adding or removing children can invalidate it.
  return children_[index];
}

void Element::AddChildrenOrdered(ElementList children, bool keepOrder) {
  // Copied into the list before the move below empties the parameter. Duplicates are not filtered
  // out.
  children_.insert(children_.end(), children.begin(), children.end());
  RunOnPeer([this, children = std::move(children), keepOrder] { ShowChildren(children, keepOrder); });
}

void Element::ShowChildren(const ElementList& children, bool keepOrder) {
  for (const auto& child : children) {
    // Listener is the child's peer, so null means not attached yet. The attach has to come before
    // the views are collected, or NativePeer would give null for new children.
    if (!child->Listener()) NodeTree::AttachChild(child, key_);
  }
  ViewArray views;
  views.reserve(children.size());
  // For children A, B, C the views are A, B, C with keepOrder, leaving C on top, and C, B, A
  // without it, leaving A on top.
  for (const auto& child : children) views.push_back(child->NativePeer());
  // The platform shows a later view above an earlier one: reversed, the first child ends on top.
  if (!keepOrder) std::reverse(views.begin(), views.end());
  if (auto peer = NativePeer()) peer->SetChildViews(views);
}

void Element::RemoveChild(const std::shared_ptr<Element>& child) {
  // An element that is not in the list changes nothing here, but the detach of its view is still
  // requested below.
  const auto found = std::find(children_.begin(), children_.end(), child);
  if (found != children_.end()) children_.erase(found);
  // Queued like the additions, so that before the attach the removal follows the additions it
  // undoes; the detach itself runs on the main thread, posted (no one waits for it).
  RunOnPeer([this, child] {
    // Holds this element weakly but the child strongly, so the child's view can still be found
    // after the list has dropped its reference.
    auto detach = [weak = WeakSelf(), child] {
      const auto self = weak.lock();
      if (!self) return;
      const auto peer = self->NativePeer();
      const auto view = child->NativePeer();
      if (peer && view) peer->DetachView(view);
    };
    // On the main thread a failure reaches the caller directly; the posted run has no caller left,
    // so it goes through RunGuarded.
    if (platform::Runtime::IsMainThread()) {
      detach();
    } else {
      DispatcherAccess::Required()->RunOnMainThread([detach] { RunGuarded(detach, "removing a child view"); });
    }
  });
}

void Element::SetChildren(const ElementList& children) { SetChildrenWith(children, false); }

void Element::SetChildrenInOrder(const ElementList& children) { SetChildrenWith(children, true); }

// Works out both differences before touching children_, since adding and removing change it. Kept
// children are not reordered: with A, B, C listed and D, C given, D is added, A and B are removed,
// and the result is C, D.
void Element::SetChildrenWith(const ElementList& children, bool keepOrder) {
  const auto contains = [](const ElementList& list, const std::shared_ptr<Element>& element) {
    return std::find(list.begin(), list.end(), element) != list.end();
  };
  ElementList added;
  for (const auto& child : children) {
    if (!contains(children_, child)) added.push_back(child);
  }
  ElementList removed;
  for (const auto& child : children_) {
    if (!contains(children, child)) removed.push_back(child);
  }
  // Runs even when nothing is new, in which case the peer gets an empty view array.
  AddChildrenOrdered(std::move(added), keepOrder);
  for (const auto& child : removed) RemoveChild(child);
}

// --- Geometry ---

geometry::Box2D Element::Bounds() const {
  const auto frame = Frame();
  return geometry::Box2D::Init(0.0, 0.0, frame.Width(), frame.Height());
}

geometry::Box2D Element::DrawingBox() const {
  // A 100 by 40 element with padding 5 at top and bottom and 10 at left and right gives an 80 by
  // 30 box starting at (10, 5).
  return Bounds().DeflateByMargins(padding_.Top, padding_.Bottom, padding_.Left, padding_.Right);
}

numeric::DoubleVector Element::ToChildPoint(const numeric::DoubleVector& point, const Element& child) {
  // With a child frame starting at (10, 5), the point (30, 20) becomes (20, 15).
  return point - child.Frame().Start();
}

bool Element::IgnoresPointer() const {
  const auto peer = RequiredNativePeer();
  return peer->Alpha() <= 0.0 || peer->Hidden();
}

bool Element::InBounds(const numeric::DoubleVector& point) const {
  const auto box = Bounds();
  // Both coordinates must pass: in a 100 by 40 element (100, 40) is inside and (101, 10) is not.
  return numeric::DoubleVector::AllGreaterOrEqual(point, box.Start()) &&
         numeric::DoubleVector::AllLessOrEqual(point, box.End());
}

bool Element::ContainsPoint(const numeric::DoubleVector& point) const {
  if (!hitChildrenOnly_) return InBounds(point);
  // The element's own bounds are not tested, so a child reaching beyond them can still be hit. The
  // child applies its own HitChildrenOnly setting in turn. Children need a peer here, because
  // IgnoresPointer requires one.
  for (const auto& child : children_) {
    if (child->IgnoresPointer()) continue;
    if (child->ContainsPoint(ToChildPoint(point, *child))) return true;
  }
  return false;
}

double Element::MeasureHeight(double /*width*/) const { return Measure()[1]; }

// --- Input ---

bool Element::RunPointerStep(PointerInput& input, const char* detail, void (Element::*step)(PointerInput&)) {
  // The steps and hooks work on a copy, so fields they assign do not change the caller's input.
  PointerInput copy = input;
  return services::SafeInvoke::TryRun(Sink(), [this, &copy, step] { (this->*step)(copy); }, kSource, detail);
}

bool Element::OnPointerPressed(PointerInput& input) {
  return RunPointerStep(input, "pointer pressed", &Element::PressedStep);
}
bool Element::OnPointerMoved(PointerInput& input) { return RunPointerStep(input, "pointer moved", &Element::MovedStep); }
bool Element::OnPointerReleased(PointerInput& input) {
  return RunPointerStep(input, "pointer released", &Element::ReleasedStep);
}
bool Element::OnPointerCancelled(PointerInput& input) {
  return RunPointerStep(input, "pointer cancelled", &Element::CancelledStep);
}

void Element::PressedStep(PointerInput& input) {
  // A tap handler alone does not bring this feedback. It comes before the activationBlocked_ test,
  // so a blocked element gives it too.
  if ((asyncTapAction_ || tapAction_) && hapticKind_ == 2) {
    if (auto peer = NativePeer()) peer->PerformHapticFeedback(2);
  }
  // The hook runs before activationBlocked_ is read, so a hook that sets the flag affects this
  // same event.
  OnPointerPressedCore(input);
  if (activationBlocked_) return;
  if (ContainsPoint(input.Position)) OnPressChanged(true);
}

void Element::MovedStep(PointerInput& input) {
  OnPointerMovedCore(input);
  const bool inside = ContainsPoint(input.Position);
  // Called on every unblocked move, not just on crossings, so overrides must accept repeated equal
  // values. Sliding out reports false and sliding back in reports true.
  if (!activationBlocked_) OnPressChanged(inside);
}

void Element::ReleasedStep(PointerInput& input) {
  OnPointerReleasedCore(input);
  // The element's own box decides the tap, also when only its children take hits.
  if (!activationBlocked_ && !tapSuppressed_ && InBounds(input.Position)) Activate();
  if (!activationBlocked_) OnPressChanged(false);
}

void Element::CancelledStep(PointerInput& input) {
  OnPointerCancelledCore(input);
  if (!activationBlocked_) OnPressChanged(false);
}

bool Element::ShouldBeginPan(const numeric::DoubleVector& /*position*/, const numeric::DoubleVector& /*velocity*/) {
  return true;
}

void Element::EndEditing(bool /*force*/) { DispatcherAccess::Required()->DismissKeyboard(); }

// With both kinds of action set, one tap posts both runs, the plain one first. They hold the
// element weakly, so a tap still waiting does not keep it alive.
void Element::Activate() {
  const auto host = DispatcherAccess::Required();
  const auto weak = WeakSelf();
  if (tapAction_ || tapHandler_) {
    host->RunOnMainThread([weak] {
      if (const auto self = weak.lock()) RunGuarded([&self] { self->RunTap(); }, "tap");
    });
  }
  if (asyncTapAction_) {
    (void)host->InvokeOnMainThread<bool>([weak] {
      const auto self = weak.lock();
      return self ? self->RunAsyncTap() : platform::AsyncTask<bool>::FromResult(false);
    });
  }
}

void Element::RunTap() {
  // Release clears tapAction_ but not tapHandler_, so without this check a tap posted earlier
  // would still run the handler.
  if (IsReleased()) return;
  // The handler runs first, once, whether or not there is a tap action.
  const bool handled = tapHandler_ && tapHandler_(*this);
  // The handler's answer does not stop the action: with a tap action set, a false answer still
  // gives feedback and runs it.
  const bool feedback = handled || static_cast<bool>(tapAction_);
  if (feedback) {
    if (auto peer = NativePeer()) peer->PerformHapticFeedback(hapticKind_ != 0 ? 1 : 0);
  }
  if (tapAction_) tapAction_(*this);
}

platform::AsyncTask<bool> Element::RunAsyncTap() {
  // A second tap while one is running ends here with false. Past this point the signal must be
  // left again, which the continuation below does.
  if (!inputSignal_->Enter()) return platform::AsyncTask<bool>::FromResult(false);
  // A strong reference, unlike the weak one in Activate: the element must live until the
  // continuation has left the signal.
  auto self = shared_from_this();
  // Guarded on its own, so that failing feedback neither skips the action nor leaves the signal
  // held.
  RunGuarded(
      [this] {
        if (auto peer = NativePeer()) peer->PerformHapticFeedback(hapticKind_ != 0 ? 1 : 0);
      },
      "asynchronous tap feedback");
  auto run = services::SafeInvoke::TryRunAsync(
      Sink(),
      [self] {
        // The local copy keeps the callable alive during the call, even if the action replaces
        // asyncTapAction_.
        const auto action = self->asyncTapAction_;
        return action ? action(*self) : platform::AsyncTask<void>::FromResult();
      },
      "asynchronous tap");
  return run.Then([self](const platform::AsyncTask<bool>& done) {
    // Left before the hook, so OnAsyncTapFinished finds the signal free and its failure cannot
    // keep later taps out.
    self->inputSignal_->Leave();
    RunGuarded([&self] { self->OnAsyncTapFinished(); }, "asynchronous tap finished");
    return !done.Failure() && done.Result();
  });
}

// --- Drawing ---

void Element::Draw(geometry::IDrawingTarget& target) {
  // Set outside the guarded run, so a failed first drawing also lets Refresh through from then on.
  neverDrawn_ = false;
  services::SafeInvoke::TryRun(
      Sink(),
      [this, &target] {
        // Left before rendering, so a redraw requested from within Render can post a new step.
        redrawSignal_->Leave();
        const auto frame = Frame();
        target.SetSize(frame.Width(), frame.Height(), DispatcherAccess::Required()->DisplayScale());
        Render(target);
        if (afterRender_) afterRender_(target);
      },
      kSource, "drawing", [&target](const std::exception_ptr&) { DrawMessageOverlay(target); });
}

// Static, so it depends on no element state that may have caused the failure. It works in the
// target's pixels, not in frame units.
void Element::DrawMessageOverlay(geometry::IDrawingTarget& target) {
  const auto pixelWidth = target.PixelWidth();
  const auto pixelHeight = target.PixelHeight();
  if (!pixelWidth || !pixelHeight) return;
  const auto box = geometry::Box2D::Init(0.0, 0.0, *pixelWidth, *pixelHeight);
  const geometry::SolidBrush fill(kOverlayFill.MultiplyAlpha(0.8));
  target.FillRectangle(&fill, 0.0, 0.0, box.Width(), box.Height());
  const geometry::SolidBrush ink(kOverlayText);
  geometry::DrawingTargetExtensions::DrawTextInBox(target, kOverlayMessage, Theme::Current()->Font18(), &ink,
                                                   box.Deflate(LayoutMetrics::Snap(44.0 / 3.0)));
}

void Element::Refresh() {
  // Nothing is lost by skipping: the first Draw reads the current state anyway.
  if (neverDrawn_) return;
  RunOnPeer([this] {
    if (auto peer = NativePeer()) peer->Redraw();
  });
}

void Element::RequestRedraw() {
  // Of three requests made before the posted step runs, the first enters and posts, and the other
  // two return here. Unlike Refresh, this does not queue for a peer that is still to come.
  if (!redrawSignal_->Enter()) return;
  try {
    DispatcherAccess::Required()->RunOnMainThread([weak = WeakSelf()] {
      const auto self = weak.lock();
      if (!self) return;
      // Left before the peer is asked: when this step finds no peer, or the platform never draws
      // the view, later requests must still get through.
      self->redrawSignal_->Leave();
      RunGuarded(
          [&self] {
            if (auto peer = self->NativePeer()) peer->Redraw();
          },
          "redraw");
    });
  } catch (...) {
    // Without a posted step nothing would leave the signal, and later requests would be swallowed.
    redrawSignal_->Leave();
    throw;
  }
}

void Element::RefreshWithChildren() {
  RequiredNativePeer()->Redraw();
  // Goes one level down, not to grandchildren, and skips children without a peer.
  for (const auto& child : children_) {
    if (auto view = child->NativePeer()) view->Redraw();
  }
}

void Element::InvalidateLayout(Action change) {
  // Two waits in a row: RunOnPeer holds the request until the attach, then it is posted to the
  // main thread. After a release the change is dropped along with the request.
  RunOnPeer([this, change = std::move(change)] {
    DispatcherAccess::Required()->RunOnMainThread([weak = WeakSelf(), change] {
      const auto self = weak.lock();
      if (!self) return;
      RunGuarded(
          [&self, &change] {
            // Runs before Relayout so that the pass sees its effect; if it throws, no pass is
            // requested.
            if (change) change();
            if (auto peer = self->NativePeer()) peer->Relayout();
          },
          "layout request");
    });
  });
}

void Element::RunAfterLayout(Action action) {
  // The raw this holds because InvalidateLayout runs the change only after locking its weak
  // reference. The action joins layoutHost_ right before the pass is requested.
  InvalidateLayout([this, action = std::move(action)] { layoutHost_.Add(action); });
}

// --- Virtual operations: the base's answers ---

void Element::OnPressChanged(bool /*pressed*/) {}

numeric::DoubleVector Element::Measure() const {
  return requestedSize_ ? requestedSize_ : numeric::DoubleVector::Create(2);
}

void Element::OnPointerCancelledCore(PointerInput& /*input*/) {}
void Element::OnPointerReleasedCore(PointerInput& /*input*/) {}
void Element::OnPointerMovedCore(PointerInput& /*input*/) {}
void Element::OnPointerPressedCore(PointerInput& /*input*/) {}
void Element::OnAsyncTapFinished() {}

void Element::Render(geometry::IDrawingTarget& target) {
  DrawBackground(target);
  DrawContent(target);
}

void Element::BuildContent() {}
void Element::DrawContent(geometry::IDrawingTarget& /*target*/) {}
void Element::DrawBackground(geometry::IDrawingTarget& /*target*/) {}
void Element::LayoutChildren() {}

// --- INode ---

std::shared_ptr<FrameworkObject> Element::CreateChild(const std::any& /*key*/) {
  return DispatcherAccess::Required()->CreateNativeView(RequestedPeer());
}

void Element::AddChild(const std::shared_ptr<FrameworkObject>& child) {
  // Checked here too, so that a second attach leaves the first peer in place.
  services::Guard::IsFalse(services::Guard::Strict(), isAttached_, "element attached twice");
  auto view = std::dynamic_pointer_cast<INativeView>(child);
  // The cast also gives null for a null child, so that ends in the same error. The checks precede
  // StorePeer, so a rejected object leaves the stored peer unchanged.
  if (!view || !AcceptsPeer(*view)) {
    throw services::InvalidCastError("the object made for the element is not of its peer type " +
                                     RequestedPeer().Name());
  }
  StorePeer(std::move(view));
}

void Element::OnChildAttached() {
  services::Guard::IsFalse(services::Guard::Strict(), isAttached_, "element attached twice");
  // Drained in rounds: a write made on another thread while a round runs is queued behind it, so
  // the peer sees every write once and in the order made; the stage turns to Attached only when a
  // round finds the queue empty.
  for (;;) {
    std::vector<Action> round;
    {
      std::lock_guard hold(peerMutex_);
      // A release during the drain ends the attach here: no Prepare, no BuildContent, and
      // isAttached_ stays false.
      if (stage_ == PeerStage::Released) return;
      if (pending_.empty()) {
        stage_ = PeerStage::Attached;
        break;
      }
      // Swapped out under the lock and run without it, since the actions lock the mutex
      // themselves. With two queued writes, the first of which queues a third, round one runs two,
      // round two runs one, and the next pass finds the queue empty.
      round.swap(pending_);
    }
    for (const auto& action : round) action();
  }
  RequiredNativePeer()->Prepare();
  // The stage is already Attached, so children added here are attached and shown at once.
  // IsAttached still reads false until this returns.
  BuildContent();
  isAttached_ = true;
}

void Element::ForEachChild(const std::function<void(INode&)>& action) const {
  // The action must not add or remove children of this element, as that would invalidate the
  // iteration.
  for (const auto& child : children_) action(*child);
}

void Element::OnTreeChanged() {}
void Element::OnAttached() {}
void Element::OnDetached() {}
void Element::OnPageAppearing() {}
void Element::HandleValue(const std::any& /*value*/) {}

std::shared_ptr<INodeListener> Element::Listener() const { return NativePeer(); }

void Element::Release() {
  for (const auto& child : children_) child->Release();
  // Called without holding the mutex, so the peer may call back into NativePeer or RunOnPeer.
  if (const auto peer = NativePeer()) peer->Release();
  {
    // All three change under one lock, so another thread cannot see the Released stage with a peer
    // still stored. Nothing sets the stage back, so a released element does not become attached
    // again.
    std::lock_guard hold(peerMutex_);
    peer_.reset();
    pending_.clear();
    stage_ = PeerStage::Released;
  }
  afterRender_ = nullptr;
  tapAction_ = nullptr;
}

}  // namespace ui::framework
