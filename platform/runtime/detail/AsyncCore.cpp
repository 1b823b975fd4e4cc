// Completion, waiting and the dispatch of continuations of a valued task.
#include "platform/runtime/detail/AsyncCore.h"

#include <stdexcept>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/UnhandledFailure.h"

namespace platform::detail {

bool AsyncCore::IsCompleted() const {
  std::lock_guard hold(mutex_);
  return completed_;
}

std::exception_ptr AsyncCore::Failure() const {
  std::lock_guard hold(mutex_);
  return failure_;
}

void AsyncCore::Finish(std::exception_ptr failure) {
  std::vector<Waiting> waiting;
  {
    std::lock_guard hold(mutex_);
    completed_ = true;
    failure_ = std::move(failure);
    waiting.swap(waiting_);
  }
  done_.notify_all();
  for (auto& entry : waiting) Dispatch(std::move(entry));
}

void AsyncCore::Wait() const {
  if (IsCompleted()) return;
  if (Runtime::IsLoopThread()) {
    throw std::logic_error(
        "an incomplete task cannot be waited for on the main thread, which would stop the work that completes it; "
        "attach a continuation with Then instead");
  }
  std::unique_lock hold(mutex_);
  done_.wait(hold, [this] { return completed_; });
}

void AsyncCore::AddContinuation(Continuation continuation) {
  Waiting waiting{std::move(continuation), {}, Runtime::IsMainThread()};
  if (waiting.onMain) waiting.main = Runtime::Main();
  {
    std::lock_guard hold(mutex_);
    if (!completed_) {
      waiting_.push_back(std::move(waiting));
      return;
    }
  }
  Dispatch(std::move(waiting));
}

void AsyncCore::Dispatch(Waiting waiting) {
  Action run = [self = shared_from_this(), action = std::move(waiting.action)] { action(self); };
  if (!waiting.onMain) {
    Runtime::Pool()->Post(std::move(run));
    return;
  }
  if (const auto main = waiting.main.lock()) {
    main->Post(std::move(run));
    return;
  }
  // The main loop it was meant for is gone (the application is ending): running it on a worker
  // would break the main-thread rule, so it is dropped, and said so.
  UnhandledFailure::Raise(std::make_exception_ptr(std::logic_error(
                              "a task's continuation for the main thread was dropped: its main loop is gone")),
                          "task continuation");
}

}  // namespace platform::detail
