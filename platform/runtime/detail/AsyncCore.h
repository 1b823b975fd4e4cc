// The untyped half of a valued task: completion, failure, waiting and continuations.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class MainLoop;

namespace detail {

class AsyncCore : public std::enable_shared_from_this<AsyncCore> {
 public:
  // Runs with the completed task's state.
  using Continuation = std::function<void(const std::shared_ptr<AsyncCore>&)>;

  AsyncCore() = default;
  virtual ~AsyncCore() = default;
  AsyncCore(const AsyncCore&) = delete;
  AsyncCore& operator=(const AsyncCore&) = delete;

  [[nodiscard]] bool IsCompleted() const;
  // The failure of a completed task; empty while pending or after success.
  [[nodiscard]] std::exception_ptr Failure() const;

  // True for the first caller only: that caller stores the value (if any) and then calls Finish.
  [[nodiscard]] bool Claim() noexcept { return !claimed_.exchange(true); }
  // Completes the task after a successful Claim: wakes the waiters and dispatches the
  // continuations.
  void Finish(std::exception_ptr failure);

  // Blocks until completed. Throws std::logic_error instead on the main loop's thread while the
  // task is incomplete: nothing could complete it while that thread waits.
  void Wait() const;

  // Runs the continuation after completion: on the main loop when added on the main thread, on
  // the task pool otherwise; never inside this call, also when the task is complete already.
  void AddContinuation(Continuation continuation);

 private:
  struct Waiting {
    Continuation action;
    std::weak_ptr<MainLoop> main;  // empty: the task pool
    bool onMain = false;
  };

  void Dispatch(Waiting waiting);

  std::atomic<bool> claimed_{false};
  mutable std::mutex mutex_;  // guards completed_, failure_ and waiting_
  mutable std::condition_variable done_;
  bool completed_ = false;
  std::exception_ptr failure_;
  std::vector<Waiting> waiting_;
};

}  // namespace detail
}  // namespace platform
