/*
 * Turns a window's interface in one synchronous pass. RotateInterface first checks that the root
 * controller accepts the orientation, then tells the shown controllers, resizes the screen and
 * window, records the new orientation and lets the caller's settle step run before and after the
 * closing callbacks. Both optional steps are skipped when empty.
 */
#include "platform/controllers/InterfaceRotation.h"

#include <memory>
#include <vector>

#include "platform/controllers/ViewController.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"

namespace platform {

namespace {

// The controller and those it shows, parents first.
void ForEachShown(const std::shared_ptr<ViewController>& controller, const std::function<void(ViewController&)>& action) {
  action(*controller);
  for (const auto& child : controller->ShownChildren()) ForEachShown(child, action);
}

}  // namespace

std::vector<std::shared_ptr<ViewController>> PresentedControllers(const Window& window) {
  std::vector<std::shared_ptr<ViewController>> out;
  std::function<void(const std::shared_ptr<ViewController>&)> walk = [&](const std::shared_ptr<ViewController>& c) {
    for (const auto& child : c->ShownChildren()) walk(child);
    // Children are walked first: if a stack's top presents A and the stack itself presents B, the
    // result is A, B.
    if (auto p = c->PresentedController()) {
      out.push_back(p);
      walk(p);
    }
  };
  if (auto root = RootViewController(window)) walk(root);
  return out;
}

bool RotateInterface(Window& window, Orientation orientation, double durationSeconds, const RotationSteps& steps) {
  auto root = RootViewController(window);
  const Orientation previous = CurrentInterfaceOrientation();
  // LandscapeRight (3) has mask 8, which 26 contains; PortraitUpsideDown (2) has mask 4, which 26
  // lacks, so that turn is refused.
  if (!root || orientation == previous || (root->SupportedOrientations() & MaskOf(orientation)) == 0 ||
      !root->ShouldAutorotate(orientation))
    return false;
  ForEachShown(root, [&](ViewController& c) { c.WillRotate(orientation, durationSeconds); });
  if (IsLandscape(orientation) != IsLandscape(previous)) {
    const Screen screen = Screen::Main();
    const Size size = screen.Profile().size;
    const Insets in = screen.SafeAreaInsets();
    // The insets turn with the screen: the portrait top inset goes to the sides in landscape.
    const Insets turned = IsLandscape(orientation) ? Insets{0, in.top, in.bottom, in.top} : Insets{in.left, 0, in.bottom, 0};
    if (steps.turnScreen) steps.turnScreen({size.height, size.width}, turned);
    window.SetFrame({0, 0, size.height, size.width});
    // Presented controllers cover the window whichever way it turned.
    for (const auto& c : PresentedControllers(window)) c->GetView()->SetFrame(window.Bounds());
  }
  // Recorded between the callbacks: WillRotate still reads the old orientation, while the layout
  // run by settle reads the new one.
  SetCurrentInterfaceOrientation(orientation);
  if (steps.settle) steps.settle();
  ForEachShown(root, [&](ViewController& c) { c.DidRotate(previous); });
  if (steps.settle) steps.settle();
  return true;
}

}  // namespace platform
