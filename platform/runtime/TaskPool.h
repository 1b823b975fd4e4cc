// The platform's task pool, delays and periodic timers, as one interface with a threaded and a
// virtual-clock implementation.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/runtime/Task.h"

namespace platform {

using Action = std::function<void()>;
using Milliseconds = std::chrono::milliseconds;

// A running periodic timer. It ticks while the handle lives and Stop has not been called.
class PeriodicTimer {
 public:
  virtual ~PeriodicTimer() = default;
  // No tick starts after Stop returns. On the threaded pool Stop also waits for a tick that is
  // running on another thread, so what the tick uses may be released afterwards; called from
  // inside a tick it does not wait for that tick.
  virtual void Stop() = 0;
  [[nodiscard]] virtual bool IsStopped() const = 0;
};

// Runs work on worker threads, now or later. A failure that escapes an action, a continuation
// or a tick goes to UnhandledFailure and never reaches the worker's top; the task then ends
// Faulted. An empty action fails the same way when it runs.
class TaskPool {
 public:
  virtual ~TaskPool() = default;

  // Runs the action on a worker as soon as one is free; returns at once.
  virtual Task Post(Action action) = 0;

  // Runs the continuation on a worker no earlier than `delay` from now (a negative delay counts
  // as zero); returns the continuation's task at once.
  virtual Task Delay(Milliseconds delay, Action continuation) = 0;

  // Ticks first after `dueTime`, then every `period` (fixed rate) on workers; a period of zero
  // or less ticks once. Ticks may overlap when one takes longer than the period.
  virtual std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) = 0;

  // The pool's monotonic clock; timers and durations are measured on it.
  [[nodiscard]] virtual Milliseconds Now() const = 0;
};

}  // namespace platform
