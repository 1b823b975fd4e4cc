// An error sink: where the guarded runner reports what it catches, each with its own reporter.
//
// Three sinks exist. Default reports without delay (core services, queue flushes, layout
// callbacks); Secondary and Application report through queues flushed 5000 ms later, so a burst
// of failures sends only its latest.
#pragma once

#include <memory>

#include "services/core/SafeInvoke.h"
#include "services/guard/SharedSlot.h"

namespace services {

class DiagnosticsReporter;

class ErrorSink {
 public:
  static ErrorSink& Default();
  static ErrorSink& Secondary();
  static ErrorSink& Application();

  [[nodiscard]] std::shared_ptr<DiagnosticsReporter> Reporter() const { return reporter_.Load(); }
  void SetReporter(std::shared_ptr<DiagnosticsReporter> reporter) { reporter_.Store(std::move(reporter)); }

  // The plain guarded run (SafeInvoke::TryRunPlain): neither logs nor reports.
  bool Run(const SafeInvoke::Action& action, const SafeInvoke::OnError& onCatch = {},
           const SafeInvoke::Action& onFinally = {}, Rethrow rethrow = Rethrow::No) {
    return SafeInvoke::TryRunPlain(*this, action, onCatch, onFinally, rethrow);
  }

 private:
  explicit ErrorSink(std::shared_ptr<DiagnosticsReporter> reporter) : reporter_(std::move(reporter)) {}

  SharedSlot<DiagnosticsReporter> reporter_;
};

}  // namespace services
