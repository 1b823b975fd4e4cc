// A bounded queue of deferred actions that runs one action per flush, guarded, with a delay
// between flushes: how the system defers, coalesces and throttles work.
//
// When the queue is full a post drops the newest waiting action and keeps its own, so the
// action just posted always survives and a queue of capacity 1 runs only the latest request.
// Waiting actions run oldest first.
//
// Delayed and deferred flushes run on a worker, or, with the main-loop flush set, as timers of
// the platform's main loop, so that actions which touch the interface run on the main thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "services/core/NamedLock.h"
#include "services/core/SyncSignal.h"

namespace services {

// How one post to a work queue starts its flush.
struct QueuePostOptions {
  // Flush at once on the calling thread when the queue was idle.
  bool runNow = false;
  // On an immediate queue: flush on a scheduled run after 0 ms instead of on the caller.
  bool defer = false;
};

class WorkQueue : public std::enable_shared_from_this<WorkQueue> {
 public:
  using Action = std::function<void()>;
  using OnError = std::function<void(const std::exception_ptr& failure)>;

  using PostOptions = QueuePostOptions;

  // An empty name or a capacity below 1 fails through the strict guard (StrictGuardFailure).
  static std::shared_ptr<WorkQueue> Create(std::string_view name, int capacity = 1);

  [[nodiscard]] const std::string& Name() const { return lock_.Name(); }
  [[nodiscard]] int PendingCount();
  [[nodiscard]] int Capacity() const { return capacity_.load(); }
  [[nodiscard]] int FlushDelay() const { return flushDelay_.load(); }
  [[nodiscard]] bool Immediate() const { return immediate_.load(); }

  // A capacity below 1 fails through the strict guard and leaves the capacity unchanged.
  WorkQueue& SetCapacity(int capacity);
  // Milliseconds between a post (or a flush that leaves actions behind) and the next flush.
  WorkQueue& SetFlushDelay(int milliseconds);
  WorkQueue& SetImmediate(bool immediate);
  // Schedules delayed and deferred flushes on the main loop (platform::MainLoop::PostAfter)
  // instead of a worker. A run-now or immediate flush still runs on the posting thread.
  WorkQueue& SetMainLoopFlush(bool onMainLoop);
  [[nodiscard]] bool MainLoopFlush() const { return mainLoopFlush_.load(); }

  // Enqueue with the shared on-error callback, which logs the failure.
  void Post(Action action, PostOptions options = {});
  // Adds (action, on error). An empty action fails through the strict guard and nothing is
  // queued. The first action of an idle queue starts a flush: now (run now, or immediate
  // without defer), after 0 ms (immediate with defer) or after the flush delay.
  void Enqueue(Action action, OnError onError, PostOptions options = {});

  // Runs the oldest waiting action guarded (its failure is reported and handed to its on-error
  // callback), then schedules the next flush after the delay when actions remain.
  void Flush();

 private:
  struct Tag {};

 public:
  WorkQueue(Tag, std::string_view name);

 private:
  struct Item {
    Action action;
    OnError onError;
  };

  void ScheduleFlush(int milliseconds);

  NamedLock lock_;          // guards pending_ and the flush-request decisions
  SyncSignal flushSignal_;  // entered while a flush runs
  std::list<Item> pending_;
  std::atomic<int> capacity_{30};
  std::atomic<int> flushDelay_{0};
  std::atomic<bool> immediate_{false};
  std::atomic<bool> mainLoopFlush_{false};
};

}  // namespace services
