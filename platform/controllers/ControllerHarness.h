// The test harness with controllers: what a user does to controllers (tap the left bar button,
// turn the device) on top of the view harness's input. Each ability runs the main loop until
// idle before it returns.
#pragma once

#include "platform/controllers/Orientation.h"
#include "platform/views/ViewHarness.h"

namespace platform {

class ViewController;

class ControllerHarness : public ViewHarness {
 public:
  // How long a rotation takes, as will-rotate is told.
  static constexpr double kRotationSeconds = 0.3;

  ControllerHarness();
  explicit ControllerHarness(Options options);
  ~ControllerHarness();

  // A window with the root controller, made key and visible; the passes have run.
  std::shared_ptr<Window> ShowRootController(const std::shared_ptr<ViewController>& controller);

  // Presses the left bar button of the key window's visible top controller, whether the bar is
  // shown or not. No such button is a std::logic_error.
  void TapLeftBarButton();

  // Turns the device. An orientation the key window's root controller does not support (or does
  // not autorotate to), or the current one, changes nothing. Otherwise the root controller and
  // the controllers it shows are told will-rotate (orientation, 0.3 s), the screen and the window
  // turn, the layout pass runs, and they are told did-rotate with the previous orientation.
  void Rotate(Orientation orientation);
};

}  // namespace platform
