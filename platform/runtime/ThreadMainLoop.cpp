// The queue, turns, timers and cross-thread Invoke of a thread's main loop.
#include "platform/runtime/ThreadMainLoop.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/detail/InvokeWait.h"
#include "platform/runtime/detail/MainTurn.h"
#include "platform/runtime/detail/RunItem.h"

namespace platform {

namespace detail {

// Collects actions and timers from any thread under one mutex and runs them in turns on the thread
// that built the loop. Posting, timers, quitting and shutdown change this shared state, release
// the lock and then notify. Run sleeps until work or a timer is ready and calls RunTurn; a backend
// with its own event wait can instead drive RunTurn itself, using the waker, TakeQuitRequest,
// HasReadyWork and TimeUntilNextTimer.
class MainQueue {
 public:
  struct Item {
    Action action;
    // Set for Invoke: the waiter learns the outcome through it.
    std::shared_ptr<InvokeWait> wait;
  };

  std::mutex mutex;  // guards items, timers, quit and shutDown
  std::condition_variable changed;
  std::vector<Item> items;
  MainTimers timers;
  bool quit = false;
  bool shutDown = false;
  // Fixed at construction, so the loop must be made on the thread that will run it.
  const std::thread::id owner = std::this_thread::get_id();

  TurnObservers observers;  // locks itself
  // The batch and due timers of the running turn, kept so that a turn allocates nothing once
  // warm; touched only on the main thread.
  std::vector<Item> batch;
  std::vector<MainTimers::Due> due;
  bool inTurn = false;  // main thread only
  // Told after every change a waiting backend must see; set on the main thread before other
  // threads post (guarded by mutex).
  std::function<void()> waker;

