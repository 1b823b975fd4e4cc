// Main-thread timers and end-of-turn observers.
#include "platform/runtime/detail/MainTurn.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/UnhandledFailure.h"

namespace platform::detail {

// Holds a loop's main-thread timers in a heap and its end-of-turn observers in a list, and runs
// both, reporting what a callback throws so the rest still run. TakeDue moves due timers out of
// the heap, then FireTimers runs them from that separate list without touching the heap.
MainTimer MainTimers::Add(Milliseconds at, Action action) {
  auto finished = std::make_shared<std::atomic<bool>>(false);
  heap_.push(Entry{at, nextSequence_++, Due{std::move(action), finished}});
  return MainTimer(std::move(finished));
}

std::optional<Milliseconds> MainTimers::NextDue() const {
  if (heap_.empty()) return std::nullopt;
  return heap_.top().at;
}

void MainTimers::TakeDue(Milliseconds now, std::vector<Due>& out) {
  while (!heap_.empty() && heap_.top().at <= now) {
    // The heap hands out only const access to its top; the entry is popped right after.
    Due due = std::move(const_cast<Entry&>(heap_.top()).due);
    heap_.pop();
    // A canceled timer stays in the heap, still counted by Size, until its time comes and it is
    // dropped here.
    if (!due.finished->load()) out.push_back(std::move(due));
  }
}

int FireTimers(std::vector<MainTimers::Due>& due) {
  int fired = 0;
  for (auto& timer : due) {
    // A timer fired earlier in the same turn may have canceled this one.
    if (timer.finished->exchange(true)) continue;
    ++fired;
    try {
      timer.action();
    } catch (...) {
      UnhandledFailure::Raise(std::current_exception(), "main-thread timer");
    }
  }
  due.clear();
  return fired;
}

TurnObserverId TurnObservers::Add(Action observer) {
  auto entry = std::make_shared<Entry>();
  entry->action = std::move(observer);
  std::lock_guard hold(mutex_);
  entry->id = nextId_++;
  entries_.push_back(std::move(entry));
  return entries_.back()->id;
}

void TurnObservers::Remove(TurnObserverId id) {
  // Declared outside the lock, so a last reference destroys the action after the mutex is
  // released.
  std::shared_ptr<Entry> removed;
  {
    std::lock_guard hold(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (found == entries_.end()) return;
    removed = std::move(*found);
    entries_.erase(found);
  }
  // Erasing does not reach the copy in running_; the flag makes a turn under way skip it.
  removed->removed.store(true);
}

void TurnObservers::RunAll() {
  {
    std::lock_guard hold(mutex_);
    if (entries_.empty()) return;
    // Copied so that observers run unlocked and may call Add or Remove; one added meanwhile waits
    // for the next turn.
    running_.assign(entries_.begin(), entries_.end());
  }
  for (const auto& entry : running_) {
    if (entry->removed.load()) continue;
    try {
      entry->action();
    } catch (...) {
      UnhandledFailure::Raise(std::current_exception(), "end-of-turn observer");
    }
  }
  running_.clear();
}

}  // namespace platform::detail
