// RunOnMainLoop over the platform host.
#include "ui/screens/base/MainLoopAction.h"

#include <utility>

#include "platform/runtime/Runtime.h"
#include "ui/framework/elements/IPlatformHost.h"

namespace ui::screens {

// The caller cannot rely on the action being finished on return: that holds on the main thread
// only, elsewhere it is merely posted.
void RunOnMainLoop(std::function<void()> action) {
  if (platform::Runtime::IsMainThread()) {
    action();
  } else if (const auto host = framework::DispatcherAccess::Current()) {
    host->RunOnMainThread(std::move(action));
  }
}

}  // namespace ui::screens