  // Wakes Run and a backend that waits for its own events.
  void Notify() {
    changed.notify_all();
    std::function<void()> wake;
    {
      std::lock_guard hold(mutex);
      wake = waker;
    }
    if (wake) wake();
  }
};

}  // namespace detail

namespace {

Milliseconds SteadyNow() {
  return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

ThreadMainLoop::ThreadMainLoop() : queue_(std::make_shared<detail::MainQueue>()) {}

ThreadMainLoop::~ThreadMainLoop() { Shutdown(); }

bool ThreadMainLoop::IsMainThread() const { return std::this_thread::get_id() == queue_->owner; }

Milliseconds ThreadMainLoop::Now() const { return SteadyNow(); }

void ThreadMainLoop::RequireMain(const char* member) const {
  if (!IsMainThread()) throw std::logic_error(std::string("ThreadMainLoop::") + member + " runs only on its main thread");
}

void ThreadMainLoop::Post(Action action) {
  {
    std::lock_guard hold(queue_->mutex);
    if (queue_->shutDown) return;
    queue_->items.push_back({std::move(action), nullptr});
  }
  queue_->Notify();
}

void ThreadMainLoop::Invoke(const Action& action) {
  // Queuing here would deadlock, as this thread would wait for a turn that only it can run.
  if (IsMainThread()) {
    action();
    return;
  }
  auto wait = std::make_shared<detail::InvokeWait>();
  {
    std::lock_guard hold(queue_->mutex);
    if (queue_->shutDown) throw std::runtime_error(detail::kMainLoopStoppedText);
    queue_->items.push_back({action, wait});
  }
  queue_->Notify();
  wait->Await();
}

MainTimer ThreadMainLoop::PostAfter(Milliseconds delay, Action action) {
  const Milliseconds at = SteadyNow() + std::max(delay, Milliseconds(0));
  MainTimer timer;
  {
    std::lock_guard hold(queue_->mutex);
    timer = queue_->timers.Add(at, std::move(action));
    // The handle comes back already canceled, so IsPending does not stay true for a timer Run will
    // never reach.
    if (queue_->shutDown) timer.Cancel();
  }
  queue_->Notify();
  return timer;
}

TurnObserverId ThreadMainLoop::AddTurnObserver(Action observer) { return queue_->observers.Add(std::move(observer)); }

void ThreadMainLoop::RemoveTurnObserver(TurnObserverId id) { queue_->observers.Remove(id); }

void ThreadMainLoop::Run() {
  RequireMain("Run");
  for (;;) {
    {
      std::unique_lock hold(queue_->mutex);
      for (;;) {
        // Checked before the items, so a quit leaves queued work for a later Run. Only quit is
        // cleared; shutDown ends every later Run at once.
        if (queue_->quit || queue_->shutDown) {
          queue_->quit = false;
          return;
        }
        if (!queue_->items.empty()) break;
        const auto next = queue_->timers.NextDue();
        if (!next) {
          queue_->changed.wait(hold);
        } else if (*next <= SteadyNow()) {
          break;
        } else {
          // Any wake repeats all the checks, so a timer added meanwhile with an earlier due time
          // shortens the wait.
          queue_->changed.wait_until(hold, std::chrono::steady_clock::time_point(*next));
        }
      }
    }
    RunTurn();
  }
}

int ThreadMainLoop::RunTurn() {
  RequireMain("RunTurn");
  auto& queue = *queue_;
  // A nested turn would swap and clear the batch that the outer turn is still iterating.
  if (queue.inTurn) throw std::logic_error("ThreadMainLoop::RunTurn cannot run a turn inside a turn");
  // Resets the flag even when the turn is left by an exception; otherwise no later turn could
  // start.
  struct TurnMark {
    bool& inTurn;
    explicit TurnMark(bool& flag) : inTurn(flag) { inTurn = true; }
    ~TurnMark() { inTurn = false; }
  } mark(queue.inTurn);
  {
    std::lock_guard hold(queue.mutex);
    // Actions then run without the lock, so they can post to the loop themselves.
    queue.batch.swap(queue.items);
  }
  int ran = 0;
  for (auto& item : queue.batch) {
    detail::RunMainItem(item.action, item.wait.get(), "main loop");
    ++ran;
  }
  queue.batch.clear();
  {
    std::lock_guard hold(queue.mutex);
    // The clock is read after the batch: a timer due at 100 still fires in this turn if the batch
    // ends at 120.
    queue.timers.TakeDue(SteadyNow(), queue.due);
  }
  ran += detail::FireTimers(queue.due);
  if (ran > 0) queue.observers.RunAll();
  return ran;
}

void ThreadMainLoop::Quit() {
  {
    std::lock_guard hold(queue_->mutex);
    queue_->quit = true;
  }
  queue_->Notify();
}

void ThreadMainLoop::SetWaker(std::function<void()> waker) {
  std::lock_guard hold(queue_->mutex);
  queue_->waker = std::move(waker);
}

bool ThreadMainLoop::TakeQuitRequest() {
  std::lock_guard hold(queue_->mutex);
  // After Shutdown this answers true on every call, while a plain quit is reported once.
  const bool quit = queue_->quit || queue_->shutDown;
  queue_->quit = false;
  return quit;
}

bool ThreadMainLoop::HasReadyWork() const {
  std::lock_guard hold(queue_->mutex);
  return !queue_->items.empty();
}

std::optional<Milliseconds> ThreadMainLoop::TimeUntilNextTimer() const {
  std::optional<Milliseconds> next;
  {
    std::lock_guard hold(queue_->mutex);
    next = queue_->timers.NextDue();
  }
  if (!next) return std::nullopt;
  // An overdue timer gives zero: due at 500 and asked at 530, the difference of -30 is raised to
  // 0.
  return std::max(*next - SteadyNow(), Milliseconds(0));
}

void ThreadMainLoop::Shutdown() {
  std::vector<detail::MainQueue::Item> dropped;
  detail::MainTimers droppedTimers;  // released outside the lock, as their actions may use the loop
  {
    std::lock_guard hold(queue_->mutex);
    // Set under the same lock that empties the queue, so no Invoke can add an item afterwards
    // whose waiter would never be told. A repeated call finds nothing left to drop.
    queue_->shutDown = true;
    dropped.swap(queue_->items);
    std::swap(droppedTimers, queue_->timers);
  }
  queue_->Notify();
  for (auto& item : dropped) {
    if (item.wait) item.wait->Abandon();
  }
}

}  // namespace platform
