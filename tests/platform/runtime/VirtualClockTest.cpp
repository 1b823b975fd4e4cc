// The virtual clock: due order, timers, main-thread identity and the failure roads.
#include "platform/runtime/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/FailureRecorder.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// Covers both sort keys: the due time first, and for equal due times the order of scheduling.
TEST(VirtualClock, FiresDelaysInOrderOfDueTimeThenOfScheduling) {
  VirtualClock clock;
  auto pool = clock.Pool();
  std::vector<std::string> fired;
  struct Case {
    const char* name;
    int delayMs;
  };
  // The delays are scheduled out of due order on purpose. "a" and "a2" share 10 ms to test the
  // tie, and "neg" is scheduled last yet has to run first.
  const Case cases[] = {{"c", 30}, {"a", 10}, {"b", 20}, {"a2", 10}, {"late", 100}, {"neg", -5}};
  for (const auto& c : cases) {
    pool->Delay(milliseconds(c.delayMs), [&, name = std::string(c.name)] {
      fired.push_back(name + "@" + std::to_string(clock.Now().count()));
    });
  }
  EXPECT_TRUE(fired.empty()) << "nothing runs before the clock is driven";
  EXPECT_EQ(1, clock.RunUntilIdle()) << "only the negative delay is due now";
  // Moves the clock from 0 to 20, which takes in a, a2 and b. The next step ends at 99, so it
  // reaches c at 30 but stops one short of "late"; the last millisecond then shows that work due
  // exactly at the new time runs within that advance.
  EXPECT_EQ(3, clock.AdvanceBy(milliseconds(20)));
  EXPECT_EQ(1, clock.AdvanceBy(milliseconds(79)));
  EXPECT_EQ(1, clock.AdvanceBy(milliseconds(1)));
  // The stamps show that the clock reads an item's own due time while the item runs, not the end
  // of the advance: a is stamped 10 although that call goes on to 20. A negative delay does not
  // turn the clock back, so neg is stamped 0.
  const std::vector<std::string> expected = {"neg@0", "a@10", "a2@10", "b@20", "c@30", "late@100"};
  EXPECT_EQ(expected, fired);
  EXPECT_EQ(milliseconds(100), clock.Now());
  EXPECT_EQ(0, clock.PendingCount());
}

TEST(VirtualClock, TimerTicksAtDueTimeThenEveryPeriodUntilStopped) {
  VirtualClock clock;
  std::vector<long> ticks;
  auto timer = clock.Pool()->StartTimer(milliseconds(5), milliseconds(20), [&] { ticks.push_back(clock.Now().count()); });
  clock.AdvanceBy(milliseconds(70));
  // 5 + 20k up to 70 gives 5, 25, 45 and 65; the next tick would be at 85.
  EXPECT_EQ((std::vector<long>{5, 25, 45, 65}), ticks);
  timer->Stop();
  clock.AdvanceBy(milliseconds(100));
  EXPECT_EQ(4u, ticks.size());

  std::vector<long> once;
  auto single = clock.Pool()->StartTimer(milliseconds(0), milliseconds(0), [&] { once.push_back(clock.Now().count()); });
  clock.AdvanceBy(milliseconds(50));
  // The clock stood at 70 + 100 = 170 when this timer started, and a due time of zero means at
  // once.
  EXPECT_EQ((std::vector<long>{170}), once) << "a period of zero ticks once";
}

TEST(VirtualClock, DroppingTheTimerHandleEndsItsTicks) {
  VirtualClock clock;
  int ticks = 0;
  // The handle has to be held for the timer to go on ticking, so it is kept in a variable although
  // no method is called on it.
  auto timer = clock.Pool()->StartTimer(milliseconds(0), milliseconds(10), [&] { ++ticks; });
  clock.AdvanceBy(milliseconds(10));
  // Ticks at 0 and at 10: both ends of the advance count.
  EXPECT_EQ(2, ticks);
  timer.reset();
  clock.AdvanceBy(milliseconds(50));
  EXPECT_EQ(2, ticks);
}

TEST(VirtualClock, WorkerItemsAreOffTheMainThreadAndInvokeRunsAsMain) {
  VirtualClock clock;
  auto main = clock.Main();
  EXPECT_TRUE(main->IsMainThread());
  // Starts as true, the opposite of what is expected, so the test also fails if the worker item
  // never runs. The two flags below start as false for the same reason.
  bool workerSawMain = true;
  bool invokedSawMain = false;
  bool postedSawMain = false;
  clock.Pool()->Post([&] {
    workerSawMain = main->IsMainThread();
    main->Invoke([&] { invokedSawMain = main->IsMainThread(); });
    main->Post([&] { postedSawMain = main->IsMainThread(); });
  });
  // One call is enough for the nested work too: the main-loop item posted from inside the pool
  // item runs before this returns.
  clock.RunUntilIdle();
  EXPECT_FALSE(workerSawMain);
  EXPECT_TRUE(invokedSawMain);
  EXPECT_TRUE(postedSawMain);
}

