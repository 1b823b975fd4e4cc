// The shared application, its lifecycle events and the launch.
#include "platform/kit/Application.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/kit/ClassRegistry.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/kit/UserLocale.h"
#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/ThreadPool.h"
#include "services/guard/Exceptions.h"

namespace platform {

namespace {

// Keeps the application's main-thread state and runs its launch. LaunchApplication installs the
// runtime, then an environment holding the Application, creates the delegate, and posts
// FinishLaunching so that it runs inside the loop. Quit reaches that loop through quitHandler_,
// which the launch sets. A failure in the posted step is carried out of the loop and thrown again
// from LaunchApplication, and a local guard object takes the runtime and environment down on
// return and on a throw alike.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

Application& Application::Shared() {
  PLATFORM_ASSERT_MAIN("Application::Shared");
  return detail::CurrentEnvironment().application;
}

void Application::OpenUrl(const Url& url) {
  PLATFORM_ASSERT_MAIN("Application::OpenUrl");
  openedUrls_.push_back(url);
}

void Application::OpenUrl(const Url& url, const UserInfo& /*options*/, OpenCompletion completion) {
  PLATFORM_ASSERT_MAIN("Application::OpenUrl");
  openedUrls_.push_back(url);
  // Posted rather than called, so the completion does not run inside OpenUrl and the caller
  // finishes its own turn first.
  if (completion) Runtime::Main()->Post([completion = std::move(completion)] { completion(true); });
}

bool Application::CanOpenUrl(const Url& url) const {
  PLATFORM_ASSERT_MAIN("Application::CanOpenUrl");
  // With no schemes set any_of is false. An allowed "https" matches a URL whose scheme reads
  // "HTTPS", but not "http", since std::equal with both ends also compares lengths.
  return std::any_of(allowedSchemes_.begin(), allowedSchemes_.end(),
                     [&](const std::string& scheme) { return SameWithoutCase(scheme, url.Scheme()); });
}

void Application::SetAllowedSchemes(std::vector<std::string> schemes) {
  PLATFORM_ASSERT_MAIN("Application::SetAllowedSchemes");
  allowedSchemes_ = std::move(schemes);
}

void Application::SendResignFirstResponder() {
  PLATFORM_ASSERT_MAIN("Application::SendResignFirstResponder");
  if (resignHook_) {
    const auto hook = resignHook_;  // the hook may replace itself
    hook();
  }
}

void Application::SetResignFirstResponderHook(std::function<void()> hook) {
  PLATFORM_ASSERT_MAIN("Application::SetResignFirstResponderHook");
  resignHook_ = std::move(hook);
}

void Application::SetSupportsShakeToEdit(bool supports) {
  PLATFORM_ASSERT_MAIN("Application::SetSupportsShakeToEdit");
  supportsShakeToEdit_ = supports;
}

std::uint64_t Application::AddLifecycleHandler(LifecycleHandler handler) {
  PLATFORM_ASSERT_MAIN("Application::AddLifecycleHandler");
  return lifecycleHandlers_.Add(std::move(handler));
}

void Application::RemoveLifecycleHandler(std::uint64_t id) {
  PLATFORM_ASSERT_MAIN("Application::RemoveLifecycleHandler");
  lifecycleHandlers_.Remove(id);
}

void Application::SendLifecycleEvent(LifecycleEvent event) {
  PLATFORM_ASSERT_MAIN("Application::SendLifecycleEvent");
  lifecycleHandlers_.ForEach([event](const LifecycleHandler& handler) {
    // An empty std::function can be added as a handler, and calling it would throw
    // std::bad_function_call.
    if (handler) handler(event);
  });
}

void Application::Quit() {
  PLATFORM_ASSERT_MAIN("Application::Quit");
  // Set before the handler runs, so QuitRequested is already true there. Without a launch there is
  // no handler, and the flag is the only effect.
  quitRequested_ = true;
  if (quitHandler_) quitHandler_();
}

void Application::CreateDelegate(std::string_view delegateName, std::vector<std::string> arguments) {
  auto object = ClassRegistry::Shared().Create(delegateName);
  // Checked before either member is assigned, so an unsuitable class leaves the earlier delegate
  // and arguments in place.
  if (!std::dynamic_pointer_cast<ApplicationDelegate>(object)) {
    throw services::InvalidCastError("the class " + Quoted(delegateName) + " is no application delegate");
  }
  delegate_ = std::move(object);
  arguments_ = std::move(arguments);
}

void Application::FinishLaunching() {
  // The cast of an empty pointer is empty too, so calling this before CreateDelegate ends in the
  // logic_error below.
  const auto delegate = std::dynamic_pointer_cast<ApplicationDelegate>(delegate_);
  if (!delegate) throw std::logic_error("the application has no delegate to finish launching");
  if (!delegate->FinishedLaunching(UserInfo{})) {
    throw std::runtime_error("the application delegate " + Quoted(delegate_->ClassName()) +
                             " did not finish launching");
  }
}

int LaunchApplication(int argc, char** argv, std::string_view delegateName) {
  return LaunchApplication(argc, argv, delegateName, [](ThreadMainLoop& loop) { loop.Run(); });
}

int LaunchApplication(int argc, char** argv, std::string_view delegateName,
                      const std::function<void(ThreadMainLoop& loop)>& runLoop) {
  auto main = std::make_shared<ThreadMainLoop>();
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown. The size is kept from 2 to 8: 0
  // or 1 core gives 2 threads, 6 give 6, and 16 give 8.
  auto pool = std::make_shared<ThreadPool>(cores < 2 ? 2 : static_cast<int>(std::min(cores, 8u)));
  Runtime::Install(pool, main);
  // Ends the loop and the threads on every way out, so that main can return, and puts back the
  // environment that was installed before.
  struct Ending {
    std::shared_ptr<ThreadMainLoop> main;
    std::shared_ptr<ThreadPool> pool;
    std::shared_ptr<detail::Environment> previous;
    ~Ending() {
      pool->Shutdown();
      main->Shutdown();
      Runtime::Install(nullptr, nullptr);
      detail::InstallEnvironment(std::move(previous));
    }
  } ending{main, pool, nullptr};

  auto environment = std::make_shared<detail::Environment>(PreferenceStore::AtPath(PreferenceStore::DefaultPath()));
  // The guard receives the replaced environment here, and its destructor installs it again.
  ending.previous = detail::InstallEnvironment(environment);
  UserLocale::ConfigureFromEnvironment();

  auto& application = environment->application;
  // A negative argc counts as 0, which keeps the end of the range from lying before argv.
  application.CreateDelegate(delegateName, std::vector<std::string>(argv, argv + std::max(argc, 0)));
  application.quitHandler_ = [main] { main->Quit(); };
  std::exception_ptr failure;
  // The captures are references to locals of this function, so the task must run while runLoop
  // below is still working.
  main->Post([&] {
    try {
      application.FinishLaunching();
    } catch (...) {
      // The exception is kept instead of leaving through the loop. Quit then makes runLoop return,
      // and the rethrow after it hands the failure to the caller.
      failure = std::current_exception();
      main->Quit();
    }
  });
  runLoop(*main);
  if (failure) std::rethrow_exception(failure);
  return 0;
}

}  // namespace platform
