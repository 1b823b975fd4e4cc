// The platform singleton, its display metrics and the host's own services.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewAnimation.h"
#include "services/core/AsyncResult.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/elements/PeerRequest.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/NativeIosView.h"

namespace hosttests {
namespace {

using ui::ios::IosDisplayMetrics;

// The services are published through static accessors, so the checks compare pointers: each
// accessor must return the very object the booted platform holds, not an equal one. The bundle
// texts are set before Boot so that they are in place when the platform starts.
TEST_F(HostFixture, TheBootstrapPublishesEveryServiceItInstalls) {
  harness_.SetBundleTexts({{"build", "77"}});
  const auto booted = Boot();
  EXPECT_EQ(ui::ios::IosPlatform::Current(), booted);
  EXPECT_EQ(util::Platform::Current(), booted);
  EXPECT_EQ(util::ProductDescriptor::Current()->ProductText, std::optional<std::string>("Members"));
  EXPECT_EQ(util::SettingsStore::Current(), booted->Settings());
  // One host object serves two roles, as the framework's dispatcher and as the host of
  // asynchronous results.
  EXPECT_EQ(ui::framework::DispatcherAccess::Current(), booted->Host());
  EXPECT_EQ(services::AsyncResult::Host(), booted->Host());
  EXPECT_EQ(geometry::GraphicsPlatform::Current(), ui::ios::PlatformFonts::Current());
  // The comparison above would also hold if both sides were null; this rules that out.
  EXPECT_NE(ui::ios::PlatformFonts::Current(), nullptr);
  // A missing version text leaves the version absent without failing.
  EXPECT_EQ(booted->VersionText(), std::nullopt);
  EXPECT_EQ(booted->BuildText(), std::optional<std::string>("77"));
  // The scale the canvas reads is the metrics' scale (the phone profile's 3).
  EXPECT_EQ(ui::ios::DisplayScale::Current(), booted->Metrics()->Scale());
  EXPECT_EQ(booted->Metrics()->Scale(), 3.0F);
  EXPECT_EQ(booted->Metrics()->ShorterSide(), 390.0F);
  EXPECT_EQ(booted->Metrics()->LongerSide(), 844.0F);
  EXPECT_EQ(booted->Metrics()->PlatformInfo().VendorIdText,
            std::optional<std::string>(platform::Harness::kVendorIdentifier));
  booted->Settings()->WriteText("k", "v");
  EXPECT_EQ(booted->Settings()->ReadText("k"), std::optional<std::string>("v"));
}

// The shorter side comes first whichever way round the arguments are: 844 by 390 gives 390 and
// 844.
TEST(DisplayMetrics, TheSidesAreOrderedAndANaNSideMakesBothNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(IosDisplayMetrics::Sides(500, 500), (std::pair<float, float>{500.0F, 500.0F}));
  EXPECT_EQ(IosDisplayMetrics::Sides(844, 390), (std::pair<float, float>{390.0F, 844.0F}));
  // NaN is tried in both places because an ordinary minimum or maximum gives a result that depends
  // on which argument is NaN. The results go through isnan, as NaN never equals itself.
  for (const auto& [w, h] : std::vector<std::pair<double, double>>{{nan, 3}, {3, nan}}) {
    const auto sides = IosDisplayMetrics::Sides(w, h);
    EXPECT_TRUE(std::isnan(sides.first) && std::isnan(sides.second));
  }
}

// The metrics object is fetched once and then asked again after each change, so it has to follow
// the current idiom and style and not keep what it saw at boot.
TEST_F(HostFixture, TheDeviceKindFollowsTheIdiomAndOnlyStyleTwoIsDark) {
  const auto metrics = Boot()->Metrics();
  struct Case {
    platform::Idiom idiom;
    int kind;
  };
  // The cast value 5 stands for an idiom that is neither phone nor pad: kind 0, with both IsPhone
  // and IsTablet false.
  for (const auto& c : {Case{platform::Idiom::Phone, 1}, Case{platform::Idiom::Pad, 2},
                        Case{static_cast<platform::Idiom>(5), 0}}) {
    SCOPED_TRACE(c.kind);
    harness_.SetIdiom(c.idiom);
    EXPECT_EQ(metrics->DeviceKind(), c.kind);
    EXPECT_EQ(metrics->IsPhone(), c.kind == 1);
    EXPECT_EQ(metrics->IsTablet(), c.kind == 2);
  }
  // Style 2 comes first and last, so dark is shown to switch off and on again.
  for (const int style : {2, 1, 0, 2}) {
    IosDisplayMetrics::SetFlag(style);
    EXPECT_EQ(metrics->IsDarkStyle(), style == 2) << style;
  }
  EXPECT_EQ(metrics->Kind(), util::PlatformKind::Touch);
  EXPECT_FALSE(metrics->SecondaryFlag());
  // Measured inline on the main thread: the window's size, portrait.
  EXPECT_EQ(metrics->WindowSize(), (ui::framework::DisplaySize{390, 844}));
  EXPECT_FALSE(metrics->IsLandscape());
}

TEST(DisplayMetrics, SetFlagWithoutAPlatformIsANullReference) {
  // The current platform is static and outlives a single test, so it is cleared here instead of
  // being assumed absent.
  util::Platform::SetCurrent(nullptr);
  EXPECT_THROW(IosDisplayMetrics::SetFlag(2), services::NullReferenceError);
}

TEST_F(HostFixture, TheSafeAreaComesInTheFrameworksOrder) {
  Boot();
  // The order is the point of the test: 34 stands second, ahead of both zeros, so {47, 0, 34, 0}
  // would fail.
  EXPECT_EQ(Host().SafeAreaInsets(), (ui::framework::SafeInsets{47, 34, 0, 0}));
}

TEST_F(HostFixture, OnlyHttpsAndTheApplicationsSchemeAreOpened) {
  Boot();
  harness_.SetAllowedSchemes({"https", "tovmar"});
  Host().OpenUrl("https://example.org/a?b=c");
  Host().OpenUrl("tovmar://member?x=1");
  // A refusal is an exception, not a silent skip. Plain http is refused although https is allowed,
  // and so is text that is no link at all.
  for (const std::string refused : {"javascript:alert(1)", "file:///etc/passwd", "http://example.org", "not a link"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(Host().OpenUrl(refused), std::invalid_argument);
  }
  const auto& opened = platform::Application::Shared().OpenedUrls();
  // Only the two accepted links may be recorded; the assertion also guards the indexing below.
  ASSERT_EQ(opened.size(), 2U);
  EXPECT_EQ(opened[0].Text(), "https://example.org/a?b=c");
  EXPECT_TRUE(Host().CanOpenUrl("https://example.org"));
  EXPECT_FALSE(Host().CanOpenUrl("mailto:x@example.org"));
  // Asking about a malformed link answers false, where opening one throws.
  EXPECT_FALSE(Host().CanOpenUrl("not a link"));
}

TEST_F(HostFixture, MainThreadWorkIsPostedOrRunInlineAndNeverThrows) {
  Boot();
  std::vector<std::string> ran;
  // Posted first but run last: the test is on the main thread, so the invoked work runs at once,
  // while the posted work waits for the loop to turn. An exception from invoked work does not
  // reach the caller.
  Host().RunOnMainThread([&ran] { ran.push_back("posted"); });
  Host().InvokeOnMainThread([&ran] { ran.push_back("inline"); });
  EXPECT_NO_THROW(Host().InvokeOnMainThread([] { throw std::runtime_error("quiet"); }));
  EXPECT_EQ(ran, std::vector<std::string>{"inline"});
  harness_.RunUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"inline", "posted"}));
}

