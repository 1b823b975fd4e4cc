// A valued asynchronous task (AsyncTask<T>) and the source that completes it (TaskSource<T>).
//
// The asynchronous members of the system return an AsyncTask: a picked file, an alert's answer,
// an export's result, the outcome of a guarded asynchronous run. The producer keeps the
// TaskSource and completes it once, with a value or a failure; later completions are ignored.
// A consumer attaches a continuation with Then, which runs after completion on the main loop when
// attached on the main thread and on the task pool otherwise, never inside Then. (The landed
// platform::Task is the handle of work given to the task pool; it carries no value.)
//
// Waiting is for worker threads only: a wait for an incomplete task on the main thread fails
// with std::logic_error, because the main thread that waits for a worker is how a run-and-wait
// deadlock starts.
//
// When the last copy of a source is released before it completed the task, the task fails
// with std::logic_error, so that no consumer waits for a completion that cannot come.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/runtime/detail/AsyncCore.h"

namespace platform {

template <class T>
class AsyncTask;
template <class T>
class TaskSource;

namespace detail {

struct NoValue {};

template <class T>
using StoredValue = std::conditional_t<std::is_void_v<T>, NoValue, T>;

template <class T>
class AsyncState final : public AsyncCore {
 public:
  std::optional<StoredValue<T>> value;
};

// Completes the state with the value (none for void), or with the failure of storing it.
template <class T, class... V>
bool CompleteWithValue(AsyncState<T>& state, V&&... value) {
  if (!state.Claim()) return false;
  try {
    state.value.emplace(std::forward<V>(value)...);
  } catch (...) {
    state.Finish(std::current_exception());
    return true;
  }
  state.Finish(nullptr);
  return true;
}

bool CompleteWithFailure(AsyncCore& state, std::exception_ptr failure);

// What a task whose source was released without completing it fails with.
std::exception_ptr AbandonedFailure();

// Held by every copy of a source; the last one to go fails a task it left incomplete.
template <class T>
class SourceLink {
 public:
  SourceLink() : state(std::make_shared<AsyncState<T>>()) {}
  ~SourceLink() {
    if (state->Claim()) state->Finish(AbandonedFailure());
  }
  SourceLink(const SourceLink&) = delete;
  SourceLink& operator=(const SourceLink&) = delete;

  const std::shared_ptr<AsyncState<T>> state;
};

[[noreturn]] void FailInvalidTask(const char* member);

}  // namespace detail

template <class T>
class AsyncTask {
 public:
  using Value = detail::StoredValue<T>;

  // Refers to no task: IsValid is false and every other member but IsCompleted fails.
  AsyncTask() = default;

  // A task completed with the value (no argument for AsyncTask<void>).
  template <class... V>
  static AsyncTask FromResult(V&&... value) {
    auto state = std::make_shared<detail::AsyncState<T>>();
    detail::CompleteWithValue(*state, std::forward<V>(value)...);
    return AsyncTask(std::move(state));
  }
  // A task completed with the failure.
  static AsyncTask FromFailure(std::exception_ptr failure) {
    auto state = std::make_shared<detail::AsyncState<T>>();
    detail::CompleteWithFailure(*state, std::move(failure));
    return AsyncTask(std::move(state));
  }

  [[nodiscard]] bool IsValid() const { return state_ != nullptr; }
  [[nodiscard]] bool IsCompleted() const { return state_ && state_->IsCompleted(); }
  // The failure of a completed task; empty while pending or after success.
  [[nodiscard]] std::exception_ptr Failure() const { return Checked("AsyncTask::Failure").Failure(); }

  // Blocks until completed; on the main thread an incomplete task fails instead (see above).
  void Wait() const { Checked("AsyncTask::Wait").Wait(); }

  // The value once completed (waiting as Wait does), or the failure rethrown.
  T Result() const {
    const auto& state = Checked("AsyncTask::Result");
    state.Wait();
    if (auto failure = state.Failure()) std::rethrow_exception(failure);
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      return *state.value;
    }
  }

  // Runs continuation(completed task) after completion (see above for where) and returns the
  // task of its result; a failure of the continuation fails that task.
  template <class F>
  auto Then(F continuation) const {
    using R = std::invoke_result_t<F&, const AsyncTask&>;
    auto& state = Checked("AsyncTask::Then");
    TaskSource<R> next;
    auto result = next.Task();
    state.AddContinuation([next = std::move(next), continuation = std::move(continuation)](
                              const std::shared_ptr<detail::AsyncCore>& core) mutable {
      const AsyncTask done(std::static_pointer_cast<detail::AsyncState<T>>(core));
      try {
        if constexpr (std::is_void_v<R>) {
          continuation(done);
          next.SetResult();
        } else {
          next.SetResult(continuation(done));
        }
      } catch (...) {
        next.SetFailure(std::current_exception());
      }
    });
    return result;
  }

 private:
  friend class TaskSource<T>;

  explicit AsyncTask(std::shared_ptr<detail::AsyncState<T>> state) : state_(std::move(state)) {}

  detail::AsyncState<T>& Checked(const char* member) const {
    if (!state_) detail::FailInvalidTask(member);
    return *state_;
  }

  std::shared_ptr<detail::AsyncState<T>> state_;
};

template <class T>
class TaskSource {
 public:
  TaskSource() : link_(std::make_shared<detail::SourceLink<T>>()) {}

  // The task this source completes; every call gives a handle of the same task.
  [[nodiscard]] AsyncTask<T> Task() const { return AsyncTask<T>(link_->state); }

  // Completes the task with the value (no argument for void); true when this call completed it,
  // false (and nothing changes) when it was completed before.
  template <class... V>
  bool SetResult(V&&... value) {
    static_assert(sizeof...(V) == (std::is_void_v<T> ? 0 : 1), "SetResult takes the task's one value");
    return detail::CompleteWithValue(*link_->state, std::forward<V>(value)...);
  }
  // Completes the task with the failure; true when this call completed it.
  bool SetFailure(std::exception_ptr failure) { return detail::CompleteWithFailure(*link_->state, std::move(failure)); }

 private:
  std::shared_ptr<detail::SourceLink<T>> link_;
};

}  // namespace platform
