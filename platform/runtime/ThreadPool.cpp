// Worker threads, the timer thread and periodic timers of the threaded pool.
#include "platform/runtime/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <queue>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/runtime/UnhandledFailure.h"
#include "platform/runtime/detail/RunItem.h"
#include "platform/runtime/detail/TaskState.h"
#include "platform/runtime/detail/ThreadJoiner.h"

namespace platform {

namespace detail {

namespace {

using Clock = std::chrono::steady_clock;

class ThreadTimer;

// The timer a thread is ticking right now, so that Stop from inside a tick does not wait
// for itself.
thread_local const ThreadTimer* t_currentTick = nullptr;

}  // namespace

class ThreadPoolCore : public std::enable_shared_from_this<ThreadPoolCore> {
 public:
  // Starts the threads now, or (WithFirstWork) with the first work.
  void Start(int workerCount, ThreadStart start);
  Task Post(Action action, const char* origin);
  Task Delay(Milliseconds delay, Action continuation);
  std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds dueTime, Milliseconds period, Action tick);
  void Shutdown();
  // Shutdown for the one case where it is called on a thread of the pool: that thread cannot
  // join itself, so it is handed to the process's joiner and ends as soon as it returns to its
  // loop; Runtime::Shutdown joins it.
  void ShutdownFromInside();

 private:
  struct Work {
    Action action;
    std::shared_ptr<TaskState> state;
    const char* origin;
  };
  struct Due {
    Clock::time_point at;
    std::uint64_t sequence;
    // One of the two is set: a delayed continuation, or a timer to tick.
    Work work;
    std::weak_ptr<ThreadTimer> timer;
    bool operator>(const Due& other) const {
      return at != other.at ? at > other.at : sequence > other.sequence;
    }
  };

  void Stop(bool fromInside);
  // Under the lock: starts the threads unless they run (or the pool stops).
  void StartThreads();
  void WorkerLoop();
  void TimerLoop();
  void Schedule(Due due);

  std::mutex mutex_;  // guards everything below
  std::condition_variable workAvailable_;
  std::condition_variable dueChanged_;
  std::deque<Work> work_;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  std::uint64_t nextSequence_ = 0;
  bool stopping_ = false;
  int workerCount_ = 1;
  bool started_ = false;
  std::vector<std::thread> workers_;
  std::thread timerThread_;
};

namespace {

class ThreadTimer final : public PeriodicTimer, public std::enable_shared_from_this<ThreadTimer> {
 public:
  ThreadTimer(Milliseconds period, Action tick) : period_(period), tick_(std::move(tick)) {}
  ~ThreadTimer() override { Stop(); }

  void Stop() override {
    std::unique_lock hold(mutex_);
    stopped_ = true;
    // A tick running on this very thread cannot be waited for.
    const int own = t_currentTick == this ? 1 : 0;
    idle_.wait(hold, [&] { return running_ <= own; });
  }

  [[nodiscard]] bool IsStopped() const override {
    std::lock_guard hold(mutex_);
    return stopped_;
  }

  [[nodiscard]] Milliseconds Period() const { return period_; }

  // Runs one tick on the calling worker unless the timer was stopped first.
  void RunTick() {
    {
      std::lock_guard hold(mutex_);
      if (stopped_) return;
      ++running_;
    }
    const ThreadTimer* outer = t_currentTick;
    t_currentTick = this;
    try {
      tick_();
    } catch (...) {
      UnhandledFailure::Raise(std::current_exception(), "timer");
    }
    t_currentTick = outer;
    {
      std::lock_guard hold(mutex_);
      --running_;
    }
    idle_.notify_all();
  }

 private:
  const Milliseconds period_;
  const Action tick_;
  mutable std::mutex mutex_;  // guards stopped_ and running_
  std::condition_variable idle_;
  bool stopped_ = false;
  int running_ = 0;
};

}  // namespace

void ThreadPoolCore::Start(int workerCount, ThreadStart start) {
  // The joiner is made before the first thread it may have to take, so it outlives them.
  ThreadJoiner::Process();
  std::lock_guard hold(mutex_);
  workerCount_ = std::max(workerCount, 1);
  if (start == ThreadStart::AtOnce) StartThreads();
}

void ThreadPoolCore::StartThreads() {
  if (started_ || stopping_) return;
  started_ = true;
  workers_.reserve(static_cast<std::size_t>(workerCount_));
  // Each thread keeps the core alive, so a pool whose last owner goes away on one of its own
  // workers can still stop cleanly (see Shutdown).
  auto self = shared_from_this();
  for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([self] { self->WorkerLoop(); });
  timerThread_ = std::thread([self] { self->TimerLoop(); });
}

Task ThreadPoolCore::Post(Action action, const char* origin) {
  auto state = std::make_shared<TaskState>();
  {
    std::lock_guard hold(mutex_);
    if (!stopping_) {
      StartThreads();
      work_.push_back(Work{std::move(action), state, origin});
      workAvailable_.notify_one();
      return Task(state);
    }
  }
  state->Complete(TaskStatus::Canceled);
  return Task(state);
}

Task ThreadPoolCore::Delay(Milliseconds delay, Action continuation) {
  auto state = std::make_shared<TaskState>();
  Due due{Clock::now() + std::max(delay, Milliseconds(0)), 0, Work{std::move(continuation), state, "delayed continuation"}, {}};
  {
    std::lock_guard hold(mutex_);
    if (!stopping_) {
      StartThreads();
      Schedule(std::move(due));
      return Task(state);
    }
  }
  state->Complete(TaskStatus::Canceled);
  return Task(state);
}

std::shared_ptr<PeriodicTimer> ThreadPoolCore::StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) {
  auto timer = std::make_shared<ThreadTimer>(period, std::move(tick));
  std::lock_guard hold(mutex_);
  if (stopping_) {
    timer->Stop();
    return timer;
  }
  StartThreads();
  Schedule(Due{Clock::now() + std::max(dueTime, Milliseconds(0)), 0, Work{}, timer});
  return timer;
}

