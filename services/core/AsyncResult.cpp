// The asynchronous steps: start, completion and hand-over, linking, groups and the appended
// steps.
#include "services/core/AsyncResult.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "services/core/AnimationSettings.h"
#include "services/core/Animator.h"
#include "services/core/ErrorSink.h"
#include "services/core/IPresentationHost.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

// Runs steps one after another as a linked chain. A step goes from Pending to Running when it is
// started, may stay Waiting until someone calls Complete, and on becoming Completed hands over to
// its continuation, which then starts. Chain links steps under one global lock, while each step's
// own lock guards its state and links; starters and hand-overs run outside these locks. The Then
// functions append steps that wait for the host, an animation or another object. A group is a step
// that starts once its last pending member has completed.
constexpr std::string_view kStartSource = "asynchronous step";
constexpr std::string_view kStartDetail = "start action";
constexpr std::string_view kHostDetail = "host operation";
constexpr std::string_view kLinkDetail = "chain link";

SharedSlot<IPresentationHost>& InstalledHost() {
  static SharedSlot<IPresentationHost> slot;
  return slot;
}

// Called from inside start actions, so a missing host is reported as a failed start and the step
// still completes.
std::shared_ptr<IPresentationHost> RequireHost() {
  auto host = InstalledHost().Load();
  if (!host) throw NullReferenceError("no presentation host is installed");
  return host;
}

// Held by every link; see the header for the order of the locks.
std::mutex& LinkLock() {
  static std::mutex lock;
  return lock;
}

void RequireResult(const AsyncResult::Ptr& result) {
  if (!result) throw NullReferenceError("the result to append a step to is empty");
}

// Runs a host operation on the main thread, guarded; the step completes also when it fails.
void OnMainThen(const AsyncResult::Ptr& step, std::function<void()> operation, bool completeAfter) {
  platform::Runtime::Main()->Post([step, operation = std::move(operation), completeAfter] {
    const bool done = SafeInvoke::TryRun(ErrorSink::Default(), operation, kStartSource, kHostDetail);
    // Without completeAfter the host's own callback completes the step, and this line steps in
    // only when the operation failed and that callback may never come.
    if (completeAfter || !done) step->Complete();
  });
}

}  // namespace

AsyncResult::AsyncResult(StartAction starter) : lock_("async-result"), starter_(std::move(starter)) {}

AsyncResult::Ptr AsyncResult::FromAction(StartAction starter) { return std::make_shared<AsyncResult>(std::move(starter)); }

AsyncResult::Ptr AsyncResult::FromStarter(Starter starter) {
  if (!starter) return FromAction([](const Ptr&) {});
  return FromAction([starter = std::move(starter)](const Ptr& self) { starter(*self); });
}

AsyncResult::Ptr AsyncResult::Create() {
  static const StartAction nothing = [](const Ptr&) {};
  return FromAction(nothing);
}

AsyncResult::Ptr AsyncResult::WhenAll(std::span<const Ptr> results) { return AsyncResultGroup::Create(results); }

AsyncResult::State AsyncResult::GetState() {
  return lock_.Run([&] { return state_; });
}

AsyncResult::Ptr AsyncResult::Previous() {
  return lock_.Run([&] { return previous_; });
}

AsyncResult::Ptr AsyncResult::Continuation() {
  return lock_.Run([&] { return continuation_; });
}

bool AsyncResult::Continued() {
  return lock_.Run([&] { return continued_; });
}

bool AsyncResult::AutoComplete() {
  return lock_.Run([&] { return autoComplete_; });
}

void AsyncResult::SetAutoComplete(bool value) {
  lock_.Run([&] { autoComplete_ = value; });
}

// Walks back to the head of the chain, locking one step at a time. The chain could be relinked
// between two steps of the walk, which is why Chain holds the link lock around it.
AsyncResult::Ptr AsyncResult::Resolve() {
  Ptr current = shared_from_this();
  while (auto previous = current->Previous()) current = std::move(previous);
  return current;
}

void AsyncResult::InvokeOnLast(const std::function<void(const Ptr&)>& action) {
  Ptr current = shared_from_this();
  while (auto next = current->Continuation()) current = std::move(next);
  action(current);
}

