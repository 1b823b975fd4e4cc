// QueuedNotifier<T>: a coalescing channel from a page's controller to the sections that show its
// data. Posts wait in a work queue of one item, so a burst hands the handler only its latest
// value, once, after the channel's delay. Flushes run on the main loop, because handlers redraw.
//
// Post and Notify need a handler: a post made before the handler is set is lost. The handler is
// read when the item runs, so a handler removed meanwhile means nothing is called. A handler's
// failure is reported by the queue's guarded run and the channel goes on.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "services/core/WorkQueue.h"

namespace ui::navigation {

// The queue every channel posts through: capacity 1, the delay, flushed on the main loop.
std::shared_ptr<services::WorkQueue> MakeChannelQueue(int delayMs);

template <class T>
class QueuedNotifier {
 public:
  using Handler = std::function<void(T)>;

  explicit QueuedNotifier(int delayMs) : queue_(MakeChannelQueue(delayMs)), state_(std::make_shared<State>()) {}

  [[nodiscard]] const Handler& GetHandler() const { return state_->handler; }
  void SetHandler(Handler handler) { state_->handler = std::move(handler); }

  [[nodiscard]] int Delay() const { return queue_->FlushDelay(); }

  // Delivers T{} (after the delay, or at once with run-now when nothing is waiting).
  void Notify(bool runNow) {
    if (state_->handler) Enqueue(T{}, runNow);
  }
  void Post(T value) {
    if (state_->handler) Enqueue(std::move(value), false);
  }
  // Queues the action itself, handler or not.
  void PostAction(std::function<void()> action) { queue_->Post(std::move(action)); }
  void SetImmediate() { queue_->SetImmediate(true); }

 private:
  // Shared with the queued items, so an item that outlives its channel reads a live handler.
  struct State {
    Handler handler;
  };

  void Enqueue(T value, bool runNow) {
    queue_->Post(
        [state = state_, value = std::move(value)]() mutable {
          if (state->handler) state->handler(std::move(value));
        },
        {.runNow = runNow});
  }

  std::shared_ptr<services::WorkQueue> queue_;
  std::shared_ptr<State> state_;
};

}  // namespace ui::navigation
