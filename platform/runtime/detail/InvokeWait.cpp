// Hand-over of an Invoke's outcome from the main thread to the thread that waits for it.
#include "platform/runtime/detail/InvokeWait.h"

#include <stdexcept>
#include <utility>

namespace platform::detail {

const char* const kMainLoopStoppedText = "the main loop stopped before the action could run";

void InvokeWait::Run(const Action& action) {
  std::exception_ptr failure;
  try {
    action();
  } catch (...) {
    failure = std::current_exception();
  }
  Finish(std::move(failure));
}

void InvokeWait::Abandon() {
  // Made in a statement of its own: the temporary failure shares its message with the one handed
  // over, and must be gone before the waiter can take it (the sharing is counted inside the
  // standard library, where ThreadSanitizer does not see the order).
  std::exception_ptr stopped = std::make_exception_ptr(std::runtime_error(kMainLoopStoppedText));
  Finish(std::move(stopped));
}

void InvokeWait::Await() {
  std::unique_lock hold(mutex_);
  done_.wait(hold, [&] { return finished_; });
  // Taken out of the shared record so the failure is only ever touched by this thread now.
  const std::exception_ptr failure = std::move(failure_);
  hold.unlock();
  if (failure) std::rethrow_exception(failure);
}

void InvokeWait::Finish(std::exception_ptr outcome) {
  {
    std::lock_guard hold(mutex_);
    finished_ = true;
    failure_ = std::move(outcome);
  }
  done_.notify_all();
}

}  // namespace platform::detail
