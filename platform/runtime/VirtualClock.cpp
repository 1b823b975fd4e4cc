// The queues and the drive of the virtual clock.
#include "platform/runtime/VirtualClock.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <queue>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/detail/InvokeWait.h"
#include "platform/runtime/detail/MainTurn.h"
#include "platform/runtime/detail/RunItem.h"
#include "platform/runtime/detail/TaskState.h"

namespace platform {

namespace detail {

namespace {

// Runs pool work and main-loop work on one thread, in simulated time that moves only when the
// driver advances it. Any thread may queue work into the shared core; the thread that made the
// clock drives it, and each turn moves due work behind the posted items and runs them in order.
// Advancing steps from one due time to the next and runs to idle at each. The pool and loop
// objects are thin views that share the core, so they outlive the clock; closing cancels what is
// queued and refuses later work.
class VirtualTimer final : public PeriodicTimer {
 public:
  VirtualTimer(Milliseconds period, Action tick) : period_(period), tick_(std::move(tick)) {}
  // Only sets the flag and does not wait for a running tick. Tick does not look at the flag, so
  // whoever queues or runs a tick checks it first.
  void Stop() override { stopped_.store(true); }
  [[nodiscard]] bool IsStopped() const override { return stopped_.load(); }
  [[nodiscard]] Milliseconds Period() const { return period_; }
  void Tick() const { tick_(); }

 private:
  const Milliseconds period_;
  const Action tick_;
  std::atomic<bool> stopped_{false};
};

// Set while a worker item of this clock runs on the driving thread.
thread_local const VirtualCore* t_inWorker = nullptr;

}  // namespace

class VirtualCore {
 public:
  enum class Kind { Worker, Main };

  // Work of either kind waiting for a turn. A state belongs to pool work and a wait to a blocked
  // Invoke; a main post or a timer tick has neither.
  struct Ready {
    Kind kind;
    Action action;
    std::shared_ptr<TaskState> state;  // worker items
    std::shared_ptr<InvokeWait> wait;  // Invoke from another thread
    const char* origin;
  };

  // An entry of the time queue. FireDueLocked tells the two cases apart by work.state: set for a
  // continuation, null for a timer. Entries with equal times leave in the order they were
  // scheduled, by sequence.
  struct Due {
    Milliseconds at;
    std::uint64_t sequence;
    Ready work;                          // a delayed continuation, or
    std::weak_ptr<VirtualTimer> timer;   // a timer to tick
    bool operator>(const Due& other) const {
      return at != other.at ? at > other.at : sequence > other.sequence;
    }
  };

  Task PostWork(Action action) {
    auto state = std::make_shared<TaskState>(owner_);
    if (!Queue(Ready{Kind::Worker, std::move(action), state, nullptr, "task pool"})) state->Complete(TaskStatus::Canceled);
    return Task(state);
  }

  Task Delay(Milliseconds delay, Action continuation) {
    auto state = std::make_shared<TaskState>(owner_);
    std::lock_guard hold(mutex_);
    if (closed_) {
      state->Complete(TaskStatus::Canceled);
    } else {
      Schedule(now_ + std::max(delay, Milliseconds(0)),
               Ready{Kind::Worker, std::move(continuation), state, nullptr, "delayed continuation"}, {});
    }
    return Task(state);
  }

  std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) {
    auto timer = std::make_shared<VirtualTimer>(period, std::move(tick));
    std::lock_guard hold(mutex_);
    if (closed_) {
      timer->Stop();
    } else {
      // The queue holds the timer weakly, so ticks end once the caller lets go of the returned
      // pointer.
      Schedule(now_ + std::max(dueTime, Milliseconds(0)), Ready{}, timer);
    }
    return timer;
  }

  void PostMain(Action action) { Queue(Ready{Kind::Main, std::move(action), nullptr, nullptr, "main loop"}); }

  // Runs the action at once on the driving thread, and otherwise queues it and blocks until a turn
  // runs it or Close abandons the wait. The calling thread therefore depends on the driver
  // continuing to run turns.
  void Invoke(const Action& action) {
    if (IsMainThread()) {
      action();
      return;
    }
    if (std::this_thread::get_id() == owner_) {
      // A worker item on the driving thread: the main thread is idle while it runs, so the
      // action may run here, as the main thread.
      const VirtualCore* outer = t_inWorker;
      // Cleared so that IsMainThread is true inside the action; it is put back on both the normal
      // and the throwing path, since the worker item goes on afterwards.
      t_inWorker = nullptr;
      try {
        action();
      } catch (...) {
        t_inWorker = outer;
        throw;
      }
      t_inWorker = outer;
      return;
    }
    auto wait = std::make_shared<InvokeWait>();
    if (!Queue(Ready{Kind::Main, action, nullptr, wait, "main loop"})) throw std::runtime_error(kMainLoopStoppedText);
    wait->Await();
  }

  // False inside this clock's own worker items although they share the thread, so code under test
  // sees pool work as off the main thread. IsLoopThread compares the thread alone and stays true
  // there.
  [[nodiscard]] bool IsMainThread() const { return std::this_thread::get_id() == owner_ && t_inWorker != this; }

