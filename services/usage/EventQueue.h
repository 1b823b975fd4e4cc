// EventQueue<T>: a handler and a one-place work queue, so that a burst of notifications within
// the queue's delay ends in one call of the handler with the latest value.
//
// The screens keep one per kind of notification. Posts may come from any thread; the handler may
// be set, replaced or cleared at any time, and a queued call reads it when it runs: a handler
// replaced in between receives the value, a removed one is not called. Queued calls are lost
// when the owner drops the queue.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "services/core/WorkQueue.h"
#include "services/guard/SharedSlot.h"

namespace services {

inline constexpr std::string_view kEventQueueName = "screen notifications";

template <class T>
class EventQueue {
 public:
  using Callback = std::function<void(const T&)>;

  // A queue whose calls run `delayMs` after the first post of a burst.
  explicit EventQueue(std::int32_t delayMs) : queue_(WorkQueue::Create(kEventQueueName, 1)) {
    queue_->SetFlushDelay(delayMs);
  }

  // The handler; empty while none is set.
  [[nodiscard]] Callback Handler() const {
    const auto handler = state_->handler.Load();
    return handler ? *handler : Callback();
  }
  void SetHandler(Callback handler) {
    state_->handler.Store(handler ? std::make_shared<const Callback>(std::move(handler)) : nullptr);
  }

  // With a handler set, queues a call with T's default value (on an idle queue, run now calls it
  // on this thread before returning); without one nothing is queued.
  void Raise(bool runNow) {
    if (!state_->handler.Load()) return;
    queue_->Post([weak = std::weak_ptr<State>(state_)] { Deliver(weak, T{}); }, {.runNow = runNow, .defer = false});
  }

  // With a handler set, queues a call with a copy of the value; without one nothing is queued.
  void Post(T value) {
    if (!state_->handler.Load()) return;
    queue_->Post([weak = std::weak_ptr<State>(state_), value = std::move(value)] { Deliver(weak, value); });
  }

  // Queues the action whether or not a handler is set.
  void PostAction(std::function<void()> action) { queue_->Post(std::move(action)); }

  // The first waiting call runs without waiting for the delay.
  void SetImmediate() { queue_->SetImmediate(true); }

  // Calls the handler with T's default value now, when one is set.
  void CallDefault() const {
    if (const auto handler = state_->handler.Load()) (*handler)(T{});
  }

 private:
  struct State {
    SharedSlot<const Callback> handler;
  };

  static void Deliver(const std::weak_ptr<State>& weak, const T& value) {
    const auto state = weak.lock();
    if (!state) return;  // the owner dropped the queue
    if (const auto handler = state->handler.Load()) (*handler)(value);
  }

  std::shared_ptr<WorkQueue> queue_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace services
