// The coalescing channel on the virtual clock: one delivery per burst, run-now, lost posts before
// a handler, actions without one, failing handlers, and the thread every delivery runs on.
#include "ui/navigation/binding/QueuedNotifier.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Log.h"

namespace ui::navigation {
namespace {

using std::chrono::milliseconds;

// Gives a test virtual time and a log of deliveries. Each test posts to a channel, moves time with
// At and compares the logged text. The clock precedes scope because scope is built from its pool
// and main thread. Each test declares this before its channel, so the clock outlives the channel.
struct ChannelClock {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::vector<std::string> seen;  // "value@ms", "!" appended when off the main thread

  void Record(const std::string& value) {
    seen.push_back(value + "@" + std::to_string(clock.Now().count()) +
                   (platform::Runtime::IsMainThread() ? "" : "!"));
  }
  // The argument is a time since the start, not a step: At(45) after At(20) advances 25 ms.
  void At(int ms) { clock.AdvanceBy(milliseconds(ms) - clock.Now()); }
};

TEST(QueuedNotifier, ABurstDeliversItsLastValueOnceAfterTheDelayOnTheMainThread) {
  ChannelClock t;
  QueuedNotifier<int> channel(50);
  EXPECT_EQ(50, channel.Delay());
  channel.SetHandler([&](int v) { t.Record(std::to_string(v)); });
  channel.Post(1);
  t.At(20);
  channel.Post(2);
  t.At(45);
  channel.Post(3);
  t.At(49);
  EXPECT_TRUE(t.seen.empty());
  t.At(500);
  // The first post at 0 ms fixed the flush at 50 ms. Later posts replaced the value without moving
  // it.
  EXPECT_EQ((std::vector<std::string>{"3@50"}), t.seen);
}

TEST(QueuedNotifier, RunNowDeliversTheDefaultAtOnceUnlessAnItemWaits) {
  ChannelClock t;
  QueuedNotifier<int> channel(50);
  channel.SetHandler([&](int v) { t.Record(std::to_string(v)); });
  channel.Notify(true);
  EXPECT_EQ((std::vector<std::string>{"0@0"}), t.seen);
  t.At(10);
  channel.Post(7);
  channel.Notify(true);  // replaces the waiting 7; the flush stays where it was
  EXPECT_EQ(1u, t.seen.size());
  t.At(500);
  EXPECT_EQ((std::vector<std::string>{"0@0", "0@60"}), t.seen);
}

TEST(QueuedNotifier, WithoutAHandlerPostsAreLostButActionsRun) {
  ChannelClock t;
  QueuedNotifier<std::string> channel(100);
  // This value is dropped when posted, so the handler set below never sees it, although no time
  // has passed.
  channel.Post("early");
  channel.Notify(true);
  channel.PostAction([&] { t.Record("action"); });
  channel.SetHandler([&](const std::string& v) { t.Record(v); });
  t.At(1000);
  EXPECT_EQ((std::vector<std::string>{"action@100"}), t.seen);
}

TEST(QueuedNotifier, TheHandlerIsReadWhenTheItemRuns) {
  ChannelClock t;
  QueuedNotifier<int> channel(50);
  channel.SetHandler([&](int) { t.Record("old"); });
  channel.Post(1);
  channel.SetHandler([&](int) { t.Record("new"); });
  t.At(50);
  channel.Post(2);
  // The 2 is due at 100 ms, but by then there is no handler, so it vanishes.
  channel.SetHandler(nullptr);
  t.At(500);
  EXPECT_EQ((std::vector<std::string>{"new@50"}), t.seen);
}

TEST(QueuedNotifier, AThrowingHandlerIsReportedAndTheNextPostArrives) {
  ChannelClock t;
  int reported = 0;
  services::Log::SetOutput([&](std::string_view line) {
    if (line.find("section redraw failed") != std::string_view::npos) ++reported;
  });
  QueuedNotifier<int> channel(50);
  channel.SetHandler([&](int v) {
    if (v == 1) throw std::runtime_error("section redraw failed");
    t.Record(std::to_string(v));
  });
  channel.Post(1);
  t.At(100);
  channel.Post(2);
  t.At(500);
  // The output callback refers to a local counter, so it must be removed before the test returns.
  services::Log::SetOutput(nullptr);
  // The failure at 50 ms does not block the channel: the 2 posted at 100 ms arrives at 150 ms.
  EXPECT_EQ((std::vector<std::string>{"2@150"}), t.seen);
  EXPECT_GE(reported, 1);
}

}  // namespace
}  // namespace ui::navigation
