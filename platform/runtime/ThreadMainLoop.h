// The main loop of a real thread: items posted from any thread run, in order, on the thread
// that made the loop while it pumps.
#pragma once

#include <memory>

#include "platform/runtime/MainLoop.h"

namespace platform {

namespace detail {
class MainQueue;
}

class ThreadMainLoop final : public MainLoop {
 public:
  // The calling thread becomes the main thread.
  ThreadMainLoop();
  // Shuts down.
  ~ThreadMainLoop() override;
  ThreadMainLoop(const ThreadMainLoop&) = delete;
  ThreadMainLoop& operator=(const ThreadMainLoop&) = delete;

  void Post(Action action) override;
  void Invoke(const Action& action) override;
  [[nodiscard]] bool IsMainThread() const override;

  // Runs posted items until Quit is called (from an item or another thread). Throws
  // std::logic_error off the main thread.
  void Run();
  // Runs the items queued so far and returns how many ran. Throws std::logic_error off the main
  // thread.
  int RunPending();
  // Makes Run return after the item it is running.
  void Quit();

  // Drops what is still queued: waiting Invoke calls throw std::runtime_error, later Posts are
  // dropped and later Invokes from other threads throw at once.
  void Shutdown();

 private:
  std::shared_ptr<detail::MainQueue> queue_;
};

}  // namespace platform
