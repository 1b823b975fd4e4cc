// The main loop of a real thread: items posted from any thread run, in turns, on the thread that
// made the loop while it pumps.
//
// Run pumps until Quit. A display backend that owns the thread's waiting instead asks
// HasReadyWork and TimeUntilNextTimer, waits for its own events as long as that allows, and calls
// RunTurn.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/MainLoop.h"

namespace platform {

namespace detail {
class MainQueue;
}

class ThreadMainLoop final : public MainLoop {
 public:
  // The calling thread becomes the main thread.
  ThreadMainLoop();
  // Shuts down.
  ~ThreadMainLoop() override;
  ThreadMainLoop(const ThreadMainLoop&) = delete;
  ThreadMainLoop& operator=(const ThreadMainLoop&) = delete;

  void Post(Action action) override;
  void Invoke(const Action& action) override;
  [[nodiscard]] bool IsMainThread() const override;
  // The steady clock of the process.
  [[nodiscard]] Milliseconds Now() const override;
  MainTimer PostAfter(Milliseconds delay, Action action) override;
  TurnObserverId AddTurnObserver(Action observer) override;
  void RemoveTurnObserver(TurnObserverId id) override;

  // Runs turns until Quit is called (from an item or another thread); returns after the turn
  // during which Quit was called. Throws std::logic_error off the main thread.
  void Run();
  // Runs one turn (the items queued so far, the timers due now, then the observers) and returns
  // how many items and timers ran. Throws std::logic_error off the main thread.
  int RunTurn();
  // The same as RunTurn.
  int RunPending() { return RunTurn(); }
  // Makes Run return after its current turn.
  void Quit();

  // A backend that waits for its own events: the waker is called (from any thread) after every
  // post, timer, Invoke or Quit, so that it can end its wait; empty removes it.
  void SetWaker(std::function<void()> waker);
  // True once Quit was called (or the loop shut down) since the last ask; clears the request,
  // as Run does when it returns.
  bool TakeQuitRequest();

  // True when posted items wait for a turn.
  [[nodiscard]] bool HasReadyWork() const;
  // The time until the earliest main-thread timer is due (zero when it is due already); absent
  // when no timer is set.
  [[nodiscard]] std::optional<Milliseconds> TimeUntilNextTimer() const;

  // Drops what is still queued: waiting Invoke calls throw std::runtime_error, later Posts and
  // timers are dropped and later Invokes from other threads throw at once.
  void Shutdown();

 private:
  void RequireMain(const char* member) const;

  std::shared_ptr<detail::MainQueue> queue_;
};

}  // namespace platform
