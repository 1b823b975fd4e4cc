// The root navigation controller: the first page under the run's user id, the shared status-bar
// style, rotation passed on and the interface style recorded when it is made.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/kit/Traits.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/screens/root/IosRootViewController.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace roottests {
namespace {

using Lines = std::vector<std::string>;

// Tests the root controller without a launch: the fixture boots the platform over a window of its
// own and publishes a context, and the tests then make the controller and hand it a page directly.
// Setting up the root content is what gives the page its controller, route and style flag, so the
// tests read these back from the page afterwards. The controller depends on the slots the fixture
// fills, which must be done before one is made.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

class FirstPage : public ui::framework::PageBase {
 public:
  FirstPage() { SetContent(std::make_shared<PageContent>()); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // Recorded rather than counted, so the test can compare the whole list and notice a second call
  // as well as a missing one.
  void DidRotate() override { log.emplace_back("page rotated"); }
  Lines log;
};

class RootControllerTest : public ::testing::Test {
 protected:
  // The platform is initialised before the run information, and the context is published last,
  // already carrying it. The tests take the user id from that context.
  RootControllerTest() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(
        (root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path()) / "resources"));
    ui::ios::IosPlatform::Initialize(platform::Window::Create(), std::make_shared<util::ProductDescriptor>());
    storeRoot_ = std::filesystem::temp_directory_path() / ("root-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
    auto runInfo = std::make_shared<services::RunInfo>();
    runInfo->Prepare(*util::SettingsStore::Current(), storeRoot_);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
  }
  // Work still queued runs before any slot is emptied, and the harness itself ends after this
  // body.
  ~RootControllerTest() override {
    harness_.RunUntilIdle();
    services::ApplicationContext::SetCurrent(nullptr);
    services::Log::SetOutput(previousOutput_);
    ui::ios::DisplayScale::SetReader(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    services::AsyncResult::SetHost(nullptr);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::ProductDescriptor::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(storeRoot_, ignored);
  }

  // Taken before the harness below is built, so it is the log output from before the test.
  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
  platform::ControllerHarness harness_;
  std::filesystem::path storeRoot_;
};

// The flag of true passed to the set-up must come out again as the page's style flag, and the user
// id must end up in the page's route.
TEST_F(RootControllerTest, TheFirstPageIsTheOnlyEntryUnderTheRunsUserId) {
  const auto root = std::make_shared<ui::screens::IosRootViewController>();
  const auto page = std::make_shared<FirstPage>();
  root->SetUpRootContent(page, true);
  harness_.ShowRootController(root);
  ASSERT_EQ(root->Controllers().size(), 1U);
  EXPECT_EQ(root->Controllers().front(), std::dynamic_pointer_cast<platform::ViewController>(page->Controller()));
  const auto userId = services::ApplicationContext::Current()->GetRunInfo()->UserId();
  ASSERT_TRUE(userId.has_value());
  // The cast throws if the route holds another type, which fails the test before the fields are
  // compared.
  const auto route = std::any_cast<services::DocumentKey>(page->Route());
  // The same user id appears twice in the route: in its short form as the scope and in its full
  // text as the second reference. The third reference stays empty.
  EXPECT_EQ(route.Scope, util::GuidText::ToShortId(*userId));
  EXPECT_EQ(route.Reference2, userId->ToString());
  EXPECT_EQ(route.Reference3, std::nullopt);
  EXPECT_TRUE(page->StyleFlag());
  // The status-bar style is every page controller's, the platform's default.
  EXPECT_EQ(root->PreferredStatusBarStyle(), platform::StatusBarStyle::Default);
  EXPECT_EQ(root->Controllers().front()->PreferredStatusBarStyle(), root->PreferredStatusBarStyle());
  // Called on the root controller directly, without turning the window, so the one line in the
  // page's log can come only from the root passing the call on.
  root->DidRotate(platform::Orientation::Portrait);
  EXPECT_EQ(page->log, Lines{"page rotated"});
}

TEST_F(RootControllerTest, APageThatHasAControllerKeepsIt) {
  const auto page = std::make_shared<FirstPage>();
  const auto own = std::make_shared<ui::ios::NativeIosController>();
  // Must come before the set-up, since the test is about a controller the page already has; the
  // stack must then hold this same object and not a new one.
  page->SetController(own);
  const auto root = std::make_shared<ui::screens::IosRootViewController>();
  root->SetUpRootContent(page, false);
  ASSERT_EQ(root->Controllers().size(), 1U);
  EXPECT_EQ(root->Controllers().front(), own);
}

TEST_F(RootControllerTest, TheInterfaceStyleIsRecordedWhenTheControllerIsMade) {
  // Both styles are tried, so a metrics object that merely kept a fixed value would fail one of
  // the rounds.
  for (const auto style : {platform::InterfaceStyle::Dark, platform::InterfaceStyle::Light}) {
    platform::Traits::SetCurrentStyle(style);
    // Making the controller is the step under test: it must record the style set on the line
    // before, so the two lines cannot change places.
    const auto root = std::make_shared<ui::screens::IosRootViewController>();
    EXPECT_EQ(ui::ios::IosPlatform::Current()->Metrics()->IsDarkStyle(), style == platform::InterfaceStyle::Dark);
  }
}

}  // namespace
}  // namespace roottests
