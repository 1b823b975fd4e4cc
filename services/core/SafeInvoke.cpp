// The guarded runs and the reporting of what they catch.
#include "services/core/SafeInvoke.h"

#include <cstdio>

#include "services/core/DiagnosticEvent.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/ErrorSink.h"
#include "services/core/FailureReport.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"

namespace services {

namespace {

// Runs callbacks and turns a thrown failure into a false result, a rethrow or a call to an error
// callback. TryRun and TryRunAsync hold the failure as an exception pointer and pass it to Report
// before the caller or the callback gets it. Report works inside the sink's own guarded run and
// falls back to the console. TryRunPlain shares none of this and only orders the callbacks.
std::optional<std::string> TextOrAbsent(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// The console line of last resort when reporting itself fails.
void ConsoleLine(const std::string& text) noexcept {
  std::fprintf(stdout, "%s\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace

ErrorSink& SafeInvoke::DefaultSink() { return ErrorSink::Default(); }

bool SafeInvoke::TryRun(ErrorSink& sink, const Action& action, std::string_view source, std::string_view detail,
                        const OnError& onError, Rethrow rethrow, const SourceFactory& sourceFactory) {
  std::exception_ptr failure;
  try {
    if (!action) throw NullReferenceError("the guarded action is empty");
    action();
    return true;
  } catch (...) {
    failure = std::current_exception();
  }
  std::string sourceText(source);
  if (sourceFactory) {
    // If the factory gives nothing or throws before the assignment, sourceText keeps the caller's
    // source.
    sink.Run([&] {
      if (auto made = sourceFactory()) sourceText = std::move(*made);
    });
  }
  Report(sink, sourceText, detail, failure);
  // Leaves before the callback below, so onError is not called when the failure is rethrown.
  if (rethrow == Rethrow::Yes) std::rethrow_exception(failure);
  sink.Run([&] {
    if (onError) onError(failure);
  });
  return false;
}

void SafeInvoke::Report(ErrorSink& sink, std::string_view source, std::string_view detail,
                        const std::exception_ptr& failure, PostToReporter post) noexcept {
  const bool processed = sink.Run([&] {
    // LogException throws on a null failure, so a missing inner one has to be skipped here.
    if (const auto inner = InnerOf(failure)) Log::LogException(inner);
    DiagnosticEvent::FromException(failure, TextOrAbsent(source));
    if (post == PostToReporter::No) return;
    if (const auto reporter = sink.Reporter()) {
      FailureReport report;
      report.message = TextOrAbsent(source);
      report.detail = TextOrAbsent(detail);
      report.exception = ExceptionSummary::FromException(failure);
      reporter->Post(kCaughtEventName, report);
    }
  });
  if (!processed) ConsoleLine("a caught failure could not be reported: " + MessageOf(failure));
}

namespace {

// The state of one TryRunAsync call: what its continuation needs once the action's task is done.
struct AsyncRun {
  // Not owned: the sink must outlive the action's task, since the continuation still uses it.
  ErrorSink* sink;
  // A copy, because the caller's view may be gone when the continuation runs.
  std::string detail;
  SafeInvoke::OnError onError;
  PostToReporter post;
  Rethrow rethrow;
  platform::TaskSource<bool> result;
};

// Completes the call with the outcome of the action's task (or of the action itself): true on
// success; a failure reported, then rethrown into the call's task or handed to onError.
void TryRunAsyncStep(AsyncRun& run, const std::exception_ptr& failure) {
  if (!failure) {
    run.result.SetResult(true);
    return;
  }
  SafeInvoke::Report(*run.sink, {}, run.detail, failure, run.post);
  if (run.rethrow == Rethrow::Yes) {
    run.result.SetFailure(failure);
    return;
  }
  // The callback runs before the result is set, so it has finished by the time the returned task
  // completes.
  run.sink->Run([&] {
    if (run.onError) run.onError(failure);
  });
  run.result.SetResult(false);
}

}  // namespace

platform::AsyncTask<bool> SafeInvoke::TryRunAsync(ErrorSink& sink, const AsyncAction& action, std::string_view detail,
                                                  const OnError& onError, PostToReporter post, Rethrow rethrow) {
  // Shared so that the continuation's captured copy keeps the state alive after this method has
  // returned.
  auto run = std::make_shared<AsyncRun>(AsyncRun{&sink, std::string(detail), onError, post, rethrow, {}});
  auto result = run->result.Task();
  platform::AsyncTask<void> task;
  try {
    if (!action) throw NullReferenceError("the guarded asynchronous action is empty");
    task = action();
    if (!task.IsValid()) throw NullReferenceError("the guarded asynchronous action returned no task");
  } catch (...) {
    TryRunAsyncStep(*run, std::current_exception());
    return result;
  }
  // Finishing inline here is what makes the returned task complete on return; only a pending task
  // needs the continuation.
  if (task.IsCompleted()) {
    TryRunAsyncStep(*run, task.Failure());
  } else {
    task.Then([run](const platform::AsyncTask<void>& done) { TryRunAsyncStep(*run, done.Failure()); });
  }
  return result;
}

bool SafeInvoke::TryRunPlain(ErrorSink& /*sink*/, const Action& action, const OnError& onError,
                             const Action& onFinally, Rethrow rethrow) {
  bool completed = false;
  std::exception_ptr passedOn;  // the failure that leaves after the final action
  try {
    if (!action) throw NullReferenceError("the guarded action is empty");
    action();
    completed = true;
  } catch (...) {
    if (rethrow == Rethrow::Yes) {
      passedOn = std::current_exception();
    } else if (onError) {
      // A failure thrown by onError is held back too, so that onFinally still runs before it
      // leaves.
      try {
        onError(std::current_exception());
      } catch (...) {
        passedOn = std::current_exception();
      }
    }
  }
  // Stands outside the try, so a failure of its own reaches the caller in place of passedOn.
  if (onFinally) onFinally();
  if (passedOn) std::rethrow_exception(passedOn);
  return completed;
}

}  // namespace services