  [[nodiscard]] Milliseconds Now() const {
    std::lock_guard hold(mutex_);
    return now_;
  }

  MainTimer PostAfter(Milliseconds delay, Action action) {
    std::lock_guard hold(mutex_);
    MainTimer timer = mainTimers_.Add(now_ + std::max(delay, Milliseconds(0)), std::move(action));
    // On a closed clock the caller still gets a timer, but a canceled one.
    if (closed_) timer.Cancel();
    return timer;
  }

  TurnObserverId AddTurnObserver(Action observer) { return observers_.Add(std::move(observer)); }
  void RemoveTurnObserver(TurnObserverId id) { observers_.Remove(id); }

  [[nodiscard]] bool IsLoopThread() const { return std::this_thread::get_id() == owner_; }

  // Repeats turns until one runs nothing, so work queued by items is run too. Work that posts
  // itself again without a delay keeps this from returning.
  int RunUntilIdle() {
    RequireDriver();
    int count = 0;
    for (;;) {
      const int ran = RunTurn();
      if (ran == 0) return count;
      count += ran;
    }
  }

  int RunOneTurn() {
    RequireDriver();
    return RunTurn();
  }

  int AdvanceBy(Milliseconds span) {
    RequireDriver();
    // Work that is ready now runs before time moves, so its delays count from the old time: an
    // item that asks for a delay of 5 ms has its continuation run within an advance of 10 ms.
    int count = RunUntilIdle();
    Milliseconds target;
    {
      std::lock_guard hold(mutex_);
      target = now_ + std::max(span, Milliseconds(0));
    }
    // Time jumps to the earliest due entry of either queue, never past the target. From 0 with a
    // span of 35 ms, a timer first due at 10 with period 10 ticks at 10, 20 and 30; the next, at
    // 40, is beyond the target, so the clock is set to 35.
    for (;;) {
      {
        std::lock_guard hold(mutex_);
        std::optional<Milliseconds> next = mainTimers_.NextDue();
        if (!due_.empty() && (!next || due_.top().at < *next)) next = due_.top().at;
        if (!next || *next > target) {
          now_ = target;
          break;
        }
        now_ = *next;
      }
      count += RunUntilIdle();
    }
    // Nothing more is due by the target here; this picks up items other threads posted since the
    // last run.
    return count + RunUntilIdle();
  }

  // Counts queued entries, not the items of a running turn. A stopped periodic timer still counts
  // until its due time comes and the entry is dropped.
  [[nodiscard]] int PendingCount() const {
    std::lock_guard hold(mutex_);
    return static_cast<int>(ready_.size() + due_.size() + mainTimers_.Size());
  }

  void Close() {
    std::vector<Ready> dropped;
    MainTimers droppedTimers;  // released outside the lock, as their actions may use the clock
    {
      std::lock_guard hold(mutex_);
      closed_ = true;
      dropped.swap(ready_);
      std::swap(droppedTimers, mainTimers_);
      while (!due_.empty()) {
        // Timer entries arrive here with neither state nor wait, so the loop below passes over
        // them.
        dropped.push_back(std::move(const_cast<Due&>(due_.top()).work));
        due_.pop();
      }
    }
    for (auto& item : dropped) {
      if (item.state) item.state->Complete(TaskStatus::Canceled);
      if (item.wait) item.wait->Abandon();
    }
  }

 private:
  // One turn at the current time: the ready work (worker items, main items and the continuations
  // due now, in order), then the main-thread timers due now, then the end-of-turn observers when
  // main-thread work ran. Returns how many items and timers ran.
  int RunTurn() {
    // A nested turn would swap and clear the batch that the outer turn is still walking.
    if (inTurn_) throw std::logic_error("a virtual clock cannot run a turn inside a turn");
    struct TurnMark {
      bool& inTurn;
      explicit TurnMark(bool& flag) : inTurn(flag) { inTurn = true; }
      ~TurnMark() { inTurn = false; }
    } mark(inTurn_);
    {
      std::lock_guard hold(mutex_);
      // Due work joins behind the items already posted. The swap then leaves an empty queue, so
      // whatever the batch posts waits for the next turn.
      FireDueLocked(now_);
      batch_.swap(ready_);
    }
    int ran = 0;
    bool mainWork = false;
    for (auto& item : batch_) {
      mainWork = mainWork || item.kind == Kind::Main;
      Run(item);
      ++ran;
    }
    batch_.clear();
    {
      std::lock_guard hold(mutex_);
      // Taken after the batch has run, so a zero-delay PostAfter made by one of its items fires in
      // this same turn.
      mainTimers_.TakeDue(now_, dueTimers_);
    }
    const int fired = FireTimers(dueTimers_);
    if (mainWork || fired > 0) observers_.RunAll();
    return ran + fired;
  }

  void RequireDriver() const {
    if (std::this_thread::get_id() != owner_) throw std::logic_error("a virtual clock is driven only by the thread that made it");
  }

