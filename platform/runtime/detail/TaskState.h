// The state shared between a task handle and the pool that runs the task.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Task.h"

namespace platform::detail {

class TaskState {
 public:
  TaskState() = default;
  // A task of a virtual clock: its driving thread must never wait for it, since nothing would
  // run it while that thread waits.
  explicit TaskState(std::thread::id driver) : driver_(driver) {}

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
    if (status_ == TaskStatus::Pending && driver_ == std::this_thread::get_id()) {
      throw std::logic_error("a task of a virtual clock cannot be waited for on its driving thread; advance the clock");
    }
    done_.wait(hold, [this] { return status_ != TaskStatus::Pending; });
  }

 private:
  mutable std::mutex mutex_;  // guards status_
  mutable std::condition_variable done_;
  TaskStatus status_ = TaskStatus::Pending;
  const std::optional<std::thread::id> driver_;
};

}  // namespace platform::detail
