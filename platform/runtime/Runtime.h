// The installed task pool and main loop that the system's services use.
//
// Start-up installs a ThreadPool and the ThreadMainLoop of its main thread; tests install the
// two halves of a VirtualClock. Without an installed pool the first use makes a process-wide
// ThreadPool that is shut down (its threads joined) when the process ends; there is no such
// fallback for the main loop, whose thread only start-up knows.
#pragma once

#include <memory>

#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class Runtime {
 public:
  // The installed pool (or the process-wide fallback).
  [[nodiscard]] static std::shared_ptr<TaskPool> Pool();
  // The installed main loop; throws std::logic_error when none is installed.
  [[nodiscard]] static std::shared_ptr<MainLoop> Main();
  [[nodiscard]] static bool HasMain();
  // True on the installed main loop's thread; false when no main loop is installed.
  [[nodiscard]] static bool IsMainThread();

  // Publishes both; either may be empty to remove it. Safe from any thread.
  static void Install(std::shared_ptr<TaskPool> pool, std::shared_ptr<MainLoop> main);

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
