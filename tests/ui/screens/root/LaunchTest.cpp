// The launch road end to end on the headless platform, with a test delegate and first page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Application.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "services/usage/EventTracker.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/RegisteredClasses.h"
#include "ui/ios/host/RootController.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace launchtests {
namespace {

// Launches the application through a registered delegate and compares what the launch left behind
// with the objects the test knows. The delegate boots the platform, theme, context and tracker,
// and keeps the shell it returns in a namespace-level pointer, through which the test finds the
// page. A second test needs no launch and compares the class registry with the table of registered
// classes. Both rely on the fixture having registered the framework's delegate base and the root
// controller first.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

class FirstPage : public ui::framework::PageBase {
 public:
  FirstPage() { SetContent(std::make_shared<PageContent>()); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

class Shell : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  std::shared_ptr<ui::framework::PageBase> FirstPage() override { return page; }
  // Made together with the shell, so repeated requests for the first page get the same object and
  // the test can compare its controller. The type needs its namespace because inside this class
  // the bare name means the method above.
  std::shared_ptr<ui::framework::PageBase> page = std::make_shared<launchtests::FirstPage>();
};

// Set by the fixture before a launch; the delegate reads it from here because the registry's
// factory passes it nothing.
std::filesystem::path storeRoot;
std::shared_ptr<Shell> lastShell;

// The product's part for the test: the platform, a theme over its metrics, a context with run
// information and a usage tracker.
class TestDelegate : public ui::ios::IosAppDelegate {
 public:
  // The order matters: the theme needs the metrics of the booted platform, and the context is
  // published once its run information is prepared. The shell comes last, so its page is built
  // when all of this is in place.
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    const auto booted = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    auto theme = std::make_shared<ui::symbols::AppTheme>(booted->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
    auto runInfo = std::make_shared<services::RunInfo>();
    runInfo->Prepare(*util::SettingsStore::Current(), storeRoot);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    lastShell = std::make_shared<Shell>();
    return lastShell;
  }
};

class LaunchTest : public ::testing::Test {
 protected:
  // Resources are looked up under the project folder named by the environment, or under the
  // working directory when the variable is unset. The store folder gets a new id for each fixture,
  // so one test does not find another's files.
  LaunchTest() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(
        (root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path()) / "resources"));
    storeRoot = std::filesystem::temp_directory_path() / ("launch-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
    ui::ios::IosAppDelegate::Register();
    ui::screens::IosRootViewController::Register();
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered("TestDelegate")) {
      registry.Register("TestDelegate", ui::ios::IosAppDelegate::kClassName, [] { return std::make_shared<TestDelegate>(); });
    }
  }
  ~LaunchTest() override {
    harness_.RunUntilIdle();
    // The namespace-level pointer would otherwise keep the shell and its page alive past the theme
    // and platform emptied below.
    lastShell.reset();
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
    std::error_code ignored;
    std::filesystem::remove_all(storeRoot, ignored);
  }

  // Initialised before the harness, as members are built in declaration order, so the destructor
  // puts back the log output that was there earlier.
  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
  platform::ControllerHarness harness_;
};

// Follows the chain from the platform's host to its window, on to the window's root controller and
// down to the page's controller, then checks the slots the launch must have filled.
TEST_F(LaunchTest, TheLaunchRoadShowsTheFirstPageInTheRootControllerOfAKeyWindow) {
  harness_.Launch("TestDelegate");
  const auto platformNow = ui::ios::IosPlatform::Current();
  const auto& host = *platformNow->Host();
  ASSERT_NE(host.Window(), nullptr);
  EXPECT_TRUE(host.Window()->IsKeyWindow());
  EXPECT_TRUE(host.Window()->IsVisible());
  ASSERT_NE(host.RootController(), nullptr);
  EXPECT_EQ(platform::RootViewController(*host.Window()), host.RootController());
  // Exactly one entry on the navigation stack, and it must be the very controller the page holds,
  // not merely one of the same kind.
  ASSERT_EQ(host.RootController()->Controllers().size(), 1U);
  EXPECT_EQ(host.RootController()->Controllers().front(),
            std::dynamic_pointer_cast<platform::ViewController>(lastShell->page->Controller()));
  EXPECT_TRUE(platform::Application::Shared().SupportsShakeToEdit());
  // The launch is expected to fill these two slots, the drawing platform with the font object and
  // the asynchronous results with the platform host; the fixture empties both afterwards.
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
    // The table may name classes that nobody has registered in this process; they are passed over,
    // and a registered one must have the superclass the table gives.
    if (!registry.IsRegistered(entry.Name)) continue;
    ++registered;
    EXPECT_EQ(registry.SuperclassOf(entry.Name), std::optional<std::string>(entry.Superclass));
  }
  // Without this floor the loop would pass even if it had skipped the whole table.
  EXPECT_GE(registered, 2);  // the delegate base and the root controller so far
  // The delegate base is registered as a superclass for other delegates to name, and asking the
  // registry for an instance of it must throw.
  EXPECT_THROW((void)registry.Create(ui::ios::IosAppDelegate::kClassName), std::logic_error);
}

}  // namespace
}  // namespace launchtests
