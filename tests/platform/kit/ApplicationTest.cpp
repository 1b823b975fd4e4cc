// The launch, the application's links, editing hook and lifecycle events, on the harness.
#include "platform/kit/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/ClassRegistry.h"
#include "platform/kit/Harness.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// What the test delegates saw.
struct LaunchLog {
  std::vector<std::string> entries;
};
// One log for the whole process, created on first use, which delegates and factories can reach
// without being handed anything. Entries stay from test to test, so a test that compares them
// clears the log before it launches. It has no lock: the worker's task in QuittingDelegate posts
// back to the main thread before anything is logged.
LaunchLog& Log() {
  static LaunchLog log;
  return log;
}

// Puts the thread and the state of the options into a single entry, so one comparison covers both,
// and accepts the launch.
class RecordingDelegate : public PlatformObject, public ApplicationDelegate {
 public:
  bool FinishedLaunching(const UserInfo& options) override {
    Log().entries.push_back(std::string("finished launching") + (Runtime::IsMainThread() ? " on main" : " off main") +
                            (options.IsEmpty() ? " with empty options" : ""));
    return true;
  }
};

// The false answer is what the launch turns into a std::runtime_error naming the class.
class RefusingDelegate : public PlatformObject, public ApplicationDelegate {
 public:
  bool FinishedLaunching(const UserInfo&) override { return false; }
};

// The registry can create it, but it does not implement ApplicationDelegate, so the launch fails
// between making the object and asking it to finish launching.
class NotADelegate : public PlatformObject {};

// Finishes launching, posts work to a worker that posts back to the main thread, and quits
// from there: the launch road on real threads.
class QuittingDelegate : public PlatformObject, public ApplicationDelegate {
 public:
  bool FinishedLaunching(const UserInfo&) override {
    Log().entries.push_back(std::string("finished launching") + (Runtime::IsMainThread() ? " on main" : " off main"));
    // The outer task runs on the pool and the inner one on the main loop. Quit belongs in the
    // inner one, because Application::Shared throws off the main thread.
    Runtime::Pool()->Post([] {
      Runtime::Main()->Post([] {
        Log().entries.push_back(std::string("back on main") + (Runtime::IsMainThread() ? "" : " (not main)"));
        Application::Shared().Quit();
      });
    });
    return true;
  }
};

// The process's registry is shared by every test: each class is registered once.
void RegisterTestClasses() {
  // The lambda is called on the spot to initialise a static, so it runs on the first call only;
  // later tests can call this function without registering the names twice.
  static const bool registered = [] {
    auto& registry = ClassRegistry::Shared();
    registry.Register("TestAppDelegate", ClassRegistry::kRootClass, [] {
      // Logged by the factory, so the test can tell the making of the delegate from its launch
      // callback.
      Log().entries.push_back("created");
      return std::make_shared<RecordingDelegate>();
    });
    registry.Register("RefusingAppDelegate", ClassRegistry::kRootClass, [] { return std::make_shared<RefusingDelegate>(); });
    registry.Register("NotADelegate", ClassRegistry::kRootClass, [] { return std::make_shared<NotADelegate>(); });
    registry.Register("QuittingAppDelegate", ClassRegistry::kRootClass, [] { return std::make_shared<QuittingDelegate>(); });
    return true;
  }();
  (void)registered;
}

TEST(Launch, TheDelegateIsMadeByNameAndFinishesLaunchingOnceOnTheMainThreadInTheFirstTurn) {
  RegisterTestClasses();
  Log().entries.clear();
  Harness harness;
  // Work queued before the launch shares its first turn; the work it queues waits.
  Runtime::Main()->Post([] { Log().entries.push_back("queued before"); });
  harness.Launch("TestAppDelegate");
  // The order shows that the delegate is made before the first turn begins, and that the task
  // queued earlier then runs ahead of the launch callback.
  EXPECT_EQ((std::vector<std::string>{"created", "queued before", "finished launching on main with empty options"}),
            Log().entries);
  EXPECT_EQ("TestAppDelegate", Application::Shared().Delegate()->ClassName());
  // Runs whatever is still queued; a second launch callback would add a fourth entry.
  harness.RunUntilIdle();
  EXPECT_EQ(3u, Log().entries.size()) << "finished launching runs once";
}

TEST(Launch, ADelegateThatRefusesOrIsNoDelegateEndsTheLaunchNamingIt) {
  RegisterTestClasses();
  Harness harness;
  // The cases stop at different stages: one class is made and refuses, one is made but has the
  // wrong type, and one is never made. All three use the same harness, so a failed launch must
  // leave it fit for the next.
  testsupport::ExpectFailures({
      {"answers false", [&] { harness.Launch("RefusingAppDelegate"); }, testsupport::FailsWith<std::runtime_error>,
       "the application delegate \"RefusingAppDelegate\" did not finish launching"},
      {"no delegate", [&] { harness.Launch("NotADelegate"); }, testsupport::FailsWith<services::InvalidCastError>,
       "the class \"NotADelegate\" is no application delegate"},
      {"unknown", [&] { harness.Launch("MissingDelegate"); }, testsupport::FailsWith<std::invalid_argument>,
       "no class is registered as \"MissingDelegate\""},
  });
}

