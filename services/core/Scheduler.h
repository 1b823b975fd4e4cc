// The entry point that moves work off the calling thread or into the future, always guarded.
//
// Nothing run here reaches the platform with a failure: posted work runs through
// InvokeReported (quiet), delayed work through the guarded runner with the default error sink.
// Neither runs on the calling thread nor on the main thread; work that must touch the screens
// goes to the main loop (platform::Runtime::Main) instead.
#pragma once

#include <exception>
#include <functional>

#include "platform/runtime/AsyncTask.h"
#include "platform/runtime/Task.h"

namespace services {

class Scheduler {
 public:
  using Action = std::function<void()>;
  // An action that starts asynchronous work and returns its task.
  using AsyncAction = std::function<platform::AsyncTask<void>()>;

  // Runs the action on a worker of the platform's task pool as InvokeReported(action, quiet);
  // returns the task at once. The task always ends normally: a failure is reported instead.
  static platform::Task Post(Action action);

  // Runs the action guarded on a worker no earlier than `milliseconds` from now (a negative
  // delay counts as zero); a failure is reported through the default error sink and swallowed.
  // Returns the continuation's task at once.
  static platform::Task RunAfterDelay(int milliseconds, Action action);

  // Runs the action on the calling thread and never throws. A failure (an empty action counts
  // as a null reference) is reported; unless quiet it is also logged at level 2 and its message
  // written twice to standard output.
  static void InvokeReported(const Action& action, bool quiet) noexcept;
  static void InvokeLogged(const Action& action) noexcept { InvokeReported(action, false); }
  static void InvokeQuiet(const Action& action) noexcept { InvokeReported(action, true); }

  // RunAfterDelay for an asynchronous action: no earlier than `milliseconds` from now a worker
  // runs InvokeReportedAsync(action, quiet). Returns the continuation's task at once.
  static platform::Task RunAfterDelayAsync(int milliseconds, AsyncAction action);

  // Starts the action on the calling thread and returns without waiting for its task; never
  // throws. A failure of the action or of its task (an empty action, or one that returns no
  // task, counts as a null reference) is handled as InvokeReported handles one. A task complete
  // on return is handled before this call returns; otherwise the handling runs as the task's
  // continuation (on the main loop when called on the main thread, else on the task pool).
  static void InvokeReportedAsync(const AsyncAction& action, bool quiet) noexcept;
  static void InvokeQuietAsync(const AsyncAction& action) noexcept { InvokeReportedAsync(action, true); }

 private:
  // Step 2 of the reported invocation: reports the failure, and unless quiet logs it and writes
  // it to the console. Never throws.
  static void HandleFailure(const std::exception_ptr& failure, bool quiet) noexcept;
};

}  // namespace services
