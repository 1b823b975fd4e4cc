// The launch road end to end on the headless platform, with a test delegate and first page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Application.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/views/View.h"
#include "services/core/AsyncResult.h"
#include "tests/ui/screens/root/LaunchFixture.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/RegisteredClasses.h"
#include "ui/ios/host/RootController.h"

namespace launchtests {
namespace {

class Shell : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  std::shared_ptr<ui::framework::PageBase> FirstPage() override { return page; }
  std::shared_ptr<ui::framework::PageBase> page = std::make_shared<screenstests::PlainPage>();
};

std::shared_ptr<Shell> lastShell;

class TestDelegate : public ui::ios::IosAppDelegate {
 public:
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    screenstests::BootForLaunch(window);
    lastShell = std::make_shared<Shell>();
    return lastShell;
  }
};

class LaunchTest : public screenstests::LaunchFixture {
 protected:
  LaunchTest() { RegisterDelegate<TestDelegate>("TestDelegate"); }
  ~LaunchTest() override {
    harness_.RunUntilIdle();
    lastShell.reset();
  }
};

TEST_F(LaunchTest, TheLaunchRoadShowsTheFirstPageInTheRootControllerOfAKeyWindow) {
  harness_.Launch("TestDelegate");
  const auto platformNow = ui::ios::IosPlatform::Current();
  const auto& host = *platformNow->Host();
  ASSERT_NE(host.Window(), nullptr);
  EXPECT_TRUE(host.Window()->IsKeyWindow());
  EXPECT_TRUE(host.Window()->IsVisible());
  ASSERT_NE(host.RootController(), nullptr);
  EXPECT_EQ(platform::RootViewController(*host.Window()), host.RootController());
  ASSERT_EQ(host.RootController()->Controllers().size(), 1U);
  EXPECT_EQ(host.RootController()->Controllers().front(),
            std::dynamic_pointer_cast<platform::ViewController>(lastShell->page->Controller()));
  EXPECT_TRUE(platform::Application::Shared().SupportsShakeToEdit());
  EXPECT_EQ(geometry::GraphicsPlatform::Current(), ui::ios::PlatformFonts::Current());
  EXPECT_EQ(services::AsyncResult::Host(), platformNow->Host());
}

}  // namespace
}  // namespace launchtests

namespace launchtests {
namespace {

TEST_F(LaunchTest, EveryRegisteredClassOfTheTableHasItsSuperclass) {
  const auto& registry = platform::ClassRegistry::Shared();
  int registered = 0;
  for (const auto& entry : ui::ios::RegisteredClasses::Table()) {
    SCOPED_TRACE(std::string(entry.Name));
    if (!registry.IsRegistered(entry.Name)) continue;
    ++registered;
    EXPECT_EQ(registry.SuperclassOf(entry.Name), std::optional<std::string>(entry.Superclass));
  }
  EXPECT_GE(registered, 2);  // the delegate base and the root controller so far
  EXPECT_THROW((void)registry.Create(ui::ios::IosAppDelegate::kClassName), std::logic_error);
}

}  // namespace
}  // namespace launchtests
