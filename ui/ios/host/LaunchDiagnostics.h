// LaunchDiagnostics: the usage events of the launch and of the lifecycle. At launch the launch
// event is tracked and a lifecycle handler registered that tracks the lifecycle event and then
// lets the error tracker and the usage tracker send what they hold. The host calls lifecycle
// handlers on the main thread, which must not wait, so the two waits run on a worker.
#pragma once

#include <chrono>

namespace ui::ios {

struct LaunchDiagnostics {
  // How long each tracker may take to send what it holds.
  static constexpr std::chrono::milliseconds kFlushLimit{5000};

  // The launch event on the published usage tracker, and FlushEvents registered as a lifecycle
  // handler with the platform's host. services::NullReferenceError without a published platform
  // or usage tracker.
  static void OnLaunch();
  // The lifecycle event, then the two flushes on a worker; returns at once.
  static void FlushEvents();
};

}  // namespace ui::ios
