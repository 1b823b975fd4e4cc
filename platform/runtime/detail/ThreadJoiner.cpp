// The joiner of threads that could not join themselves.
#include "platform/runtime/detail/ThreadJoiner.h"

namespace platform::detail {

ThreadJoiner::~ThreadJoiner() { JoinAll(); }

ThreadJoiner& ThreadJoiner::Process() {
  // Never destroyed: a pool thread may still hand itself over while the process exits, after
  // Runtime::Shutdown's last join, and must not find the joiner torn down under it.
  static ThreadJoiner* const joiner = new ThreadJoiner;
  return *joiner;
}

void ThreadJoiner::Adopt(std::thread thread) {
  if (!thread.joinable()) return;
  std::lock_guard hold(mutex_);
  threads_.push_back(std::move(thread));
}

void ThreadJoiner::JoinAll() {
  for (;;) {
    std::vector<std::thread> taken;
    {
      std::lock_guard hold(mutex_);
      taken.swap(threads_);
    }
    if (taken.empty()) return;
    // Joined outside the lock: a thread that is ending may hand over another one meanwhile.
    for (auto& thread : taken) thread.join();
  }
}

std::size_t ThreadJoiner::HeldCount() const {
  std::lock_guard hold(mutex_);
  return threads_.size();
}

}  // namespace platform::detail
