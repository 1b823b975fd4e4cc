// PanelTransitions: showing and hiding a sliding panel, and running the step that does it as a
// chain of asynchronous results. Every step of a chain runs as a view animation on the main loop
// (ease-out), even when the chain is completed from a worker, because the steps touch views; a
// chain keeps its steps' order. On the tablet display kind a refresh runs before and after the
// step.
#pragma once

#include <functional>

namespace ui::framework {
class INativeView;
}

namespace ui::screens {

class PanelTransitions {
 public:
  using Action = std::function<void()>;

  // How far a hidden panel lies below where it is shown.
  static constexpr double kHiddenOffset = 132.0;

  // Shown: opacity 1, nothing else (the layout puts the frame back). Hidden: the frame moved down
  // by 132, opacity 0 and, on the tablet display kind, the view's user flag set.
  static void ApplyState(bool shown, framework::INativeView& view);
  // Starts the chain [refresh,] step[, refresh] (the refreshes only on the tablet display kind)
  // on the main loop and returns at once; the steps run there in that order, each when the
  // animation of the one before has ended.
  static void Run(Action refresh, Action step);
  // Starts a chain of the one step and returns at once.
  static void RunStep(Action step);

  // True on the tablet display kind (device kind 2); false without a theme or environment.
  [[nodiscard]] static bool IsTabletDisplay();
};

}  // namespace ui::screens
