// A gate that lets one caller at a time run its callback, waiting up to a time-out to get in.
// Not re-entrant: a callback must not run the same gate again. The gate records the thread inside
// it, and in debug builds a same-thread re-entry fails through the strict guard instead of
// waiting forever.
#pragma once

#include <atomic>
#include <functional>
#include <semaphore>
#include <thread>
#include <type_traits>
#include <utility>

#include "services/core/NamedLock.h"
#include "services/guard/TypeTraits.h"

namespace services {

class SemaphoreGate {
 public:
  SemaphoreGate() = default;
  SemaphoreGate(const SemaphoreGate&) = delete;
  SemaphoreGate& operator=(const SemaphoreGate&) = delete;

  // Milliseconds to wait for the gate; -1 (the default) waits without limit.
  // True while the calling thread is inside the gate.
  [[nodiscard]] bool HeldByCurrentThread() const { return owner_.load() == std::this_thread::get_id(); }

  [[nodiscard]] int WaitTimeout() const { return waitTimeout_.load(); }
  SemaphoreGate& SetWaitTimeout(int milliseconds) {
    waitTimeout_.store(milliseconds);
    return *this;
  }

  // Waits for the gate, runs the action (or function, returning its value; nothing for an empty
  // std::function, which gives the result type's default) and lets the next caller in, also
  // when it throws. A wait that times out runs nothing and fails through the strict guard
  // (StrictGuardFailure).
  template <class F>
  auto Run(F&& action) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    if (!Acquire()) return Result();
    struct Leave {
      SemaphoreGate& gate;
      ~Leave() { gate.Release(); }
    } leave{*this};
    if constexpr (IsStdFunction<std::remove_cvref_t<F>>::value) {
      if (!static_cast<bool>(action)) return Result();
    }
    return action();
  }

 private:
  // False only when the wait timed out or (debug builds) the caller is already inside, and the
  // guard did not throw.
  bool Acquire();
  void Release();

  std::binary_semaphore semaphore_{1};
  std::atomic<int> waitTimeout_{-1};
  std::atomic<std::thread::id> owner_{};
};

}  // namespace services
