// Turns of both main loops: ready work in posting order, then due main-thread timers, then the
// end-of-turn observers.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/platform/runtime/FailureRecorder.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// Records what runs on the loop: posts, timers and observer calls, each as a label.
struct TurnLog {
  // Has no lock, so labels are recorded and read on one thread; the tests that add a pool use
  // atomics instead.
  std::vector<std::string> entries;
  // The action owns its label but only points to this log, so the log must still exist whenever
  // the action runs.
  Action Record(std::string label) {
    return [this, label = std::move(label)] { entries.push_back(label); };
  }
};

TEST(MainLoopTurns, OnTheVirtualClockTimersFollowTheReadyWorkAndObserversEndEachTurn) {
  VirtualClock clock;
  auto main = clock.Main();
  TurnLog log;
  main->AddTurnObserver(log.Record("end"));
  main->PostAfter(milliseconds(10), log.Record("t10a"));
  main->PostAfter(milliseconds(5), log.Record("t5"));
  main->PostAfter(milliseconds(10), log.Record("t10b"));
  main->PostAfter(milliseconds(0), log.Record("t0"));
  // A negative delay counts as already due: it fires in the first turn, after the zero timer that
  // was set before it.
  main->PostAfter(milliseconds(-3), log.Record("negative"));
  main->Post(log.Record("p1"));
  // Posts from inside a turn to show that such work waits for the next one, which is why "end"
  // stands between p2 and p3.
  main->Post([&] {
    log.entries.push_back("p2");
    main->Post(log.Record("p3 (next turn)"));
  });
  EXPECT_TRUE(log.entries.empty()) << "neither a post nor a zero timer runs inside the call";
  EXPECT_EQ(7, clock.PendingCount()) << "two posts and five timers";

  // Counts p1, p2, t0, negative and p3; the two observer calls are not included.
  EXPECT_EQ(5, clock.RunUntilIdle());
  EXPECT_EQ((std::vector<std::string>{"p1", "p2", "t0", "negative", "end", "p3 (next turn)", "end"}), log.entries);
  log.entries.clear();
  EXPECT_EQ(0, clock.AdvanceBy(milliseconds(4)));
  EXPECT_TRUE(log.entries.empty()) << "an idle turn runs no observers";
  // The clock stood at 4, so these steps bring it to 5, where t5 fires, and to 9; the step further
  // down reaches 10.
  clock.AdvanceBy(milliseconds(1));
  clock.AdvanceBy(milliseconds(4));
  EXPECT_EQ((std::vector<std::string>{"t5", "end"}), log.entries) << "nothing fires at 9";
  clock.AdvanceBy(milliseconds(1));
  EXPECT_EQ((std::vector<std::string>{"t5", "end", "t10a", "t10b", "end"}), log.entries)
      << "timers due at the same time fire in the order they were set, in one turn";
}

TEST(MainLoopTurns, CanceledTimersAndRemovedObserversDoNotRun) {
  VirtualClock clock;
  auto main = clock.Main();
  TurnLog log;
  // Declared ahead of the first observer, which captures it by reference, because the id is known
  // only once the second observer has been added.
  TurnObserverId second = 0;
  main->AddTurnObserver([&] {
    log.entries.push_back("first");
    main->RemoveTurnObserver(second);  // removed during the turn: it does not run in it
  });
  second = main->AddTurnObserver(log.Record("second"));
  const auto kept = main->PostAfter(milliseconds(5), log.Record("kept"));
  const auto canceled = main->PostAfter(milliseconds(5), log.Record("canceled"));
  // The canceling timer is set before the one it cancels and captures this handle by reference.
  // Both are due at 5 and fire in the order they were set, so the cancel comes in time within the
  // same turn.
  MainTimer laterCanceled;
  main->PostAfter(milliseconds(5), [&] { laterCanceled.Cancel(); });
  laterCanceled = main->PostAfter(milliseconds(5), log.Record("canceled by an earlier timer of its turn"));
  canceled.Cancel();
  EXPECT_TRUE(kept.IsPending());
  EXPECT_FALSE(canceled.IsPending());
  clock.AdvanceBy(milliseconds(5));
  EXPECT_FALSE(kept.IsPending()) << "a fired timer is no longer pending";
  kept.Cancel();  // no effect after firing
  main->RemoveTurnObserver(second);  // a second removal changes nothing
  // An id that was never handed out is ignored too.
  main->RemoveTurnObserver(12345);
  // Nothing is left to run, so the turn has to be asked for; it accounts for the second "first" in
  // the expected list.
  main->RequestTurn();
  clock.RunUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"kept", "first", "first"}), log.entries);
}

TEST(MainLoopTurns, TimerAndObserverFailuresAreReportedAndTheTurnGoesOn) {
  testkit::FailureRecorder recorder;
  VirtualClock clock;
  auto main = clock.Main();
  TurnLog log;
  // Added ahead of the recording observer, so "display" in the log proves that the observers after
  // a failing one are still called.
  main->AddTurnObserver([] { throw std::runtime_error("layout failed"); });
  main->AddTurnObserver(log.Record("display"));
  main->PostAfter(milliseconds(1), [] { throw std::logic_error("timer failed"); });
  main->PostAfter(milliseconds(1), log.Record("next timer"));
  clock.AdvanceBy(milliseconds(1));
  EXPECT_EQ((std::vector<std::string>{"next timer", "display"}), log.entries);
  // Entries stand in the order the failures happened: timers run before observers, so the timer
  // comes first although the observer was added earlier.
  const auto entries = recorder.Entries();
  ASSERT_EQ(2u, entries.size());
  EXPECT_EQ("main-thread timer", entries[0].origin);
  EXPECT_EQ("timer failed", entries[0].message);
  EXPECT_EQ("end-of-turn observer", entries[1].origin);
  EXPECT_EQ("layout failed", entries[1].message);
}

