// The work queue: capacity, drop rule, flush timing, run-now and immediate posts, failures.
#include "services/core/WorkQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;

struct PostStep {
  int atMs;
  std::string label;
  bool runNow = false;
  bool defer = false;
  bool throws = false;
  std::string postsInside = {};  // an action that posts this label (run now) to its own queue
};

struct QueueCase {
  const char* name;
  int capacity;
  int delayMs;
  bool immediate;
  std::vector<PostStep> posts;
  std::vector<std::string> expected;  // "label@ms", "*" when it ran inside the Post call
};

std::vector<PostStep> Burst(int count) {
  std::vector<PostStep> posts;
  for (int i = 1; i <= count; ++i) posts.push_back({0, std::to_string(i)});
  return posts;
}

std::vector<std::string> EveryDelay(int first, int last, int delayMs) {
  std::vector<std::string> runs;
  for (int i = first; i <= last; ++i) runs.push_back(std::to_string(i) + "@" + std::to_string(i * delayMs));
  return runs;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WorkQueue, RunsPostsAsItsCapacityDelayAndFlagsSay) {
  const QueueCase cases[] = {
      {"capacity 1: a burst runs only its latest, one delay after the first post", 1, 50, false,
       {{0, "A"}, {4, "B"}, {8, "C"}}, {"C@50"}},
      {"capacity 30: the 31st post drops the newest waiting one and runs last", 30, 300, false, Burst(31),
       Concat(EveryDelay(1, 29, 300), {"31@9000"})},
      {"run now on an idle queue runs before the post returns", 1, 50, false, {{0, "A", true}}, {"A@0*"}},
      {"run now during a flush only adds; the action runs in a later flush", 5, 50, false,
       {{0, "A", false, false, false, "B"}}, {"A@50", "B@100"}},
      {"immediate without defer runs on the poster when idle", 1, 400, true, {{0, "A"}, {10, "B"}},
       {"A@0*", "B@10*"}},
      {"immediate with defer runs on a scheduled run after 0 ms", 1, 400, true, {{0, "A", false, true}},
       {"A@0"}},
      {"a failing action is handed to its on-error callback and the queue goes on", 5, 100, false,
       {{0, "A", false, false, true}, {0, "B"}}, {"A@100", "error:A failed", "B@200"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VirtualClock clock;
    platform::Runtime::Scope scope(clock.Pool(), clock.Main());
    auto queue = WorkQueue::Create("test queue", c.capacity);
    queue->SetFlushDelay(c.delayMs).SetImmediate(c.immediate);
    std::vector<std::string> runs;
    bool inPost = false;
    auto onError = [&](const std::exception_ptr& failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const std::runtime_error& e) {
        runs.push_back(std::string("error:") + e.what());
      }
    };
    std::function<WorkQueue::Action(const PostStep&)> actionOf = [&](const PostStep& step) -> WorkQueue::Action {
      return [&, step] {
        runs.push_back(step.label + "@" + std::to_string(clock.Now().count()) + (inPost ? "*" : ""));
        if (!step.postsInside.empty()) {
          queue->Enqueue(actionOf(PostStep{0, step.postsInside}), onError, {.runNow = true});
        }
        if (step.throws) throw std::runtime_error(step.label + " failed");
      };
    };
    for (const auto& step : c.posts) {
      clock.AdvanceBy(milliseconds(step.atMs) - clock.Now());
      inPost = true;
      queue->Enqueue(actionOf(step), onError, {.runNow = step.runNow, .defer = step.defer});
      inPost = false;
    }
    clock.AdvanceBy(milliseconds(20000));
    EXPECT_EQ(c.expected, runs);
    EXPECT_EQ(0, queue->PendingCount());
  }
}

// With the main-loop flush the same post rules hold (first post starts the flush, re-flush after
// the delay while items remain, immediate with defer after 0 ms, run now on the caller), and every
// scheduled flush runs on the main thread; without it a delayed flush runs on a worker.
TEST(WorkQueue, MainLoopFlushKeepsThePostRulesAndRunsOnTheMainThread) {
  struct Case {
    const char* name;
    bool onMainLoop;
    int capacity;
    bool immediate;
    std::vector<PostStep> posts;
    std::vector<std::string> expected;  // "label@ms:main" or ":worker"
  };
  const Case cases[] = {
      {"a burst runs its latest on the main loop", true, 1, false, {{0, "A"}, {10, "B"}, {20, "C"}}, {"C@50:main"}},
      {"items left after a flush run one delay later", true, 5, false, {{0, "A"}, {0, "B"}},
       {"A@50:main", "B@100:main"}},
      {"immediate with defer runs after 0 ms", true, 1, true, {{0, "A", false, true}}, {"A@0:main"}},
      {"run now runs on the caller", true, 1, false, {{0, "A", true}}, {"A@0:main"}},
      {"without the option a delayed flush runs on a worker", false, 1, false, {{0, "A"}}, {"A@50:worker"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VirtualClock clock;
    platform::Runtime::Scope scope(clock.Pool(), clock.Main());
    auto queue = WorkQueue::Create("main loop queue", c.capacity);
    queue->SetFlushDelay(50).SetImmediate(c.immediate).SetMainLoopFlush(c.onMainLoop);
    EXPECT_EQ(c.onMainLoop, queue->MainLoopFlush());
    std::vector<std::string> runs;
    for (const auto& step : c.posts) {
      clock.AdvanceBy(milliseconds(step.atMs) - clock.Now());
      queue->Post(
          [&, label = step.label] {
            runs.push_back(label + "@" + std::to_string(clock.Now().count()) +
                           (platform::Runtime::IsMainThread() ? ":main" : ":worker"));
          },
          {.runNow = step.runNow, .defer = step.defer});
    }
    clock.AdvanceBy(milliseconds(1000));
    EXPECT_EQ(c.expected, runs);
  }
}

// A failing posted action is logged twice, by the guarded run and by the shared on-error
// callback, and the next action still runs.
TEST(WorkQueue, PostLogsFailuresAndKeepsGoing) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  std::vector<std::string> logged;
  Log::SetOutput([&](std::string_view line) {
    const auto event = util::JsonValue::parse(line);
    logged.push_back(event.value("level", "") + ": " + event.value("exceptionMessage", ""));
  });
  auto queue = WorkQueue::Create("posted", 2);
  int ran = 0;
  queue->Post([] { throw std::runtime_error("first"); });
  queue->Post([&] { ++ran; });
  clock.AdvanceBy(milliseconds(0));
  Log::SetOutput(nullptr);
  EXPECT_EQ(1, ran);
  EXPECT_EQ((std::vector<std::string>{"error: first", "error: first"}), logged);
}

TEST(WorkQueue, RefusesBadSettingsAndEmptyActions) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  auto queue = WorkQueue::Create("settings", 3);
  try {
    queue->SetCapacity(0);
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a work queue's capacity must be at least 1", e.what());
  }
  EXPECT_EQ(3, queue->Capacity());
  try {
    queue->Post(nullptr);
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("a work queue cannot run an empty action", e.what());
  }
  EXPECT_EQ(0, queue->PendingCount());
  EXPECT_THROW(WorkQueue::Create(""), StrictGuardFailure);
}

// Posts from several threads to a queue on real workers: nothing is lost or run twice when the
// capacity is not reached, and no flush chain stalls.
TEST(WorkQueue, ConcurrentPostsAllRunOnce) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 150;
  auto pool = std::make_shared<platform::ThreadPool>(3);
  platform::Runtime::Scope scope(pool, nullptr);
  auto queue = WorkQueue::Create("concurrent", kThreads * kPosts);
  std::mutex mutex;  // guards ran
  std::condition_variable allRan;
  std::vector<int> ran(kThreads * kPosts, 0);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        const int id = t * kPosts + i;
        queue->Post([&, id] {
          std::lock_guard hold(mutex);
          ++ran[id];
          allRan.notify_all();
        });
      }
    });
  }
  for (auto& p : posters) p.join();
  std::unique_lock hold(mutex);
  // The bound only keeps a stalled queue from hanging the run.
  const bool done = allRan.wait_for(hold, std::chrono::seconds(60), [&] {
    return std::all_of(ran.begin(), ran.end(), [](int n) { return n > 0; });
  });
  hold.unlock();
  // The flush chain may still be on a worker; joining the workers here keeps the pool from being
  // let go on one of its own threads after the test.
  pool->Shutdown();
  ASSERT_TRUE(done) << queue->PendingCount() << " actions were left waiting";
  EXPECT_TRUE(std::all_of(ran.begin(), ran.end(), [](int n) { return n == 1; }));
}

}  // namespace
}  // namespace services
