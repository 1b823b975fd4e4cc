// Exception reporting: a failure becomes a level-3 log entry and an error event.
//
// ReportException is what the guarded invocation calls when an action fails, and what the
// handler of the platform's unhandled-failure notification calls. It never throws and never
// waits: it runs on pool workers, and a wait there for the error event to be sent (up to seconds
// each) would let a burst of failures stall every worker. The event leaves with the tracker's own
// flush; waiting for pending events is for the moments the application is about to stop, on a
// thread that may block.
#pragma once

#include <exception>
#include <memory>
#include <string_view>

namespace services {

class IEventTracker;

class Diagnostics {
 public:
  // Texts of the log entries made here.
  static constexpr std::string_view kReportText = "a failure was reported";
  static constexpr std::string_view kReportFailedText = "reporting a failure failed";
  static constexpr std::string_view kUnhandledText = "an unhandled failure escaped";
  static constexpr std::string_view kUnhandledEventName = "unhandled-failure";

  // Logs the failure at level 3 (message and stack trace) and queues an error event with its
  // data on the error tracker; returns without waiting for it to leave. An empty failure is
  // logged as text and reported with empty data. A failure of any step is logged; if even that
  // fails, the messages go to the console. Never throws.
  static void ReportException(const std::exception_ptr& failure, std::string_view eventName) noexcept;

  // Makes OnUnhandledException the handler of the platform's unhandled-failure notification,
  // once per process: later calls change nothing, so they neither cost an install nor replace a
  // handler installed since.
  static void WatchUnhandled();
  // Logs the failure (level 3) and reports it under the unhandled event name.
  static void OnUnhandledException(const std::exception_ptr& failure, std::string_view origin) noexcept;

  // The tracker error events go to; none until start-up installs one.
  static std::shared_ptr<IEventTracker> ErrorTracker();
  static void SetErrorTracker(std::shared_ptr<IEventTracker> tracker);
};

}  // namespace services
