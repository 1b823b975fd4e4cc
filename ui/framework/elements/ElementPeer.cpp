/*
 * Relays what an owner element asks of its peer to this element's own native peer. Setters and
 * requests share one path, Forward, which calls the peer at once or queues the call until later.
 * Most getters read the peer directly, so they need it to exist already.
 */
#include "ui/framework/elements/ElementPeer.h"

#include "ui/framework/elements/NativeViewSupport.h"

namespace ui::framework {

void ElementPeer::SetOwner(const std::shared_ptr<FrameworkObject>& owner) {
  // The cast gives null for an owner that is not an Element, which also clears any earlier owner.
  owner_ = std::dynamic_pointer_cast<Element>(owner);
}

void ElementPeer::Forward(std::function<void(INativeView&)> call) {
  if (const auto peer = NativePeer()) {
    call(*peer);
    return;
  }
  // The peer is looked up again when the queued call runs, and the call is dropped if there is
  // none then.
  RunOnPeer([this, call = std::move(call)] {
    if (const auto peer = NativePeer()) call(*peer);
  });
}

double ElementPeer::Alpha() const { return RequiredNativePeer()->Alpha(); }
void ElementPeer::SetAlpha(double alpha) {
  Forward([alpha](INativeView& peer) { peer.SetAlpha(alpha); });
}

bool ElementPeer::Hidden() const { return RequiredNativePeer()->Hidden(); }
void ElementPeer::SetHidden(bool hidden) {
  Forward([hidden](INativeView& peer) { peer.SetHidden(hidden); });
}

geometry::Box2D ElementPeer::Frame() const { return Element::Frame(); }
void ElementPeer::SetFrame(const geometry::Box2D& frame) {
  // The frame is captured by value because a queued call can run after the caller's reference has
  // ended.
  Forward([frame](INativeView& peer) { peer.SetFrame(frame); });
}

geometry::ColorRgba ElementPeer::BackgroundColor() const { return RequiredNativePeer()->BackgroundColor(); }
void ElementPeer::SetBackgroundColor(const geometry::ColorRgba& color) {
  Forward([color](INativeView& peer) { peer.SetBackgroundColor(color); });
}

std::shared_ptr<const ViewArray> ElementPeer::ChildViews() const { return RequiredNativePeer()->ChildViews(); }

bool ElementPeer::UserFlag() const { return RequiredNativePeer()->UserFlag(); }
void ElementPeer::SetUserFlag(bool value) {
  Forward([value](INativeView& peer) { peer.SetUserFlag(value); });
}

void ElementPeer::Prepare() {}

void ElementPeer::Release() {
  // The base step runs first, while the owner and the peer are still set.
  Element::Release();
  owner_.reset();
  StorePeer(nullptr);
}

void ElementPeer::Redraw() {
  Forward([](INativeView& peer) { peer.Redraw(); });
}
void ElementPeer::Relayout() {
  Forward([](INativeView& peer) { peer.Relayout(); });
}
void ElementPeer::SetChildViews(const ViewArray& views) {
  // The copied array shares ownership of the views, keeping them alive until a queued call has
  // run.
  Forward([views](INativeView& peer) { peer.SetChildViews(views); });
}
void ElementPeer::DetachView(const std::shared_ptr<INativeView>& view) {
  Forward([view](INativeView& peer) { peer.DetachView(view); });
}
void ElementPeer::PerformHapticFeedback(std::int32_t kind) {
  Forward([kind](INativeView& peer) { peer.PerformHapticFeedback(kind); });
}

void ElementPeer::Attached() { NativeViewSupport::PushOwnerValueToChildren(*this); }
void ElementPeer::Detached() { NativeViewSupport::NotifyOwnerAndChildren(*this); }

}  // namespace ui::framework