TEST(MainLoopTurns, ATurnCannotRunInsideATurn) {
  VirtualClock clock;
  std::string caught;
  // The inner call comes from work that the outer RunUntilIdle is running, so it is refused with
  // an exception; the text is kept and compared once the outer call has returned.
  clock.Main()->Post([&] {
    try {
      clock.RunUntilIdle();
    } catch (const std::logic_error& e) {
      caught = e.what();
    }
  });
  clock.RunUntilIdle();
  EXPECT_EQ("a virtual clock cannot run a turn inside a turn", caught);
}

// The same order on a real thread, with short real delays: the test only waits for the loop.
TEST(MainLoopTurns, OnAThreadTimersFireInDueOrderAfterTheReadyWorkAndNoEarlier) {
  ThreadMainLoop main;
  TurnLog log;
  std::vector<long> firedAfter;
  // Taken before any timer is set, so the measured times include the whole delay and can be
  // checked against 30 and 60 as lower bounds.
  const auto start = main.Now();
  main.AddTurnObserver(log.Record("end"));
  // The longer timer is set first, so the order t30, t60 can only come from the due times. It also
  // quits the loop, which lets Run return after both have fired.
  main.PostAfter(milliseconds(60), [&] {
    log.entries.push_back("t60");
    firedAfter.push_back((main.Now() - start).count());
    main.Quit();
  });
  main.PostAfter(milliseconds(30), [&] {
    log.entries.push_back("t30");
    firedAfter.push_back((main.Now() - start).count());
  });
  main.Post(log.Record("p1"));
  main.Post(log.Record("p2"));
  EXPECT_TRUE(main.HasReadyWork());
  main.Run();
  // Whether a timer shares the turn of the ready work depends on how long the posting took, so
  // only the order of the work and the closing turn end are fixed.
  std::vector<std::string> work;
  for (const std::string& entry : log.entries) {
    if (entry != "end") work.push_back(entry);
  }
  EXPECT_EQ((std::vector<std::string>{"p1", "p2", "t30", "t60"}), work);
  ASSERT_FALSE(log.entries.empty());
  // Quit is called from within the last timer, and the turn still reaches its observers before Run
  // returns.
  EXPECT_EQ("end", log.entries.back());
  ASSERT_EQ(2u, firedAfter.size());
  EXPECT_GE(firedAfter[0], 30);
  EXPECT_GE(firedAfter[1], 60);
  EXPECT_FALSE(main.HasReadyWork());
  EXPECT_FALSE(main.TimeUntilNextTimer().has_value());
}

TEST(MainLoopTurns, ADisplayBackendCanAskForTheNextTimerAndRunOneTurn) {
  ThreadMainLoop main;
  TurnLog log;
  main.PostAfter(milliseconds(3600000), log.Record("in an hour"));
  const auto wait = main.TimeUntilNextTimer();
  ASSERT_TRUE(wait.has_value());
  // The lower bound leaves 100 seconds for a slow machine between setting the timer and asking.
  EXPECT_GT(*wait, milliseconds(3500000));
  EXPECT_LE(*wait, milliseconds(3600000));
  main.Post(log.Record("p"));
  // Runs the one ready post and returns without waiting for the timer; the second call finds
  // nothing ready and gives 0.
  EXPECT_EQ(1, main.RunTurn());
  EXPECT_EQ(0, main.RunTurn());
  EXPECT_EQ(std::vector<std::string>{"p"}, log.entries);
}

TEST(MainLoopTurns, ATimerSetFromAWorkerWakesTheWaitingLoop) {
  ThreadMainLoop main;
  ThreadPool pool(1);
  std::atomic<bool> ranOnMain{false};
  // The loop may already be waiting with nothing due when the worker sets this timer. Run returns
  // only through the Quit inside it, so a missed wake would hang the test.
  pool.Post([&] {
    main.PostAfter(milliseconds(5), [&] {
      ranOnMain = main.IsMainThread();
      main.Quit();
    });
  });
  main.Run();
  EXPECT_TRUE(ranOnMain);
}

TEST(MainLoopTurns, ABackendThatWaitsForItsOwnEventsIsWokenByPostsFromOtherThreadsAndSeesTheQuit) {
  ThreadMainLoop main;
  std::atomic<int> wakes{0};
  main.SetWaker([&] { ++wakes; });
  ThreadPool pool(1);
  std::atomic<bool> posted{false};
  pool.Post([&] {
    main.Post([] {});
    // Set only after Post has returned, so the test's thread looks at the wake count and the queue
    // once the post is complete.
    posted = true;
  });
  while (!posted) std::this_thread::yield();
  EXPECT_GE(wakes.load(), 1);
  EXPECT_TRUE(main.HasReadyWork());
  EXPECT_FALSE(main.TakeQuitRequest());
  main.Quit();
  // Taking the request also clears it, so the next call gives false.
  EXPECT_TRUE(main.TakeQuitRequest());
  EXPECT_FALSE(main.TakeQuitRequest());  // asked once, as Run's return clears it
  // Sampled after Quit, so a wake caused by the quit itself cannot disturb the comparison below.
  const int before = wakes.load();
  // With the waker removed, a post must still be accepted and must leave the count as it was.
  main.SetWaker(nullptr);
  main.Post([] {});
  EXPECT_EQ(wakes.load(), before);
  pool.Shutdown();
}

}  // namespace
}  // namespace platform