TEST_F(HostFixture, AnimateRunsEaseOutWithoutDelayAndCompletesAfterItsTime) {
  Boot();
  int animated = 0;
  int completed = 0;
  // The records may already hold animations from the boot, so the count is compared with this one.
  const auto before = platform::ViewAnimation::Records().size();
  Host().Animate([&animated] { ++animated; }, [&completed] { ++completed; }, 0.3);
  EXPECT_EQ(animated, 0) << "posted to the main loop";
  harness_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(animated, 1);
  ASSERT_EQ(platform::ViewAnimation::Records().size(), before + 1);
  const auto& record = platform::ViewAnimation::Records().back();
  EXPECT_EQ(record.curve, platform::AnimationCurve::EaseOut);
  EXPECT_EQ(record.duration, 0.3);
  EXPECT_EQ(record.delay, 0.0);
  // The clock now stands at 299 ms, just short of the 0.3 s duration. The next 2 ms bring it to
  // 301, which also covers a start as late as the first millisecond.
  harness_.Advance(std::chrono::milliseconds(298));
  EXPECT_EQ(completed, 0);
  harness_.Advance(std::chrono::milliseconds(2));
  EXPECT_EQ(completed, 1);
}

// A peer interface no row serves.
class UnservedPeer : public virtual ui::framework::INativeView {};

// Two different peer interfaces are served by the same native class, while an interface unknown to
// the factory raises an exception and does not return null.
TEST_F(HostFixture, TheViewFactoryMakesNativeViewsForPlainPeersAndRefusesPeersItHasNoRowFor) {
  Boot();
  using ui::framework::PeerRequest;
  EXPECT_NE(std::dynamic_pointer_cast<ui::ios::NativeIosView>(
                Host().CreateNativeView(PeerRequest::Of<ui::framework::IPlainViewPeer>())),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<ui::ios::NativeIosView>(
                Host().CreateNativeView(PeerRequest::Of<ui::framework::IDrawnViewPeer>())),
            nullptr);
  EXPECT_THROW((void)Host().CreateNativeView(PeerRequest::Of<UnservedPeer>()), std::exception);
}

}  // namespace
}  // namespace hosttests
