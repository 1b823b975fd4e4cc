// Delivers touches to a window's views: hit testing at touch down, the gesture trackers of the
// hit view and its ancestors (their arbitration and cancel requests), and the touch callbacks of
// the hit view. The test harness and the window backends share it, so that a mouse in a window
// and a test's tap take the same path.
//
// The router made last serves the views' "left the window" notice (touches of a view that leaves
// its window are cancelled) until it ends; made, used and ended on the main thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/Rect.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class Window;

class TouchRouter {
 public:
  TouchRouter();
  ~TouchRouter();
  TouchRouter(const TouchRouter&) = delete;
  TouchRouter& operator=(const TouchRouter&) = delete;

  // A finger touches the window at a point of its bounds (the caller checks the bounds).
  void Down(Window& window, Point point, int finger, Milliseconds now);
  // The finger moves, lifts or is cancelled; std::logic_error when it is not down, except for
  // Cancel, which changes nothing then.
  void Move(Point point, int finger, Milliseconds now);
  void Up(Point point, int finger, Milliseconds now);
  void Cancel(int finger, Milliseconds now);

  [[nodiscard]] bool IsDown(int finger) const;
  // The fingers down, in increasing order.
  [[nodiscard]] std::vector<int> Fingers() const;

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform
