// The parts of a main-loop turn that both main loops share: the main-thread timers and the
// end-of-turn observers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <vector>

#include "platform/runtime/MainLoop.h"

namespace platform::detail {

// The main-thread timers of one loop, by due time and then by setting. Not locked: the loop
// guards it with its own lock.
class MainTimers {
 public:
  struct Due {
    Action action;
    std::shared_ptr<std::atomic<bool>> finished;  // set by Cancel or by firing
  };

  MainTimer Add(Milliseconds at, Action action);
  // The due time of the earliest timer (canceled ones included); absent when none is set.
  [[nodiscard]] std::optional<Milliseconds> NextDue() const;
  // Moves the timers due at or before `now` to `out`, in firing order; canceled ones are dropped.
  void TakeDue(Milliseconds now, std::vector<Due>& out);
  [[nodiscard]] std::size_t Size() const { return heap_.size(); }

 private:
  struct Entry {
    Milliseconds at;
    std::uint64_t sequence;
    Due due;
    bool operator>(const Entry& other) const {
      return at != other.at ? at > other.at : sequence > other.sequence;
    }
  };

  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
  std::uint64_t nextSequence_ = 0;
};

// Runs the due timers taken from MainTimers on the main thread; a canceled one is skipped, a
// failure goes to UnhandledFailure. Returns how many fired.
int FireTimers(std::vector<MainTimers::Due>& due);

// The end-of-turn observers of one loop. Added and removed from any thread; run on the main
// thread only.
class TurnObservers {
 public:
  TurnObserverId Add(Action observer);
  void Remove(TurnObserverId id);
  // Runs every observer added before this call, in the order added, skipping those removed
  // meanwhile; a failure goes to UnhandledFailure.
  void RunAll();

 private:
  struct Entry {
    TurnObserverId id;
    Action action;
    std::atomic<bool> removed{false};
  };

  std::mutex mutex_;  // guards entries_ and nextId_
  std::vector<std::shared_ptr<Entry>> entries_;
  TurnObserverId nextId_ = 1;
  // The copy a turn runs, kept between turns so that a turn allocates nothing; used only on the
  // main thread.
  std::vector<std::shared_ptr<Entry>> running_;
};

}  // namespace platform::detail
