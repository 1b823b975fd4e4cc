// A task pool and main loop driven by a clock the caller advances, so tests never sleep.
//
// Nothing runs by itself: the thread that made the clock (the driving thread, which is also
// the main thread) runs due work when it calls RunUntilIdle or AdvanceBy. Work posted from
// other threads is queued and runs on the next drive. Worker items, delayed continuations,
// timer ticks and main-loop items all run on the driving thread, one at a time, in the order
// they became due; while a worker item runs, IsMainThread is false, as it would be on a worker.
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

  // Runs queued work (not advancing time) until none is left, including work that it queues.
  // Returns how many items ran. Throws std::logic_error off the driving thread.
  int RunUntilIdle();

  // Moves time forward by `span`, firing what falls due in order of due time (then of
  // scheduling) and running the work that follows each, up to and including the new time.
  // Returns how many items ran.
  int AdvanceBy(Milliseconds span);

  // Items queued to run now plus continuations and ticks waiting for their time.
  [[nodiscard]] int PendingCount() const;

 private:
  std::shared_ptr<detail::VirtualCore> core_;
};

}  // namespace platform
