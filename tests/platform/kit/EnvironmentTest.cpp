// The screen profiles, the device and its version check, traits, haptics and view animation,
// on the harness's virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/Device.h"
#include "platform/kit/Haptics.h"
#include "platform/kit/Harness.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScreenSize.h"
#include "platform/kit/Traits.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TestSupport.h"
#include "util/base/GuidText.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

TEST(ScreenAndDevice, TheTwoProfilesKeepTheirFixedNumbers) {
  struct Case {
    const char* name;
    ScreenProfile profile;
    Rect bounds;
    double scale;
    Insets safeArea;
    Idiom idiom;
    Rect keyboard;
  };
  // The keyboard rests on the lower edge of the screen: 844 - 336 = 508 on the phone and 1366 -
  // 398 = 968 on the pad. A change to a screen height or keyboard height has to move that top edge
  // too.
  const Case cases[] = {
      {"phone", ScreenProfile::Phone(), {0, 0, 390, 844}, 3, {47, 0, 34, 0}, Idiom::Phone, {0, 508, 390, 336}},
      {"pad", ScreenProfile::Pad(), {0, 0, 1024, 1366}, 2, {24, 0, 20, 0}, Idiom::Pad, {0, 968, 1024, 398}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A harness for each row, destroyed at the end of the pass, so the profiles do not mix.
    Harness harness({c.profile});
    const auto screen = Screen::Main();
    EXPECT_EQ(c.bounds, screen.Bounds());
    EXPECT_EQ(c.scale, screen.Scale());
    EXPECT_EQ(c.safeArea, screen.SafeAreaInsets());
    EXPECT_EQ(c.keyboard, screen.KeyboardFrame());
    const auto device = Device::Current();
    EXPECT_EQ(c.idiom, device.InterfaceIdiom());
    // The system version and name do not depend on the profile.
    EXPECT_EQ("17.0", device.SystemVersion());
    EXPECT_EQ("Headless", device.SystemName());
  }
  // The numeric values are pinned as well as the names, so reordering the enumerators fails here.
  EXPECT_EQ(0, static_cast<int>(Idiom::Phone));
  EXPECT_EQ(1, static_cast<int>(Idiom::Pad));
  Harness harness;
  // The value 5 has no enumerator in this test; it must pass through to the device unchanged.
  harness.SetIdiom(static_cast<Idiom>(5));
  EXPECT_EQ(5, static_cast<int>(Device::Current().InterfaceIdiom())) << "a third idiom a test can choose";
}

TEST(ScreenAndDevice, AWindowBackendChoosesTheDeviceAndTurnsTheScreen) {
  Harness harness;
  // One call changes both the screen and the device's idiom.
  SetMainScreenProfile(ScreenProfile::Pad());
  EXPECT_EQ(Screen::Main().Profile(), ScreenProfile::Pad());
  EXPECT_EQ(Device::Current().InterfaceIdiom(), Idiom::Pad);
  // Turning swaps 1024 by 1366 into 1366 by 1024 and replaces the insets, while the rest of the
  // profile stays.
  SetMainScreenSize({1366, 1024}, {0, 24, 20, 24});
  EXPECT_EQ(Screen::Main().Bounds(), (Rect{0, 0, 1366, 1024}));
  EXPECT_EQ(Screen::Main().SafeAreaInsets(), (Insets{0, 24, 20, 24}));
  EXPECT_EQ(Screen::Main().Scale(), 2);  // the pad's pixels per point stay
}

TEST(ScreenAndDevice, CheckSystemVersionComparesNumerically) {
  struct Case {
    const char* version;
    int major;
    int minor;
    bool expected;
  };
  // Parts compare as whole numbers: "17.10" passes 17.9 because 10 is more than 9, and "9.3" fails
  // 10.0 although "9" sorts after "1" as text. A missing minor part counts as 0 and a third part
  // is ignored. A part that is no number fails the check, so "17.x" does not even pass 17.0.
  const Case cases[] = {
      {"17.0", 13, 0, true},  {"17.0", 17, 0, true},  {"17.0", 17, 1, false}, {"12.4", 13, 0, false},
      {"17.10", 17, 9, true}, {"9.3", 10, 0, false},  {"17", 17, 0, true},    {"17.2.1", 17, 2, true},
      {"beta", 1, 0, false},  {"17.x", 17, 0, false},
  };
  Harness harness;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " against " + std::to_string(c.major) + "." + std::to_string(c.minor));
    harness.SetSystemVersion(c.version);
    EXPECT_EQ(c.expected, Device::Current().CheckSystemVersion(c.major, c.minor));
  }
}

TEST(ScreenAndDevice, TheVendorIdentifierIsFixedInTestsAndKeptOnceMade) {
  {
    // The inner block ends this harness before the next one is made.
    Harness harness;
    EXPECT_EQ(util::Guid::Parse(Harness::kVendorIdentifier), Device::Current().VendorIdentifier());
  }
  Harness harness;
  // Removing the stored text takes away the harness's fixed identifier, so the device has to make
  // a new one.
  harness.Preferences().Remove(Device::kVendorIdentifierKey);
  const auto made = Device::Current().VendorIdentifier();
  EXPECT_NE(util::Guid::Parse(Harness::kVendorIdentifier), made);
  // The second call must find the first one's result, which is stored as text under the same key;
  // otherwise each call would make another identifier.
  EXPECT_EQ(made, Device::Current().VendorIdentifier());
  EXPECT_EQ(made.ToString(), harness.Preferences().ReadText(Device::kVendorIdentifierKey));
}

