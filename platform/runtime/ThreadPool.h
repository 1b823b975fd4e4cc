// The threaded task pool: worker threads fed by one queue, and one timer thread that hands
// due continuations and ticks to the workers.
#pragma once

#include <memory>

#include "platform/runtime/TaskPool.h"

namespace platform {

namespace detail {
class ThreadPoolCore;
}

class ThreadPool final : public TaskPool {
 public:
  // workerCount below 1 counts as 1.
  explicit ThreadPool(int workerCount);
  // Shuts down.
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
