// The queue, pump and cross-thread Invoke of a thread's main loop.
#include "platform/runtime/ThreadMainLoop.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/runtime/detail/InvokeWait.h"
#include "platform/runtime/detail/RunItem.h"

namespace platform {

namespace detail {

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
  const std::thread::id owner = std::this_thread::get_id();
};

}  // namespace detail

namespace {

void RunItem(const detail::MainQueue::Item& item) { detail::RunMainItem(item.action, item.wait.get(), "main loop"); }

}  // namespace

ThreadMainLoop::ThreadMainLoop() : queue_(std::make_shared<detail::MainQueue>()) {}

ThreadMainLoop::~ThreadMainLoop() { Shutdown(); }

bool ThreadMainLoop::IsMainThread() const { return std::this_thread::get_id() == queue_->owner; }

void ThreadMainLoop::Post(Action action) {
  {
    std::lock_guard hold(queue_->mutex);
    if (queue_->shutDown) return;
    queue_->items.push_back({std::move(action), nullptr});
  }
  queue_->changed.notify_all();
}

void ThreadMainLoop::Invoke(const Action& action) {
  if (IsMainThread()) {
    action();
    return;
  }
  auto wait = std::make_shared<detail::InvokeWait>();
  {
    std::lock_guard hold(queue_->mutex);
    if (queue_->shutDown) throw std::runtime_error(detail::kMainLoopStoppedText);
    queue_->items.push_back({action, wait});
  }
  queue_->changed.notify_all();
  wait->Await();
}

void ThreadMainLoop::Run() {
  if (!IsMainThread()) throw std::logic_error("the main loop runs only on its main thread");
  for (;;) {
    detail::MainQueue::Item item;
    {
      std::unique_lock hold(queue_->mutex);
      queue_->changed.wait(hold, [&] { return queue_->quit || queue_->shutDown || !queue_->items.empty(); });
      if (queue_->quit || queue_->shutDown) {
        queue_->quit = false;
        return;
      }
      item = std::move(queue_->items.front());
      queue_->items.pop_front();
    }
    RunItem(item);
  }
}

int ThreadMainLoop::RunPending() {
  if (!IsMainThread()) throw std::logic_error("the main loop runs only on its main thread");
  std::deque<detail::MainQueue::Item> batch;
  {
    std::lock_guard hold(queue_->mutex);
    batch.swap(queue_->items);
  }
  for (auto& item : batch) RunItem(item);
  return static_cast<int>(batch.size());
}

void ThreadMainLoop::Quit() {
  {
    std::lock_guard hold(queue_->mutex);
    queue_->quit = true;
  }
  queue_->changed.notify_all();
}

void ThreadMainLoop::Shutdown() {
  std::deque<detail::MainQueue::Item> dropped;
  {
    std::lock_guard hold(queue_->mutex);
    queue_->shutDown = true;
    dropped.swap(queue_->items);
  }
  queue_->changed.notify_all();
  for (auto& item : dropped) {
    if (item.wait) item.wait->Abandon();
  }
}

}  // namespace platform
