// ElementPeer: the base of peers that are themselves framework elements (the paged container).
//
// The platform host's view factory makes such a peer for its owner element; it is the owner's
// INativeView and, as an element, has a native peer of its own: a plain view that shows its child
// controls. What the owner asks of its peer with an effect on screen (alpha, hidden flag, frame,
// background colour, child views, haptics, the user flag, redraw, relayout) is passed on to that
// own peer directly, so a peer element receives its frame and its layout requests; Prepare does
// nothing. Before the own peer exists (and after the release) the setters go through the
// element's own peer queue (RunOnPeer), and the getters that need the peer fail with
// services::NullReferenceError.
#pragma once

#include <any>
#include <memory>
#include <utility>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {

class ElementPeer : public TypedElement<IPlainViewPeer>, public virtual INativeView {
 public:
  // Stored for subclasses; the class itself does not use them.
  [[nodiscard]] const std::any& SlotA() const { return slotA_; }
  void SetSlotA(std::any value) { slotA_ = std::move(value); }
  [[nodiscard]] const std::any& SlotB() const { return slotB_; }
  void SetSlotB(std::any value) { slotB_ = std::move(value); }
  [[nodiscard]] bool FlagA() const { return flagA_; }
  void SetFlagA(bool value) { flagA_ = value; }
  [[nodiscard]] bool FlagB() const { return flagB_; }
  void SetFlagB(bool value) { flagB_ = value; }

  // The element this object is the peer of; null when it is gone or was never set.
  [[nodiscard]] std::shared_ptr<Element> OwnerElement() const { return owner_.lock(); }
  // This object's own native peer.
  [[nodiscard]] std::shared_ptr<INativeView> NativeView() const { return NativePeer(); }

  // --- INativeView ---
  [[nodiscard]] std::shared_ptr<FrameworkObject> Owner() const override { return owner_.lock(); }
  // Keeps the owner when it is an element, none otherwise.
  void SetOwner(const std::shared_ptr<FrameworkObject>& owner) override;
  [[nodiscard]] double Alpha() const override;
  void SetAlpha(double alpha) override;
  [[nodiscard]] bool Hidden() const override;
  void SetHidden(bool hidden) override;
  // The own peer's frame; the zero box without one.
  [[nodiscard]] geometry::Box2D Frame() const override;
  void SetFrame(const geometry::Box2D& frame) override;
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override;
  void SetBackgroundColor(const geometry::ColorRgba& color) override;
  // The very array object the own peer returns.
  [[nodiscard]] std::shared_ptr<const ViewArray> ChildViews() const override;
  [[nodiscard]] bool UserFlag() const override;
  void SetUserFlag(bool value) override;
  void Prepare() override;
  // The element's release step, then the owner and the own peer are dropped.
  void Release() override;
  void Redraw() override;
  void Relayout() override;
  void SetChildViews(const ViewArray& views) override;
  void DetachView(const std::shared_ptr<INativeView>& view) override;
  void PerformHapticFeedback(std::int32_t kind) override;
  void Attached() override;
  void Detached() override;
  void SetParent(const std::shared_ptr<INode>& parent) override { SetOwner(parent); }

 protected:
  ElementPeer() = default;

 private:
  // Runs the call on the own peer now when it exists, else through the element's peer queue.
  void Forward(std::function<void(INativeView&)> call);

  std::any slotA_;
  std::any slotB_;
  std::weak_ptr<Element> owner_;
  bool flagA_ = false;
  bool flagB_ = false;
};

}  // namespace ui::framework
