// The deferred prompt check.
#include "services/app/PromptCheck.h"

#include <optional>
#include <string_view>
#include <utility>

#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserStateHolder.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/usage/EventTracker.h"
#include "util/core/Platform.h"

namespace services {
namespace {

// Holds back a supplied action until the platform's bundle text differs from the recorded one and
// the waiting period has passed. RunAfter2000 gives a shared check to the scheduler, Run supplies
// the clock and the guard, and Check decides. The text is recorded only after the action returns,
// so an action that throws leaves the state unchanged.
constexpr std::string_view kSource = "prompt check";

}  // namespace

PromptCheck::PromptCheck(Action action) : action_(std::move(action)) {}

platform::Task PromptCheck::RunAfter2000(Action action) {
  // The delayed closure copies this shared pointer, which keeps the check alive after this
  // function returns.
  auto check = std::make_shared<PromptCheck>(std::move(action));
  return Scheduler::RunAfterDelay(kDelayMs, [check] { check->Run(); });
}

void PromptCheck::Run() {
  SafeInvoke::TryRun(ErrorSink::Application(), [this] { Check(ApplicationContext::NowUnixMs()); }, kSource);
}

void PromptCheck::Check(std::int64_t nowUnixMs) {
  const auto holder = UserStateHolder::Current();
  const auto state = holder->State();
  if (!state) throw NullReferenceError("the prompt check runs before the user state is loaded");
  const std::optional<std::string> text = util::Platform::Current()->BundleText();
  if (state->PromptText == text) return;
  // With a prompt time of 1000, a time of 86400999 still stops here and 86401000 goes on.
  if (nowUnixMs < state->PromptTimeMs + kWaitMs) return;
  // The context, tracker and action are checked before the action runs, so a missing one fails
  // without side effects.
  const auto context = ApplicationContext::Current();
  if (!context || !context->GetRunInfo()) throw NullReferenceError("the prompt check needs the installed context");
  const auto tracker = EventTracker::Current();
  if (!tracker) throw NullReferenceError("no usage-event tracker is set");
  if (!action_) throw NullReferenceError("the prompt check has no action");

  action_();
  // The change starts from the state Update passes in, not from the snapshot read above, so its
  // other fields are carried over.
  holder->Update(context->GetRunInfo()->Identity(), [&text](const UserState& current) -> std::optional<UserState> {
    UserState changed = current;
    changed.PromptText = text;
    return changed;
  });
  tracker->TrackNamedC();
}

}  // namespace services
