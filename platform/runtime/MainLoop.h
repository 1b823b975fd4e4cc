// The platform's main thread: the one thread that does all interface work.
//
// The loop works in turns. A turn runs the work that was ready when it began, in posting order
// (work posted during the turn waits for the next one), then fires the main-thread timers that
// are due, in order of due time and then of setting, and ends with the end-of-turn observers, in
// the order they were added (the views hang their layout and display passes there). A turn that
// ran no work and fired no timer runs no observers; RequestTurn asks for one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/runtime/TaskPool.h"

namespace platform {

// One timer set with MainLoop::PostAfter. Copies refer to the same timer; the timer fires whether
// or not a handle is kept.
class MainTimer {
 public:
  MainTimer() = default;
  explicit MainTimer(std::shared_ptr<std::atomic<bool>> finished) : finished_(std::move(finished)) {}

  // Keeps the timer from firing; no effect once it has fired, or on a handle that refers to none.
  void Cancel() const {
    if (finished_) finished_->store(true);
  }
  // True until the timer fires or is canceled.
  [[nodiscard]] bool IsPending() const { return finished_ && !finished_->load(); }

 private:
  // Set when the timer fires or is canceled, whichever comes first.
  std::shared_ptr<std::atomic<bool>> finished_;
};

using TurnObserverId = std::uint64_t;

class MainLoop {
 public:
  virtual ~MainLoop() = default;

  // Runs the action later on the main thread and returns at once. A failure that escapes it
  // goes to UnhandledFailure.
  virtual void Post(Action action) = 0;

  // Runs the action on the main thread and waits for it; on the main thread itself it runs
  // inline. A failure of the action is carried back and thrown to the caller. Throws
  // std::runtime_error when the loop stops before the action could run.
  virtual void Invoke(const Action& action) = 0;

  // True on the main thread.
  [[nodiscard]] virtual bool IsMainThread() const = 0;

  // True on the thread that runs this loop's turns. It differs from IsMainThread only on a
  // virtual clock, whose driving thread also runs the worker items: a wait there would hang, as
  // nothing else could complete what it waits for.
  [[nodiscard]] virtual bool IsLoopThread() const { return IsMainThread(); }

  // The loop's monotonic clock, on which PostAfter measures its delays.
  [[nodiscard]] virtual Milliseconds Now() const = 0;

  // Fires the action on the main thread in the first turn that begins at or after `delay` from
  // now (a negative delay counts as zero), after that turn's ready work; never inside this call.
  // A failure that escapes it goes to UnhandledFailure. Safe from any thread.
  virtual MainTimer PostAfter(Milliseconds delay, Action action) = 0;

  // Adds an observer that runs at the end of every turn that ran work; returns its id. Safe from
  // any thread. A failure that escapes an observer goes to UnhandledFailure.
  virtual TurnObserverId AddTurnObserver(Action observer) = 0;
  // Removes the observer; an unknown id, or a second removal, changes nothing. Removed during a
  // turn, it does not run in the rest of that turn.
  virtual void RemoveTurnObserver(TurnObserverId id) = 0;

  // Asks for a turn even when nothing else is ready, so that the observers run.
  void RequestTurn() {
    Post([] {});
  }
};

}  // namespace platform
