// A task pool and main loop driven by a clock the caller advances, so tests never sleep.
//
// Nothing runs by itself: the thread that made the clock (the driving thread, which is also
// the main thread) runs due work when it calls RunUntilIdle or AdvanceBy. Work posted from
// other threads is queued and runs on the next drive. Worker items, delayed continuations,
// timer ticks and main-loop items all run on the driving thread, one at a time, in the order
// they became due; while a worker item runs, IsMainThread is false, as it would be on a worker.
//
// The drive runs in the main loop's turns (see MainLoop): a turn runs the work ready when it
// began, then the main-thread timers due at the current time, then the end-of-turn observers
// when any main-thread work ran.
#pragma once

#include <memory>

#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

namespace detail {
class VirtualCore;
}

class VirtualClock {
 public:
  VirtualClock();
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  [[nodiscard]] std::shared_ptr<TaskPool> Pool() const;
  [[nodiscard]] std::shared_ptr<MainLoop> Main() const;

  // Time since the clock was made.
  [[nodiscard]] Milliseconds Now() const;

  // Runs turns (not advancing time) until one finds nothing to run, so work queued by work runs
  // too. Returns how many items and main-thread timers ran. Throws std::logic_error off the
  // driving thread, and inside a turn (from work the clock runs).
  int RunUntilIdle();

  // Runs one turn at the current time (not advancing it); returns how many items and
  // main-thread timers ran. Throws as RunUntilIdle does.
  int RunTurn();

  // Moves time forward by `span`, firing what falls due in order of due time (then of
  // scheduling) and running the work that follows each, up to and including the new time.
  // Returns how many items and main-thread timers ran.
  int AdvanceBy(Milliseconds span);

  // Items queued to run now plus continuations, ticks and main-thread timers waiting for their
  // time.
  [[nodiscard]] int PendingCount() const;

 private:
  std::shared_ptr<detail::VirtualCore> core_;
};

}  // namespace platform
