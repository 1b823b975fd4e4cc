// The threaded task pool: worker threads fed by one queue, and one timer thread that hands
// due continuations and ticks to the workers. The threads start when the pool is made, or with
// its first work (a program that may never hand work to its pool then starts no thread).
//
// Every thread of a pool is joined. Shutdown, or the destructor of the last owner, joins them
// all. The one thread that cannot be joined there is the one that runs the destructor itself,
// when the last owner was held by work of the pool (say a task that kept the installed pool
// while it was replaced): that thread is handed to the process's joiner instead, returns to its
// loop and ends, and Runtime::Shutdown joins it before main returns. No thread is detached.
#pragma once

#include <memory>

#include "platform/runtime/TaskPool.h"

namespace platform {

namespace detail {
class ThreadPoolCore;
}

// When a pool starts its threads.
enum class ThreadStart { AtOnce, WithFirstWork };

class ThreadPool final : public TaskPool {
 public:
  // workerCount below 1 counts as 1. WithFirstWork starts every thread with the first Post,
  // Delay or StartTimer.
  explicit ThreadPool(int workerCount, ThreadStart start = ThreadStart::AtOnce);
  // Shuts down; on one of the pool's own threads, that thread goes to the joiner (see above).
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  Task Post(Action action) override;
  Task Delay(Milliseconds delay, Action continuation) override;
  std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) override;
  [[nodiscard]] Milliseconds Now() const override;

  // Stops the timers, lets running actions finish, cancels what has not started (its tasks end
  // Canceled) and joins every thread. Later posts are canceled at once. Throws
  // std::logic_error when called from one of the pool's own threads, which cannot join itself.
  void Shutdown();

 private:
  std::shared_ptr<detail::ThreadPoolCore> core_;
};

}  // namespace platform
