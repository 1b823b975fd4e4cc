// The handle of one piece of work handed to a task pool: its status, and a way to wait for it.
#pragma once

#include <memory>

namespace platform {

namespace detail {
class TaskState;
}

enum class TaskStatus {
  Pending,          // not yet run (queued, or waiting for its delay)
  RanToCompletion,  // the action returned normally
  Faulted,          // the action threw; the failure went to the unhandled-failure handler
  Canceled,         // never run: the pool shut down first
};

// A shared view of a task's state. Copies refer to the same task; a default-made handle refers
// to none and reports Canceled.
class Task {
 public:
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

  [[nodiscard]] bool IsValid() const { return state_ != nullptr; }
  [[nodiscard]] TaskStatus Status() const;
  // True once the status is no longer Pending.
  [[nodiscard]] bool IsCompleted() const { return Status() != TaskStatus::Pending; }

  // Blocks until the task has completed. On a virtual clock nothing runs while the driving
  // thread waits, so there a wait for a pending task throws std::logic_error instead of hanging.
  void Wait() const;

 private:
  std::shared_ptr<detail::TaskState> state_;
};

}  // namespace platform
