// Turns failures into throttled usage events: the reporter of a guard or an error sink.
//
// Each reporter owns a work queue of capacity 1: a report that arrives while another waits
// replaces it, and the waiting one leaves when the flush delay has passed. With 5000 ms a burst
// of failures sends only its latest. The flush hands the report to the shared event tracker.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/core/FailureReport.h"
#include "services/guard/Guard.h"

namespace services {

class IEventTracker;
class WorkQueue;

class DiagnosticsReporter : public IFailureReporter {
 public:
  // A reporter whose queue flushes after `flushDelayMs`.
  explicit DiagnosticsReporter(int flushDelayMs = 0);

  // Builds a report (message, detail, the failure's summary; without a detail a stack text taken
  // `depth` frames above the caller) and posts it. Never throws: a failure inside is logged.
  void Report(std::string_view message, std::string_view eventName, const std::exception_ptr& failure,
              const std::optional<std::string>& detail, int depth) noexcept override;

  // Queues the report for the tracker under the event name, replacing one still waiting.
  void Post(std::string_view eventName, const FailureReport& report);

  void SetFlushDelay(int milliseconds);
  [[nodiscard]] int FlushDelay() const;
  [[nodiscard]] int PendingCount() const;

  // The tracker every reporter's flush hands its report to; none until start-up installs one.
  static std::shared_ptr<IEventTracker> SharedTracker();
  static void SetSharedTracker(std::shared_ptr<IEventTracker> tracker);

 private:
  std::shared_ptr<WorkQueue> queue_;
};

}  // namespace services
