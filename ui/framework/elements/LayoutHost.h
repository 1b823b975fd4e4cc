// LayoutHost: an element's queue of actions that run after its next layout pass.
//
// The native view runs each layout pass through RunGuarded; the actions queued until then leave
// as one batch posted to the main loop, after the pass and outside the platform's layout call.
// Main thread only: the pending list is not locked.
#pragma once

#include <functional>
#include <vector>

namespace ui::framework {

class LayoutHost {
 public:
  using Action = std::function<void()>;

  void Add(Action action);
  // Runs the layout action and then Flush, each guarded: a failure is reported through the
  // default error sink and never leaves this call.
  void RunGuarded(const Action& layout);
  // Hands the queued actions, as one batch, to the platform host's main loop and empties the
  // queue; nothing is posted when it is empty. Each action of the batch runs guarded, so a
  // failing one does not stop those after it; actions added while the batch runs wait for the
  // next Flush. services::NullReferenceError when a batch is due and no host is installed.
  void Flush();

  [[nodiscard]] const std::vector<Action>& Pending() const { return pending_; }

 private:
  std::vector<Action> pending_;
};

}  // namespace ui::framework
