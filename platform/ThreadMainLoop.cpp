// The queue, pump and cross-thread Invoke of a thread's main loop.
#include "platform/ThreadMainLoop.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/UnhandledFailure.h"

namespace platform {

namespace detail {

struct InvokeWait;

class MainQueue {
 public:
  struct Item {
    Action action;
    // Set for Invoke: the waiter learns the outcome through it.
    std::shared_ptr<InvokeWait> wait;
  };

  std::mutex mutex;  // guards every field below
  std::condition_variable changed;
  std::deque<Item> items;
  bool quit = false;
  bool shutDown = false;
  // The queue is created in the ThreadMainLoop constructor, so the thread that constructs the loop
  // becomes its main thread.
  const std::thread::id owner = std::this_thread::get_id();
};

// Owned jointly by the blocked caller and the queued item, so it outlives whichever of them
// finishes first.
struct InvokeWait {
  std::mutex mutex;  // guards done and failure
  std::condition_variable done;
  bool finished = false;
  std::exception_ptr failure;

  void Finish(std::exception_ptr outcome) {
    {
      std::lock_guard hold(mutex);
      finished = true;
      failure = std::move(outcome);
    }
    done.notify_all();
  }
};

}  // namespace detail

namespace {

const char* const kStoppedText = "the main loop stopped before the action could run";

// An exception from an Invoke item travels back to the waiting caller. A posted item has nobody
// waiting, so its exception goes to UnhandledFailure instead.
void RunItem(detail::MainQueue::Item& item) {
  if (item.wait) {
    std::exception_ptr failure;
    try {
      item.action();
    } catch (...) {
      failure = std::current_exception();
    }
    item.wait->Finish(std::move(failure));
    return;
  }
  try {
    item.action();
  } catch (...) {
    UnhandledFailure::Raise(std::current_exception(), "main loop");
  }
}

}  // namespace

ThreadMainLoop::ThreadMainLoop() : queue_(std::make_shared<detail::MainQueue>()) {}

ThreadMainLoop::~ThreadMainLoop() { Shutdown(); }

bool ThreadMainLoop::IsMainThread() const { return std::this_thread::get_id() == queue_->owner; }

void ThreadMainLoop::Post(Action action) {
  {
    std::lock_guard hold(queue_->mutex);
    // After Shutdown a posted action is dropped silently, whereas Invoke throws.
    if (queue_->shutDown) return;
    queue_->items.push_back({std::move(action), nullptr});
  }
  queue_->changed.notify_all();
}

void ThreadMainLoop::Invoke(const Action& action) {
  // Queueing here would deadlock: the main thread would wait for an item that only it can run.
  if (IsMainThread()) {
    action();
    return;
  }
  auto wait = std::make_shared<detail::InvokeWait>();
  {
    std::lock_guard hold(queue_->mutex);
    // Checked under the same lock as the push, so Shutdown either finds this item in the queue and
    // fails it, or is noticed here. No caller is left waiting.
    if (queue_->shutDown) throw std::runtime_error(kStoppedText);
    queue_->items.push_back({action, wait});
  }
  queue_->changed.notify_all();
  std::unique_lock hold(wait->mutex);
  // The predicate covers an item that finished before the wait began, as well as spurious wakeups.
  wait->done.wait(hold, [&] { return wait->finished; });
  // Taken out of the shared record so the failure is only ever touched by this thread now.
  const std::exception_ptr failure = std::move(wait->failure);
  hold.unlock();
  if (failure) std::rethrow_exception(failure);
}

void ThreadMainLoop::Run() {
  if (!IsMainThread()) throw std::logic_error("the main loop runs only on its main thread");
  for (;;) {
    detail::MainQueue::Item item;
    {
      std::unique_lock hold(queue_->mutex);
      queue_->changed.wait(hold, [&] { return queue_->quit || queue_->shutDown || !queue_->items.empty(); });
      // Stopping comes before queued items, which stay in the queue after Quit. Clearing quit lets
      // Run be called again, while shutDown stays set and makes every later Run return at once.
      if (queue_->quit || queue_->shutDown) {
        queue_->quit = false;
        return;
      }
      item = std::move(queue_->items.front());
      queue_->items.pop_front();
    }
    // Runs with the queue unlocked, so the action may itself call Post, Quit or Shutdown.
    RunItem(item);
  }
}

int ThreadMainLoop::RunPending() {
  if (!IsMainThread()) throw std::logic_error("the main loop runs only on its main thread");
  std::deque<detail::MainQueue::Item> batch;
  {
    std::lock_guard hold(queue_->mutex);
    // Taking the whole queue at once bounds the call: with three items queued, one of which posts
    // a fourth, this runs three, returns 3 and leaves the fourth for later.
    batch.swap(queue_->items);
  }
  for (auto& item : batch) RunItem(item);
  return static_cast<int>(batch.size());
}

void ThreadMainLoop::Quit() {
  {
    std::lock_guard hold(queue_->mutex);
    // The flag persists until a Run consumes it, so a Quit made before Run makes that Run return
    // immediately.
    queue_->quit = true;
  }
  queue_->changed.notify_all();
}

void ThreadMainLoop::Shutdown() {
  std::deque<detail::MainQueue::Item> dropped;
  {
    std::lock_guard hold(queue_->mutex);
    queue_->shutDown = true;
    // A second Shutdown finds nothing left to drop. Dropped posts are destroyed unrun; dropped
    // Invoke items are finished with an error so that their callers wake.
    dropped.swap(queue_->items);
  }
  queue_->changed.notify_all();
  for (auto& item : dropped) {
    if (item.wait) item.wait->Finish(std::make_exception_ptr(std::runtime_error(kStoppedText)));
  }
}

}  // namespace platform
