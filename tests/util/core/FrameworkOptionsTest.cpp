// Tests of the framework options: derived delays, fixed members, publication and the animation
// settings that follow the published options.
#include "util/core/FrameworkOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "numeric/DoubleVector.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/AnimationSettings.h"
#include "services/core/Animator.h"
#include "services/core/FrameTicker.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace util {
namespace {

// Pins the defaults of a freshly built object, which needs no publication to be read.
TEST(FrameworkOptions, NewOptionsHoldTheDefaultsAndNoFontFamilies) {
  const FrameworkOptions options;
  EXPECT_TRUE(options.TransitionsEnabled());
  EXPECT_EQ(175, options.BaseDelayMs);
  EXPECT_EQ(2000.0, options.LongAnimationMs);
  EXPECT_EQ(1.0, options.SymbolScale);
  EXPECT_EQ(0.5, options.SymbolOffsetFactor);
  EXPECT_EQ("", options.SystemFontFamily()) << "empty until the texts are loaded";
  EXPECT_EQ("", options.BoldFontFamily());
  // The delay in seconds is worked out from the milliseconds: 175 / 1000 = 0.175.
  EXPECT_EQ(0.175, options.BaseDelaySeconds());
}

TEST(FrameworkOptions, DerivedDelaysFollowTheBaseDelayAndHalvesTruncateTowardZero) {
  struct Case {
    int base;
    int half;
    int twice;
    int thrice;
    double seconds;
  };
  // Half of 175 is 87.5 and gives 87; half of -175 gives -87, where rounding down would give -88.
  // A base of 1 has a half delay of 0.
  const Case cases[] = {{175, 87, 350, 525, 0.175}, {-175, -87, -350, -525, -0.175}, {1, 0, 2, 3, 0.001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    FrameworkOptions options;
    // The base is written after construction, so the derived delays must be worked out from its
    // present value and not fixed when the object is made.
    options.BaseDelayMs = c.base;
    EXPECT_EQ(c.half, options.HalfDelayMs());
    EXPECT_EQ(c.twice, options.DoubleDelayMs());
    EXPECT_EQ(c.thrice, options.TripleDelayMs());
    EXPECT_EQ(c.seconds, options.BaseDelaySeconds());
  }
}

TEST(FrameworkOptions, SmallOffsetIsANewVectorOnEveryCall) {
  auto first = FrameworkOptions::SmallOffset();
  // Ends the test here on a wrong size, because the next lines read elements 0 and 1.
  ASSERT_EQ(2, first.Count());
  EXPECT_EQ(0.0, first[0]);
  EXPECT_EQ(0.005, first[1]);
  // Writes into the first result. If the calls shared one vector, the second call would then give
  // 7.0 in place of 0.005.
  first.SetItem(1, 7.0);
  const auto second = FrameworkOptions::SmallOffset();
  EXPECT_EQ(0.005, second[1]) << "changing one result must not change the next";
}

TEST(FrameworkOptions, FontFamiliesAreKeptAsSet) {
  FrameworkOptions options;
  options.SetSystemFontFamily("DejaVu Sans");
  options.SetBoldFontFamily("DejaVu Sans Bold");
  EXPECT_EQ("DejaVu Sans", options.SystemFontFamily());
  EXPECT_EQ("DejaVu Sans Bold", options.BoldFontFamily());
}

// The address is static, so it belongs to no options object and outlives the test. The first check
// relies on nothing having set it earlier in the process.
TEST(FrameworkOptions, TheUsageServerHasNoAddressUntilOneIsSet) {
  EXPECT_EQ("", FrameworkOptions::UsageServerAddress());
  FrameworkOptions::SetUsageServerAddress("https://usage.example.test/");
  EXPECT_EQ("https://usage.example.test/", FrameworkOptions::UsageServerAddress());
  // Puts back the state the first check expects, so the test can be repeated in the same process.
  FrameworkOptions::SetUsageServerAddress("");
}

// Publication, and the animations following the published switch and base delay, on a virtual
// clock with a 20 ms frame ticker and a published animation registry.
class PublishedOptionsTest : public ::testing::Test {
 protected:
  // The ticker and the animation registry are published before the ticker starts, so both are in
  // place when a test body calls Animate.
  void SetUp() override {
    services::FrameTicker::SetShared(ticker_);
    services::LockedMap::SetShared(map_);
    ticker_->Start(20);
  }
  // The ticker is stopped before the clock is drained, since a running ticker keeps a next tick
  // pending and the clock might never become idle. The shared slots are emptied after the drain,
  // so work still queued runs while they are filled.
  void TearDown() override {
    ticker_->Stop();
    clock_.RunUntilIdle();
    services::FrameTicker::SetShared(nullptr);
    services::LockedMap::SetShared(nullptr);
    // Clearing the options also puts the animation settings back to their defaults, so a switch
    // turned off in one test does not reach the next.
    FrameworkOptions::SetCurrent(nullptr);
  }

  // Must be declared before scope_, which is built from its pool and main queue. Members are
  // destroyed in reverse order, so the registry, the ticker and the scope are gone before the
  // clock.
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<services::FrameTicker> ticker_ = std::make_shared<services::FrameTicker>();
  std::shared_ptr<services::LockedMap> map_ = std::make_shared<services::LockedMap>();
  int key_ = 0;  // its address keys the animations
};

// Reading the options fails when none are published, but the animation settings stay readable and
// fall back to enabled and 175 ms.
TEST_F(PublishedOptionsTest, ReadingUnpublishedOptionsIsANullReference) {
  FrameworkOptions::SetCurrent(nullptr);
  testsupport::ExpectFailure<services::NullReferenceError>([] { (void)FrameworkOptions::Current(); },
                                                           "no framework options are published");
  EXPECT_TRUE(services::AnimationSettings::Current()->AnimationsEnabled) << "cleared options restore the defaults";
  EXPECT_EQ(175, services::AnimationSettings::Current()->AnimationMs);
}

// Follows one published object through both states of its switch: off, Animate completes inside
// the call; on, the completion waits for the clock.
TEST_F(PublishedOptionsTest, SwitchedOffTransitionsCompleteAtOnceAndPostNothing) {
  auto options = std::make_shared<FrameworkOptions>();
  options->BaseDelayMs = 240;
  options->SetTransitionsEnabled(false);
  // The switch and the base delay were set before publication, so publishing must carry both over
  // into the animation settings.
  FrameworkOptions::SetCurrent(options);
  EXPECT_EQ(options, FrameworkOptions::Current());
  EXPECT_FALSE(services::AnimationSettings::Current()->AnimationsEnabled);
  EXPECT_EQ(240, services::AnimationSettings::Current()->AnimationMs) << "the options' base delay";

  int completions = 0;
  // The ticker already has work pending, so the checks below compare with this count and not with
  // zero.
  const int pendingBefore = clock_.PendingCount();  // the ticker's next tick
  const auto task = map_->Animate(&key_, nullptr, nullptr, [&] { ++completions; }, 100);
  EXPECT_EQ(1, completions) << "on the calling thread, before the call returns";
  // With nothing posted there is no task to hand back, so the returned handle is not valid.
  EXPECT_FALSE(task.IsValid());
  EXPECT_EQ(pendingBefore, clock_.PendingCount()) << "nothing is posted";

  // The object is already published, and the change reaches the animation settings without another
  // SetCurrent.
  options->SetTransitionsEnabled(true);
  EXPECT_TRUE(services::AnimationSettings::Current()->AnimationsEnabled);
  const auto posted = map_->Animate(&key_, nullptr, nullptr, [&] { ++completions; }, 100);
  EXPECT_TRUE(posted.IsValid());
  EXPECT_EQ(pendingBefore + 1, clock_.PendingCount()) << "the start is posted";
  EXPECT_EQ(1, completions) << "the transition now runs on the clock";
  // Moves virtual time across ten ticks of the 20 ms ticker; the completion count then goes from 1
  // to 2 with no real waiting.
  clock_.AdvanceBy(std::chrono::milliseconds(200));
  EXPECT_EQ(2, completions);
}

TEST_F(PublishedOptionsTest, OnlyTheCurrentOptionsDriveTheAnimationSettings) {
  auto current = std::make_shared<FrameworkOptions>();
  FrameworkOptions::SetCurrent(current);
  // A second object that is never published. Its setter must leave the shared settings alone,
  // whereas the same call on the published object below changes them.
  FrameworkOptions other;
  other.SetTransitionsEnabled(false);
  EXPECT_TRUE(services::AnimationSettings::Current()->AnimationsEnabled)
      << "options that are not published change nothing";
  current->SetTransitionsEnabled(false);
  EXPECT_FALSE(services::AnimationSettings::Current()->AnimationsEnabled);
}

}  // namespace
}  // namespace util
