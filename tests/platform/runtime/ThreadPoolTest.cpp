// The threaded pool and main loop: worker threads, delays, timers, failure roads, shutdown.
#include "platform/runtime/ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/detail/ThreadJoiner.h"
#include "tests/platform/runtime/FailureRecorder.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// Counts events and lets the test wait for a number of them without sleeping.
class Countdown {
 public:
  void Hit() {
    // Notified under the lock: the waiter may destroy this object as soon as it sees the count.
    std::lock_guard hold(mutex_);
    ++count_;
    changed_.notify_all();
  }
  void WaitFor(int count) {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;  // guards count_
  std::condition_variable changed_;
  int count_ = 0;
};

TEST(ThreadPool, PostedWorkRunsOnAWorkerThread) {
  ThreadPool pool(2);
  std::thread::id ranOn;
  Task task = pool.Post([&] { ranOn = std::this_thread::get_id(); });
  task.Wait();
  EXPECT_EQ(TaskStatus::RanToCompletion, task.Status());
  EXPECT_NE(std::this_thread::get_id(), ranOn);
}

// The ids of this process's threads, as the kernel lists them. Compared as sets, since a thread
// that was joined may stay listed for a moment.
std::set<std::string> ProcessThreads() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    ids.insert(entry.path().filename().string());
  }
  return ids;
}

std::size_t NewThreads(const std::set<std::string>& before) {
  std::size_t count = 0;
  for (const std::string& id : ProcessThreads()) count += before.contains(id) ? 0 : 1;
  return count;
}

