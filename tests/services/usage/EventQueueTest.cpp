// The event queue: bursts coalesce into one call with the latest value, and the handler is read
// when the call runs.
#include "services/usage/EventQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"

namespace services {
namespace {

using std::chrono::milliseconds;

// Tests how the event queue merges posts, when it looks up its handler, and what becomes of a call
// whose handler or queue is gone. The fixture gives a queue a 50 ms delay on a virtual clock, so
// delayed calls run only when a test advances time. Handlers log text and time as one string,
// which the tests compare. The default values here are what the handler receives when the queue is
// raised without a value.
struct Notice {
  std::string text = "default";
  int number = 0;
};

class EventQueueTest : public ::testing::Test {
 protected:
  // Records each call as "text@ms", with "*" when it ran inside the posting call.
  EventQueue<Notice>::Callback Recorder(const std::string& tag = "") {
    // Reads the clock and posting_ when the handler runs, not when it is created, so the entry
    // shows the time and manner of delivery.
    return [this, tag](const Notice& notice) {
      calls_.push_back(tag + notice.text + "@" + std::to_string(clock_.Now().count()) + (posting_ ? "*" : ""));
    };
  }

  platform::VirtualClock clock_;
  // Must follow clock_, whose pool and main loop it takes, and precede the queue that runs under
  // it.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  EventQueue<Notice> queue_{50};
  std::vector<std::string> calls_;
  bool posting_ = false;
};

TEST_F(EventQueueTest, ThreePostsWithinTheDelayCallTheHandlerOnceWithTheThird) {
  queue_.SetHandler(Recorder());
  queue_.Post({"first", 1});
  clock_.AdvanceBy(milliseconds(10));
  queue_.Post({"second", 2});
  clock_.AdvanceBy(milliseconds(10));
  queue_.Post({"third", 3});
  clock_.AdvanceBy(milliseconds(200));
  // The delay counts from the first post and later posts do not restart it. With posts at 0, 10
  // and 20 ms the call comes at 50, not at 70.
  EXPECT_EQ((std::vector<std::string>{"third@50"}), calls_);
}

TEST_F(EventQueueTest, APostWithoutAHandlerQueuesNothing) {
  queue_.Post({"early", 1});
  queue_.SetHandler(Recorder());
  clock_.AdvanceBy(milliseconds(200));
  EXPECT_TRUE(calls_.empty());
  // The clock stands at 200 here, so the default arrives at 250. The earlier post is gone for
  // good, although a handler was set right after it.
  queue_.Raise(false);
  clock_.AdvanceBy(milliseconds(200));
  EXPECT_EQ((std::vector<std::string>{"default@250"}), calls_);
}

TEST_F(EventQueueTest, RaiseWithRunNowCallsTheHandlerOnThePostingThreadWithTheDefault) {
  queue_.SetHandler(Recorder());
  // Set only around the call, so a star in the log proves delivery before Raise returned.
  posting_ = true;
  queue_.Raise(true);
  posting_ = false;
  EXPECT_EQ((std::vector<std::string>{"default@0*"}), calls_);
}

TEST_F(EventQueueTest, PostActionRunsWithoutAHandler) {
  bool ran = false;
  queue_.PostAction([&] { ran = true; });
  clock_.AdvanceBy(milliseconds(49));
  EXPECT_FALSE(ran);
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_TRUE(ran);
}

TEST_F(EventQueueTest, AfterSetImmediateASinglePostIsDeliveredWithoutTheDelay) {
  queue_.SetHandler(Recorder());
  queue_.SetImmediate();
  posting_ = true;
  queue_.Post({"now", 1});
  posting_ = false;
  EXPECT_EQ((std::vector<std::string>{"now@0*"}), calls_);
}

TEST_F(EventQueueTest, TheHandlerIsReadWhenTheCallRuns) {
  queue_.SetHandler(Recorder("old:"));
  queue_.Post({"value", 1});
  queue_.SetHandler(Recorder("new:"));
  clock_.AdvanceBy(milliseconds(50));
  EXPECT_EQ((std::vector<std::string>{"new:value@50"}), calls_);

  queue_.Post({"dropped", 2});
  // Clearing the handler does not cancel the queued call, but the call finds no handler when it
  // runs and the value is lost.
  queue_.SetHandler(nullptr);
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_EQ(1U, calls_.size());
  EXPECT_FALSE(static_cast<bool>(queue_.Handler()));
  queue_.CallDefault();  // without a handler: nothing
  queue_.SetHandler(Recorder());
  queue_.CallDefault();
  // CallDefault runs without the delay: the clock stands at 50 + 100 = 150.
  EXPECT_EQ("default@150", calls_.back());
}

TEST_F(EventQueueTest, ACallQueuedByADroppedOwnerIsLost) {
  auto owner = std::make_unique<EventQueue<Notice>>(50);
  owner->SetHandler(Recorder());
  owner->Post({"orphan", 1});
  // The clock outlives the queue, so the pending call's time still comes, but it must not reach
  // the handler.
  owner.reset();
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace services
