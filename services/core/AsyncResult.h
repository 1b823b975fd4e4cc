// Promise-like steps that carry no value: each result holds one start action, results are
// linked into chains, and when one completes the next one proceeds. A group completes when all
// of its members have.
//
// Each result has one lock and an explicit state: Pending -> Running (its start action runs) ->
// Waiting (the action returned, the step completes later from a callback) -> Completed. Linking
// and state changes happen under that lock, so a result linked behind another that has not yet
// completed, even one that is waiting, proceeds only after that one completes; and a result that
// completes hands over to exactly the continuation linked at that moment. A start action that
// fails is reported and its step completes, so the chain never hangs on it. No result moves work
// between threads by itself, except StartAsync and the steps that reach the main thread.
//
// Locks, in their one order: a process-wide link lock, held by every link while it checks that
// the two chains are two and joins them (so two links never interleave into a cycle); under it,
// the two results a link changes, the one at the lower address first. Every other path holds one
// result's lock at a time and never the link lock, and no start action, continuation or guard
// report runs under any of them: failures are reported after the locks are released.
//
// Results are held by std::shared_ptr. A chain keeps itself alive: each result holds the next
// until it hands over, and the previous one for as long as it lives. So a chain is released once
// it has run; one that is never started is never released.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "services/core/NamedLock.h"

namespace services {

class IAsyncStep;
class IPresentationHost;
class TimedAnimation;

class AsyncResult : public std::enable_shared_from_this<AsyncResult> {
 public:
  using Ptr = std::shared_ptr<AsyncResult>;
  using Action = std::function<void()>;
  // The start action, called with the result itself (to complete it later when it turns
  // auto-completion off).
  using StartAction = std::function<void(const Ptr& self)>;
  using Starter = std::function<void(AsyncResult& self)>;
  using FrameAction = std::function<void(TimedAnimation&)>;

  enum class State { Pending, Running, Waiting, Completed };

  explicit AsyncResult(StartAction starter = {});
  virtual ~AsyncResult() = default;
  AsyncResult(const AsyncResult&) = delete;
  AsyncResult& operator=(const AsyncResult&) = delete;

  // ---- Making results.
  static Ptr FromAction(StartAction starter);
  // A result whose start action calls the given one with the result; nothing when it is empty.
  static Ptr FromStarter(Starter starter);
  // A result that completes as soon as it starts: the head of a chain.
  static Ptr Create();
  // A group of the results (see AsyncResultGroup).
  static Ptr WhenAll(std::span<const Ptr> results);

  // ---- State.
  [[nodiscard]] State GetState();
  [[nodiscard]] Ptr Previous();
  [[nodiscard]] Ptr Continuation();
  // True once the result has completed and handed over to a continuation.
  [[nodiscard]] bool Continued();
  // True at construction: the result completes when its start action returns. A start action
  // that completes the result later (from a callback) turns it off before it returns.
  [[nodiscard]] bool AutoComplete();
  void SetAutoComplete(bool value);

  // ---- Chains.
  // The first result of the chain.
  [[nodiscard]] Ptr Resolve();
  // Calls the action with the last result of the chain from this result on.
  void InvokeOnLast(const std::function<void(const Ptr&)>& action);
  // Runs the action under the result's lock while its start action has not returned (Pending or
  // Running) and returns true; else false. The action must not use other results (it would take
  // their locks out of order).
  bool TryWhilePending(const Action& action);
  // The same while the result has not started (Pending).
  bool TryBeforeStart(const Action& action);

  // Links the chain that `next` belongs to behind this result and returns the last result of
  // the joined chain. While this result has not completed, the linked chain proceeds when it
  // completes (a continuation linked before is unlinked and left as a chain of its own). Once it
  // has completed without handing over, the linked chain is started on a worker.
  // Throws NullReferenceError for an empty `next`, std::invalid_argument when `next` is in this
  // result's own chain, InvalidOperationError when this result has already handed over, and
  // fails through the strict guard when the chain's first result has already started.
  Ptr Chain(const Ptr& next);
  Ptr ChainStarter(Starter starter) { return Chain(FromStarter(std::move(starter))); }
  Ptr ChainAction(StartAction starter) { return Chain(FromAction(std::move(starter))); }

