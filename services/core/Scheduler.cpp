// Posting, delaying and the reported invocation.
#include "services/core/Scheduler.h"

#include <chrono>
#include <cstdio>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/UnhandledFailure.h"
#include "services/core/Diagnostics.h"
#include "services/core/ErrorSink.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"

namespace services {

namespace {

// Hands actions to the platform's task pool and turns what they throw into a report instead of
// letting it travel back through the returned task. Failures of posted and asynchronous work end
// in HandleFailure, while a plain delayed action goes through SafeInvoke with the default error
// sink. The calls share no state; each queued closure owns its action, so the caller's copy may
// go.
constexpr std::string_view kFailureEvent = "scheduled-action-failure";
constexpr std::string_view kLoudText = "a scheduled action failed";
constexpr std::string_view kDelayedSource = "delayed action";
constexpr std::string_view kDelayedDetail = "Scheduler.RunAfterDelay";

// A last-resort line on standard output, written whole.
void SchedulerConsoleLine(std::string_view text) noexcept {
  // The view need not end in a zero byte, so its length is passed as the precision, which printf
  // takes as an int.
  std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

}  // namespace

platform::Task Scheduler::Post(Action action) {
  return platform::Runtime::Pool()->Post([action = std::move(action)] { InvokeReported(action, true); });
}

platform::Task Scheduler::RunAfterDelay(int milliseconds, Action action) {
  return platform::Runtime::Pool()->Delay(std::chrono::milliseconds(milliseconds), [action = std::move(action)] {
    SafeInvoke::TryRun(ErrorSink::Default(), action, kDelayedSource, kDelayedDetail);
  });
}

void Scheduler::InvokeReported(const Action& action, bool quiet) noexcept {
  std::exception_ptr failure;
  try {
    Diagnostics::WatchUnhandled();
    if (!action) throw NullReferenceError("the action is empty");
    action();
    return;
  } catch (...) {
    failure = std::current_exception();
  }
  HandleFailure(failure, quiet);
}

platform::Task Scheduler::RunAfterDelayAsync(int milliseconds, AsyncAction action) {
  return platform::Runtime::Pool()->Delay(std::chrono::milliseconds(milliseconds),
                                          [action = std::move(action)] { InvokeReportedAsync(action, true); });
}

void Scheduler::InvokeReportedAsync(const AsyncAction& action, bool quiet) noexcept {
  // Declared outside the try so that the checks below can still use the task once it has started.
  platform::AsyncTask<void> task;
  try {
    if (!action) throw NullReferenceError("the action is empty");
    task = action();
    if (!task.IsValid()) throw NullReferenceError("the action returned no task");
  } catch (...) {
    HandleFailure(std::current_exception(), quiet);
    return;
  }
  // A task already complete is settled here on the calling thread, where a null failure means it
  // ended well.
  if (task.IsCompleted()) {
    if (const auto failure = task.Failure()) HandleFailure(failure, quiet);
    return;
  }
  try {
    task.Then([quiet](const platform::AsyncTask<void>& done) {
      if (const auto failure = done.Failure()) HandleFailure(failure, quiet);
    });
  } catch (...) {
    // Attaching failed (no memory): what the task does can no longer be watched; say so.
    HandleFailure(std::current_exception(), quiet);
  }
}

void Scheduler::HandleFailure(const std::exception_ptr& failure, bool quiet) noexcept {
  try {
    // Inside the try because this function is noexcept: a throw from the reporting itself would
    // otherwise end the process.
    Diagnostics::ReportException(failure, kFailureEvent);
    if (!quiet) {
      Log::Level2(kLoudText);
      std::rethrow_exception(failure);
    }
  } catch (...) {
    // Not quiet: the rethrow above lands here, so the message is written twice.
    SchedulerConsoleLine(MessageOf(failure));
    // When not quiet this is normally the rethrown failure. If reporting or logging threw, it is
    // that second failure, so the two lines can differ, and a throw from reporting prints them
    // even for a quiet call.
    SchedulerConsoleLine(MessageOf(std::current_exception()));
  }
}

}  // namespace services
