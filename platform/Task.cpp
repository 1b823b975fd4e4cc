// Task handle queries.
#include "platform/Task.h"

#include "platform/detail/TaskState.h"

namespace platform {

// A handle with no state reports Canceled, and Wait on it returns at once.
TaskStatus Task::Status() const { return state_ ? state_->Status() : TaskStatus::Canceled; }

void Task::Wait() const {
  if (state_) state_->Wait();
}

}  // namespace platform
