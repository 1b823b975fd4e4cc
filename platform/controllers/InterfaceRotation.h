// The turn of the interface when the device turns: the window's root controller and the
// controllers it shows are told will-rotate, the screen and the window turn (when the turn is
// between portrait and landscape), presented controllers cover the window again, the layout runs,
// and they are told did-rotate with the previous orientation. The test harness and the window
// backend both turn the interface through it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/controllers/Orientation.h"
#include "platform/kit/Rect.h"

namespace platform {

class ViewController;
class Window;

// The controllers presented in the window: from the root controller, each presented one and the
// ones presented over the tops of navigation stacks, first presented first.
[[nodiscard]] std::vector<std::shared_ptr<ViewController>> PresentedControllers(const Window& window);

// How long a turn takes, as will-rotate is told.
inline constexpr double kInterfaceRotationSeconds = 0.3;

struct RotationSteps {
  // Gives the screen its turned size and insets (the harness's screen, or the running one).
  std::function<void(Size size, Insets safeArea)> turnScreen;
  // Runs the pending work and the passes between will-rotate and did-rotate, and after.
  std::function<void()> settle;
};

// False, with nothing told, when the window has no root controller, the orientation is the
// current one, or the root controller does not support or autorotate to it.
bool RotateInterface(Window& window, Orientation orientation, double durationSeconds, const RotationSteps& steps);

}  // namespace platform
