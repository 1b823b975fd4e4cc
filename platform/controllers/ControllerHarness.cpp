#include "platform/controllers/ControllerHarness.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/controllers/BarButton.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"

namespace platform {
namespace {

std::shared_ptr<Window> RequireKeyWindow(const char* member) {
  auto window = Window::KeyWindow();
  if (!window) throw std::logic_error(std::string("ControllerHarness::") + member + ": no window is visible");
  return window;
}

// The controller the user sees in the stack: descends through navigation stacks to their tops.
std::shared_ptr<ViewController> VisibleLeaf(std::shared_ptr<ViewController> controller) {
  while (auto stack = std::dynamic_pointer_cast<NavigationStack>(controller)) {
    auto top = stack->VisibleController();
    if (!top) break;
    controller = top;
  }
  return controller;
}

// The controller and those it shows, parents first.
void ForEachShown(const std::shared_ptr<ViewController>& controller, const std::function<void(ViewController&)>& action) {
  action(*controller);
  for (const auto& child : controller->ShownChildren()) ForEachShown(child, action);
}

}  // namespace

ControllerHarness::ControllerHarness() : ControllerHarness(Options{}) {}

ControllerHarness::ControllerHarness(Options options) : ViewHarness(std::move(options)) {
  SetCurrentInterfaceOrientation(Orientation::Portrait);
}

ControllerHarness::~ControllerHarness() { SetCurrentInterfaceOrientation(Orientation::Portrait); }

std::shared_ptr<Window> ControllerHarness::ShowRootController(const std::shared_ptr<ViewController>& controller) {
  auto window = Window::Create();
  SetRootViewController(*window, controller);
  window->MakeKeyAndVisible();
  RunUntilIdle();
  return window;
}

void ControllerHarness::TapLeftBarButton() {
  auto window = RequireKeyWindow("TapLeftBarButton");
  auto root = RootViewController(*window);
  auto top = root ? VisibleLeaf(root) : nullptr;
  const auto button = top ? top->GetNavigationItem().LeftBarButton() : nullptr;
  if (!button)
    throw std::logic_error("ControllerHarness::TapLeftBarButton: the visible controller " +
                           (top ? "\"" + top->Title() + "\"" : std::string("(none)")) + " has no left bar button");
  button->Press();
  RunUntilIdle();
}

void ControllerHarness::Rotate(Orientation orientation) {
  auto window = RequireKeyWindow("Rotate");
  auto root = RootViewController(*window);
  const Orientation previous = CurrentInterfaceOrientation();
  if (!root || orientation == previous || (root->SupportedOrientations() & MaskOf(orientation)) == 0 ||
      !root->ShouldAutorotate(orientation))
    return;
  ForEachShown(root, [&](ViewController& c) { c.WillRotate(orientation, kRotationSeconds); });
  if (IsLandscape(orientation) != IsLandscape(previous)) {
    const Screen screen = Screen::Main();
    const Size size = screen.Profile().size;
    const Insets in = screen.SafeAreaInsets();
    // The insets turn with the screen: the portrait top inset goes to the sides in landscape.
    const Insets turned = IsLandscape(orientation) ? Insets{0, in.top, in.bottom, in.top} : Insets{in.left, 0, in.bottom, 0};
    SetScreenSize({size.height, size.width}, turned);
    window->SetFrame({0, 0, size.height, size.width});
  }
  SetCurrentInterfaceOrientation(orientation);
  RunUntilIdle();
  ForEachShown(root, [&](ViewController& c) { c.DidRotate(previous); });
  RunUntilIdle();
}

}  // namespace platform
