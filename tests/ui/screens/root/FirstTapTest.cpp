// One tap on a self-drawn control, from the touch to the tap action on screen: the launch road
// shows a first page holding a labelled control, the harness taps it, and screenshots show the
// pressed and the released look.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/kit/Haptics.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "services/usage/EventTracker.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/RootController.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace firsttap {
namespace {

// Runs a launch with a delegate of its own and then a touch down and up on the one control shown.
// The harness creates the delegate through the class registry, the delegate fills the process-wide
// slots and returns the shell, and the shell builds the page when asked for it. The registry makes
// the delegate without arguments, so fixture, delegate, page and test share the tap count, the
// control and the store folder at namespace scope. The folder must be set before the launch and
// the control can be used only after it. The fixture's destructor empties the slots again.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// Raised by the control's tap action and not set back by the fixture, so the expected count of 1
// relies on no earlier tap in the same process.
int taps = 0;
// Filled by the page's constructor so the test can reach a control it does not build itself. It
// outlives the fixture's members, so the destructor has to release it.
std::shared_ptr<ui::framework::LabeledControl> control;
std::filesystem::path storeRoot;

class TapPage : public ui::framework::PageBase {
 public:
  // Reads the current theme, so the page can be built only after the delegate has set one. That
  // holds because the shell, which makes the page, is returned after the theme is in place.
  TapPage() {
    auto content = std::make_shared<PageContent>();
    SetContent(content);
    auto theme = ui::symbols::AppTheme::Current();
    control = ui::framework::LabeledControl::Create("Tap me", theme->DefaultStyle(), theme->AccentColor());
    // With kind 2 the test expects a rigid impact on the press and a soft one on the release;
    // changing it means changing both expectations.
    control->SetHapticKind(2);
    control->SetTapAction([](ui::framework::Element&) { ++taps; });
    content->AddChildren({control});
    // The test takes half of this size, 100 by 22, as the point to touch, so the two must change
    // together.
    control->SetFrame(geometry::Box2D::Init(95, 300, 200, 44));
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

class Shell : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  std::shared_ptr<ui::framework::PageBase> FirstPage() override { return std::make_shared<TapPage>(); }
};

class TapDelegate : public ui::ios::IosAppDelegate {
 public:
  // The platform comes up first because the theme is built over the metrics it returns. The theme
  // goes into both the app's slot and the framework's, and the run information is prepared before
  // the context that carries it is published.
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    const auto booted = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    auto theme = std::make_shared<ui::symbols::AppTheme>(booted->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
    auto runInfo = std::make_shared<services::RunInfo>();
    runInfo->Prepare(*util::SettingsStore::Current(), storeRoot);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    return std::make_shared<Shell>();
  }
};

class FirstTapTest : public ::testing::Test {
 protected:
  FirstTapTest() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    source_ = root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(source_ / "resources"));
    storeRoot = std::filesystem::temp_directory_path() / ("tap-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
    ui::ios::IosAppDelegate::Register();
    ui::screens::IosRootViewController::Register();
    auto& registry = platform::ClassRegistry::Shared();
    // The registry is shared by the process and outlives a fixture, so the name may already be
    // there when another fixture is built.
    if (!registry.IsRegistered("TapDelegate")) {
      registry.Register("TapDelegate", ui::ios::IosAppDelegate::kClassName, [] { return std::make_shared<TapDelegate>(); });
    }
  }
  // Pending work runs first, while the slots it may read are still filled. The harness is a
  // member, so it is still alive during this whole body and ends after the slots are emptied.
  ~FirstTapTest() override {
    harness_.RunUntilIdle();
    control.reset();
    util::FrameworkOptions::SetCurrent(nullptr);
    services::EventTracker::SetCurrent(nullptr);
    services::ApplicationContext::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    services::Log::SetOutput(previousOutput_);
    ui::ios::DisplayScale::SetReader(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    services::AsyncResult::SetHost(nullptr);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::ProductDescriptor::SetCurrent(nullptr);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(storeRoot, ignored);
  }

  // Declared before the harness so that it holds the subscriber from before the harness was built;
  // the destructor hands it back.
  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
  platform::ControllerHarness harness_;
  std::filesystem::path source_;
};

TEST_F(FirstTapTest, OneTapFromTheTouchToTheTapActionOnScreen) {
  harness_.Launch("TapDelegate");
  harness_.RunUntilIdle();
  ASSERT_NE(control, nullptr);
  const auto view = std::dynamic_pointer_cast<platform::View>(control->NativePeer());
  ASSERT_NE(view, nullptr);
  const auto centre = view->ConvertPointTo({100, 22}, nullptr);
  const auto shots = source_ / "build" / "screenshots" / "ui-ios" / "first-tap";
  // Counted before the touch, so entries left from the launch or earlier do not matter and the
  // press must add exactly one.
  const auto hapticsBefore = platform::HapticsLog::Current().Entries().size();

  harness_.TouchDown(centre);
  EXPECT_TRUE(control->IsHighlighted());
  harness_.ScreenshotPng(shots / "tap-pressed.png");
  harness_.ScreenshotSvg(shots / "tap-pressed.svg");
  // Kept as a reference, because the check after the release reads the same name again and expects
  // to see the entry added since.
  const auto& haptics = platform::HapticsLog::Current().Entries();
  ASSERT_EQ(haptics.size(), hapticsBefore + 1);
  EXPECT_EQ(haptics.back().style, platform::ImpactStyle::Rigid);

  harness_.TouchUp(centre);
  harness_.RunUntilIdle();
  EXPECT_EQ(taps, 1);
  ASSERT_EQ(haptics.size(), hapticsBefore + 2);
  EXPECT_EQ(haptics.back().style, platform::ImpactStyle::Soft);
  // The press highlights at once, but the released look is checked after the harness clock has
  // moved on by 175 ms.
  harness_.Advance(std::chrono::milliseconds(175));
  EXPECT_FALSE(control->IsHighlighted());
  harness_.ScreenshotPng(shots / "tap-released.png");
  harness_.ScreenshotSvg(shots / "tap-released.svg");
  const auto dump = harness_.DumpTree();
  EXPECT_NE(dump.find("tovmar_view_NativeIosView"), std::string::npos) << dump;
  EXPECT_NE(dump.find("LabeledControl"), std::string::npos) << dump;
}

}  // namespace
}  // namespace firsttap
