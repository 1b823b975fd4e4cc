// The work queue behind every page channel.
#include "ui/navigation/binding/QueuedNotifier.h"

namespace ui::navigation {

std::shared_ptr<services::WorkQueue> MakeChannelQueue(int delayMs) {
  auto queue = services::WorkQueue::Create("page channel", 1);
  queue->SetFlushDelay(delayMs).SetMainLoopFlush(true);
  return queue;
}

}  // namespace ui::navigation