// The action runs under the step's lock, so the state cannot change during it. Waiting and
// Completed both give false.
bool AsyncResult::TryWhilePending(const Action& action) {
  return lock_.Run([&] {
    if (state_ != State::Pending && state_ != State::Running) return false;
    if (action) action();
    return true;
  });
}

bool AsyncResult::TryBeforeStart(const Action& action) {
  return lock_.Run([&] {
    if (state_ != State::Pending) return false;
    if (action) action();
    return true;
  });
}

void AsyncResult::RunLockedTogether(AsyncResult& a, AsyncResult& b, const Action& action) {
  // Both locks are taken in address order, whichever way round the two steps are passed, so two
  // threads linking the same pair in opposite directions cannot block each other. std::less gives
  // a total order even for unrelated pointers.
  AsyncResult& lower = std::less<AsyncResult*>()(&a, &b) ? a : b;
  AsyncResult& higher = &lower == &a ? b : a;
  lower.lock_.Run([&] { higher.lock_.Run(action); });
}

AsyncResult::LinkOutcome AsyncResult::LinkWhileNotCompleted(const Ptr& next, bool setPrevious) {
  const Ptr self = shared_from_this();
  LinkOutcome outcome;
  Ptr replaced;
  const Action link = [&] {
    if (state_ == State::Completed) {
      outcome.link = Link::Completed;
      return;
    }
    if (setPrevious) {
      // A step that has already started cannot wait for this one. The refusal comes before any
      // change, so this step keeps its present continuation.
      if (next->state_ != State::Pending) {
        outcome.link = Link::Refused;
        return;
      }
      next->previous_ = self;
    }
    // Only moved aside here: unlinking it takes its own lock, which is done after the locks held
    // here are released. If A led to B and is now linked to C, B is the one replaced.
    if (continuation_ && continuation_ != next) replaced = std::move(continuation_);
    continuation_ = next;
  };
  if (setPrevious && next.get() != this) {
    RunLockedTogether(*this, *next, link);
  } else {
    lock_.Run(link);
  }
  if (replaced) {
    // The earlier continuation is left as a chain of its own. It cannot have been started by this
    // result (that happens only at completion), but may have been started directly.
    const bool unlinked = replaced->TryBeforeStart([&] {
      // Cleared only if it still points here, since a step linked without a previous, such as a
      // group, has nothing to undo.
      if (replaced->previous_ == self) replaced->previous_ = nullptr;
    });
    outcome.replacedHadStarted = !unlinked;
  }
  return outcome;
}

void AsyncResult::ReportLinkOutcome(const LinkOutcome& outcome) {
  if (outcome.replacedHadStarted) Guard::Fail(Guard::Soft(), "a replaced continuation had already started", nullptr, 2);
  if (outcome.link == Link::Refused) {
    Guard::Fail(Guard::Strict(), "a result linked into a chain has already started", nullptr, 2,
                std::string(kLinkDetail));
  }
}

// Links the head of the other chain behind this step and returns that chain's last step, so that
// further steps can be appended there. If b already leads to c, a.Chain(b) links a to b and
// returns c.
AsyncResult::Ptr AsyncResult::Chain(const Ptr& next) {
  if (!next) throw NullReferenceError("the result to chain is empty");
  LinkOutcome outcome;
  Ptr first;
  Ptr last;
  {
    // Finding the head, testing for a loop and linking form one unit under this lock; otherwise
    // another thread could relink a chain between the test and the link.
    std::lock_guard hold(LinkLock());
    first = next->Resolve();
    // Two steps with the same head are in one chain. Linking them would close a ring, and the
    // walks to the head or the end would never finish.
    if (first == Resolve()) throw std::invalid_argument("a result cannot be chained behind its own chain");
    outcome = LinkWhileNotCompleted(first, true);
    first->InvokeOnLast([&](const Ptr& found) { last = found; });
  }
  ReportLinkOutcome(outcome);
  if (outcome.link == Link::Completed) {
    // This result has completed: the new chain cannot follow it and starts on its own, unless
    // this one has already handed over to another.
    if (Continued()) throw InvalidOperationError("the result has already handed over to its continuation");
    // The empty action makes this a plain test that the step is still Pending.
    if (first->TryBeforeStart({})) {
      first->StartAsync();
    } else {
      Guard::Fail(Guard::Strict(), "a result linked into a chain has already started", nullptr, 1,
                  std::string(kLinkDetail));
    }
  }
  return last;
}

