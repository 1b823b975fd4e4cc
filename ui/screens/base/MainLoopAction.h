// RunOnMainLoop: how the screens' asynchronous continuations reach the views: at once on the main
// thread, else posted to the main loop (never waited for, so a worker of the virtual clock, which
// runs on the driving thread, cannot block itself).
#pragma once

#include <functional>

namespace ui::screens {

// Runs the action on the main loop; nothing without a platform host off the main thread.
void RunOnMainLoop(std::function<void()> action);

}  // namespace ui::screens
