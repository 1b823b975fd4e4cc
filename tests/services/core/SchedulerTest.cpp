// The scheduler: where posted and delayed work runs, and that no failure escapes either road.
#include "services/core/Scheduler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/UnhandledFailure.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/IEventTracker.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;

// Records the events that leave the process: (event name, failure message).
class MessageTracker : public IEventTracker {
 public:
  // The payload is parsed and reduced to one line, the event name, a colon and the message under
  // "exception". A failure "posted failed" sent as "scheduled-action-failure" is kept as
  // "scheduled-action-failure: posted failed". A missing message leaves the part after the colon
  // empty.
  void Track(std::string_view eventName, const std::string& payloadJson) override {
    const auto payload = util::JsonValue::parse(payloadJson);
    std::lock_guard hold(mutex_);
    events_.push_back(std::string(eventName) + ": " + payload["exception"].value("message", ""));
  }
  // Track has stored its event by the time it returns, so there is nothing to wait for.
  bool WaitForFlush(std::chrono::milliseconds) override { return true; }
  std::vector<std::string> Events() {
    std::lock_guard hold(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;  // guards events_
  std::vector<std::string> events_;
};

// Runs the scheduler on virtual time: clock_ supplies both the worker pool and the main thread,
// and queued work moves only when a test advances the clock or runs it until idle. The trackers
// and the log output are set through static functions, so SetUp and TearDown must stay paired.
class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Diagnostics::SetErrorTracker(errors_);
    DiagnosticsReporter::SetSharedTracker(reports_);
    // Each log line is one JSON object, of which only the level is kept. The callback captures the
    // fixture and must not outlive it.
    Log::SetOutput([this](std::string_view line) {
      const auto event = util::JsonValue::parse(line);
      std::lock_guard hold(mutex_);
      levels_.push_back(event.value("level", ""));
    });
  }
  void TearDown() override {
    // This comes before the trackers and the log output are detached, so a late failure still
    // lands in the test that caused it.
    clock_.AdvanceBy(milliseconds(60000));  // nothing may stay queued for the next test
    Log::SetOutput(nullptr);
    DiagnosticsReporter::SetSharedTracker(nullptr);
    Diagnostics::SetErrorTracker(nullptr);
  }
  std::vector<std::string> Levels() {
    std::lock_guard hold(mutex_);
    return levels_;
  }

  // Two separate trackers let a test tell which road a failure took: errors_ is fed through
  // Diagnostics, reports_ through DiagnosticsReporter.
  std::shared_ptr<MessageTracker> errors_ = std::make_shared<MessageTracker>();
  std::shared_ptr<MessageTracker> reports_ = std::make_shared<MessageTracker>();
  platform::VirtualClock clock_;
  // Built from clock_, so it must be declared after it. Members are destroyed in reverse order,
  // which ends the scope while the clock still exists.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::mutex mutex_;  // guards levels_
  std::vector<std::string> levels_;
};

TEST_F(SchedulerTest, PostedAndDelayedWorkRunLaterOnAWorker) {
  std::vector<std::string> runs;
  auto main = clock_.Main();
  // Makes an action that notes its label, the virtual time and, if it applies, the main thread:
  // "later" run by a worker at 25 ms gives "later@25". The label is copied because the action
  // outlives this call.
  auto record = [&](std::string label) {
    return [&, label] {
      runs.push_back(label + "@" + std::to_string(clock_.Now().count()) + (main->IsMainThread() ? " main" : ""));
    };
  };
  Scheduler::Post(record("posted"));
  // A delay of zero is still queued, not run inside the call.
  Scheduler::RunAfterDelay(0, record("zero"));
  Scheduler::RunAfterDelay(25, record("later"));
  EXPECT_TRUE(runs.empty()) << "nothing runs on the calling thread";
  // One millisecond short of the 25 ms delay: the work due at 0 has run, and the last action has
  // not. The next step lands exactly on 25.
  clock_.AdvanceBy(milliseconds(24));
  EXPECT_EQ((std::vector<std::string>{"posted@0", "zero@0"}), runs);
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_EQ((std::vector<std::string>{"posted@0", "zero@0", "later@25"}), runs);
}

