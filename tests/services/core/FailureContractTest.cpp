// The failure contract end to end: guarded runs, reporters with their throttling, exception
// reporting and the start-up wiring, on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/UnhandledFailure.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/DiagnosticsSetup.h"
#include "services/core/ErrorSink.h"
#include "services/core/IEventTracker.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/guard/LogSeam.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;

// Stands in for a real tracker by storing what it is given. Payloads are parsed on arrival so
// tests can look up single fields, and both getters return copies made under the lock, so a test
// can walk the result while other threads still track.
class RecordingTracker : public IEventTracker {
 public:
  struct Event {
    std::string name;
    util::JsonValue payload;
  };
  void Track(std::string_view eventName, const std::string& payloadJson) override {
    std::lock_guard hold(mutex_);
    events_.push_back({std::string(eventName), util::JsonValue::parse(payloadJson)});
  }
  bool WaitForFlush(std::chrono::milliseconds limit) override {
    std::lock_guard hold(mutex_);
    // Answers at once instead of waiting, so no test blocks here. The stored limit is the evidence
    // that somebody asked for a flush; an empty list means nobody did.
    waits_.push_back(limit);
    return true;
  }
  std::vector<Event> Events() {
    std::lock_guard hold(mutex_);
    return events_;
  }
  std::vector<milliseconds> Waits() {
    std::lock_guard hold(mutex_);
    return waits_;
  }

 private:
  std::mutex mutex_;  // guards events_ and waits_
  std::vector<Event> events_;
  std::vector<milliseconds> waits_;
};

// The process-wide failure set-up: what DiagnosticsSetup::Install and the fixture change.
struct ProcessSetUp {
  // The default member initializers are the snapshot: constructing a ProcessSetUp reads the
  // current state of the process. Where an object is constructed therefore decides which state it
  // holds.
  LogSeam::FailureHook failureHook = LogSeam::InstalledFailureHook();
  LogSeam::MessageHook messageHook = LogSeam::InstalledMessageHook();
  // The order strict, soft, soft analysis is shared with throwFlags and with the guards array in
  // Restore. Changing it in one place only would give a guard another guard's reporter or flag.
  std::shared_ptr<IFailureReporter> reporters[3] = {Guard::Strict().Reporter(), Guard::Soft().Reporter(),
                                                    Guard::SoftAnalysis().Reporter()};
  bool throwFlags[3] = {Guard::Strict().ThrowFlag(), Guard::Soft().ThrowFlag(), Guard::SoftAnalysis().ThrowFlag()};
  platform::UnhandledFailure::Handler unhandled = platform::UnhandledFailure::CurrentHandler();
  std::shared_ptr<IEventTracker> sharedTracker = DiagnosticsReporter::SharedTracker();
  std::shared_ptr<IEventTracker> errorTracker = Diagnostics::ErrorTracker();
  Log::LineSubscriber logOutput = Log::Subscriber();

  // The same objects installed (a handler or a log output only as present or not).
  [[nodiscard]] bool SameAs(const ProcessSetUp& o) const {
    // Trackers and reporters are compared by pointer, so an equal but different object counts as a
    // change. A handler or log output swapped for another one does not show up here, only one that
    // was added or removed.
    return failureHook == o.failureHook && messageHook == o.messageHook &&
           std::equal(std::begin(reporters), std::end(reporters), std::begin(o.reporters)) &&
           std::equal(std::begin(throwFlags), std::end(throwFlags), std::begin(o.throwFlags)) &&
           static_cast<bool>(unhandled) == static_cast<bool>(o.unhandled) && sharedTracker == o.sharedTracker &&
           errorTracker == o.errorTracker && static_cast<bool>(logOutput) == static_cast<bool>(o.logOutput);
  }

  // Puts everything back as it was when this was taken.
  void Restore() const {
    LogSeam::Install(failureHook, messageHook);
    // Same order as the reporters and throwFlags arrays, since the loop below pairs them by index.
    Guard* guards[3] = {&Guard::Strict(), &Guard::Soft(), &Guard::SoftAnalysis()};
    for (int i = 0; i < 3; ++i) {
      guards[i]->SetReporter(reporters[i]);
      guards[i]->SetThrowFlag(throwFlags[i]);
    }
    platform::UnhandledFailure::SetHandler(unhandled);
    DiagnosticsReporter::SetSharedTracker(sharedTracker);
    Diagnostics::SetErrorTracker(errorTracker);
    Log::SetOutput(logOutput);
  }
};

