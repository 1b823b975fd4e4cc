// Task handle queries.
#include "platform/runtime/Task.h"

#include "platform/runtime/detail/TaskState.h"

namespace platform {

// A handle without state is accepted here and in Wait, which then returns at once.
TaskStatus Task::Status() const { return state_ ? state_->Status() : TaskStatus::Canceled; }

void Task::Wait() const {
  if (state_) state_->Wait();
}

}  // namespace platform
