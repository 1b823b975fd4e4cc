// The engine's uploads answer with a std::future; the screens wait on tasks. This turns the one
// into the other without blocking the caller.
#pragma once

#include <future>
#include <string>

#include "platform/runtime/AsyncTask.h"

namespace ui::screens::detail {

// A task completed at once when the future is ready (with its value or its failure); otherwise a
// task that a worker of the runtime's pool completes when the future does. The worker is taken
// after the work that fulfils the future was handed to the same pool, so a pool that runs its
// work in order never leaves that work waiting behind the worker.
[[nodiscard]] platform::AsyncTask<std::string> TaskOfFuture(std::future<std::string> future);

}  // namespace ui::screens::detail
