// Wires the failure contract at start-up: what the application and tests call first.
//
// The guard and the text helpers sit below the log facility and the reporters, so they cannot
// reach them by themselves. Install connects them: the log seam goes to the log facility, each
// guard gets a reporter that flushes 5000 ms after a report, the soft guards stop throwing, and
// failures that escape platform work are logged and reported.
#pragma once

namespace services {

class DiagnosticsSetup {
 public:
  // The flush delay of the guards' reporters.
  static constexpr int kGuardFlushDelayMs = 5000;

  // Only the log seam: guard failures and read failures of the text helpers are logged.
  static void InstallLogging();

  // The whole contract: InstallLogging, a new reporter per guard, Soft and SoftAnalysis report
  // only, and the platform's unhandled failures are reported. Calling it again replaces the
  // reporters and installs the unhandled-failure handler again.
  static void Install();
};

}  // namespace services
