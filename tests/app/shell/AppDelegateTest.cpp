// The product's delegate launches the application on the headless platform: its data in
// temporary folders, the user's number culture, the service root installed with the theme and
// catalogues of the start-up hooks, and the registered first page shown in the root controller.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/shell/AppCommand.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignUpload.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "numeric/Culture.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/display/sdl/DisplayInput.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Application.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/kit/Screen.h"
#include "platform/kit/UserLocale.h"
#include "platform/views/View.h"
#include "services/app/LogWriter.h"
#include "services/app/ServiceRoot.h"
#include "services/app/UserState.h"
#include "services/app/UserStateHolder.h"
#include "services/core/Animator.h"
#include "services/core/AsyncResult.h"
#include "services/core/FrameTicker.h"
#include "services/core/WebRequestSender.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "tests/ui/screens/root/LaunchFixture.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/ProductDescriptor.h"
#include "util/launch/LaunchOptions.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
using app::shell::AppCommand;
using app::shell::AppDelegate;
using app::shell::ExitStatus;
using app::shell::ShellApplication;
using app::shell::ScriptRunner;

TEST_F(AppDelegateTest, TheDelegateLaunchesOntoTheRegisteredFirstPageWithTheServicesInstalled) {
  platform::UserLocale::SetDecimalSeparator(',');
  const auto page = RegisterRecordingFirstPage();
  harness_.Launch(AppDelegate::kClassName);  // fails unless the road answers true

  const auto& registry = platform::ClassRegistry::Shared();
  EXPECT_EQ(registry.SuperclassOf(AppDelegate::kClassName), std::optional<std::string>(ui::ios::IosAppDelegate::kClassName));
  const auto delegate = std::dynamic_pointer_cast<AppDelegate>(platform::Application::Shared().Delegate());
  ASSERT_NE(delegate, nullptr);
  const auto platformNow = ui::ios::IosPlatform::Current();
  const auto& host = *platformNow->Host();
  // The stored window is the one the platform was built over.
  ASSERT_NE(delegate->Window(), nullptr);
  EXPECT_EQ(host.Window(), delegate->Window());
  EXPECT_EQ(util::ProductDescriptor::Current()->ProductText, std::optional<std::string>(AppDelegate::kProductText));

  // The root controller was in the host before the first page was asked for; the window became
  // key only after its root was set, and shows the page as the stack's only entry.
  EXPECT_TRUE(seen_.rootControllerInHost);
  EXPECT_FALSE(seen_.windowKey);
  EXPECT_TRUE(host.Window()->IsKeyWindow());
  EXPECT_TRUE(host.Window()->IsVisible());
  EXPECT_EQ(platform::RootViewController(*host.Window()), host.RootController());
  ASSERT_EQ(host.RootController()->Controllers().size(), 1U);
  EXPECT_EQ(host.RootController()->Controllers().front(),
            std::dynamic_pointer_cast<platform::ViewController>(page->Controller()));
  EXPECT_TRUE(platform::Application::Shared().SupportsShakeToEdit());

  // The theme is one object over the platform's metrics, so the platform existed before the root.
  ASSERT_NE(ui::framework::Theme::Current(), nullptr);
  EXPECT_EQ(ui::framework::Theme::Current(), ui::symbols::AppTheme::Current());
  EXPECT_EQ(ui::framework::Theme::Current()->Environment(),
            std::static_pointer_cast<ui::framework::DisplayEnvironment>(platformNow->Metrics()));
  EXPECT_EQ(geometry::GraphicsPlatform::Current(), ui::ios::PlatformFonts::Current());
  EXPECT_EQ(services::AsyncResult::Host(), platformNow->Host());

  // The installed context is the service root, its store in the temporary data folder.
  const auto root = std::dynamic_pointer_cast<services::ServiceRoot>(services::ApplicationContext::Current());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->StoreRoot(), dataFolder_ / "steel-member-design" / "documents");
  EXPECT_EQ(services::UserStateHolder::Current()->State()->LaunchCount, 1);

  // The user's decimal comma: 1.5 is written "1,5".
  EXPECT_EQ(numeric::Culture::Current()->FormatDouble(1.5), "1,5");

  // The visible materials are there at once; the catalogues come with the start work.
  EXPECT_FALSE(engine::project::MaterialCatalog::Visible().empty());
  EXPECT_EQ(engine::project::SectionCatalog::Current(), nullptr);
  harness_.RunUntilIdle();
  EXPECT_NE(engine::project::SectionCatalog::Current(), nullptr);
}

