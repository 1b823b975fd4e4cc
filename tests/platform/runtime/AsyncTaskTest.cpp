// Valued tasks: one completion, failures, where continuations run, and the refused wait.
#include "platform/runtime/AsyncTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// Exercises tasks that a TaskSource completes and that AsyncTask handles read or continue. The
// fixture makes a virtual clock's pool and main loop the runtime's own, so posted work and
// continuations queue up until RunUntilIdle runs them on the test's thread. Tests therefore
// complete a source, check what has not run yet, drain the clock and then compare. The last test
// leaves the fixture aside and uses a real main loop with two workers.
class AsyncTaskTest : public ::testing::Test {
 protected:
  // Must stay ahead of scope_: members are built in this order and destroyed in reverse, so the
  // scope can take the clock's loops and ends before the clock does.
  VirtualClock clock_;
  Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

TEST_F(AsyncTaskTest, TheFirstCompletionWins) {
  TaskSource<int> source;
  const auto task = source.Task();
  EXPECT_FALSE(task.IsCompleted());
  // The return value tells whether this call completed the task. After 7 is accepted, both the 8
  // and the late failure return false and leave the 7 readable.
  EXPECT_TRUE(source.SetResult(7));
  EXPECT_FALSE(source.SetResult(8));
  EXPECT_FALSE(source.SetFailure(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(7, task.Result());
  EXPECT_EQ(nullptr, task.Failure());

  // The same rule with the failure first: the later SetResult is refused and Result() throws the
  // stored exception.
  TaskSource<void> failed;
  EXPECT_TRUE(failed.SetFailure(std::make_exception_ptr(std::invalid_argument("first"))));
  EXPECT_FALSE(failed.SetResult());
  testsupport::ExpectFailure<std::invalid_argument>([&] { failed.Task().Result(); }, "first");
}

TEST_F(AsyncTaskTest, AFailureReachesResultAndTheContinuation) {
  TaskSource<std::string> source;
  std::string seen;
  // The continuation is given the completed task rather than its value, so it can look at
  // Failure() before Result() throws.
  auto next = source.Task().Then([&](const AsyncTask<std::string>& done) {
    seen = services::MessageOf(done.Failure());
    return done.Result().size();  // rethrows: the next task fails the same way
  });
  source.SetFailure(std::make_exception_ptr(std::out_of_range("row 12")));
  testsupport::ExpectFailure<std::out_of_range>([&] { source.Task().Result(); }, "row 12");
  EXPECT_EQ("", seen) << "the continuation runs later, on the loop";
  clock_.RunUntilIdle();
  EXPECT_EQ("row 12", seen);
  testsupport::ExpectFailure<std::out_of_range>([&] { next.Result(); }, "row 12");
}

TEST_F(AsyncTaskTest, ContinuationsChainTheirResults) {
  TaskSource<int> source;
  auto text = source.Task().Then([](const AsyncTask<int>& done) { return std::to_string(done.Result() * 2); });
  // Both tasks exist before the source completes: 21 is doubled to "42", whose length is 2.
  auto length = text.Then([](const AsyncTask<std::string>& done) { return done.Result().size(); });
  source.SetResult(21);
  // One drain covers both links, although the second can only run once the first has completed
  // text.
  clock_.RunUntilIdle();
  EXPECT_EQ("42", text.Result());
  EXPECT_EQ(2u, length.Result());
  EXPECT_EQ(5, AsyncTask<int>::FromResult(5).Result());
  EXPECT_TRUE(AsyncTask<void>::FromResult().IsCompleted());
}

// Where a continuation runs is decided where it is attached: the main loop for the main thread,
// the task pool for any other; never inside Then, even on a completed task.
TEST_F(AsyncTaskTest, AContinuationRunsOnTheLoopOfItsAttachingThreadAndNeverInsideThen) {
  struct Case {
    const char* name;
    bool attachOnWorker;
    bool completeFirst;
  };
  const Case cases[] = {{"main, pending", false, false},
                        {"main, completed", false, true},
                        {"worker, pending", true, false},
                        {"worker, completed", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskSource<int> source;
    if (c.completeFirst) source.SetResult(1);
    std::vector<std::string> runs;
    // Captures by reference, and in the worker rows runs only during the drain below; source and
    // runs live until the end of the loop body, after the last drain.
    auto attach = [&] {
      source.Task().Then([&](const AsyncTask<int>&) {
        runs.push_back(Runtime::IsMainThread() ? "main" : "worker");
        // The main-thread check agrees.
        try {
          RequireMainThread("Check");
          runs.push_back("passes the check");
        } catch (const std::logic_error& e) {
          runs.push_back(e.what());
        }
      });
      // Checked right after Then returns, still inside attach, because a later look could not tell
      // an inline call from a queued one.
      EXPECT_TRUE(runs.empty());
    };
    if (c.attachOnWorker) {
      clock_.Pool()->Post(attach);
    } else {
      attach();
    }
    // In the worker rows this runs attach first. If the source is already complete the
    // continuation follows in the same drain; otherwise runs must still be empty and a second
    // drain is needed after SetResult.
    clock_.RunUntilIdle();
    if (!c.completeFirst) {
      EXPECT_TRUE(runs.empty());
      source.SetResult(1);
      clock_.RunUntilIdle();
    }
    // Two entries are expected for each row, so a continuation that ran twice or not at all would
    // also fail the comparison.
    const std::vector<std::string> expected =
        c.attachOnWorker ? std::vector<std::string>{"worker", "Check must be called on the main thread"}
                         : std::vector<std::string>{"main", "passes the check"};
    EXPECT_EQ(expected, runs);
  }
}

TEST_F(AsyncTaskTest, WaitingForAnIncompleteTaskOnTheMainThreadFails) {
  TaskSource<int> source;
  const std::string message =
      "an incomplete task cannot be waited for on the main thread, which would stop the work that completes it; "
      "attach a continuation with Then instead";
  testsupport::ExpectFailure<std::logic_error>([&] { source.Task().Wait(); }, message);
  testsupport::ExpectFailure<std::logic_error>([&] { source.Task().Result(); }, message);
  // A worker item of the virtual clock runs on the same thread: a wait there would hang too.
  std::string fromWorker;
  // The message is carried out of the work item and compared after the drain; if the item never
  // ran, fromWorker would stay empty and the comparison would fail.
  clock_.Pool()->Post([&] {
    try {
      source.Task().Result();
    } catch (const std::logic_error& e) {
      fromWorker = e.what();
    }
  });
  clock_.RunUntilIdle();
  EXPECT_EQ(message, fromWorker);
  source.SetResult(3);
  EXPECT_EQ(3, source.Task().Result()) << "a completed task is read without waiting";
}

TEST_F(AsyncTaskTest, AReleasedSourceFailsItsTaskAndAnEmptyHandleRefusesUse) {
  AsyncTask<int> orphan;
  {
    TaskSource<int> source;
    orphan = source.Task();
    TaskSource<int> copy = source;  // copies share the task; the last one decides
  }
  testsupport::ExpectFailure<std::logic_error>(
      [&] { orphan.Result(); }, "the task was abandoned: its source was released before completing it");
  // A default-made handle may be asked for its state, but Result and Then throw, each naming
  // itself in the message.
  const AsyncTask<int> none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.IsCompleted());
  testsupport::ExpectFailure<std::logic_error>([&] { none.Result(); },
                                               "AsyncTask::Result on a task handle that refers to no task");
  testsupport::ExpectFailure<std::logic_error>([&] { none.Then([](const AsyncTask<int>&) {}); },
                                               "AsyncTask::Then on a task handle that refers to no task");
}

// Real threads: a worker may wait for a task that the main thread completes, and a continuation
// attached on a worker runs on the pool.
TEST(AsyncTaskThreads, AWorkerWaitsForTheMainThreadAndContinuationsKeepTheirThreads) {
  auto main = std::make_shared<ThreadMainLoop>();
  auto pool = std::make_shared<ThreadPool>(2);
  Runtime::Scope scope(pool, main);
  TaskSource<int> source;
  std::atomic<int> waited{0};
  // Both flags start at the opposite of what the test expects, so a continuation that never runs
  // fails the test instead of passing unnoticed.
  std::atomic<bool> continuationOnMain{true};
  std::atomic<bool> mainContinuationOnMain{false};
  const auto mainThread = std::this_thread::get_id();
  pool->Post([&] {
    // The quit hangs on the second link, so the loop is told to stop only after the first link has
    // stored its flag.
    source.Task()
        .Then([&](const AsyncTask<int>&) { continuationOnMain = std::this_thread::get_id() == mainThread; })
        .Then([&](const AsyncTask<void>&) { main->Post([&] { main->Quit(); }); });
    // May block this worker until the main loop sets 9; the same call on the main thread would
    // throw while the task is incomplete.
    waited = source.Task().Result();
  });
  main->Post([&] {
    source.Task().Then([&](const AsyncTask<int>&) { mainContinuationOnMain = main->IsMainThread(); });
    source.SetResult(9);
  });
  main->Run();
  // The quit can arrive before the worker has stored waited, so the pool is shut down before the
  // values are read.
  pool->Shutdown();
  EXPECT_EQ(9, waited.load());
  EXPECT_FALSE(continuationOnMain.load());
  EXPECT_TRUE(mainContinuationOnMain.load());
}

}  // namespace
}  // namespace platform
