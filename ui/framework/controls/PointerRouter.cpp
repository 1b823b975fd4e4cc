// PointerRouter: the pointer target and the routing of the four pointer events.
#include "ui/framework/controls/PointerRouter.h"

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"

namespace ui::framework {

namespace {

// The input in the child's coordinates; velocity and flag unchanged.
PointerInput ForChild(const PointerInput& input, const Element& child) {
  PointerInput local = input;
  // Only the copy is changed. The caller's input stays in the router's coordinates, so the same
  // event can be converted again for another child.
  local.Position = Element::ToChildPoint(input.Position, child);
  return local;
}

PointerInput WithPosition(const PointerInput& input, const numeric::DoubleVector& position) {
  PointerInput local = input;
  local.Position = position;
  return local;
}

}  // namespace

// The entry's answer counts only when the entry ran to its end. A caller can't tell a failure from
// a plain "not taken", as both come back as false.
bool PointerRouter::Guarded(const char* detail, const std::function<bool()>& entry) {
  bool answer = false;
  const bool ran = services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { answer = entry(); }, "PointerRouter", detail);
  return ran && answer;
}

bool PointerRouter::Dispatch(const numeric::DoubleVector& position, const Step& step) {
  // A copy: a step may change the children.
  const ElementList children = Children();
  for (const auto& child : children) {
    const numeric::DoubleVector local = ToChildPoint(position, *child);
    const bool hit = child->ContainsPoint(local);
    // A child that is hit but not usable doesn't end the search, so a later child in the list
    // under the same point can still take the event.
    const bool usable = !child->IgnoresPointer() && child->PassesTouchesToPlatform();
    if (hit && usable) {
      step(*child, local);
      return true;
    }
  }
  return false;
}

bool PointerRouter::SetTarget(const std::shared_ptr<Element>& target, const PointerInput& input) {
  // Compared by object, so a move within one child causes no release and press. With no target, a
  // null target also stops here, which gives the false answer of a move over nothing.
  if (target == pointerTarget_) return false;
  // The local pointer keeps the old target alive through its release, whatever the handler does to
  // the router.
  if (const auto previous = pointerTarget_) {
    // Held back: the router decides the activation after the release.
    const bool suppressed = previous->TapSuppressed();
    previous->SuppressTap();
    PointerInput local = ForChild(input, *previous);
    previous->OnPointerReleased(local);
    // Puts the child's own setting back, because OnPointerReleased reads TapSuppressed right after
    // this to decide the activation.
    previous->SetTapSuppressed(suppressed);
  }
  // Stored between the two calls: during the old target's release PointerTarget still names the
  // old one, and during the press it names the new one.
  pointerTarget_ = target;
  if (target) {
    PointerInput local = ForChild(input, *target);
    target->OnPointerPressed(local);
  }
  return true;
}

bool PointerRouter::OnPointerPressed(PointerInput& input) {
  return Guarded("pointer pressed", [&] {
    return Dispatch(input.Position,
                    [&](Element& child, const numeric::DoubleVector&) { SetTarget(child.shared_from_this(), input); });
  });
}

bool PointerRouter::OnPointerMoved(PointerInput& input) {
  return Guarded("pointer moved", [&] {
    const bool taken = Dispatch(input.Position, [&](Element& child, const numeric::DoubleVector& local) {
      // The old target sees the move before the target changes. Going from child A to child B
      // gives: A moved, A released, B pressed, B moved. Staying on A gives a single move, because
      // SetTarget then answers false.
      if (const auto target = pointerTarget_) {
        PointerInput moved = ForChild(input, *target);
        target->OnPointerMoved(moved);
      }
      if (SetTarget(child.shared_from_this(), input)) {
        PointerInput moved = WithPosition(input, local);
        child.OnPointerMoved(moved);
      }
    });
    return taken || SetTarget(nullptr, input);
  });
}

bool PointerRouter::OnPointerReleased(PointerInput& input) {
  return Guarded("pointer released", [&] {
    const bool taken = Dispatch(input.Position, [&](Element& child, const numeric::DoubleVector& local) {
      SetTarget(nullptr, input);
      // Asked after the release above, whose handler may have changed the child's state. The child
      // under the pointer is activated even when it was not the target.
      if (child.PassesTouchesToPlatform() && !ActivationBlocked() && child.ContainsPoint(local) &&
          !child.TapSuppressed() && !child.ActivationBlocked()) {
        child.Activate();
      }
    });
    return taken || SetTarget(nullptr, input);
  });
}

bool PointerRouter::OnPointerCancelled(PointerInput& input) {
  return Guarded("pointer cancelled", [&] {
    return Dispatch(input.Position, [&](Element& child, const numeric::DoubleVector& local) {
      PointerInput cancelled = WithPosition(input, local);
      child.OnPointerCancelled(cancelled);
    });
  });
}

}  // namespace ui::framework