// A failure on each road is reported once and the platform's task still ends normally: nothing
// escaped into the pool.
TEST_F(SchedulerTest, FailuresOfPostedAndDelayedWorkAreReportedAndSwallowed) {
  auto posted = Scheduler::Post([] { throw std::runtime_error("posted failed"); });
  // An empty action is accepted here and turns into a reported failure once a worker gets to it.
  auto empty = Scheduler::Post(nullptr);
  auto delayed = Scheduler::RunAfterDelay(10, [] { throw std::invalid_argument("delayed failed"); });
  clock_.AdvanceBy(milliseconds(10));
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, posted.Status());
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, empty.Status());
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, delayed.Status());
  // Only the two posted failures arrive here, in the order they were posted. The delayed one goes
  // to the other tracker under the SafeInvoke event name.
  EXPECT_EQ((std::vector<std::string>{"scheduled-action-failure: posted failed",
                                      "scheduled-action-failure: the action is empty"}),
            errors_->Events());
  EXPECT_EQ((std::vector<std::string>{std::string(SafeInvoke::kCaughtEventName) + ": delayed failed"}),
            reports_->Events());
}

TEST_F(SchedulerTest, InvokeReportedNeverThrowsAndOnlyTheLoudFormLogsTwiceAndWritesToTheConsole) {
  struct Case {
    const char* name;
    bool quiet;
    std::vector<std::string> levels;
    std::string console;
  };
  // The loud form adds a warning to the error and prints the message twice, while the quiet form
  // prints nothing.
  const Case cases[] = {
      {"quiet", true, {"error"}, ""},
      {"loud", false, {"error", "warning"}, "width out of range\nwidth out of range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels start afresh for each case, but errors_ keeps growing across the loop. That is why
    // two events are expected after it, one per case.
    levels_.clear();
    ::testing::internal::CaptureStdout();
    Scheduler::InvokeReported([] { throw std::out_of_range("width out of range"); }, c.quiet);
    EXPECT_EQ(c.console, ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(c.levels, Levels());
  }
  EXPECT_EQ(2u, errors_->Events().size());
  int ran = 0;
  Scheduler::InvokeQuiet([&] { ++ran; });
  EXPECT_EQ(1, ran);
  EXPECT_EQ(2u, errors_->Events().size()) << "a normal return reports nothing";
}

// The asynchronous reported invocation never throws and reports a failure of the action's task
// once, whether the task failed before the call returned or later.
TEST_F(SchedulerTest, InvokeReportedAsyncReportsAFailingTaskOnceAndNeverThrows) {
  struct Case {
    const char* name;
    bool quiet;
    // Tells whether the task is still pending when InvokeReportedAsync returns.
    bool failsLater;
    std::string console;
  };
  const Case cases[] = {
      {"quiet, failed already", true, false, ""},
      {"quiet, fails later", true, true, ""},
      {"loud, failed already", false, false, "no document\nno document\n"},
      {"loud, fails later", false, true, "no document\nno document\n"},
  };
  // Running total of expected events, since the tracker is not emptied between cases.
  std::size_t reported = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto failure = std::make_exception_ptr(std::runtime_error("no document"));
    // The source lets the test decide when the action's task fails, before the call or after it.
    platform::TaskSource<void> work;
    if (!c.failsLater) work.SetFailure(failure);
    ::testing::internal::CaptureStdout();
    Scheduler::InvokeReportedAsync([&] { return work.Task(); }, c.quiet);
    // A task that had already failed is reported before the call returns, without the clock
    // moving. In the second case the count stays at 1 here and becomes 2 only after the failure is
    // set and the clock has run.
    EXPECT_EQ(c.failsLater ? reported : reported + 1, errors_->Events().size());
    if (c.failsLater) work.SetFailure(failure);
    clock_.RunUntilIdle();
    EXPECT_EQ(c.console, ::testing::internal::GetCapturedStdout());
    ++reported;
    // Stops the test on a mismatch, so back() is not called on an empty list.
    ASSERT_EQ(reported, errors_->Events().size());
    EXPECT_EQ("scheduled-action-failure: no document", errors_->Events().back());
  }
  Scheduler::InvokeQuietAsync([] { return platform::AsyncTask<void>::FromResult(); });
  clock_.RunUntilIdle();
  EXPECT_EQ(reported, errors_->Events().size()) << "a task that succeeds reports nothing";
}

TEST_F(SchedulerTest, RunAfterDelayAsyncStartsItsActionOnAWorkerAtItsTimeAndReportsAnEmptyOne) {
  std::vector<std::string> starts;
  auto main = clock_.Main();
  platform::TaskSource<void> work;
  auto delayed = Scheduler::RunAfterDelayAsync(175, [&] {
    // Notes the start time and the kind of thread, so "175 worker" proves both at once.
    starts.push_back(std::to_string(clock_.Now().count()) + (main->IsMainThread() ? " main" : " worker"));
    return work.Task();
  });
  clock_.AdvanceBy(milliseconds(174));
  EXPECT_TRUE(starts.empty()) << "not at 174 ms";
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_EQ(std::vector<std::string>{"175 worker"}, starts);
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, delayed.Status()) << "the delay does not wait for the action's task";
  // The delay's own task has already completed, yet this later failure of the action's task must
  // still be reported.
  work.SetFailure(std::make_exception_ptr(std::logic_error("picker closed")));
  clock_.RunUntilIdle();
  Scheduler::RunAfterDelayAsync(0, nullptr);
  // A default-constructed AsyncTask stands for no task at all and is reported as a failure of its
  // own.
  Scheduler::InvokeQuietAsync([] { return platform::AsyncTask<void>(); });
  clock_.RunUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"scheduled-action-failure: picker closed",
                                      "scheduled-action-failure: the action returned no task",
                                      "scheduled-action-failure: the action is empty"}),
            errors_->Events())
      << "the invocation reports at once, the delayed one when its worker runs";
}