// Every test runs with the contract installed, on a virtual clock, with the log lines and the
// tracked events recorded; the process-wide set-up is put back afterwards.
class FailureContract : public ::testing::Test {
 protected:
  // Install comes first so that the recorders set after it are the ones in force during the test,
  // whatever Install put in their place.
  void SetUp() override {
    DiagnosticsSetup::Install();
    DiagnosticsReporter::SetSharedTracker(tracker_);
    Diagnostics::SetErrorTracker(errorTracker_);
    // The callback captures this fixture, so it must be gone from Log before the fixture is
    // destroyed; Restore in TearDown replaces it. Each line has to be a complete JSON text, since
    // it is parsed by itself.
    Log::SetOutput([this](std::string_view line) {
      std::lock_guard hold(mutex_);
      lines_.push_back(util::JsonValue::parse(line));
    });
  }
  void TearDown() override {
    // Runs before Restore so that reports still queued end up in this test's recorders and not in
    // the set-up that is put back. One virtual minute is well past the five seconds a guard report
    // waits, and costs no real waiting.
    clock_.AdvanceBy(milliseconds(60000));  // nothing may stay queued for the next test
    before_.Restore();
  }
  std::vector<util::JsonValue> Lines() {
    // Returns a copy under the lock because lines can arrive from real pool threads, as in the
    // burst test with its ThreadPool.
    std::lock_guard hold(mutex_);
    return lines_;
  }

  // Taken while the fixture is being constructed, which is before SetUp calls Install. Taken any
  // later, it would hold the test's own set-up and TearDown would put that back.
  const ProcessSetUp before_{};
  std::shared_ptr<RecordingTracker> tracker_ = std::make_shared<RecordingTracker>();
  std::shared_ptr<RecordingTracker> errorTracker_ = std::make_shared<RecordingTracker>();
  // Must be declared before scope_, which is initialized from its pool and main executor. Members
  // are destroyed in reverse order, so the scope ends while the clock still exists.
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::mutex mutex_;  // guards lines_
  std::vector<util::JsonValue> lines_;
};

TEST_F(FailureContract, TryRunReportsAFailureAndCallsTheErrorCallback) {
  std::vector<std::string> seen;
  const bool completed = SafeInvoke::TryRun(
      ErrorSink::Default(), [] { throw std::out_of_range("row 7"); }, "table", "results page",
      [&](const std::exception_ptr& failure) { seen.push_back(MessageOf(failure)); });
  EXPECT_FALSE(completed);
  EXPECT_EQ(std::vector<std::string>{"row 7"}, seen);
  const auto lines = Lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("error", lines[0]["level"]);
  EXPECT_EQ("table", lines[0]["message"]);
  EXPECT_EQ("row 7", lines[0]["exceptionMessage"]);
  // The log line is checked before the queued work runs and the event after it: logging is
  // finished when TryRun returns, while the event may still be waiting on the virtual clock.
  clock_.RunUntilIdle();
  const auto events = tracker_->Events();
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ(SafeInvoke::kCaughtEventName, events[0].name);
  EXPECT_EQ("table", events[0].payload["message"]);
  EXPECT_EQ("results page", events[0].payload["detail"]);
  EXPECT_EQ("row 7", events[0].payload["exception"]["message"]);
}

TEST_F(FailureContract, TryRunWithRethrowPassesTheSameFailureOnAfterReportingIt) {
  const auto thrown = std::make_exception_ptr(std::invalid_argument("width"));
  int errorCalls = 0;
  try {
    SafeInvoke::TryRun(
        ErrorSink::Default(), [&] { std::rethrow_exception(thrown); }, "panel", {},
        [&](const std::exception_ptr&) { ++errorCalls; }, Rethrow::Yes);
    FAIL() << "no failure";
  } catch (const std::invalid_argument& failure) {
    // Rethrowing the stored pointer gives access to the original object, so the two addresses can
    // be compared. This relies on rethrow_exception throwing the stored object itself; the
    // standard also allows it to throw a copy.
    try {
      std::rethrow_exception(thrown);
    } catch (const std::invalid_argument& original) {
      EXPECT_EQ(&original, &failure);
    }
  }
  // With Rethrow::Yes the caller gets the failure as an exception, so the error callback is not
  // called as well. The log line and the event are still produced, once each.
  EXPECT_EQ(0, errorCalls);
  EXPECT_EQ(1u, Lines().size());
  clock_.RunUntilIdle();
  EXPECT_EQ(1u, tracker_->Events().size());
}

