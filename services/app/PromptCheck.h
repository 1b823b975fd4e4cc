// PromptCheck: runs an action of the platform layer at most once per version text of the
// application, two seconds after it is asked and no earlier than one day after the user state's
// prompt time, and records in the user state that it ran.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Task.h"

namespace services {

class PromptCheck {
 public:
  using Action = std::function<void()>;

  static constexpr int kDelayMs = 2000;
  // The wait after the user state's prompt time.
  static constexpr std::int64_t kWaitMs = 24LL * 60 * 60 * 1000;

  explicit PromptCheck(Action action);

  // Schedules Run of a new check over the action 2000 ms from now (Scheduler::RunAfterDelay).
  static platform::Task RunAfter2000(Action action);

  // Check at the present time, guarded: a failure is reported to the application's error sink.
  void Run();
  // With the current user state and the platform's version text (its first bundle text): stops
  // when the state records that text, or before the prompt time + kWaitMs; otherwise runs the
  // action, records the text in the user state (under the current run's identity) and tracks
  // the prompt event. Failures propagate (a missing holder, loaded state, platform, context or
  // tracker is a services::NullReferenceError).
  void Check(std::int64_t nowUnixMs);

 private:
  Action action_;
};

}  // namespace services