// The unhandled-failure handler is installed on the first guarded run only: a handler that
// start-up code installs afterwards is not replaced by every post.
TEST_F(SchedulerTest, APostKeepsAHandlerInstalledAfterTheFirstWatch) {
  // Gets the first watch over before the test installs its handler. Otherwise the post below could
  // be the first guarded run and would replace that handler.
  Diagnostics::WatchUnhandled();
  std::vector<std::string> seen;
  platform::UnhandledFailure::SetHandler([&seen](const std::exception_ptr& failure, std::string_view origin) {
    seen.push_back(std::string(origin) + ": " + MessageOf(failure));
  });
  // Puts the diagnostics handler back on every way out of the test. The test's handler refers to
  // seen, so this object is declared after seen and is destroyed before it.
  struct Restore {
    ~Restore() { platform::UnhandledFailure::SetHandler(&Diagnostics::OnUnhandledException); }
  } restore;
  auto posted = Scheduler::Post([] {});
  // Advancing by zero runs the work that is due now.
  clock_.AdvanceBy(milliseconds(0));
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, posted.Status());
  Diagnostics::WatchUnhandled();
  // Raised only after a post and a second watch, the two calls that might have replaced the
  // handler.
  platform::UnhandledFailure::Raise(std::make_exception_ptr(std::runtime_error("escaped")), "start-up");
  EXPECT_EQ((std::vector<std::string>{"start-up: escaped"}), seen);
  EXPECT_TRUE(errors_->Events().empty()) << "the diagnostics handler came back";
}

}  // namespace
}  // namespace services
