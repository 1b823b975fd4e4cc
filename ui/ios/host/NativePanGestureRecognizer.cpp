/*
 * Feeds a pan to the owner element in two steps: the should-begin probe asks whether the pan may
 * start, and the target then turns each state change into a pointer call with position and
 * velocity in the view's coordinates. View and owner are looked up afresh on each call, so a pan
 * whose view or owner is gone reaches nobody.
 */
#include "ui/ios/host/NativePanGestureRecognizer.h"

#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/host/NativeIosView.h"

namespace ui::ios {

std::shared_ptr<NativePanGestureRecognizer> NativePanGestureRecognizer::Create(
    const std::shared_ptr<NativeIosView>& view) {
  if (!view) throw services::NullReferenceError("a pan recogniser needs a view");
  auto recognizer = std::make_shared<NativePanGestureRecognizer>();
  recognizer->view_ = view;
  // The recogniser stores both closures, so a strong pointer captured here would keep it alive
  // through itself.
  const std::weak_ptr<NativePanGestureRecognizer> weak = recognizer;
  recognizer->SetShouldBegin([weak](platform::GestureTracker&) {
    const auto self = weak.lock();
    // A probe that outlives the recogniser answers false, which refuses the pan.
    return self && self->ShouldBegin();
  });
  recognizer->targetToken_ = recognizer->AddTarget([weak](platform::GestureTracker&) {
    if (const auto self = weak.lock()) self->OnStateChanged();
  });
  return recognizer;
}

void NativePanGestureRecognizer::Detach() {
  view_.reset();
  SetShouldBegin(nullptr);
  // With the token cleared, a second call skips the removal.
  if (targetToken_) {
    RemoveTarget(*targetToken_);
    targetToken_.reset();
  }
}

bool NativePanGestureRecognizer::ShouldBegin() {
  const auto view = View();
  if (!view) return false;
  const auto owner = std::dynamic_pointer_cast<framework::Element>(view->Owner());
  if (!owner) return false;
  const auto at = LocationIn(view.get());
  const auto velocity = VelocityIn(view.get());
  return owner->ShouldBeginPan(numeric::DoubleVector::CreateXY(at.x, at.y),
                               numeric::DoubleVector::CreateXY(velocity.x, velocity.y));
}

void NativePanGestureRecognizer::OnStateChanged() {
  const auto view = View();
  if (!view) return;
  const auto at = LocationIn(view.get());
  const auto velocity = VelocityIn(view.get());
  const auto owner = std::dynamic_pointer_cast<framework::Element>(view->Owner());
  if (!owner) return;
  framework::PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(at.x, at.y);
  // Per second becomes per millisecond: 500 points per second is passed on as 0.5.
  input.Velocity = numeric::DoubleVector::CreateXY(velocity.x, velocity.y).DivideScalar(1000.0);
  switch (State()) {
    case platform::GestureState::Changed:
      owner->OnPointerMoved(input);
      break;
    case platform::GestureState::Began:
      // A touch that already reached the owner is continued by the pan, not pressed again.
      if (!view->TouchActive()) owner->OnPointerPressed(input);
      view->SetPanActive(true);
      break;
    default:
      view->SetTouchActive(false);
      view->SetPanActive(false);
      owner->OnPointerReleased(input);
      break;
  }
}

}  // namespace ui::ios
