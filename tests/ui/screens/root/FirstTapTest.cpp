// One tap on a self-drawn control, from the touch to the tap action on screen: the launch road
// shows a first page holding a labelled control, the harness taps it, and screenshots show the
// pressed and the released look.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "platform/kit/Haptics.h"
#include "platform/views/View.h"
#include "tests/ui/screens/root/LaunchFixture.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/RootController.h"
#include "ui/symbols/theme/AppTheme.h"

namespace firsttap {
namespace {

int taps = 0;
std::shared_ptr<ui::framework::LabeledControl> control;

class TapPage : public ui::framework::PageBase {
 public:
  TapPage() {
    auto content = std::make_shared<screenstests::PageContent>();
    SetContent(content);
    auto theme = ui::symbols::AppTheme::Current();
    control = ui::framework::LabeledControl::Create("Tap me", theme->DefaultStyle(), theme->AccentColor());
    control->SetHapticKind(2);
    control->SetTapAction([](ui::framework::Element&) { ++taps; });
    content->AddChildren({control});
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
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    screenstests::BootForLaunch(window);
    return std::make_shared<Shell>();
  }
};

class FirstTapTest : public screenstests::LaunchFixture {
 protected:
  FirstTapTest() { RegisterDelegate<TapDelegate>("TapDelegate"); }
  ~FirstTapTest() override {
    harness_.RunUntilIdle();
    control.reset();
  }
};

TEST_F(FirstTapTest, OneTapFromTheTouchToTheTapActionOnScreen) {
  harness_.Launch("TapDelegate");
  harness_.RunUntilIdle();
  ASSERT_NE(control, nullptr);
  const auto view = std::dynamic_pointer_cast<platform::View>(control->NativePeer());
  ASSERT_NE(view, nullptr);
  const auto centre = view->ConvertPointTo({100, 22}, nullptr);
  const auto shots = hosttests::SourceFolder() / "build" / "screenshots" / "ui-ios" / "first-tap";
  const auto hapticsBefore = platform::HapticsLog::Current().Entries().size();

  harness_.TouchDown(centre);
  EXPECT_TRUE(control->IsHighlighted());
  harness_.ScreenshotPng(shots / "tap-pressed.png");
  harness_.ScreenshotSvg(shots / "tap-pressed.svg");
  const auto& haptics = platform::HapticsLog::Current().Entries();
  ASSERT_EQ(haptics.size(), hapticsBefore + 1);
  EXPECT_EQ(haptics.back().style, platform::ImpactStyle::Rigid);

  harness_.TouchUp(centre);
  harness_.RunUntilIdle();
  EXPECT_EQ(taps, 1);
  ASSERT_EQ(haptics.size(), hapticsBefore + 2);
  EXPECT_EQ(haptics.back().style, platform::ImpactStyle::Soft);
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