AsyncResult::Ptr AsyncResult::Start() {
  // Starting any step starts its chain from the head: Start on c in a, b, c reaches a, and b and c
  // follow through the hand-overs.
  if (const auto previous = Previous()) {
    previous->Start();
  } else {
    Proceed(nullptr);
  }
  return shared_from_this();
}

void AsyncResult::StartAsync() {
  Scheduler::Post([self = shared_from_this()] { self->Start(); });
}

void AsyncResult::Proceed(const Ptr& /*predecessor*/) {
  StartAction starter;
  const bool starts = lock_.Run([&] {
    // The starter is taken out under the lock, so it runs at most once however many threads arrive
    // here, and it is then called without the lock, free to use this step.
    starter = std::exchange(starter_, nullptr);
    if (state_ != State::Pending) return false;
    state_ = State::Running;
    return true;
  });
  if (!starts) return;

  const Ptr self = shared_from_this();
  // A failure is reported there and goes no further; the step then completes (below), so a step
  // that turned auto-completion off and failed before handing out its completion does not hang.
  const bool returned = SafeInvoke::TryRun(
      ErrorSink::Default(), [&] { if (starter) starter(self); }, kStartSource, kStartDetail);
  starter = nullptr;  // release what it captured before the chain goes on

  const bool completeNow = lock_.Run([&] {
    if (state_ != State::Running) return false;
    // Complete may already have been called while the starter ran; that request is honoured here.
    // With auto-completion off, no request and no failure, the step becomes Waiting and a later
    // Complete hands over.
    if (autoComplete_ || completeRequested_ || !returned) return true;
    state_ = State::Waiting;
    return false;
  });
  if (completeNow) HandOver();
}

void AsyncResult::Complete() {
  const bool handOver = lock_.Run([&] {
    switch (state_) {
      case State::Running:
        // Only noted: Proceed is still inside the starter and hands over once it returns, so the
        // continuation never starts before the starter has ended.
        completeRequested_ = true;
        return false;
      case State::Pending:
        // A step completed before it was started never runs its starter; dropping it releases what
        // it captured.
        starter_ = nullptr;
        return true;
      case State::Waiting:
        return true;
      case State::Completed:
        return false;
    }
    return false;
  });
  if (handOver) HandOver();
}

void AsyncResult::HandOver() {
  const Ptr self = shared_from_this();
  // The state and the continuation change in one locked step: a link made before it is carried
  // along, and one attempted after it sees Completed. continued_ tells Chain whether a
  // continuation was taken.
  Ptr next = lock_.Run([&] {
    state_ = State::Completed;
    Ptr taken = std::move(continuation_);
    continued_ = taken != nullptr;
    return taken;
  });
  // The next step starts on the completing thread, outside the lock, so a run of steps that
  // complete at once nests its calls.
  if (next) next->Proceed(self);
}

AsyncResult::Ptr AsyncResult::ThenWith3(const Ptr& result, std::any content, std::any argument,
                                        std::optional<double> seconds) {
  RequireResult(result);
  return result->Chain(FromAction([content = std::move(content), argument = std::move(argument),
                                   seconds](const Ptr& self) {
    // Must come before the work is handed out, or Proceed would complete the step as soon as this
    // action returns.
    self->SetAutoComplete(false);
    // Read when the step runs, not when it is appended. Dividing by 1000.0 keeps the fraction: 175
    // ms gives 0.175 s, where whole-number division would give 0.
    const double duration = seconds ? *seconds : AnimationSettings::Current()->AnimationMs / 1000.0;
    auto host = RequireHost();
    OnMainThen(
        self,
        [host, self, content, argument, duration] {
          host->PresentTimed(content, [self] { self->Complete(); }, argument, duration);
        },
        false);
  }));
}

