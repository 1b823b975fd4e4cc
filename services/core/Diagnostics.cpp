// Exception reporting and the handler of unhandled failures.
#include "services/core/Diagnostics.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/runtime/UnhandledFailure.h"
#include "services/core/DiagnosticEvent.h"
#include "services/core/FailureReport.h"
#include "services/core/IEventTracker.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

SharedSlot<IEventTracker>& ErrorTrackerSlot() {
  static SharedSlot<IEventTracker> slot;
  return slot;
}

void ConsoleLine(const std::string& text) noexcept {
  std::fprintf(stdout, "%s\n", text.c_str());
  std::fflush(stdout);
}

bool IsStdException(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception&) {
    return true;
  } catch (...) {
    return false;
  }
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
    if (const auto tracker = ErrorTracker()) tracker->Track(eventName, payload.ToJson());
  } catch (...) {
    const auto second = std::current_exception();
    try {
      DiagnosticEvent::FromException(second, std::string(kReportFailedText));
    } catch (...) {
      ConsoleLine(MessageOf(failure));
      ConsoleLine(MessageOf(second));
      ConsoleLine(MessageOf(std::current_exception()));
    }
  }
}

void Diagnostics::WatchUnhandled() {
  // Every posted action passes through here, so after the first install this is one check of
  // a flag: no allocation, no lock, and a handler that start-up code installs later stays. A
  // failed install leaves the flag clear, so the next call tries again.
  static std::atomic<bool> installed{false};
  if (installed.load(std::memory_order_acquire)) return;
  static std::mutex installing;  // guards the first install
  std::lock_guard hold(installing);
  if (installed.load(std::memory_order_relaxed)) return;
  platform::UnhandledFailure::SetHandler(&Diagnostics::OnUnhandledException);
  installed.store(true, std::memory_order_release);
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
