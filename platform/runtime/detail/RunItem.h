// How a queued item runs on a main loop or a worker and where its outcome goes.
#pragma once

#include <string_view>

#include "platform/runtime/MainLoop.h"

namespace platform::detail {

class InvokeWait;
class TaskState;

// A main-loop item: an Invoke's outcome goes to its waiting caller; a posted item's failure goes
// to the unhandled-failure handler under `origin`.
void RunMainItem(const Action& action, InvokeWait* wait, std::string_view origin);

// A worker item: its task (if any) completes as ran or faulted; a failure goes to the
// unhandled-failure handler under `origin` first.
void RunWorkItem(const Action& action, TaskState* state, std::string_view origin);

}  // namespace platform::detail
