// Failure reports through a one-place work queue to the shared tracker.
#include "services/core/DiagnosticsReporter.h"


#include "services/core/DiagnosticEvent.h"
#include "services/core/IEventTracker.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

// Turns failures into reports and passes them to one tracker shared by all reporters. Report
// builds the report and hands it to Post, which queues a closure on the reporter's own queue; the
// tracker is reached only when that closure runs.
constexpr std::string_view kQueueName = "failure reports";

SharedSlot<IEventTracker>& TrackerSlot() {
  static SharedSlot<IEventTracker> slot;
  return slot;
}

}  // namespace

DiagnosticsReporter::DiagnosticsReporter(int flushDelayMs) : queue_(WorkQueue::Create(kQueueName, 1)) {
  queue_->SetFlushDelay(flushDelayMs);
}

void DiagnosticsReporter::Report(std::string_view message, std::string_view eventName,
                                 const std::exception_ptr& failure, const std::optional<std::string>& detail,
                                 int depth) noexcept {
  try {
    FailureReport report;
    report.message = std::string(message);
    report.detail = detail;
    report.exception = ExceptionSummary::FromException(failure);
    // The stack is captured only when the caller gave no detail to explain the failure.
    if (!detail) report.stackText = CaptureStackText(depth);
    Post(eventName, report);
  } catch (...) {
    // Report is noexcept, so an exception escaping here would end the process; if logging fails
    // too, that second failure is dropped.
    try {
      DiagnosticEvent::FromException(std::current_exception(), std::nullopt);
    } catch (...) {
    }
  }
}

void DiagnosticsReporter::Post(std::string_view eventName, const FailureReport& report) {
  // The name is copied and the JSON built now, because the caller's view and report may be gone
  // when the closure runs.
  queue_->Post([name = std::string(eventName), payload = report.ToJson()] {
    // The tracker is looked up at this point, so one installed after posting still gets the
    // report; with none, it is dropped.
    if (const auto tracker = SharedTracker()) tracker->Track(name, payload);
  });
}

void DiagnosticsReporter::SetFlushDelay(int milliseconds) { queue_->SetFlushDelay(milliseconds); }

int DiagnosticsReporter::FlushDelay() const { return queue_->FlushDelay(); }

int DiagnosticsReporter::PendingCount() const { return queue_->PendingCount(); }

std::shared_ptr<IEventTracker> DiagnosticsReporter::SharedTracker() { return TrackerSlot().Load(); }

void DiagnosticsReporter::SetSharedTracker(std::shared_ptr<IEventTracker> tracker) {
  TrackerSlot().Store(std::move(tracker));
}

}  // namespace services
