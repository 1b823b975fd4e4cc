// Posting, delaying and the reported invocation.
#include "services/Scheduler.h"

#include <chrono>
#include <cstdio>

#include "platform/Runtime.h"
#include "platform/UnhandledFailure.h"
#include "services/Log.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/guard/LogSeam.h"

namespace services {

namespace {

// Runs actions on the runtime's pool inside wrappers that let no exception out into the pool. Post
// goes through InvokeReported in quiet mode, RunAfterDelay through RunGuarded; an empty action is
// turned into a NullReferenceError and handled like a failure of the action itself. Both wrappers
// pass failures to ReportFailure, which logs first and then informs Guard. Standard output is the
// fallback when that reporting throws.
constexpr std::string_view kFailureEvent = "scheduled-action-failure";
constexpr std::string_view kDelayedSource = "delayed action";

// A last-resort line on standard output, written whole.
void ConsoleLine(std::string_view text) noexcept {
  // A string_view need not end in a zero byte, so the length is passed as the precision, which
  // printf takes as an int.
  std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

void ReportFailure(const std::exception_ptr& failure, std::string_view eventName) {
  LogSeam::LogFailure(failure, std::string(eventName), std::nullopt, std::nullopt);
  Guard::FailStatic(failure, std::nullopt, eventName);
}

// The guarded run of delayed actions: the failure is reported and swallowed.
void RunGuarded(const Scheduler::Action& action, std::string_view source) noexcept {
  try {
    if (!action) throw NullReferenceError("the action is empty");
    action();
  } catch (...) {
    try {
      ReportFailure(std::current_exception(), source);
    } catch (...) {
      ConsoleLine(platform::UnhandledFailure::MessageOf(std::current_exception()));
    }
  }
}

}  // namespace

platform::Task Scheduler::Post(Action action) {
  return platform::Runtime::Pool()->Post([action = std::move(action)] { InvokeReported(action, true); });
}

platform::Task Scheduler::RunAfterDelay(int milliseconds, Action action) {
  return platform::Runtime::Pool()->Delay(std::chrono::milliseconds(milliseconds),
                                          [action = std::move(action)] { RunGuarded(action, kDelayedSource); });
}

// Being noexcept, it gives the caller no sign of a failure beyond the reports. With quiet true the
// console is used only if ReportFailure throws, and then shows the action's message followed by
// the reporting's.
void Scheduler::InvokeReported(const Action& action, bool quiet) noexcept {
  std::exception_ptr failure;
  try {
    if (!action) throw NullReferenceError("the action is empty");
    action();
    return;
  } catch (...) {
    // Kept in a variable so that reporting runs after this handler has ended and the later catch
    // can still print the action's own failure.
    failure = std::current_exception();
  }
  try {
    ReportFailure(failure, kFailureEvent);
    if (!quiet) {
      Log::Level2("a scheduled action failed");
      std::rethrow_exception(failure);
    }
  } catch (...) {
    // Not quiet: the rethrow above lands here, so the message is written twice.
    ConsoleLine(platform::UnhandledFailure::MessageOf(failure));
    ConsoleLine(platform::UnhandledFailure::MessageOf(std::current_exception()));
  }
}

}  // namespace services