  bool Queue(Ready item) {
    std::lock_guard hold(mutex_);
    if (closed_) return false;
    ready_.push_back(std::move(item));
    return true;
  }

  void Schedule(Milliseconds at, Ready work, std::weak_ptr<VirtualTimer> timer) {
    due_.push(Due{at, nextSequence_++, std::move(work), std::move(timer)});
  }

  // Moves everything due at or before `time` to the ready queue, ticks rescheduled.
  void FireDueLocked(Milliseconds time) {
    while (!due_.empty() && due_.top().at <= time) {
      // Moving out of the top is sound because the time and sequence are plain values that keep
      // their contents, so pop still compares correctly.
      Due due = std::move(const_cast<Due&>(due_.top()));
      due_.pop();
      if (due.work.state) {
        ready_.push_back(std::move(due.work));
        continue;
      }
      auto timer = due.timer.lock();
      if (!timer || timer->IsStopped()) continue;
      std::weak_ptr<VirtualTimer> weak = timer;
      ready_.push_back(Ready{Kind::Worker,
                             [weak] {
                               // Checked again at run time, as an earlier item of the same turn
                               // may have stopped or released the timer.
                               if (auto alive = weak.lock(); alive && !alive->IsStopped()) alive->Tick();
                             },
                             nullptr, nullptr, "timer"});
      // The next tick counts from the due time. A period of zero or less ticks once.
      if (timer->Period() > Milliseconds(0)) Schedule(due.at + timer->Period(), Ready{}, weak);
    }
  }

  void Run(Ready& item) {
    if (item.kind == Kind::Main) {
      RunMainItem(item.action, item.wait.get(), item.origin);
      return;
    }
    const VirtualCore* outer = t_inWorker;
    t_inWorker = this;
    RunWorkItem(item.action, item.state.get(), item.origin);
    t_inWorker = outer;
  }

  mutable std::mutex mutex_;  // guards the queues, the main-thread timers, now_, nextSequence_ and closed_
  std::vector<Ready> ready_;
  MainTimers mainTimers_;
  TurnObservers observers_;  // locks itself
  // The running turn's work, kept between turns; touched only on the driving thread.
  std::vector<Ready> batch_;
  std::vector<MainTimers::Due> dueTimers_;
  // Needs no lock: only RunTurn touches it, and its callers check for the driving thread first.
  bool inTurn_ = false;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  Milliseconds now_{0};
  std::uint64_t nextSequence_ = 0;
  bool closed_ = false;
  const std::thread::id owner_ = std::this_thread::get_id();
};

namespace {

class VirtualPool final : public TaskPool {
 public:
  explicit VirtualPool(std::shared_ptr<VirtualCore> core) : core_(std::move(core)) {}
  Task Post(Action action) override { return core_->PostWork(std::move(action)); }
  Task Delay(Milliseconds delay, Action continuation) override { return core_->Delay(delay, std::move(continuation)); }
  std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) override {
    return core_->StartTimer(dueTime, period, std::move(tick));
  }
  [[nodiscard]] Milliseconds Now() const override { return core_->Now(); }

 private:
  std::shared_ptr<VirtualCore> core_;
};

class VirtualMain final : public MainLoop {
 public:
  explicit VirtualMain(std::shared_ptr<VirtualCore> core) : core_(std::move(core)) {}
  void Post(Action action) override { core_->PostMain(std::move(action)); }
  void Invoke(const Action& action) override { core_->Invoke(action); }
  [[nodiscard]] bool IsMainThread() const override { return core_->IsMainThread(); }
  [[nodiscard]] bool IsLoopThread() const override { return core_->IsLoopThread(); }
  [[nodiscard]] Milliseconds Now() const override { return core_->Now(); }
  MainTimer PostAfter(Milliseconds delay, Action action) override { return core_->PostAfter(delay, std::move(action)); }
  TurnObserverId AddTurnObserver(Action observer) override { return core_->AddTurnObserver(std::move(observer)); }
  void RemoveTurnObserver(TurnObserverId id) override { core_->RemoveTurnObserver(id); }

 private:
  std::shared_ptr<VirtualCore> core_;
};

}  // namespace

}  // namespace detail

// The constructing thread becomes the driver and the main thread for the clock's whole life.
VirtualClock::VirtualClock() : core_(std::make_shared<detail::VirtualCore>()) {}

VirtualClock::~VirtualClock() { core_->Close(); }

std::shared_ptr<TaskPool> VirtualClock::Pool() const { return std::make_shared<detail::VirtualPool>(core_); }

std::shared_ptr<MainLoop> VirtualClock::Main() const { return std::make_shared<detail::VirtualMain>(core_); }

Milliseconds VirtualClock::Now() const { return core_->Now(); }

int VirtualClock::RunUntilIdle() { return core_->RunUntilIdle(); }

int VirtualClock::RunTurn() { return core_->RunOneTurn(); }

int VirtualClock::AdvanceBy(Milliseconds span) { return core_->AdvanceBy(span); }

int VirtualClock::PendingCount() const { return core_->PendingCount(); }

}  // namespace platform
