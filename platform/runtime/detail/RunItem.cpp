// Running queued main-loop and worker items.
#include "platform/runtime/detail/RunItem.h"

#include <exception>

#include "platform/runtime/UnhandledFailure.h"
#include "platform/runtime/detail/InvokeWait.h"
#include "platform/runtime/detail/TaskState.h"

namespace platform::detail {

// Runs one queued item and catches what its action throws, so the failure reaches an Invoke's
// waiting caller or UnhandledFailure instead of the calling loop.
void RunMainItem(const Action& action, InvokeWait* wait, std::string_view origin) {
  if (wait) {
    wait->Run(action);
    return;
  }
  try {
    action();
  } catch (...) {
    UnhandledFailure::Raise(std::current_exception(), origin);
  }
}

void RunWorkItem(const Action& action, TaskState* state, std::string_view origin) {
  try {
    action();
    if (state) state->Complete(TaskStatus::RanToCompletion);
  } catch (...) {
    // Raised before Complete, so a thread waiting on the task wakes only after the failure was
    // reported.
    UnhandledFailure::Raise(std::current_exception(), origin);
    if (state) state->Complete(TaskStatus::Faulted);
  }
}

}  // namespace platform::detail