TEST(ThreadPool, APoolStartedWithItsFirstWorkHasNoThreadUntilThen) {
  struct Case {
    const char* source;
    std::function<Task(ThreadPool&)> firstWork;
  };
  const Case cases[] = {
      {"post", [](ThreadPool& pool) { return pool.Post([] {}); }},
      {"delay", [](ThreadPool& pool) { return pool.Delay(milliseconds(1), [] {}); }},
      {"timer",
       [](ThreadPool& pool) {
         Countdown ticked;
         auto timer = pool.StartTimer(milliseconds(0), milliseconds(0), [&] { ticked.Hit(); });
         ticked.WaitFor(1);
         timer->Stop();
         return pool.Post([] {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto before = ProcessThreads();
    ThreadPool pool(2, ThreadStart::WithFirstWork);
    EXPECT_EQ(0u, NewThreads(before));
    Task task = c.firstWork(pool);
    task.Wait();
    EXPECT_EQ(TaskStatus::RanToCompletion, task.Status());
    EXPECT_EQ(3u, NewThreads(before));  // two workers and the timer thread
  }
  // A pool that never had work ends without a thread; its later work is canceled.
  const auto before = ProcessThreads();
  ThreadPool idle(2, ThreadStart::WithFirstWork);
  idle.Shutdown();
  EXPECT_EQ(TaskStatus::Canceled, idle.Post([] {}).Status());
  EXPECT_EQ(0u, NewThreads(before));
}

TEST(ThreadPool, DelayedContinuationRunsNoEarlierThanItsDelay) {
  ThreadPool pool(1);
  const auto start = pool.Now();
  milliseconds ranAt{0};
  Task task = pool.Delay(milliseconds(30), [&] { ranAt = pool.Now(); });
  task.Wait();
  EXPECT_GE(ranAt - start, milliseconds(30));
}

TEST(ThreadPool, TimerTicksRepeatedlyAndNotAfterStop) {
  ThreadPool pool(2);
  Countdown ticks;
  std::atomic<int> count{0};
  auto timer = pool.StartTimer(milliseconds(0), milliseconds(1), [&] {
    ++count;
    ticks.Hit();
  });
  ticks.WaitFor(3);
  timer->Stop();
  const int atStop = count.load();
  // A delay posted after Stop runs after any tick that was already queued.
  pool.Delay(milliseconds(5), [] {}).Wait();
  EXPECT_EQ(atStop, count.load());
}

TEST(ThreadPool, FailuresOfEveryRoadReachTheUnhandledHandler) {
  testkit::FailureRecorder recorder;
  ThreadPool pool(2);
  Countdown ticked;
  Task posted = pool.Post([] { throw std::runtime_error("posted"); });
  Task delayed = pool.Delay(milliseconds(1), [] { throw std::runtime_error("delayed"); });
  auto timer = pool.StartTimer(milliseconds(0), milliseconds(0), [&] {
    ticked.Hit();
    throw std::runtime_error("tick");
  });
  posted.Wait();
  delayed.Wait();
  ticked.WaitFor(1);
  timer->Stop();  // waits for the tick to finish reporting
  EXPECT_EQ(TaskStatus::Faulted, posted.Status());
  EXPECT_EQ(TaskStatus::Faulted, delayed.Status());
  auto entries = recorder.Entries();
  ASSERT_EQ(3u, entries.size());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.message < b.message; });
  EXPECT_EQ("delayed continuation", entries[0].origin);
  EXPECT_EQ("delayed", entries[0].message);
  EXPECT_EQ("task pool", entries[1].origin);
  EXPECT_EQ("posted", entries[1].message);
  EXPECT_EQ("timer", entries[2].origin);
  EXPECT_EQ("tick", entries[2].message);
}

TEST(ThreadPool, ShutdownCancelsWaitingWorkAndLaterPosts) {
  ThreadPool pool(1);
  Task waiting = pool.Delay(milliseconds(60000), [] {});
  pool.Shutdown();
  EXPECT_EQ(TaskStatus::Canceled, waiting.Status());
  EXPECT_EQ(TaskStatus::Canceled, pool.Post([] {}).Status());
}

TEST(ThreadPool, ShutdownFromItsOwnWorkerIsRefused) {
  ThreadPool pool(1);
  std::string refusal;
  pool.Post([&] {
        try {
          pool.Shutdown();
        } catch (const std::logic_error& e) {
          refusal = e.what();
        }
      }).Wait();
  EXPECT_EQ("a task pool cannot be shut down from one of its own threads", refusal);
}

// Sets its flag when the thread that made it ends.
struct EndOfThread {
  std::atomic<bool>* ended = nullptr;
  ~EndOfThread() {
    if (ended) ended->store(true);
  }
};

// The worker that lets the pool go cannot join itself: it is handed over, never detached, and
// the runtime's joiner joins it once it has ended.
TEST(ThreadPool, LastOwnerReleasedOnItsOwnWorkerHandsThatWorkerOverToBeJoined) {
  auto pool = std::make_shared<ThreadPool>(2);
  std::weak_ptr<ThreadPool> watch = pool;
  Countdown released;
  Countdown stopped;
  std::atomic<bool> workerEnded{false};
  pool->Post([keep = pool, &released, &stopped, &workerEnded]() mutable {
    thread_local EndOfThread end;
    end.ended = &workerEnded;
    released.WaitFor(1);
    keep.reset();  // the last owner: the pool shuts down on this worker
    stopped.Hit();
  });
  pool.reset();
  released.Hit();
  stopped.WaitFor(1);
  EXPECT_TRUE(watch.expired());
  auto& joiner = detail::ThreadJoiner::Process();
  EXPECT_GE(joiner.HeldCount(), 1u);
  joiner.JoinAll();
  EXPECT_TRUE(workerEnded.load()) << "the handed-over worker was joined";
  EXPECT_EQ(0u, joiner.HeldCount());
}

// main ends the runtime last: the fallback pool's running work finishes and its threads are
// joined, and work handed to it afterwards is canceled instead of starting a thread that would
// outlive main. In a child process, since the shutdown is for good.
TEST(RuntimeDeathTest, ShutdownEndsTheFallbackPoolForGood) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atomic<bool> finished{false};
        Countdown started;
        Runtime::Pool()->Post([&] {
          started.Hit();
          finished.store(true);
        });
        started.WaitFor(1);
        Runtime::Shutdown();
        const bool ranToTheEnd = finished.load();
        const bool canceled = Runtime::Pool()->Post([] {}).Status() == TaskStatus::Canceled &&
                              Runtime::Pool()->Delay(milliseconds(1), [] {}).Status() == TaskStatus::Canceled &&
                              Runtime::Pool()->StartTimer(milliseconds(0), milliseconds(1), [] {})->IsStopped();
        Runtime::Shutdown();  // a second call changes nothing
        std::exit(ranToTheEnd && canceled ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ThreadMainLoop, InvokeFromAWorkerRunsOnTheMainThreadAndCarriesFailuresBack) {
  ThreadMainLoop main;
  ThreadPool pool(1);
  bool ranOnMain = false;
  std::string caught;
  pool.Post([&] {
    main.Invoke([&] { ranOnMain = main.IsMainThread(); });
    try {
      main.Invoke([] { throw std::invalid_argument("no such section"); });
    } catch (const std::invalid_argument& e) {
      caught = e.what();
    }
    main.Quit();
  });
  main.Run();
  EXPECT_TRUE(ranOnMain);
  EXPECT_EQ("no such section", caught);
}

TEST(ThreadMainLoop, PostedFailureIsReportedAndShutdownReleasesWaiters) {
  testkit::FailureRecorder recorder;
  ThreadMainLoop main;
  main.Post([] { throw std::runtime_error("main"); });
  EXPECT_EQ(1, main.RunPending());
  ASSERT_EQ(1u, recorder.Entries().size());
  EXPECT_EQ("main loop", recorder.Entries()[0].origin);

  ThreadPool pool(1);
  std::string caught;
  Task waiter = pool.Post([&] {
    try {
      main.Invoke([] {});
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  });
  // The worker either queued its Invoke before the shutdown (released by it) or finds the
  // loop shut down; both end with the same failure.
  main.Shutdown();
  waiter.Wait();
  EXPECT_EQ("the main loop stopped before the action could run", caught);
}

}  // namespace
}  // namespace platform