  // Starts the chain from its first result (on the calling thread); returns this result.
  virtual Ptr Start();
  // Starts the chain on a worker of the task pool and returns at once.
  void StartAsync();
  // Runs this result now, at most once; `predecessor` is the result that just completed.
  virtual void Proceed(const Ptr& predecessor);
  // Ends the step and proceeds its continuation on the calling thread. Called from inside the
  // start action, the hand-over waits until the action has returned; a second call does nothing;
  // on a result that has not started it ends it without running its start action.
  void Complete();

  // ---- Steps the screens append. Each makes one step, links it behind `result` with Chain and
  // returns what Chain returns; an empty `result` is a NullReferenceError.
  // Presents the content through the host on the main thread for `seconds` (absent: the base
  // animation duration) and completes when the host says it is over.
  static Ptr ThenWith3(const Ptr& result, std::any content, std::any argument,
                       std::optional<double> seconds = std::nullopt);
  // Runs a normal-length animation under the key and completes when it ends.
  static Ptr ThenWith(const Ptr& result, FrameAction frame, const void* key);
  // Has the host perform the object on the main thread and completes when that returns.
  static Ptr ThenCall(const Ptr& result, std::any target);
  // Completes when the object says its work is done; an empty object is a NullReferenceError.
  static Ptr Then(const Ptr& result, std::shared_ptr<IAsyncStep> awaitable);

  // The host the presentation steps use; empty until the platform layer installs one.
  [[nodiscard]] static std::shared_ptr<IPresentationHost> Host();
  static void SetHost(std::shared_ptr<IPresentationHost> host);

 private:
  friend class AsyncResultGroup;

  enum class Link { Linked, Completed, Refused };
  struct LinkOutcome {
    Link link = Link::Linked;
    bool replacedHadStarted = false;  // the continuation it replaced could not be unlinked
  };
  // With the link lock held: while this result has not completed, makes `next` its continuation
  // (the one before unlinked). With `setPrevious`, `next` must not have started (else Refused)
  // and becomes linked back to this result. Reports nothing: the caller reports the outcome once
  // the link lock is released (ReportLinkOutcome).
  LinkOutcome LinkWhileNotCompleted(const Ptr& next, bool setPrevious);
  static void ReportLinkOutcome(const LinkOutcome& outcome);
  // Runs the action holding both results' locks, the one at the lower address taken first.
  static void RunLockedTogether(AsyncResult& a, AsyncResult& b, const Action& action);
  void HandOver();

  NamedLock lock_;  // guards every field below
  State state_ = State::Pending;
  StartAction starter_;
  Ptr previous_;
  Ptr continuation_;
  bool continued_ = false;
  bool autoComplete_ = true;
  bool completeRequested_ = false;  // Complete called while the start action ran
};

// Runs its members side by side and proceeds, exactly once, when the last of them completes,
// on the thread that completed it.
class AsyncResultGroup : public AsyncResult {
 public:
  AsyncResultGroup() = default;

  // A group of the results, in order. An empty element is a NullReferenceError.
  static std::shared_ptr<AsyncResultGroup> Create(std::span<const Ptr> results);

  // Makes the group each member's continuation (replacing one it had) and counts it as pending;
  // a member that has already completed counts as finished. An empty element is a
  // NullReferenceError. Safe from several threads; members should be added before the group runs.
  void AddAll(std::span<const Ptr> results);
  // Starts every pending member's chain; a group with none proceeds at once. Returns the group.
  Ptr StartAll();
  Ptr Start() override { return StartAll(); }
  // A member that completed leaves the pending set; when the set is empty the group proceeds.
  void Proceed(const Ptr& predecessor) override;

  [[nodiscard]] std::size_t PendingCount();

 private:
  std::mutex pendingMutex_;  // guards pending_
  std::vector<Ptr> pending_;
};

}  // namespace services
