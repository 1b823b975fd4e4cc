// The frame ticker, timed animations and the animation registry, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/AnimationSettings.h"
#include "services/core/Animator.h"
#include "services/core/AsyncResult.h"
#include "services/core/FrameTicker.h"
#include "services/core/Log.h"
#include "services/core/TimedAnimation.h"
#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using Entries = std::vector<std::string>;

// A 20 ms ticker and a registry published as the service set's, with the caught failures and
// what the animations do written to one journal.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameTicker::SetShared(ticker_);
    LockedMap::SetShared(map_);
    ticker_->Start(20);
    // Log lines are JSON. Lines without an exception message are dropped, so ordinary logging
    // cannot disturb the exact journals that the tests compare.
    Log::SetOutput([this](std::string_view line) {
      const auto json = util::JsonValue::parse(line);
      if (json.contains("exceptionMessage")) Add("reported: " + json["exceptionMessage"].get<std::string>());
    });
  }
  // The ticker stops first, then the work still queued is run while the journal and the log output
  // are in place. The output must be taken away before the fixture dies because its lambda holds
  // this. The settings are replaced by defaults since some tests change them, and they would
  // otherwise carry over to the next test.
  void TearDown() override {
    ticker_->Stop();
    clock_.RunUntilIdle();
    Log::SetOutput(nullptr);
    FrameTicker::SetShared(nullptr);
    LockedMap::SetShared(nullptr);
    AnimationSettings::SetCurrent(std::make_shared<AnimationSettings>());
  }

  // Adds the virtual time in milliseconds, so an entry reads like "start @0" and a test checks
  // order and time in one comparison.
  void Add(const std::string& entry) { journal_.push_back(entry + " @" + std::to_string(clock_.Now().count())); }
  LockedMap::Action Note(const std::string& entry) {
    return [this, entry] { Add(entry); };
  }
  // The progress is cut after four characters, not rounded: 40 of 60 ms is 0.666667 and is written
  // as 0.66. The expected journals rely on this.
  LockedMap::FrameAction Frames() {
    return [this](TimedAnimation& animation) {
      Add("frame " + std::to_string(animation.Progress()).substr(0, 4) + " delta " +
          std::to_string(static_cast<int>(animation.FrameDelta())));
    };
  }

  // Declared before the scope, which is built from its pool and main loop. Members are destroyed
  // in reverse order, so the clock also outlives the scope, the ticker and the registry.
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<FrameTicker> ticker_ = std::make_shared<FrameTicker>();
  std::shared_ptr<LockedMap> map_ = std::make_shared<LockedMap>();
  Entries journal_;
  int key_ = 0;  // its address keys the animations
};

TEST_F(AnimationTest, FramesReportProgressFromTheClockAndTheLastOneCompletes) {
  map_->Animate(&key_, Note("start"), Frames(), Note("completion"), 60);
  // Runs well past the end at 60 ms, so a frame or a second completion on a later tick would show
  // up in the journal.
  clock_.AdvanceBy(milliseconds(200));
  // Registered at 0 before the ticker's first tick, so the first frame comes at 0.
  EXPECT_EQ((Entries{"start @0", "frame 0.00 delta 0 @0", "frame 0.33 delta 20 @20", "frame 0.66 delta 20 @40",
                     "frame 1.00 delta 20 @60", "completion @60"}),
            journal_);
  EXPECT_EQ(0u, ticker_->Count()) << "a finished animation leaves the ticker";
  EXPECT_EQ(0u, map_->Count()) << "and the registry";
}

// With nothing to divide the elapsed time by, progress must be reported as complete on the first
// tick. The request also passes no start action, which is allowed.
TEST_F(AnimationTest, AZeroDurationDrawsOneFinalFrameThenCompletes) {
  map_->Animate(&key_, nullptr, Frames(), Note("completion"), 0);
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_EQ((Entries{"frame 1.00 delta 0 @0", "completion @0"}), journal_);
}

