// Two trackers flushing at the same time on the platform's threads share one sequence without a
// duplicate or a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "services/usage/EventSender.h"
#include "services/usage/EventTracker.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// Checks that concurrent senders draw event numbers from one process-wide sequence with no repeat
// or hole. One test sends through two whole trackers on a four-thread pool and reads the numbers
// back from the request bodies, and the other builds records directly on six threads. Both compare
// against a starting number found at run time, because the sequence may already have moved.
TEST(ConcurrentTrackers, TwoTrackersFlushingTogetherNumberTheirEventsOnce) {
  LoopbackServer server([](const Recorded&) { return Reply{200, {}, "ok"}; });
  usagetest::PublishedFakes fakes;
  util::FrameworkOptions::SetUsageServerAddress(server.Url(""));
  const auto pool = std::make_shared<platform::ThreadPool>(4);
  {
    // No main loop: the test's thread may wait for the trackers.
    platform::Runtime::Scope scope(pool, nullptr);
    EventTracker first;
    EventTracker second;
    // The number the next event will take, so it must be read before the first Track. If it is 7,
    // the eight events must carry 7 to 14.
    const std::int32_t start = EventTracker::SequenceNumber();
    constexpr int kEach = 4;
    for (int i = 0; i < kEach; ++i) {
      first.Track("first", nullptr, std::nullopt);
      second.Track("second", nullptr, std::nullopt);
    }
    // Each wait ends when its queue drains; a slow machine only waits again.
    while (!first.WaitForPending()) {
    }
    while (!second.WaitForPending()) {
    }
    std::vector<std::int32_t> numbers;
    for (const Recorded& request : server.Requests()) numbers.push_back(util::JsonValue::parse(request.body)["sequence"]);
    // Requests may arrive in another order than their numbers were taken, so only the sorted list
    // can be compared.
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::int32_t> expected(2 * kEach);
    std::iota(expected.begin(), expected.end(), start);
    EXPECT_EQ(expected, numbers);
  }
  pool->Shutdown();
}

TEST(ConcurrentTrackers, RecordsBuiltOnManyThreadsAtOnceTakeDistinctNumbers) {
  usagetest::PublishedFakes fakes;
  const EventSender sender;
  constexpr int kThreads = 6;
  constexpr int kEach = 200;
  std::vector<std::vector<std::int32_t>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread appends to its own vector, so no lock is needed. The outer vector got its full
    // size beforehand, which keeps these references valid.
    threads.emplace_back([&sender, &numbers = taken[static_cast<std::size_t>(t)]] {
      for (int i = 0; i < kEach; ++i) numbers.push_back(sender.BuildEvent(nullptr, "x", std::nullopt).Sequence);
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::int32_t> distinct;
  for (const auto& numbers : taken) distinct.insert(numbers.begin(), numbers.end());
  ASSERT_EQ(static_cast<std::size_t>(kThreads * kEach), distinct.size());
  // With 1200 distinct values, a largest value of smallest plus 1199 leaves no gap.
  EXPECT_EQ(*distinct.begin() + kThreads * kEach - 1, *distinct.rbegin());
}

}  // namespace
}  // namespace services
