// Threads that cannot be joined where they end, kept until someone else joins them.
//
// A pool whose last owner lets it go on one of the pool's own threads shuts down there, and that
// thread cannot join itself. Rather than detach it, the pool hands it to the process's joiner,
// which Runtime::Shutdown empties before main returns; a thread handed over has only to return
// to its loop and end, so the join waits for nothing but that.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

namespace platform::detail {

class ThreadJoiner {
 public:
  ThreadJoiner() = default;
  // Joins what is still held.
  ~ThreadJoiner();
  ThreadJoiner(const ThreadJoiner&) = delete;
  ThreadJoiner& operator=(const ThreadJoiner&) = delete;

  // The one the pools hand their threads to; it lives as long as the process, so a thread that
  // is handed over after the last join is simply ended with the process.
  static ThreadJoiner& Process();

  // Takes the thread; a thread that is not joinable is ignored.
  void Adopt(std::thread thread);
  // Joins every thread taken so far. Must not be called from one of them.
  void JoinAll();
  [[nodiscard]] std::size_t HeldCount() const;

 private:
  mutable std::mutex mutex_;  // guards threads_
  std::vector<std::thread> threads_;
};

}  // namespace platform::detail
