// The installed task pool and main loop that the system's services use, and the end of the
// system's threads.
//
// Start-up installs a ThreadPool and the ThreadMainLoop of its main thread; tests install the
// two halves of a VirtualClock. Without an installed pool the first use makes a process-wide
// fallback ThreadPool; there is no such fallback for the main loop, whose thread only start-up
// knows.
//
// Every thread the system starts is joined before main returns. The installed pool belongs to
// whoever installed it, who shuts it down. The fallback pool and the threads that pools hand
// over when they are let go on one of their own threads (see ThreadPool) belong to the runtime:
// main calls Runtime::Shutdown before it returns, so none of them still runs while the
// program's statics are destroyed. A static left to its destructor would end in no defined order
// with the other statics, and its workers could run work that uses ones already gone.
#pragma once

#include <memory>

#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class Runtime {
 public:
  // The installed pool, or the process-wide fallback (after Shutdown, a closed pool that cancels
  // everything handed to it).
  [[nodiscard]] static std::shared_ptr<TaskPool> Pool();
  // The installed main loop; throws std::logic_error when none is installed.
  [[nodiscard]] static std::shared_ptr<MainLoop> Main();
  [[nodiscard]] static bool HasMain();
  // True on the installed main loop's thread; false when no main loop is installed.
  [[nodiscard]] static bool IsMainThread();
  // True on the thread that runs the installed main loop's turns (MainLoop::IsLoopThread), where
  // nothing may block; false when no main loop is installed.
  [[nodiscard]] static bool IsLoopThread();

  // Publishes both; either may be empty to remove it. Safe from any thread.
  static void Install(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main);

  // Ends the fallback pool (its running work finishes, what has not started is canceled, its
  // threads are joined) and joins every thread a pool handed over. From then on work for the
  // fallback is canceled at once, so no thread starts after it. main calls it last; a second call
  // changes nothing. Throws std::logic_error on a thread of the fallback pool.
  static void Shutdown();

  // Installs a pool and main loop for the lifetime of a scope, then restores the previous ones.
  class Scope {
   public:
    Scope(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<TaskPool> previousPool_;
    std::shared_ptr<MainLoop> previousMain_;
  };
};

}  // namespace platform