TEST(VirtualClock, InvokeCarriesTheActionsFailureBack) {
  VirtualClock clock;
  auto main = clock.Main();
  std::string caught;
  clock.Pool()->Post([&] {
    // The catch sits inside the pool item because Invoke rethrows to its caller. A failure that
    // left the item would go to the unhandled-failure handler instead.
    try {
      main->Invoke([] { throw std::invalid_argument("bad width"); });
    } catch (const std::invalid_argument& e) {
      caught = e.what();
    }
  });
  clock.RunUntilIdle();
  EXPECT_EQ("bad width", caught);
  // Called from the main thread itself, Invoke runs the action without the clock being driven, and
  // the exception keeps its type.
  EXPECT_THROW(main->Invoke([] { throw std::out_of_range("inline"); }), std::out_of_range);
}

// Every road by which the platform runs work hands an escaping failure to the handler, ends
// the task Faulted where there is one, and lets the next work run.
TEST(VirtualClock, FailuresOfEveryRoadReachTheUnhandledHandler) {
  // Declared before the clock, so it is destroyed after it and outlives the work the clock holds.
  testkit::FailureRecorder recorder;
  VirtualClock clock;
  auto pool = clock.Pool();
  Task posted = pool->Post([] { throw std::runtime_error("posted"); });
  Task delayed = pool->Delay(milliseconds(10), [] { throw std::runtime_error("delayed"); });
  auto timer = pool->StartTimer(milliseconds(20), milliseconds(0), [] { throw std::runtime_error("tick"); });
  clock.Main()->Post([] { throw std::runtime_error("main"); });
  // An empty action is accepted when posted and fails only when it is run, with
  // std::bad_function_call.
  Task empty = pool->Post(Action{});
  bool after = false;
  pool->Delay(milliseconds(30), [&] { after = true; });

  EXPECT_NO_THROW(clock.AdvanceBy(milliseconds(30)));
  EXPECT_TRUE(after);
  EXPECT_EQ(TaskStatus::Faulted, posted.Status());
  EXPECT_EQ(TaskStatus::Faulted, delayed.Status());
  EXPECT_EQ(TaskStatus::Faulted, empty.Status());
  const auto entries = recorder.Entries();
  // An assertion that ends the test, because the loop below indexes the five expected rows by the
  // number of entries.
  ASSERT_EQ(5u, entries.size());
  struct Case {
    const char* origin;
    const char* message;
  };
  // Run order, not the order of the calls above: the three items due at 0 come first, in the order
  // they were posted across pool and main loop, then the delay at 10 and the timer at 20.
  const Case expected[] = {{"task pool", "posted"},
                           {"main loop", "main"},
                           {"task pool", "bad_function_call"},
                           {"delayed continuation", "delayed"},
                           {"timer", "tick"}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].origin);
    EXPECT_EQ(expected[i].origin, entries[i].origin);
    EXPECT_EQ(expected[i].message, entries[i].message);
  }
}

// Work runs only when this thread advances the clock, so a blocking wait here could never end.
TEST(VirtualClock, WaitingOnTheDrivingThreadFailsInsteadOfHanging) {
  VirtualClock clock;
  Task task = clock.Pool()->Delay(milliseconds(5), [] {});
  try {
    task.Wait();
    FAIL() << "no failure";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ("a task of a virtual clock cannot be waited for on its driving thread; advance the clock", e.what());
  }
  clock.AdvanceBy(milliseconds(5));
  // The same call returns normally once the task has finished.
  task.Wait();
  EXPECT_EQ(TaskStatus::RanToCompletion, task.Status());
}

TEST(VirtualClock, ClosingCancelsWhatHasNotRun) {
  // Task and pool are declared outside the block so that both can still be asked after the clock
  // is destroyed.
  Task waiting;
  std::shared_ptr<TaskPool> pool;
  {
    VirtualClock clock;
    pool = clock.Pool();
    waiting = pool->Delay(milliseconds(10), [] {});
  }
  EXPECT_EQ(TaskStatus::Canceled, waiting.Status());
  // A pool that outlives its clock still accepts the call, but hands back a task that is already
  // cancelled.
  EXPECT_EQ(TaskStatus::Canceled, pool->Post([] {}).Status());
}

TEST(Runtime, ScopeInstallsAndRestores) {
  VirtualClock clock;
  auto pool = clock.Pool();
  auto main = clock.Main();
  // Noted beforehand because a main loop may already be installed in this process; the scope must
  // bring back that state, whichever it was.
  const bool hadMain = Runtime::HasMain();
  {
    Runtime::Scope scope(pool, main);
    EXPECT_EQ(pool, Runtime::Pool());
    EXPECT_EQ(main, Runtime::Main());
    EXPECT_TRUE(Runtime::IsMainThread());
  }
  EXPECT_NE(pool, Runtime::Pool());
  EXPECT_EQ(hadMain, Runtime::HasMain());
}

}  // namespace
}  // namespace platform
