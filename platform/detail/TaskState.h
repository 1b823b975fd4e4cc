// The state shared between a task handle and the pool that runs the task.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/Task.h"

namespace platform::detail {

class TaskState {
 public:
  [[nodiscard]] TaskStatus Status() const {
    std::lock_guard hold(mutex_);
    return status_;
  }

  // Sets the final status once; later calls change nothing.
  void Complete(TaskStatus status) {
    {
      std::lock_guard hold(mutex_);
      if (status_ != TaskStatus::Pending) return;
      status_ = status;
    }
    done_.notify_all();
  }

  void Wait() const {
    std::unique_lock hold(mutex_);
    done_.wait(hold, [this] { return status_ != TaskStatus::Pending; });
  }

 private:
  mutable std::mutex mutex_;  // guards status_
  mutable std::condition_variable done_;
  TaskStatus status_ = TaskStatus::Pending;
};

}  // namespace platform::detail
