// The published task pool and main loop, the fallback pool and the shutdown at exit.
#include "platform/runtime/Runtime.h"

#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/detail/TaskState.h"
#include "platform/runtime/detail/ThreadJoiner.h"
#include "services/guard/SharedSlot.h"

namespace platform {

namespace {

services::SharedSlot<TaskPool>& PoolSlot() {
  static services::SharedSlot<TaskPool> slot;
  return slot;
}

services::SharedSlot<MainLoop>& MainSlot() {
  static services::SharedSlot<MainLoop> slot;
  return slot;
}

class StoppedTimer final : public PeriodicTimer {
 public:
  void Stop() override {}
  [[nodiscard]] bool IsStopped() const override { return true; }
};

// What the fallback becomes after Shutdown: everything handed to it is canceled at once.
class ClosedPool final : public TaskPool {
 public:
  Task Post(Action) override { return Canceled(); }
  Task Delay(Milliseconds, Action) override { return Canceled(); }
  std::shared_ptr<PeriodicTimer> StartTimer(Milliseconds, Milliseconds, Action) override {
    return std::make_shared<StoppedTimer>();
  }
  [[nodiscard]] Milliseconds Now() const override {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }

 private:
  static Task Canceled() {
    auto state = std::make_shared<detail::TaskState>();
    state->Complete(TaskStatus::Canceled);
    return Task(state);
  }
};

// The pool used while none is installed: made on first use, ended by Close.
class Fallback {
 public:
  ~Fallback() {
    // The last resort of a program whose main did not call Runtime::Shutdown.
    try {
      Close();
    } catch (...) {
    }
  }

  std::shared_ptr<TaskPool> Pool() {
    std::lock_guard hold(mutex_);
    if (closed_) {
      if (!closedPool_) closedPool_ = std::make_shared<ClosedPool>();
      return closedPool_;
    }
    if (!pool_) {
      const unsigned cores = std::thread::hardware_concurrency();
      pool_ = std::make_shared<ThreadPool>(cores < 2 ? 2 : (cores > 4 ? 4 : static_cast<int>(cores)));
    }
    return pool_;
  }

  void Close() {
    std::shared_ptr<ThreadPool> pool;
    {
      std::lock_guard hold(mutex_);
      closed_ = true;
      pool = std::move(pool_);
    }
    if (pool) pool->Shutdown();
    detail::ThreadJoiner::Process().JoinAll();
  }

 private:
  std::mutex mutex_;  // guards pool_, closedPool_ and closed_
  std::shared_ptr<ThreadPool> pool_;
  std::shared_ptr<TaskPool> closedPool_;
  bool closed_ = false;
};

Fallback& TheFallback() {
  // Made before any pool's thread exists, so the joiner it ends with outlives it.
  detail::ThreadJoiner::Process();
  static Fallback fallback;
  return fallback;
}

}  // namespace

std::shared_ptr<TaskPool> Runtime::Pool() {
  if (auto pool = PoolSlot().Load()) return pool;
  return TheFallback().Pool();
}

std::shared_ptr<MainLoop> Runtime::Main() {
  if (auto main = MainSlot().Load()) return main;
  throw std::logic_error("no main loop is installed");
}

bool Runtime::HasMain() { return MainSlot().Load() != nullptr; }

bool Runtime::IsMainThread() {
  const auto main = MainSlot().Load();
  return main && main->IsMainThread();
}

bool Runtime::IsLoopThread() {
  const auto main = MainSlot().Load();
  return main && main->IsLoopThread();
}

void Runtime::Install(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main) {
  PoolSlot().Store(std::move(pool));
  MainSlot().Store(std::move(main));
}

void Runtime::Shutdown() { TheFallback().Close(); }

Runtime::Scope::Scope(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main)
    : previousPool_(PoolSlot().Load()), previousMain_(MainSlot().Load()) {
  PoolSlot().Store(std::move(pool));
  MainSlot().Store(std::move(main));
}

Runtime::Scope::~Scope() {
  PoolSlot().Store(std::move(previousPool_));
  MainSlot().Store(std::move(previousMain_));
}

}  // namespace platform