void ThreadPoolCore::Schedule(Due due) {
  due.sequence = nextSequence_++;
  due_.push(std::move(due));
  dueChanged_.notify_one();
}

void ThreadPoolCore::WorkerLoop() {
  for (;;) {
    Work work;
    {
      std::unique_lock hold(mutex_);
      workAvailable_.wait(hold, [this] { return stopping_ || !work_.empty(); });
      if (stopping_) return;
      work = std::move(work_.front());
      work_.pop_front();
    }
    detail::RunWorkItem(work.action, work.state.get(), work.origin);
  }
}

void ThreadPoolCore::TimerLoop() {
  std::unique_lock hold(mutex_);
  for (;;) {
    if (stopping_) return;
    if (due_.empty()) {
      dueChanged_.wait(hold);
      continue;
    }
    const auto at = due_.top().at;
    if (Clock::now() < at) {
      dueChanged_.wait_until(hold, at);
      continue;
    }
    Due due = due_.top();
    due_.pop();
    if (due.work.state) {
      work_.push_back(std::move(due.work));
      workAvailable_.notify_one();
      continue;
    }
    auto timer = due.timer.lock();
    if (timer && !timer->IsStopped()) {
      std::weak_ptr<ThreadTimer> weak = timer;
      work_.push_back(Work{[weak] {
                             if (auto alive = weak.lock()) alive->RunTick();
                           },
                           nullptr, "timer"});
      workAvailable_.notify_one();
      if (timer->Period() > Milliseconds(0)) {
        // Fixed rate; after a stall the next tick comes one period from now instead of a burst.
        auto next = due.at + timer->Period();
        const auto now = Clock::now();
        if (next < now) next = now + timer->Period();
        Schedule(Due{next, 0, Work{}, weak});
      }
    }
    if (timer) {
      // Its owner may have let it go meanwhile: then this is the last reference, and the timer's
      // end waits for a running tick (which may post to this pool) and releases what the tick
      // holds (perhaps the pool itself), so it must not happen under the pool's lock.
      hold.unlock();
      timer.reset();
      hold.lock();
    }
  }
}

void ThreadPoolCore::Shutdown() { Stop(false); }

void ThreadPoolCore::ShutdownFromInside() { Stop(true); }

void ThreadPoolCore::Stop(bool fromInside) {
  std::deque<Work> canceled;
  std::vector<std::thread> threads;
  {
    std::lock_guard hold(mutex_);
    const auto self = std::this_thread::get_id();
    auto own = std::find_if(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
    if (own != workers_.end() || timerThread_.get_id() == self) {
      if (!fromInside) throw std::logic_error("a task pool cannot be shut down from one of its own threads");
      if (own != workers_.end()) {
        ThreadJoiner::Process().Adopt(std::move(*own));
        workers_.erase(own);
      } else {
        ThreadJoiner::Process().Adopt(std::move(timerThread_));
      }
    }
    stopping_ = true;
    canceled.swap(work_);
    while (!due_.empty()) {
      canceled.push_back(std::move(const_cast<Due&>(due_.top()).work));
      due_.pop();
    }
    threads.swap(workers_);
    if (timerThread_.joinable()) threads.push_back(std::move(timerThread_));
  }
  workAvailable_.notify_all();
  dueChanged_.notify_all();
  for (auto& thread : threads) thread.join();
  for (auto& work : canceled) {
    if (work.state) work.state->Complete(TaskStatus::Canceled);
  }
}

}  // namespace detail

ThreadPool::ThreadPool(int workerCount, ThreadStart start) : core_(std::make_shared<detail::ThreadPoolCore>()) {
  core_->Start(workerCount, start);
}

ThreadPool::~ThreadPool() {
  // The last owner may be a task of the pool itself (it held the installed pool while the pool
  // was replaced); that worker cannot join itself.
  core_->ShutdownFromInside();
}

Task ThreadPool::Post(Action action) { return core_->Post(std::move(action), "task pool"); }

Task ThreadPool::Delay(Milliseconds delay, Action continuation) { return core_->Delay(delay, std::move(continuation)); }

std::shared_ptr<PeriodicTimer> ThreadPool::StartTimer(Milliseconds dueTime, Milliseconds period, Action tick) {
  return core_->StartTimer(dueTime, period, std::move(tick));
}

Milliseconds ThreadPool::Now() const {
  return std::chrono::duration_cast<Milliseconds>(detail::Clock::now().time_since_epoch());
}

void ThreadPool::Shutdown() { core_->Shutdown(); }

}  // namespace platform