TEST_F(FailureContract, TheSourceFactoryNamesTheSourceWhenItGivesOne) {
  struct Case {
    const char* name;
    SafeInvoke::SourceFactory factory;
    const char* expected;
  };
  // The given source is the fallback both when there is no factory and when the factory returns an
  // empty optional. Only a factory that returns a text replaces it: "made" is logged instead of
  // "given".
  const Case cases[] = {
      {"no factory", {}, "given"},
      {"factory gives nothing", [] { return std::optional<std::string>(); }, "given"},
      {"factory gives a text", [] { return std::optional<std::string>("made"); }, "made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty log, so the count of 1 and index 0 below refer to this case
    // alone.
    lines_.clear();
    SafeInvoke::TryRun(
        ErrorSink::Default(), [] { throw std::runtime_error("x"); }, "given", {}, {}, Rethrow::No, c.factory);
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(c.expected, Lines()[0]["message"]);
  }
}

TEST_F(FailureContract, TryGetGivesTheValueOrTheDefault) {
  EXPECT_EQ(6, SafeInvoke::TryGet(ErrorSink::Default(), [] { return 6; }));
  // After a failure the result is the value-initialized return type: 0 for int here, a null
  // pointer for the shared_ptr below.
  EXPECT_EQ(0, SafeInvoke::TryGet(ErrorSink::Default(), []() -> int { throw std::runtime_error("no"); }));
  EXPECT_EQ(nullptr, SafeInvoke::TryGet(ErrorSink::Default(), []() -> std::shared_ptr<int> {
              throw std::runtime_error("no");
            }));
  const std::function<int(bool)> twice = [](bool flag) { return flag ? 2 : 1; };
  // The flag tells a real result from a default one: twice(true) gives {true, 2}, while an empty
  // function gives {false, 0} without being called.
  EXPECT_EQ((std::pair<bool, int>{true, 2}), SafeInvoke::TryGetWithFlag(twice, true));
  EXPECT_EQ((std::pair<bool, int>{false, 0}), SafeInvoke::TryGetWithFlag(std::function<int(bool)>(), true));
  // The empty function above also answers false but writes no line, so the count covers just the
  // throwing int and shared_ptr functions.
  EXPECT_EQ(2u, Lines().size());  // the two failed functions
}

TEST_F(FailureContract, ANestedFailureLogsTheInnerOneFirstAtLevelTwo) {
  SafeInvoke::TryRun(ErrorSink::Default(), [] {
    try {
      throw std::out_of_range("inner");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  });
  const auto lines = Lines();
  // One guarded run writes two lines here, one per nesting level, with the cause first as a
  // warning and the outer failure last as the error.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("warning", lines[0]["level"]);
  EXPECT_EQ("inner", lines[0]["exceptionMessage"]);
  EXPECT_EQ("error", lines[1]["level"]);
  EXPECT_EQ("outer", lines[1]["exceptionMessage"]);
  clock_.RunUntilIdle();
  // The nesting does not multiply events: a single one is tracked, and it carries the cause in
  // innerMessage.
  ASSERT_EQ(1u, tracker_->Events().size());
  EXPECT_EQ("inner", tracker_->Events()[0].payload["exception"]["innerMessage"]);
}

TEST_F(FailureContract, ThePlainRunNeitherLogsNorReportsAndAlwaysFinishes) {
  struct Case {
    const char* name;
    bool fails;
    Rethrow rethrow;
    bool expectCompleted;
    int expectErrors;
    bool expectThrow;
  };
  const Case cases[] = {
      {"passes", false, Rethrow::No, true, 0, false},
      {"fails", true, Rethrow::No, false, 1, false},
      {"fails and rethrows", true, Rethrow::Yes, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int errors = 0;
    int finals = 0;
    // In the rethrowing case Run leaves by exception before the assignment happens, so this keeps
    // its initial false. That is why the table expects false there.
    bool completed = false;
    bool threw = false;
    try {
      completed = ErrorSink::Application().Run(
          [&] {
            if (c.fails) throw std::runtime_error("plain");
          },
          [&](const std::exception_ptr&) { ++errors; }, [&] { ++finals; }, c.rethrow);
    } catch (const std::runtime_error& failure) {
      threw = true;
      EXPECT_STREQ("plain", failure.what());
    }
    EXPECT_EQ(c.expectCompleted, completed);
    EXPECT_EQ(c.expectErrors, errors);
    // The final callback runs exactly once on each of the three ways out: normal return, failure
    // answered with false, and rethrow.
    EXPECT_EQ(1, finals);
    EXPECT_EQ(c.expectThrow, threw);
  }
  // The silence belongs to Run, not to the sink: the same ErrorSink::Application() passed to
  // SafeInvoke::TryRun does produce a log line, as the guarded run case of a later test shows.
  EXPECT_TRUE(Lines().empty());
  clock_.RunUntilIdle();
  EXPECT_TRUE(tracker_->Events().empty());
}

// The asynchronous guarded run: a failure of the action's task, or of the action before it
// returns one, is reported once and then answered with false or passed into the returned task.
TEST_F(FailureContract, TryRunAsyncReportsAFailureOnceThenAnswersFalseOrRethrowsIntoItsTask) {
  struct Case {
    const char* name;
    bool throwsBeforeItsTask;
    Rethrow rethrow;
  };
  const Case cases[] = {{"task fails later", false, Rethrow::No},
                        {"task fails later, rethrow", false, Rethrow::Yes},
                        {"throws before returning a task", true, Rethrow::No},
                        {"throws before returning a task, rethrow", true, Rethrow::Yes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines and events pile up over the cases, so each case measures its own share against these
    // counts and expects exactly one more of each.
    const std::size_t linesBefore = Lines().size();
    const std::size_t eventsBefore = tracker_->Events().size();
    const auto thrown = std::make_exception_ptr(std::runtime_error("export failed"));
    // Lets the test choose the moment the action's task fails, so it can first check that
    // TryRunAsync returned with its own task still open.
    platform::TaskSource<void> work;
    std::vector<std::string> handed;
    const auto result = SafeInvoke::TryRunAsync(
        ErrorSink::Default(),
        [&] {
          // Throws before any task exists, so the failure reaches TryRunAsync directly from the
          // call. The expectations below are the same as for a task that fails later.
          if (c.throwsBeforeItsTask) std::rethrow_exception(thrown);
          return work.Task();
        },
        "export menu", [&](const std::exception_ptr& failure) { handed.push_back(MessageOf(failure)); },
        PostToReporter::Yes, c.rethrow);
    if (!c.throwsBeforeItsTask) {
      EXPECT_FALSE(result.IsCompleted()) << "the call does not wait for the action's task";
      work.SetFailure(thrown);
    }
    // The failure may be handled by queued work, so the clock has to run before the result, the
    // callback and the event are checked.
    clock_.RunUntilIdle();
    ASSERT_TRUE(result.IsCompleted());
    if (c.rethrow == Rethrow::Yes) {
      EXPECT_EQ(thrown, result.Failure()) << "the same failure, not a copy";
      EXPECT_TRUE(handed.empty());
    } else {
      EXPECT_FALSE(result.Result());
      EXPECT_EQ(std::vector<std::string>{"export failed"}, handed);
    }
    const auto lines = Lines();
    ASSERT_EQ(linesBefore + 1, lines.size());
    EXPECT_EQ("export failed", lines.back()["exceptionMessage"]);
    const auto events = tracker_->Events();
    ASSERT_EQ(eventsBefore + 1, events.size());
    EXPECT_EQ("export menu", events.back().payload["detail"]);
  }
}

TEST_F(FailureContract, TryRunAsyncAnswersTrueAndReportsToTheSinkOnlyWhenAsked) {
  const auto done = SafeInvoke::TryRunAsync(ErrorSink::Default(), [] { return platform::AsyncTask<void>::FromResult(); });
  EXPECT_TRUE(done.IsCompleted()) << "a completed task is handled before the call returns";
  EXPECT_TRUE(done.Result());

  const auto quiet = SafeInvoke::TryRunAsync(
      ErrorSink::Default(),
      [] { return platform::AsyncTask<void>::FromFailure(std::make_exception_ptr(std::invalid_argument("bad key"))); },
      "picker", {}, PostToReporter::No);
  // PostToReporter::No turns off only the event. The failure is still answered with false and
  // still logged, as lines[0] at the end of this test confirms.
  EXPECT_FALSE(quiet.Result());
  clock_.RunUntilIdle();
  EXPECT_TRUE(tracker_->Events().empty()) << "an unposted failure reaches no reporter";
  // An empty action is treated as a failure of the run and not as a crash: it is logged, answered
  // with false and, by default, reported. It is the only event at this point, because the quiet
  // run posted none.
  const auto empty = SafeInvoke::TryRunAsync(ErrorSink::Default(), nullptr);
  EXPECT_FALSE(empty.Result());
  clock_.RunUntilIdle();
  ASSERT_EQ(1u, tracker_->Events().size());
  EXPECT_EQ("the guarded asynchronous action is empty", tracker_->Events()[0].payload["exception"]["message"]);
  // A default-constructed AsyncTask has no task behind it, unlike the one from FromResult above.
  // It gets its own message, so the log tells an action that is missing from one that returned
  // nothing to wait for.
  const auto noTask = SafeInvoke::TryRunAsync(ErrorSink::Default(), [] { return platform::AsyncTask<void>(); });
  EXPECT_FALSE(noTask.Result());
  const auto lines = Lines();
  ASSERT_EQ(3u, lines.size()) << "each failure is logged";
  EXPECT_EQ("bad key", lines[0]["exceptionMessage"]);
  EXPECT_EQ("the guarded asynchronous action is empty", lines[1]["exceptionMessage"]);
  EXPECT_EQ("the guarded asynchronous action returned no task", lines[2]["exceptionMessage"]);
}

TEST_F(FailureContract, ASoftGuardFailureIsLoggedAndReportedFiveSecondsLater) {
  const std::shared_ptr<int> none;
  // With the contract installed the soft guard does not throw, so NotNull returns and the caller
  // receives the null it passed in. Code after a soft check must still cope with null.
  EXPECT_EQ(nullptr, Guard::NotNull(Guard::Soft(), none, "section required"));
  ASSERT_EQ(1u, Lines().size());
  EXPECT_EQ("error", Lines()[0]["level"]);
  EXPECT_EQ("section required", Lines()[0]["exceptionMessage"]);
  // The two steps pin the delay from both sides: nothing is sent at 4999 ms, and the event is
  // there at 5000 ms. The log line did not wait for either.
  clock_.AdvanceBy(milliseconds(4999));
  EXPECT_TRUE(tracker_->Events().empty());
  clock_.AdvanceBy(milliseconds(1));
  const auto events = tracker_->Events();
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ(Guard::kReportedEventName, events[0].name);
  EXPECT_EQ("section required", events[0].payload["message"]);
  EXPECT_TRUE(events[0].payload.contains("stackText"));
}

TEST_F(FailureContract, ABurstOfSoftFailuresSendsOnlyTheLatest) {
  for (const char* message : {"first", "second", "third"}) {
    Guard::IsTrue(Guard::Soft(), false, message);
    // The failures come at 0, 300 and 600 ms, all inside the five-second delay of the first
    // report. Only "third" is sent, but each of the three is logged, so throttling loses events
    // and not log lines.
    clock_.AdvanceBy(milliseconds(300));
  }
  clock_.AdvanceBy(milliseconds(10000));
  const auto events = tracker_->Events();
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ("third", events[0].payload["message"]);
  EXPECT_EQ(3u, Lines().size());
}

TEST_F(FailureContract, TheStrictGuardStillThrowsAfterReporting) {
  EXPECT_THROW(Guard::IsTrue(Guard::Strict(), false, "strict"), StrictGuardFailure);
  // Throwing does not cancel the report. It still arrives after the delay, under kThrownEventName,
  // which separates it from a soft failure's kReportedEventName.
  clock_.AdvanceBy(milliseconds(5000));
  ASSERT_EQ(1u, tracker_->Events().size());
  EXPECT_EQ(Guard::kThrownEventName, tracker_->Events()[0].name);
}

TEST_F(FailureContract, AFailureInsideAGuardedCallbackIsReportedAndNeverEscapes) {
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> road;
  };
  const Case cases[] = {
      {"guarded run", [](std::function<void()> work) { SafeInvoke::TryRun(ErrorSink::Application(), work); }},
      {"posted task", [](std::function<void()> work) { Scheduler::Post(std::move(work)); }},
      {"delayed continuation", [](std::function<void()> work) { Scheduler::RunAfterDelay(10, std::move(work)); }},
      {"timer tick",
       [this](std::function<void()> work) {
         // The first tick is due after 5 ms and the next ones every 1000 ms. Stopping after one
         // tick keeps the callback from failing again when the clock moves on.
         auto timer = platform::Runtime::Pool()->StartTimer(milliseconds(5), milliseconds(1000), std::move(work));
         clock_.AdvanceBy(milliseconds(5));
         timer->Stop();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    // Both steps are inside the check because the roads run the work at different times: some
    // during the call, others when the clock moves. The 20 ms cover the 10 ms of the delayed
    // continuation.
    EXPECT_NO_THROW({
      c.road([] { throw std::logic_error("callback broke"); });
      clock_.AdvanceBy(milliseconds(20));
    });
    bool logged = false;
    // Looks through all the lines instead of expecting a fixed number, since the roads may log
    // differently. The default value covers lines that have no exceptionMessage.
    for (const auto& line : Lines()) logged = logged || line.value("exceptionMessage", "") == "callback broke";
    EXPECT_TRUE(logged);
  }
}

TEST_F(FailureContract, ReportExceptionLogsAndTracksWithoutWaitingForTheEventToLeave) {
  Diagnostics::ReportException(std::make_exception_ptr(std::runtime_error("on main")), "main-failure");
  Scheduler::Post([] { Diagnostics::ReportException(std::make_exception_ptr(std::runtime_error("on worker")), "w"); });
  clock_.RunUntilIdle();
  // RecordingTracker stores every flush wait, so an empty list proves that neither the direct call
  // nor the posted one asked the tracker to flush.
  EXPECT_TRUE(errorTracker_->Waits().empty());
  const auto events = errorTracker_->Events();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("main-failure", events[0].name);
  EXPECT_EQ("on main", events[0].payload["exception"]["message"]);
  EXPECT_EQ("exception", events[0].payload["kind"]);
  EXPECT_EQ("w", events[1].name);
  EXPECT_EQ(2u, Lines().size());
}

// An error tracker that cannot send: a wait for it to flush lasts until the test lets it go.
class StuckTracker : public IEventTracker {
 public:
  void Track(std::string_view, const std::string&) override {}
  // Ignores the limit: a caller is held until Release, even if it asked for a short wait. A worker
  // that waits here is lost to its pool for that time.
  bool WaitForFlush(std::chrono::milliseconds) override {
    std::unique_lock hold(mutex_);
    released_.wait(hold, [this] { return free_; });
    return true;
  }
  void Release() {
    // The flag is set under the same mutex the waiter uses, so the wake-up cannot fall between the
    // waiter's check of free_ and its going to sleep.
    std::lock_guard hold(mutex_);
    free_ = true;
    released_.notify_all();
  }

 private:
  std::mutex mutex_;  // guards free_
  std::condition_variable released_;
  bool free_ = false;
};

// Reports run on pool workers: a burst of them, while the error tracker cannot send, must leave
// the workers free for the work posted after it.
TEST_F(FailureContract, ABurstOfReportedFailuresLeavesThePoolsWorkersFree) {
  const auto stuck = std::make_shared<StuckTracker>();
  Diagnostics::SetErrorTracker(stuck);
  // Real threads are needed here, since the virtual clock cannot show a blocked worker. The inner
  // scope takes the place of the fixture's until this test ends.
  const auto pool = std::make_shared<platform::ThreadPool>(2);
  const platform::Runtime::Scope scope(pool, nullptr);
  // Four failures against two workers: if reporting one waited for the flush, the first two would
  // hold both workers and the task posted next would never start.
  for (int i = 0; i < 4; ++i) Scheduler::Post([] { throw std::runtime_error("burst"); });

  std::mutex mutex;  // guards ran
  std::condition_variable changed;
  bool ran = false;
  Scheduler::Post([&] {
    std::lock_guard hold(mutex);
    ran = true;
    changed.notify_all();
  });
  {
    // If the work has already run, the predicate is true on entry and no notification is needed,
    // so it does not matter which side gets here first.
    std::unique_lock hold(mutex);
    // The limit only bounds a hang: the work runs as soon as a worker is free.
    EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(60), [&] { return ran; }))
        << "the work posted after the burst did not run: the workers are stuck in reporting";
  }
  // Must come before Shutdown, so that a worker held in WaitForFlush can finish. The check above
  // is an EXPECT and not an ASSERT for the same reason: after a time-out the test still gets here,
  // and the posted task refers to locals of this function.
  stuck->Release();
  pool->Shutdown();
  EXPECT_EQ(4u, Lines().size()) << "each failure of the burst is logged";
}

TEST_F(FailureContract, AnUnhandledPlatformFailureIsLoggedAndReportedOnce) {
  platform::UnhandledFailure::Raise(std::make_exception_ptr(std::runtime_error("escaped")), "test");
  platform::UnhandledFailure::Raise(std::make_exception_ptr(42), "test");
  // Read without moving the clock: the events have to be tracked by the time Raise returns, not by
  // work queued for later.
  const auto events = errorTracker_->Events();
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ(Diagnostics::kUnhandledEventName, events[0].name);
  EXPECT_EQ("escaped", events[0].payload["exception"]["message"]);
  EXPECT_FALSE(events[1].payload["exception"].contains("message"));  // not an exception: empty data
  const auto lines = Lines();
  // Each Raise writes two lines, so lines[2] is the first line of the second failure, the thrown
  // 42. An int has no message to show, hence no exceptionMessage.
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ(Diagnostics::kUnhandledText, lines[2]["message"].get<std::string>());
  EXPECT_FALSE(lines[2].contains("exceptionMessage"));
}

TEST_F(FailureContract, AReporterWithoutATrackerDropsItsReports) {
  DiagnosticsReporter::SetSharedTracker(nullptr);
  DiagnosticsReporter reporter(0);
  reporter.Report("lost", "event", nullptr, std::string("site"), 1);
  // A report is accepted and counted as pending even with no shared tracker. It is dropped only
  // when its turn comes, which brings the count from 1 back to 0.
  EXPECT_EQ(1, reporter.PendingCount());
  clock_.RunUntilIdle();
  EXPECT_EQ(0, reporter.PendingCount());
  EXPECT_TRUE(tracker_->Events().empty());
}

// What a test of the contract installs is undone when it ends, so the tests that run after it in
// the same program see the process as they would alone.
TEST(FailureContractIsolation, ATestPutsTheProcessWideSetUpBack) {
  // Makes the fixture usable by hand: the using-declarations turn the protected SetUp and TearDown
  // public, and TestBody has to be defined because it is pure virtual in testing::Test.
  struct Probe : FailureContract {
    using FailureContract::SetUp;
    using FailureContract::TearDown;
    void TestBody() override {}
  };
  const ProcessSetUp outer{};
  // Clearing the handler gives the probe a known starting point, so that HasHandler must turn true
  // after SetUp and false again after TearDown. The real state is kept in outer.
  platform::UnhandledFailure::SetHandler(nullptr);
  const ProcessSetUp before{};
  {
    // Its own snapshot is taken in this construction, after the handler was cleared. The block
    // also ends the probe's Runtime scope before the final comparisons.
    Probe probe;
    probe.SetUp();
    EXPECT_FALSE(ProcessSetUp().SameAs(before));
    EXPECT_FALSE(Guard::Soft().ThrowFlag());
    EXPECT_TRUE(platform::UnhandledFailure::HasHandler());
    probe.TearDown();
  }
  EXPECT_TRUE(ProcessSetUp().SameAs(before));
  // Expects the soft guard to throw outside the contract, so this also fails if something earlier
  // in the program left the flag switched off.
  EXPECT_TRUE(Guard::Soft().ThrowFlag());
  EXPECT_FALSE(platform::UnhandledFailure::HasHandler());
  // The probe only goes back to the cleared handler, so the handler removed at the start of this
  // test has to be put back separately.
  outer.Restore();
}

}  // namespace
}  // namespace services