AsyncResult::Ptr AsyncResult::ThenWith(const Ptr& result, FrameAction frame, const void* key) {
  RequireResult(result);
  return result->Chain(FromAction([frame = std::move(frame), key](const Ptr& self) {
    self->SetAutoComplete(false);
    // With animations off the completion is called right here, while the step is still Running; it
    // is then noted and carried out after this action returns.
    Animator::AnimateNormal(key, nullptr, frame, [self] { self->Complete(); });
  }));
}

AsyncResult::Ptr AsyncResult::ThenCall(const Ptr& result, std::any target) {
  RequireResult(result);
  return result->Chain(FromAction([target = std::move(target)](const Ptr& self) {
    self->SetAutoComplete(false);
    auto host = RequireHost();
    // The step completes when Perform returns or fails; it does not wait for anything the host
    // goes on to do.
    OnMainThen(self, [host, target] { host->Perform(target); }, true);
  }));
}

AsyncResult::Ptr AsyncResult::Then(const Ptr& result, std::shared_ptr<IAsyncStep> awaitable) {
  RequireResult(result);
  if (!awaitable) throw NullReferenceError("the object to wait on is empty");
  return result->Chain(FromAction([awaitable = std::move(awaitable)](const Ptr& self) {
    self->SetAutoComplete(false);
    // The callback holds the step, so the step lives for as long as the awaited object keeps the
    // callback.
    awaitable->Await([self] { self->Complete(); });
  }));
}

std::shared_ptr<IPresentationHost> AsyncResult::Host() { return InstalledHost().Load(); }

void AsyncResult::SetHost(std::shared_ptr<IPresentationHost> host) { InstalledHost().Store(std::move(host)); }

// ---- Groups.

std::shared_ptr<AsyncResultGroup> AsyncResultGroup::Create(std::span<const Ptr> results) {
  auto group = std::make_shared<AsyncResultGroup>();
  group->AddAll(results);
  return group;
}

void AsyncResultGroup::AddAll(std::span<const Ptr> results) {
  const Ptr self = shared_from_this();
  for (const auto& item : results) {
    if (!item) throw NullReferenceError("a member of the group is empty");
    // Counted first, so a member that completes right after being linked is already pending.
    {
      std::lock_guard hold(pendingMutex_);
      // A result given twice is counted and linked once.
      if (std::find(pending_.begin(), pending_.end(), item) != pending_.end()) continue;
      pending_.push_back(item);
    }
    LinkOutcome outcome;
    {
      std::lock_guard hold(LinkLock());
      // Linked without a previous: a group follows many members and could not name a single one to
      // walk back to.
      outcome = item->LinkWhileNotCompleted(self, false);
    }
    if (outcome.link != Link::Linked) {
      std::lock_guard hold(pendingMutex_);
      // A member that had already completed will never report to the group, so waiting for it
      // would hold the group up for good.
      std::erase(pending_, item);
    }
    ReportLinkOutcome(outcome);
  }
}

AsyncResult::Ptr AsyncResultGroup::StartAll() {
  std::vector<Ptr> snapshot;
  {
    std::lock_guard hold(pendingMutex_);
    // Members are started from a copy and without the lock, because one that completes at once
    // comes back through Proceed, which takes this lock and shrinks the list.
    snapshot = pending_;
  }
  if (snapshot.empty()) {
    // With nothing left to wait for, no member would trigger the group, so it goes on directly.
    Proceed(nullptr);
  } else {
    for (const auto& member : snapshot) member->Start();
  }
  return shared_from_this();
}

void AsyncResultGroup::Proceed(const Ptr& predecessor) {
  bool empty = false;
  {
    std::lock_guard hold(pendingMutex_);
    // Each completing member removes itself. With three pending, the first two leave 2 and 1 and
    // nothing more happens; the third empties the list and the group's own step runs. An empty
    // predecessor removes nothing, so starting the group directly has no effect while members are
    // pending.
    if (predecessor) std::erase(pending_, predecessor);
    empty = pending_.empty();
  }
  if (empty) AsyncResult::Proceed(predecessor);
}

std::size_t AsyncResultGroup::PendingCount() {
  std::lock_guard hold(pendingMutex_);
  return pending_.size();
}

}  // namespace services
