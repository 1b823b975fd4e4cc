// Exception reporting and the handler of unhandled failures.
#include "services/Diagnostics.h"

#include <cstdio>
#include <string>

#include "platform/Runtime.h"
#include "platform/UnhandledFailure.h"
#include "services/DiagnosticEvent.h"
#include "services/FailureReport.h"
#include "services/IEventTracker.h"
#include "services/Log.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

// Turns a caught or unhandled failure into a log entry and, when a tracker is set, a tracked error
// event. OnUnhandledException logs the failure under its own text and then hands it to
// ReportException, so one unhandled failure is logged twice. Both are noexcept and fall back to
// standard output when logging throws. WatchUnhandled has to run before the platform can call the
// handler, and until SetErrorTracker has run the reports end at the log.
SharedSlot<IEventTracker>& ErrorTrackerSlot() {
  static SharedSlot<IEventTracker> slot;
  return slot;
}

void ConsoleLine(const std::string& text) noexcept {
  std::fprintf(stdout, "%s\n", text.c_str());
  std::fflush(stdout);
}

// Finds the type by rethrowing, since an exception_ptr cannot be inspected directly. The pointer
// must not be null, because rethrowing a null one is undefined; the caller tests that first.
bool IsStdException(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool OnMainThread() {
  return platform::Runtime::HasMain() && platform::Runtime::Main()->IsMainThread();
}

}  // namespace

void Diagnostics::ReportException(const std::exception_ptr& failure, std::string_view eventName) noexcept {
  try {
    if (failure) {
      DiagnosticEvent::FromException(failure, std::string(kReportText));
    } else {
      Log::Level3(kReportText);  // an absent failure is reported with empty data
    }
    ErrorPayload payload;
    payload.exception = ExceptionData::FromException(failure);
    if (const auto tracker = ErrorTracker()) {
      tracker->Track(eventName, payload.ToJson());
      // Waits only off the main thread, so that the main thread is not held up. Where no main
      // runtime exists OnMainThread gives false and the wait takes place.
      if (!OnMainThread()) tracker->WaitForFlush(kFlushWait);
    }
  } catch (...) {
    const auto second = std::current_exception();
    try {
      DiagnosticEvent::FromException(second, std::string(kReportFailedText));
    } catch (...) {
      // One line each for the original failure, for what broke its reporting, and for what broke
      // the report of that.
      ConsoleLine(MessageOf(failure));
      ConsoleLine(MessageOf(second));
      ConsoleLine(MessageOf(std::current_exception()));
    }
  }
}

void Diagnostics::WatchUnhandled() {
  // The platform keeps one handler; setting the same one again changes nothing.
  platform::UnhandledFailure::SetHandler(&Diagnostics::OnUnhandledException);
}

void Diagnostics::OnUnhandledException(const std::exception_ptr& failure, std::string_view /*origin*/) noexcept {
  // Something thrown that is not a std::exception is logged as text only and reported with
  // empty data.
  const bool isException = failure && IsStdException(failure);
  try {
    if (isException) {
      DiagnosticEvent::FromException(failure, std::string(kUnhandledText));
    } else {
      Log::Level3(kUnhandledText);
    }
  } catch (...) {
    ConsoleLine(MessageOf(std::current_exception()));
  }
  ReportException(isException ? failure : nullptr, kUnhandledEventName);
}

std::shared_ptr<IEventTracker> Diagnostics::ErrorTracker() { return ErrorTrackerSlot().Load(); }

void Diagnostics::SetErrorTracker(std::shared_ptr<IEventTracker> tracker) {
  ErrorTrackerSlot().Store(std::move(tracker));
}

}  // namespace services
