// PointerRouter: a container element that hands the pointer on to the child under it.
//
// The first child in the list that lies under the pointer and takes it (it does not ignore the
// pointer and passes touches on) becomes the pointer target; with AddChildren that is the topmost
// view. The target follows the pointer from child to child while it is down, and a release over a
// child activates that child. Children get the event in their own coordinates.
//
// The router alone decides the activation: a target is released with its own tap held back, so a
// release over the target activates it once (its own release would have activated it too), and
// not at all while the router's ActivationBlocked is set. A child's own TapSuppressed and
// ActivationBlocked still refuse the activation.
#pragma once

#include <functional>
#include <memory>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {

class PointerRouter : public TypedElement<IPlainViewPeer> {
 public:
  PointerRouter() = default;

  // The child that took the last press and has not been released yet; null when none.
  [[nodiscard]] const std::shared_ptr<Element>& PointerTarget() const { return pointerTarget_; }

  // Each runs guarded through the default error sink (a failure answers false).
  // True when a child took the press.
  bool OnPointerPressed(PointerInput& input) override;
  // True when a child took the move, else whether a target was let go.
  bool OnPointerMoved(PointerInput& input) override;
  // True when a child took the release, else whether a target was let go.
  bool OnPointerReleased(PointerInput& input) override;
  // True when a child took the cancellation; the target stays.
  bool OnPointerCancelled(PointerInput& input) override;

 private:
  using Step = std::function<void(Element& child, const numeric::DoubleVector& local)>;

  // Gives the step the first child under the position that takes the pointer; true when one did.
  bool Dispatch(const numeric::DoubleVector& position, const Step& step);
  // Releases the old target and presses the new one; false when the target does not change.
  bool SetTarget(const std::shared_ptr<Element>& target, const PointerInput& input);
  // Runs the entry guarded; false on failure.
  bool Guarded(const char* detail, const std::function<bool()>& entry);

  std::shared_ptr<Element> pointerTarget_;
};

}  // namespace ui::framework
