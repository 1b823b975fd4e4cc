// The outcome of a main-loop Invoke made from another thread, and how both main loops hand it over.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>

#include "platform/runtime/MainLoop.h"

namespace platform::detail {

// What an Invoke and a closed queue report when the loop stops before the action runs.
extern const char* const kMainLoopStoppedText;

class InvokeWait {
 public:
  // Runs the action on the main thread and hands its outcome to the waiting caller.
  void Run(const Action& action);
  // Tells the waiting caller the loop stopped before the action could run.
  void Abandon();
  // Blocks until Run or Abandon; rethrows the action's failure or the stop.
  void Await();

 private:
  void Finish(std::exception_ptr outcome);

  std::mutex mutex_;  // guards finished_ and failure_
  std::condition_variable done_;
  bool finished_ = false;
  std::exception_ptr failure_;
};

}  // namespace platform::detail