TEST(Traits, TheHarnessChangesTheStyleAndTheHookHearsRealChangesOnly) {
  Harness harness;
  EXPECT_EQ(InterfaceStyle::Light, Traits::Current().Style());
  std::vector<std::string> changes;
  // The hook records the old and new style as numbers, where Light is 1, Dark is 2 and Unspecified
  // is 0.
  Traits::SetStyleChangeHook([&](InterfaceStyle previous, InterfaceStyle current) {
    changes.push_back(std::to_string(static_cast<int>(previous)) + "->" + std::to_string(static_cast<int>(current)));
  });
  harness.SetInterfaceStyle(InterfaceStyle::Dark);
  // Setting Dark again is no change and must not reach the hook, so three calls leave two entries,
  // "1->2" and "2->0".
  harness.SetInterfaceStyle(InterfaceStyle::Dark);
  harness.SetInterfaceStyle(InterfaceStyle::Unspecified);
  EXPECT_EQ((std::vector<std::string>{"1->2", "2->0"}), changes);
  EXPECT_EQ(Traits(InterfaceStyle::Unspecified), Traits::Current());
}

TEST(Haptics, EachImpactIsLoggedWithItsStyleAndTime) {
  Harness harness;
  ImpactGenerator soft(ImpactStyle::Soft);
  ImpactGenerator rigid(ImpactStyle::Rigid);
  // Preparing leaves no entry in the log: the expected list holds the two impacts only.
  soft.Prepare();
  rigid.Prepare();
  EXPECT_TRUE(soft.IsPrepared());
  harness.Advance(milliseconds(40));
  soft.Impact();
  harness.Advance(milliseconds(135));
  rigid.Impact();
  // Times are counted from the start of the virtual clock and not from the previous impact: 40,
  // then 40 + 135 = 175.
  const std::vector<ImpactRecord> expected = {{ImpactStyle::Soft, milliseconds(40)},
                                              {ImpactStyle::Rigid, milliseconds(175)}};
  EXPECT_EQ(expected, harness.Haptics());
  // These pin the numeric values of the two styles.
  EXPECT_EQ(3, static_cast<int>(harness.Haptics()[0].style));
  EXPECT_EQ(4, static_cast<int>(harness.Haptics()[1].style));
}

TEST(ViewAnimation, TheBlockRunsAtOnceAndTheCompletionExactlyAfterDelayPlusDuration) {
  Harness harness;
  std::vector<std::string> events;
  // Stamps each event with the virtual time in milliseconds, so order and moment are checked
  // together.
  auto record = [&](const std::string& what) { events.push_back(what + "@" + std::to_string(harness.Now().count())); };
  // Durations and delays are in seconds, while the clock counts milliseconds: 0.175 becomes 175.
  ViewAnimation::Run(0.175, 0, AnimationOptions(AnimationOptions::kCurveEaseIn), [&] { record("animations"); },
                     [&](bool finished) { record(finished ? "completed" : "cut short"); });
  EXPECT_EQ(std::vector<std::string>{"animations@0"}, events);
  // The clock stops one millisecond short and then takes the last step, which catches a completion
  // that is early or late by one.
  harness.Advance(milliseconds(174));
  EXPECT_EQ(1u, events.size()) << "not at 174 ms";
  harness.Advance(milliseconds(1));
  EXPECT_EQ((std::vector<std::string>{"animations@0", "completed@175"}), events);

  events.clear();
  // The completion waits for the next turn of the loop even with nothing to wait for. A caller may
  // therefore finish its own work after Run before the completion is called. The clock still reads
  // 175 when it runs.
  ViewAnimation::Run(0, 0, AnimationOptions(), [&] { record("zero"); }, [&](bool) { record("zero done"); });
  EXPECT_EQ(std::vector<std::string>{"zero@175"}, events) << "a zero duration does not complete inside the call";
  harness.RunUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"zero@175", "zero done@175"}), events);

  // SetCurve inside the block overrides the ease-out of the options, and a null completion is
  // accepted.
  ViewAnimation::Run(0.2, 0.05, AnimationOptions(AnimationOptions::kCurveEaseOut), [] {
    ViewAnimation::SetCurve(AnimationCurve::EaseInOut);
  }, nullptr);
  const auto& records = harness.Animations();
  // A run is recorded when it starts, so the third counts although the clock has not reached its
  // end.
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(AnimationCurve::EaseIn, records[0].curve);
  EXPECT_EQ(milliseconds(175), records[0].completesAt);
  // Options left at their default give ease-in-out.
  EXPECT_EQ(AnimationCurve::EaseInOut, records[1].curve);
  EXPECT_EQ(AnimationCurve::EaseInOut, records[2].curve) << "the block chose another curve than its options";
  // The run starts at 175 and adds 50 of delay and 200 of duration, so it ends at 425.
  EXPECT_EQ(milliseconds(175 + 250), records[2].completesAt);
  EXPECT_EQ(AnimationCurve::EaseOut, AnimationOptions(0x20000).Curve());
  // NaN has to be refused explicitly, since every ordering comparison with it is false and a plain
  // range check could let it through.
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { ViewAnimation::Run(std::nan(""), 0, AnimationOptions(), nullptr, nullptr); },
      "the animation's duration must be a finite number of seconds, not NaN");
}

}  // namespace
}  // namespace platform