// The application's own launch, on a thread pool and this thread's main loop; its preferences
// go to a test folder.
TEST(Launch, TheApplicationRunsUntilItIsToldToQuitThenEndsItsThreads) {
  RegisterTestClasses();
  const auto folder = testsupport::FreshTestFolder("launch-");
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string kept = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  Log().entries.clear();
  // A writable array, since argv holds pointers to non-const char; the list ends with a null
  // pointer as it does for main.
  char name[] = "app";
  char* argv[] = {name, nullptr};
  // Blocks on the main loop until the delegate's inner task calls Quit, then returns 0 as the exit
  // code.
  EXPECT_EQ(0, LaunchApplication(1, argv, "QuittingAppDelegate"));
  EXPECT_EQ((std::vector<std::string>{"finished launching on main", "back on main"}), Log().entries);
  EXPECT_FALSE(Runtime::HasMain()) << "the launch uninstalls what it installed";
  // A second launch in the same process gets as far as its delegate, so the first one left nothing
  // installed that stands in its way.
  testsupport::ExpectFailure<std::runtime_error>([&] { LaunchApplication(1, argv, "RefusingAppDelegate"); },
                                                 "the application delegate \"RefusingAppDelegate\" did not finish launching");
  // The variable belongs to the whole process, so it goes back to what it was; one that was not
  // set is removed, because set but empty is a different state.
  if (previous) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(folder);
}

TEST(ApplicationObject, LinksAreLoggedNeverOpenedAndCompleteLaterWithTrue) {
  Harness harness;
  auto& application = Application::Shared();
  const auto mail = Url::Parse("mailto:desk@example.com");
  const auto web = Url::Parse("HTTPS://example.com/help");
  ASSERT_TRUE(mail && web);
  EXPECT_FALSE(application.CanOpenUrl(*web)) << "no scheme is allowed by default";
  harness.SetAllowedSchemes({"https"});
  EXPECT_TRUE(application.CanOpenUrl(*web)) << "schemes compare without case";
  EXPECT_FALSE(application.CanOpenUrl(*mail));

  std::vector<bool> completions;
  // The mail scheme is not allowed, yet the link still appears in OpenedUrls: the list of schemes
  // decides what CanOpenUrl answers, not what is logged.
  application.OpenUrl(*mail);
  // The callback refers to the local vector, which therefore has to live until RunUntilIdle has
  // delivered the answer.
  application.OpenUrl(*web, UserInfo{}, [&](bool opened) { completions.push_back(opened); });
  EXPECT_TRUE(completions.empty()) << "the completion runs in a later turn";
  harness.RunUntilIdle();
  EXPECT_EQ(std::vector<bool>{true}, completions);
  EXPECT_EQ((std::vector<Url>{*mail, *web}), harness.OpenedUrls());
}

TEST(ApplicationObject, ResignFirstResponderAsksTheHookAndShakeToEditIsAStoredFlag) {
  Harness harness;
  auto& application = Application::Shared();
  application.SendResignFirstResponder();  // no hook yet: nothing happens
  int resigned = 0;
  application.SetResignFirstResponderHook([&] { ++resigned; });
  application.SendResignFirstResponder();
  EXPECT_EQ(1, resigned);
  EXPECT_FALSE(application.SupportsShakeToEdit());
  application.SetSupportsShakeToEdit(true);
  EXPECT_TRUE(application.SupportsShakeToEdit());
  // Under the harness, Quit only leaves a request that can be read back, so the test carries on.
  application.Quit();
  EXPECT_TRUE(harness.QuitRequested());
}

TEST(ApplicationObject, LifecycleEventsReachTheHandlersInOrderOnTheMainThread) {
  Harness harness;
  auto& application = Application::Shared();
  std::vector<std::string> seen;
  auto name = [](LifecycleEvent event) {
    switch (event) {
      case LifecycleEvent::BecameActive: return "became active";
      case LifecycleEvent::WillResignActive: return "will resign active";
      case LifecycleEvent::EnteredBackground: return "entered background";
      case LifecycleEvent::WillEnterForeground: return "will enter foreground";
      case LifecycleEvent::WillTerminate: return "will terminate";
    }
    // Reached only by a value that is none of the cases above; with it, every path returns a
    // string.
    return "?";
  };
  // Declared ahead of the first handler, which captures it by reference, and filled when the
  // second is registered. By the time an event arrives it holds the right id.
  std::uint64_t second = 0;
  application.AddLifecycleHandler([&](LifecycleEvent event) {
    seen.push_back(std::string("first: ") + name(event));
    if (event == LifecycleEvent::EnteredBackground) {
      // The removal takes effect within the same delivery: the second handler would be next in
      // line for this event but no longer gets it, so it logs only the first one.
      application.RemoveLifecycleHandler(second);
      // Added during a delivery: it gets the later events only.
      application.AddLifecycleHandler([&](LifecycleEvent later) { seen.push_back(std::string("late: ") + name(later)); });
    }
  });
  second = application.AddLifecycleHandler([&](LifecycleEvent event) {
    seen.push_back(std::string("second: ") + name(event) + (Runtime::IsMainThread() ? "" : " off main"));
  });
  // Going to the background sends two events, will resign active and then entered background.
  // Coming back sends will enter foreground and then became active, and Terminate sends one.
  harness.SendToBackground();
  harness.ReturnToForeground();
  harness.Terminate();
  application.RemoveLifecycleHandler(second);  // a second removal changes nothing
  EXPECT_EQ((std::vector<std::string>{"first: will resign active", "second: will resign active",
                                      "first: entered background", "first: will enter foreground",
                                      "late: will enter foreground", "first: became active", "late: became active",
                                      "first: will terminate", "late: will terminate"}),
            seen);
}

TEST(ApplicationObject, EveryMemberChecksTheMainThread) {
  Harness harness;
  std::string caught;
  // The task runs as pool work, which does not count as the main thread. It catches the exception
  // itself and keeps the text, to be compared once RunUntilIdle has run the task.
  harness.Clock().Pool()->Post([&] {
    try {
      (void)Application::Shared();
    } catch (const std::logic_error& e) {
      caught = e.what();
    }
  });
  harness.RunUntilIdle();
  EXPECT_EQ("Application::Shared must be called on the main thread", caught);
}

}  // namespace
}  // namespace platform