// The launch reads the upload service's addresses from the preferences the platform publishes,
// and the figure pens take the current theme's colours, also after the interface turns dark.
TEST_F(AppDelegateTest, TheLaunchConfiguresTheUploadsFromTheSettingsAndGivesTheFiguresTheThemesColours) {
  using engine::project::DesignUpload;
  const auto preferences = platform::PreferenceStore::Current();
  preferences->WriteText(DesignUpload::kUploadBaseKey, "https://uploads.example.org/v1");
  preferences->WriteText(DesignUpload::kAnswerBaseKey, "https://answers.example.org");
  RegisterRecordingFirstPage();
  harness_.Launch(AppDelegate::kClassName);
  EXPECT_EQ(DesignUpload::Current().UploadBase, std::optional<std::string>("https://uploads.example.org/v1"));
  EXPECT_EQ(DesignUpload::Current().AnswerBase, std::optional<std::string>("https://answers.example.org"));

  const auto figures = engine::project::FigureThemeColors::Current();
  for (const std::int32_t style : {1, 2}) {  // light, then dark
    SCOPED_TRACE(style);
    ui::ios::IosDisplayMetrics::SetFlag(style);
    const auto theme = ui::framework::Theme::Current();
    EXPECT_EQ(figures->AccentTint75(), theme->AccentTint75());
    EXPECT_EQ(figures->Foreground(), theme->SurfaceColor());
  }
  // The dark surface differs from the light one, so the foreground above followed the change.
  const auto dark = figures->Foreground();
  ui::ios::IosDisplayMetrics::SetFlag(1);
  EXPECT_NE(figures->Foreground(), dark);
}

// An address the sender refuses is a deployment fault: the launch stops and says which.
TEST_F(AppDelegateTest, AnUploadAddressTheSenderRefusesEndsTheLaunch) {
  platform::PreferenceStore::Current()->WriteText(engine::project::DesignUpload::kUploadBaseKey,
                                                  "http://uploads.example.org/v1");
  RegisterRecordingFirstPage();
  EXPECT_THROW(harness_.Launch(AppDelegate::kClassName), services::WebRequestError);
  EXPECT_FALSE(engine::project::DesignUpload::Current().UploadBase);
}

TEST_F(AppDelegateTest, WithoutARegisteredFirstPageTheLaunchFailsNamingIt) {
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { harness_.Launch(AppDelegate::kClassName); },
      "the application has no first page: no page factory is registered with ShellApplication::RegisterFirstPage");
  ShellApplication::RegisterFirstPage([] { return std::shared_ptr<ui::framework::PageBase>(); });
  testsupport::ExpectFailure<services::NullReferenceError>([] { (void)ShellApplication().FirstPage(); },
                                                           "the registered first-page factory made no page");
}

TEST_F(AppDelegateTest, TheHeadlessRunnerWithoutAFirstPageExitsThreeWithTheLaunchError) {
  const fs::path script = dataFolder_ / "script.jsonl";
  std::ofstream(script) << "{\"screenshot\": \"never\"}\n";
  std::ostringstream err;
  EXPECT_EQ(ScriptRunner::Run({.script = script, .out = dataFolder_ / "out"}, err), ExitStatus::kLaunchFailure);
  EXPECT_EQ(err.str(),
            "member-app: the application did not start: the application has no first page: no page factory is "
            "registered with ShellApplication::RegisterFirstPage\n");
  EXPECT_FALSE(fs::exists(dataFolder_ / "out" / "never.png"));
}

TEST_F(AppDelegateTest, AWindowTurnedToLandscapeTurnsTheInterfaceAndKeepsItsSize) {
  RegisterRecordingFirstPage();
  harness_.Launch(AppDelegate::kClassName);
  harness_.RunUntilIdle();
  platform::sdl::DisplayInput input;
  input.SetTurnHandler(&AppCommand::TurnInterface);
  platform::sdl::DisplayAction resize;
  resize.kind = platform::sdl::DisplayAction::Kind::Resize;
  resize.size = {844, 390};
  input.Apply(resize, harness_.Now());
  harness_.RunUntilIdle();
  EXPECT_EQ(platform::CurrentInterfaceOrientation(), platform::Orientation::LandscapeLeft);
  EXPECT_EQ(platform::Screen::Main().Bounds().Extent(), (platform::Size{844, 390}));
  EXPECT_EQ(platform::Window::KeyWindow()->Bounds().Extent(), (platform::Size{844, 390}));
  resize.size = {390, 844};
  input.Apply(resize, harness_.Now());
  harness_.RunUntilIdle();
  EXPECT_EQ(platform::CurrentInterfaceOrientation(), platform::Orientation::Portrait);
  EXPECT_EQ(platform::Screen::Main().Bounds().Extent(), (platform::Size{390, 844}));
}

TEST_F(AppDelegateTest, TheUserCultureTakesTheLocalesSeparatorAndTheInvariantSymbols) {
  struct Case {
    char separator;
    double value;
    const char* text;
  };
  // Hand-written: the separator between the digits, the rest as the invariant culture writes it.
  const Case cases[] = {{',', 1.5, "1,5"}, {',', -0.25, "-0,25"}, {'.', 1.5, "1.5"}, {',', 3.0, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.separator) + " " + c.text);
    platform::UserLocale::SetDecimalSeparator(c.separator);
    EXPECT_EQ(AppDelegate::UserCulture()->FormatDouble(c.value), c.text);
  }
  platform::UserLocale::SetPreferredLanguages({"de-DE", "en"});
  const auto culture = AppDelegate::UserCulture();
  EXPECT_EQ(culture->Name(), "de-DE");
  EXPECT_EQ(culture->FormatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace shelltests
