// Posting to and flushing a work queue.
#include "services/core/WorkQueue.h"

#include <optional>

#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Runtime.h"
#include "services/core/DiagnosticEvent.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace services {

namespace {

// Queues actions behind a named lock and runs them one per flush. Enqueue adds an action and
// decides under the lock whether this post has to start a flush. Flush takes the oldest action,
// runs it outside the lock and, if others wait, has ScheduleFlush arrange the next run. The
// decision to start a flush and the end of a flush share the lock, so an action posted in between
// is not left waiting without one.
constexpr std::string_view kFlushSource = "work queue action";
constexpr std::string_view kFlushDetail = "WorkQueue.Flush";

// Logs the failure of an action posted without its own on-error callback.
const WorkQueue::OnError& SharedOnError() {
  static const WorkQueue::OnError onError = [](const std::exception_ptr& failure) {
    DiagnosticEvent::FromException(failure, std::nullopt);
  };
  return onError;
}

}  // namespace

WorkQueue::WorkQueue(Tag, std::string_view name) : lock_(name), flushSignal_(name) {}

std::shared_ptr<WorkQueue> WorkQueue::Create(std::string_view name, int capacity) {
  // The queue must be owned by a shared_ptr: ScheduleFlush calls shared_from_this, which throws
  // std::bad_weak_ptr on an unowned object.
  auto queue = std::make_shared<WorkQueue>(Tag{}, name);
  queue->SetCapacity(capacity);
  return queue;
}

// Flush removes an action before running it, so the running one is not counted.
int WorkQueue::PendingCount() {
  return lock_.Run([&] { return static_cast<int>(pending_.size()); });
}

// Lowering the capacity drops nothing by itself; the next post does. With 5 waiting and a new
// capacity of 2, Enqueue removes 4 and then adds its own.
WorkQueue& WorkQueue::SetCapacity(int capacity) {
  if (Guard::IsTrue(Guard::Strict(), capacity >= 1, "a work queue's capacity must be at least 1", 0, "WorkQueue")) {
    capacity_.store(capacity);
  }
  return *this;
}

WorkQueue& WorkQueue::SetFlushDelay(int milliseconds) {
  flushDelay_.store(milliseconds);
  return *this;
}

WorkQueue& WorkQueue::SetImmediate(bool immediate) {
  immediate_.store(immediate);
  return *this;
}

WorkQueue& WorkQueue::SetMainLoopFlush(bool onMainLoop) {
  mainLoopFlush_.store(onMainLoop);
  return *this;
}

void WorkQueue::Post(Action action, PostOptions options) { Enqueue(std::move(action), SharedOnError(), options); }

void WorkQueue::Enqueue(Action action, OnError onError, PostOptions options) {
  if (!Guard::IsTrue(Guard::Strict(), static_cast<bool>(action), "a work queue cannot run an empty action", 0,
                     "WorkQueue")) {
    return;
  }
  const bool flushRequested = lock_.Run([&] {
    const auto capacity = static_cast<std::size_t>(capacity_.load());
    if (pending_.size() >= capacity) {
      // Full: the newest waiting actions give way, so the one posted now is kept.
      while (pending_.size() >= capacity) pending_.pop_back();
      pending_.push_back({std::move(action), std::move(onError)});
      return false;  // a flush is already scheduled or running
    }
    pending_.push_back({std::move(action), std::move(onError)});
    // Length 1 means the queue was empty before this post. If a flush is running at that moment,
    // it finds the action when it ends and schedules the next flush itself.
    return pending_.size() == 1 && flushSignal_.IfIdle();
  });
  // The options count only for the post that starts a flush; otherwise even a runNow action waits
  // its turn.
  if (!flushRequested) return;
  if (options.runNow) {
    Flush();
  } else if (immediate_.load()) {
    if (options.defer) {
      ScheduleFlush(0);
    } else {
      Flush();
    }
  } else {
    ScheduleFlush(flushDelay_.load());
  }
}

void WorkQueue::Flush() {
  // A flush started while another runs (only a direct call can do that) takes its action but
  // leaves the signal to the flush that entered it.
  const bool entered = flushSignal_.Enter();
  std::optional<Item> item = lock_.Run([&]() -> std::optional<Item> {
    // A scheduled flush can find nothing, for instance when a direct call to Flush has already
    // taken the action.
    if (pending_.empty()) return std::nullopt;
    Item front = std::move(pending_.front());
    pending_.pop_front();
    return front;
  });
  if (item) SafeInvoke::TryRun(ErrorSink::Default(), item->action, kFlushSource, kFlushDetail, item->onError);
  // Leaving the signal and looking for leftovers must be one locked step. A post then comes either
  // before it and is seen here, or after it and finds the signal idle.
  const bool remaining = lock_.Run([&] {
    if (entered) flushSignal_.Leave();
    return !pending_.empty();
  });
  if (remaining && entered) ScheduleFlush(flushDelay_.load());
}

void WorkQueue::ScheduleFlush(int milliseconds) {
  if (mainLoopFlush_.load()) {
    // The captured shared_ptr keeps the queue alive until the timer has run, even if its other
    // owners let go.
    platform::Runtime::Main()->PostAfter(platform::Milliseconds(milliseconds),
                                         [self = shared_from_this()] { self->Flush(); });
    return;
  }
  Scheduler::RunAfterDelay(milliseconds, [self = shared_from_this()] { self->Flush(); });
}

}  // namespace services