// The standard durations: 3, 2, 1 and 1/2 times the base, halves truncated to whole ms; each
// animation completes on the first 20 ms tick at or after its end.
TEST_F(AnimationTest, TheStandardDurationsFollowTheBaseDuration) {
  enum class Speed { Fast, Normal, Medium, Slow };
  struct Case {
    const char* name;
    int baseMs;
    Speed speed;
    int expectedMs;
    int completesAfterMs;
  };
  // Fast at base 175 is 87 ms, as the half is cut. The ticks near it are at 80 and 100, so it
  // completes at 100. Slow at base 101 is 303 ms and completes at 320.
  const Case cases[] = {
      {"fast", 175, Speed::Fast, 87, 100},        {"normal", 175, Speed::Normal, 175, 180},
      {"medium", 175, Speed::Medium, 350, 360},   {"slow", 175, Speed::Slow, 525, 540},
      {"fast, odd base", 101, Speed::Fast, 50, 60}, {"slow, odd base", 101, Speed::Slow, 303, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = std::make_shared<AnimationSettings>();
    settings->AnimationMs = c.baseMs;
    // Must come before the durations are read and the animation is requested, because both are to
    // follow the base of this case.
    AnimationSettings::SetCurrent(settings);
    // The cases share one clock. A case ends on a tick, so the next one begins on a multiple of 20
    // ms and the expected times hold without an offset.
    const auto begin = clock_.Now();
    bool completed = false;
    auto completion = [&] { completed = true; };
    switch (c.speed) {
      case Speed::Fast:
        EXPECT_EQ(c.expectedMs, Animator::FastMs());
        Animator::AnimateFast(&key_, nullptr, nullptr, completion);
        break;
      case Speed::Normal:
        EXPECT_EQ(c.expectedMs, Animator::NormalMs());
        Animator::AnimateNormal(&key_, nullptr, nullptr, completion);
        break;
      case Speed::Medium:
        EXPECT_EQ(c.expectedMs, Animator::MediumMs());
        Animator::AnimateMedium(&key_, nullptr, nullptr, completion);
        break;
      case Speed::Slow:
        EXPECT_EQ(c.expectedMs, Animator::SlowMs());
        Animator::AnimateSlow(&key_, nullptr, nullptr, completion);
        break;
    }
    // Steps of 1 ms stop the clock exactly at completion, which makes the elapsed time precise.
    // The bound of 1000 steps lies above the longest case, 540 ms, and turns an animation that
    // never completes into a failed check instead of an endless loop.
    for (int step = 0; step < 1000 && !completed; ++step) clock_.AdvanceBy(milliseconds(1));
    EXPECT_TRUE(completed);
    EXPECT_EQ(c.completesAfterMs, (clock_.Now() - begin).count());
  }
}

TEST_F(AnimationTest, AStoppedAnimationDrawsNoMoreFramesAndNeverCompletes) {
  map_->Animate(&key_, nullptr, Frames(), Note("completion"), 100);
  clock_.AdvanceBy(milliseconds(40));
  // The pointer is kept so that the animation can still be questioned after the registry has let
  // go of it.
  const auto animation = map_->Find(&key_);
  ASSERT_NE(nullptr, animation);
  animation->Stop();
  clock_.AdvanceBy(milliseconds(200));
  // 20 and 40 of 100 ms give 0.20 and 0.40. The tick at 40 came before the stop, so its frame
  // still counts, and no completion follows.
  EXPECT_EQ((Entries{"frame 0.00 delta 0 @0", "frame 0.20 delta 20 @20", "frame 0.40 delta 20 @40"}), journal_);
  EXPECT_TRUE(animation->IsFinished());
  EXPECT_FALSE(ticker_->Contains(animation.get()));
  EXPECT_EQ(nullptr, map_->Find(&key_));
}

// The later request for a key wins; the replaced animation ends at once and its completion runs,
// so whoever waits on it goes on.
TEST_F(AnimationTest, ASecondRequestForAKeyReplacesTheFirstWhichCompletesAtOnce) {
  map_->Animate(&key_, nullptr, nullptr, Note("first completed"), 100);
  clock_.AdvanceBy(milliseconds(30));
  // Holds on to the first animation, since the next request takes its place in the registry and
  // Find would then return the second.
  const auto first = map_->Find(&key_);
  map_->Animate(&key_, nullptr, nullptr, Note("second completed"), 100);
  // Runs what is queued without moving the clock on, so the first completion must carry the time
  // of the replacement, 30.
  clock_.RunUntilIdle();
  EXPECT_EQ(Entries{"first completed @30"}, journal_);
  EXPECT_TRUE(first->IsFinished());
  EXPECT_NE(first, map_->Find(&key_));
  clock_.AdvanceBy(milliseconds(200));
  // The second animation starts at 30 and lasts 100 ms. It is due at 130, and the next 20 ms tick
  // is at 140.
  EXPECT_EQ((Entries{"first completed @30", "second completed @140"}), journal_);
  EXPECT_EQ(0u, map_->Count());
  EXPECT_EQ(0u, ticker_->Count());
}

// With animations off neither the start action nor a frame runs. The completion is called directly
// and the returned task is not valid, so a caller must not wait on it.
TEST_F(AnimationTest, WithAnimationsOffARequestOnlyCompletesAtOnce) {
  auto settings = std::make_shared<AnimationSettings>();
  settings->AnimationsEnabled = false;
  AnimationSettings::SetCurrent(settings);
  const auto task = map_->Animate(&key_, Note("start"), Frames(), Note("completion"), 100);
  EXPECT_EQ(Entries{"completion @0"}, journal_) << "on the calling thread, before returning";
  EXPECT_FALSE(task.IsValid());
  clock_.AdvanceBy(milliseconds(200));
  EXPECT_EQ(Entries{"completion @0"}, journal_);
  try {
    // Without animations the completion is the one thing left to do, so a request that has none is
    // refused with an exception.
    map_->Animate(&key_, nullptr, nullptr, nullptr, 100);
    FAIL() << "no failure";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ("an animation request without animations needs a completion", e.what());
  }
}

TEST_F(AnimationTest, AFrameThatFailsOnceIsReportedAndTheAnimationGoesOn) {
  bool failed = false;
  map_->Animate(&key_, nullptr,
                [&](TimedAnimation& animation) {
                  // The flag is set before the throw, so just the first frame fails. The later
                  // frames show that the failure neither removed the animation nor shifted its
                  // time: 20 of 40 ms is still 0.50.
                  if (!failed) {
                    failed = true;
                    throw std::runtime_error("panel gone");
                  }
                  Add("frame " + std::to_string(animation.Progress()).substr(0, 4));
                },
                Note("completion"), 40);
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_EQ((Entries{"reported: panel gone @0", "frame 0.50 @20", "frame 1.00 @40", "completion @40"}), journal_);
}

// Begin has three outcomes: true when it starts, an exception while the animation is running, and
// a quiet false once it has finished. Stop counts as finishing even when the animation was never
// begun, so a late Begin cannot bring it back.
TEST_F(AnimationTest, AnAnimationBeginsOnceAndNeverAfterItHasFinished) {
  auto animation = std::make_shared<TimedAnimation>();
  animation->SetTicker(ticker_);
  EXPECT_TRUE(animation->Begin(nullptr, nullptr, 100));
  try {
    animation->Begin(nullptr, nullptr, 100);
    FAIL() << "no failure";
  } catch (const StrictGuardFailure& e) {
    EXPECT_STREQ("the animation is already running", e.what());
  }
  animation->Stop();
  EXPECT_FALSE(animation->Begin(nullptr, nullptr, 100));

  auto neverBegun = std::make_shared<TimedAnimation>();
  neverBegun->SetTicker(ticker_);
  neverBegun->Stop();
  EXPECT_FALSE(neverBegun->Begin(nullptr, nullptr, 100));
  EXPECT_FALSE(neverBegun->IsRunning());
  EXPECT_EQ(0u, ticker_->Count());
}

TEST_F(AnimationTest, StartingTheTickerAgainReplacesItsTimer) {
  int ticks = 0;
  ticker_->Add(&key_, [&] { ++ticks; });
  // The clock has not moved since SetUp, so the 20 ms timer has not ticked yet. If it were still
  // alive, ticks at 20, 40, 60 and 80 would raise the count above 3.
  ticker_->Start(50);
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_EQ(3, ticks) << "at 0, 50 and 100 only: the 20 ms timer was stopped";
  EXPECT_EQ(50, ticker_->Period());
  ticker_->Stop();
  EXPECT_FALSE(ticker_->IsRunning());
  clock_.AdvanceBy(milliseconds(100));
  EXPECT_EQ(3, ticks);
}

// One failing action is reported and the others still run; a tick started inside a tick is
// skipped, not run nested.
TEST_F(AnimationTest, EveryActionRunsGuardedAndTicksNeverOverlap) {
  int other = 0;
  int nested = 0;
  // The failing action is added first, and the addresses of three different variables serve as
  // keys so that no action takes the place of another.
  ticker_->Add(&key_, [] { throw std::logic_error("bad frame"); });
  ticker_->Add(&other, [&] {
    ++other;
    // Asks for a tick from inside a tick. If it ran, this action would call itself again without
    // end; skipped, it leaves both counters at one for each of the ticks at 0 and 20.
    ticker_->Tick();
  });
  ticker_->Add(&nested, [&] { ++nested; });
  clock_.AdvanceBy(milliseconds(20));
  EXPECT_EQ(2, other);
  EXPECT_EQ(2, nested) << "once per tick";
  EXPECT_EQ((Entries{"reported: bad frame @0", "reported: bad frame @20"}), journal_);
}

// A step that runs an animation ends when the animation ends, also when a later request for the
// same key replaces it.
TEST_F(AnimationTest, AnAnimationStepEndsWithItsAnimation) {
  const auto first = AsyncResult::Create();
  // The animation step gets no explicit duration and uses the default settings, whose base is 175
  // ms. The steps are linked before their heads start, and both animations use the same key.
  AsyncResult::ThenWith(first, nullptr, &key_)->Chain(AsyncResult::FromAction([this](const AsyncResult::Ptr&) {
    Add("after first");
  }));
  const auto second = AsyncResult::Create();
  AsyncResult::ThenWith(second, nullptr, &key_)->Chain(AsyncResult::FromAction([this](const AsyncResult::Ptr&) {
    Add("after second");
  }));
  first->Start();
  // Only 60 of the 175 ms have passed, so the first animation is still running and its next step
  // must not have started.
  clock_.AdvanceBy(milliseconds(60));
  EXPECT_TRUE(journal_.empty());
  second->Start();
  clock_.RunUntilIdle();
  EXPECT_EQ(Entries{"after first @60"}, journal_);
  clock_.AdvanceBy(milliseconds(200));
  // The second animation starts at 60 and is due at 235, so it completes on the tick at 240. The
  // first entry stays single: being replaced ended that step once.
  EXPECT_EQ((Entries{"after first @60", "after second @240"}), journal_);
}

}  // namespace
}  // namespace services
