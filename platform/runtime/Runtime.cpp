// The published task pool and main loop, and the fallback pool.
#include "platform/runtime/Runtime.h"

#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/runtime/ThreadPool.h"

namespace platform {

namespace {

// A published reference behind a short lock. Not an atomic shared pointer: the toolchain's is
// invisible to ThreadSanitizer.
template <class T>
class Slot {
 public:
  std::shared_ptr<T> load() {
    std::lock_guard hold(mutex_);
    return value_;
  }
  void store(std::shared_ptr<T> value) { exchange(std::move(value)); }
  std::shared_ptr<T> exchange(std::shared_ptr<T> value) {
    std::lock_guard hold(mutex_);
    value_.swap(value);
    return value;
  }

 private:
  std::mutex mutex_;  // guards value_
  std::shared_ptr<T> value_;
};

Slot<TaskPool>& PoolSlot() {
  static Slot<TaskPool> slot;
  return slot;
}

Slot<MainLoop>& MainSlot() {
  static Slot<MainLoop> slot;
  return slot;
}

// Made on first use when nothing is installed; its destructor, at the end of the process,
// joins its threads.
std::shared_ptr<TaskPool> FallbackPool() {
  static const std::shared_ptr<TaskPool> pool = [] {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::make_shared<ThreadPool>(cores < 2 ? 2 : (cores > 4 ? 4 : static_cast<int>(cores)));
  }();
  return pool;
}

}  // namespace

std::shared_ptr<TaskPool> Runtime::Pool() {
  if (auto pool = PoolSlot().load()) return pool;
  return FallbackPool();
}

std::shared_ptr<MainLoop> Runtime::Main() {
  if (auto main = MainSlot().load()) return main;
  throw std::logic_error("no main loop is installed");
}

bool Runtime::HasMain() { return MainSlot().load() != nullptr; }

bool Runtime::IsMainThread() {
  const auto main = MainSlot().load();
  return main && main->IsMainThread();
}

void Runtime::Install(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main) {
  PoolSlot().store(std::move(pool));
  MainSlot().store(std::move(main));
}

Runtime::Scope::Scope(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main)
    : previousPool_(PoolSlot().exchange(std::move(pool))), previousMain_(MainSlot().exchange(std::move(main))) {}

Runtime::Scope::~Scope() {
  PoolSlot().store(std::move(previousPool_));
  MainSlot().store(std::move(previousMain_));
}

}  // namespace platform
