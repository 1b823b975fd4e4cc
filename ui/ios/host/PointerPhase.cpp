/*
 * Routes a touch phase to the one matching pointer handler of an element, handing on the caller's
 * input.
 */
#include "ui/ios/host/PointerPhase.h"

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PointerInput.h"

namespace ui::ios {

void SendPointer(framework::Element& element, PointerPhase phase, framework::PointerInput& input) {
  // There is no default case: a value outside the four phases calls nothing.
  switch (phase) {
    case PointerPhase::Began:
      element.OnPointerPressed(input);
      break;
    case PointerPhase::Moved:
      element.OnPointerMoved(input);
      break;
    case PointerPhase::Ended:
      element.OnPointerReleased(input);
      break;
    case PointerPhase::Cancelled:
      element.OnPointerCancelled(input);
      break;
  }
}

}  // namespace ui::ios
