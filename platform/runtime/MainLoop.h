// The platform's main thread: the one thread that does all interface work.
#pragma once

#include "platform/runtime/TaskPool.h"

namespace platform {

class MainLoop {
 public:
  virtual ~MainLoop() = default;

  // Runs the action later on the main thread and returns at once. A failure that escapes it
  // goes to UnhandledFailure.
  virtual void Post(Action action) = 0;

  // Runs the action on the main thread and waits for it; on the main thread itself it runs
  // inline. A failure of the action is carried back and thrown to the caller. Throws
  // std::runtime_error when the loop stops before the action could run.
  virtual void Invoke(const Action& action) = 0;

  // True on the main thread.
  [[nodiscard]] virtual bool IsMainThread() const = 0;
};

}  // namespace platform
