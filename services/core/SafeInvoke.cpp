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
    sink.Run([&] {
      if (auto made = sourceFactory()) sourceText = std::move(*made);
    });
  }
  Report(sink, sourceText, detail, failure);
  if (rethrow == Rethrow::Yes) std::rethrow_exception(failure);
  sink.Run([&] {
    if (onError) onError(failure);
  });
  return false;
}

void SafeInvoke::Report(ErrorSink& sink, std::string_view source, std::string_view detail,
                        const std::exception_ptr& failure) noexcept {
  const bool processed = sink.Run([&] {
    if (const auto inner = InnerOf(failure)) Log::LogException(inner);
    DiagnosticEvent::FromException(failure, TextOrAbsent(source));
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
      try {
        onError(std::current_exception());
      } catch (...) {
        passedOn = std::current_exception();
      }
    }
  }
  if (onFinally) onFinally();
  if (passedOn) std::rethrow_exception(passedOn);
  return completed;
}

}  // namespace services
