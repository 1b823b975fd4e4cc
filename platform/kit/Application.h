// The shared application object, the interface of the application delegate, and the launch.
//
// Nothing here leaves the process: opening a link only appends it to the log of opened links
// (the harness reads it) and answers true; whether a link can be opened is answered from a
// configured list of schemes, empty unless set.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/Url.h"
#include "platform/kit/UserInfo.h"
#include "platform/kit/HandlerList.h"

namespace platform {

class PlatformObject;
class ThreadMainLoop;

// What the registered delegate class implements.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // Called once, on the main thread, in the first turn of the main loop; false ends the launch.
  virtual bool FinishedLaunching(const UserInfo& options) = 0;
};

enum class LifecycleEvent { BecameActive, WillResignActive, EnteredBackground, WillEnterForeground, WillTerminate };

class Application {
 public:
  using LifecycleHandler = std::function<void(LifecycleEvent event)>;
  using OpenCompletion = std::function<void(bool opened)>;

  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application. Every member below runs on the main thread only.
  static Application& Shared();

  // Links. OpenUrl logs the URL; the completion (when given) runs with true in a later turn.
  void OpenUrl(const Url& url);
  void OpenUrl(const Url& url, const UserInfo& options, OpenCompletion completion);
  // True when the URL's scheme is one of the allowed schemes (compared without case).
  [[nodiscard]] bool CanOpenUrl(const Url& url) const;
  [[nodiscard]] const std::vector<Url>& OpenedUrls() const { return openedUrls_; }
  void SetAllowedSchemes(std::vector<std::string> schemes);

  // Ends editing wherever it happens: asks the hook the views install; nothing until then.
  void SendResignFirstResponder();
  void SetResignFirstResponderHook(std::function<void()> hook);

  [[nodiscard]] bool SupportsShakeToEdit() const { return supportsShakeToEdit_; }
  void SetSupportsShakeToEdit(bool supports);

  // Lifecycle handlers get every lifecycle event, in the order they were added; one added
  // while an event is delivered does not get that event.
  std::uint64_t AddLifecycleHandler(LifecycleHandler handler);
  void RemoveLifecycleHandler(std::uint64_t id);
  // Delivers the event to the handlers now. The harness and the window backend send them. A
  // failure of a handler reaches the sender.
  void SendLifecycleEvent(LifecycleEvent event);

  // The launched delegate; empty before the launch.
  [[nodiscard]] const std::shared_ptr<PlatformObject>& Delegate() const { return delegate_; }
  // The command line the application was launched with.
  [[nodiscard]] const std::vector<std::string>& Arguments() const { return arguments_; }

  // Asks the main loop to stop: LaunchApplication then returns.
  void Quit();
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

 private:
  friend class Harness;
  friend int LaunchApplication(int argc, char** argv, std::string_view delegateName,
                               const std::function<void(ThreadMainLoop& loop)>& runLoop);

  // The launch's two steps: the delegate made by name (kept as Delegate), then its
  // FinishedLaunching run; each throws as LaunchApplication describes.
  void CreateDelegate(std::string_view delegateName, std::vector<std::string> arguments);
  void FinishLaunching();

  std::vector<Url> openedUrls_;
  std::vector<std::string> allowedSchemes_;
  std::function<void()> resignHook_;
  bool supportsShakeToEdit_ = false;
  HandlerList<LifecycleHandler> lifecycleHandlers_;
  std::shared_ptr<PlatformObject> delegate_;
  std::vector<std::string> arguments_;
  std::function<void()> quitHandler_;
  bool quitRequested_ = false;
};

// Starts the application: installs the runtime on the calling thread (a ThreadPool and this
// thread's ThreadMainLoop), creates the delegate by its registered name, runs its
// FinishedLaunching in the first turn with empty options, then runs the main loop until the
// application is told to quit, and returns 0. An unregistered or unsuitable delegate class, a
// delegate that answers false, or one that fails, ends the launch with the failure, which names
// the delegate. Before it returns it ends the pool and the loop and uninstalls them. Called once,
// by main, which calls Runtime::Shutdown after it.
int LaunchApplication(int argc, char** argv, std::string_view delegateName);
// The same with the main loop pumped by `runLoop` instead of ThreadMainLoop::Run: a display
// backend that waits for its own events runs the loop's turns itself and returns once the loop
// was told to quit (ThreadMainLoop::TakeQuitRequest).
int LaunchApplication(int argc, char** argv, std::string_view delegateName,
                      const std::function<void(ThreadMainLoop& loop)>& runLoop);

}  // namespace platform
