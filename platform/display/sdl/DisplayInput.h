// Applies what the window's events mean (DisplayAction) to the application on the main thread:
// the finger through the same touch path as the test harness, keys and typed text to the first
// responder, the lifecycle to the application, the window's size to the key window, and the
// reserved style chord to the platform's interface style.
#pragma once

#include <functional>
#include <memory>

#include "platform/display/sdl/DisplayAction.h"
#include "platform/runtime/TaskPool.h"

namespace platform {
class TouchRouter;
}

namespace platform::sdl {

class DisplayInput {
 public:
  // Told when the window's longer side changes from its height to its width (landscape true) or
  // back, after the key window took the new size; the controllers' rotation hangs here.
  using TurnHandler = std::function<void(bool landscape)>;

  DisplayInput();
  ~DisplayInput();
  DisplayInput(const DisplayInput&) = delete;
  DisplayInput& operator=(const DisplayInput&) = delete;

  void SetTurnHandler(TurnHandler handler);

  // Applies one action at the loop's time `now`. Close cancels a touch still down before the
  // application hears it will terminate, then asks the application to quit.
  void Apply(const DisplayAction& action, Milliseconds now);

  [[nodiscard]] bool FingerDown() const;

 private:
  std::unique_ptr<TouchRouter> router_;
  TurnHandler turned_;
};

}  // namespace platform::sdl
