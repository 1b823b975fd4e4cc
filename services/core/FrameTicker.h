// The frame ticker: a periodic timer that runs every registered per-frame action, each guarded,
// never two ticks at once.
//
// Ticks arrive on the task pool's timer workers, never on the main thread. A tick that finds the
// previous one still running is skipped, not queued. Time is the task pool's monotonic clock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "services/core/SyncSignal.h"

namespace platform {
class PeriodicTimer;
}

namespace services {

class FrameTicker {
 public:
  using Action = std::function<void()>;
  // Actions are keyed by the identity of an object (an animation, a view).
  using Key = const void*;

  FrameTicker();
  // Stops the timer, so no tick reaches a ticker that is gone.
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // Stores the period and starts the periodic timer: the first tick at once, then one every
  // period. A timer started earlier is stopped first, so one ticker never has two timers.
  void Start(int periodMs);
  // Stops the timer; registered actions stay. Calling it without a timer does nothing.
  void Stop();
  [[nodiscard]] bool IsRunning() const;

  [[nodiscard]] int Period() const;
  // Stores the period for the next Start; a running timer keeps its period.
  FrameTicker& SetPeriod(int periodMs);

  // Stores the action under the key, replacing one stored before.
  void Add(Key key, Action action);
  // Removes the key's action when present.
  void Remove(Key key);
  [[nodiscard]] bool Contains(Key key) const;
  [[nodiscard]] std::size_t Count() const;

  // One tick: runs every registered action (a snapshot; actions added or removed meanwhile may
  // or may not be seen), each guarded so that one failure is reported and the others still run.
  // Does nothing when no action is registered or another tick is running.
  void Tick();

  // The monotonic clock the animations measure with: the installed task pool's, in milliseconds.
  [[nodiscard]] static double NowMs();

  // The ticker of the running service set; empty until start-up publishes one.
  [[nodiscard]] static std::shared_ptr<FrameTicker> Shared();
  static void SetShared(std::shared_ptr<FrameTicker> ticker);

 private:
  void RunAll();

  mutable std::mutex mutex_;  // guards actions_, timer_ and period_
  std::map<Key, Action> actions_;
  std::shared_ptr<platform::PeriodicTimer> timer_;
  int period_ = 0;
  SyncSignal tickSignal_;
};

}  // namespace services
