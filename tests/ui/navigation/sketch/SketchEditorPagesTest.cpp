// The pages of the sketch editor on the harness: the sketch editor page opened for a stored
// project (route, lock, header, leaving), the controller screen page's set-up and its design
// callback bound only while shown, and the controller page host's page, lock and forwarding.
#include "ui/navigation/sketch/SketchEditorPages.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/navigation/sketch/SketchScreenFixture.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"
#include "ui/navigation/sketch/SketchEditorView.h"
#include "ui/navigation/sketch/SketchSidePanel.h"

namespace ui::navigation {
namespace {

using screentest::FakeControllerServices;
using screentest::SketchScreenFixture;

class SketchEditorPagesTest : public SketchScreenFixture {
 protected:
  void Push(const std::shared_ptr<framework::PageBase>& page) {
    Host().PushPage(page, std::any(), std::nullopt, 1, [this](const std::any&) { ++closed_; });
    Settle();
  }
  int closed_ = 0;
};

TEST_F(SketchEditorPagesTest, TheSketchEditorPageOpensAStoredProjectWithHeaderFittedViewAndPanel) {
  services::DocumentKey key;
  std::vector<SketchOpenRequest> opened;
  const auto page = SketchEditorPage::ForProject(
      "projects", "portal", key,
      SketchEditorPageParts{HostParts(), FakeControllerServices(),
                            [&](const SketchOpenRequest& request) { opened.push_back(request); }});
  Push(page);
  const auto& screen = page->Content();
  ASSERT_NE(screen, nullptr);
  // Navigate passed the page's route to the host: the history opened it, the portal shows.
  ASSERT_NE(screen->Host()->CurrentState(), nullptr);
  EXPECT_EQ(screen->Host()->CurrentState()->Project->Id, "portal");
  EXPECT_EQ(screen->Host()->Target(), "projects");
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "open"), 1);
  EXPECT_TRUE(screen->Lock()->IsSet());
  EXPECT_TRUE(screen->EditorView()->Transform().has_value());
  EXPECT_NE(screen->SidePanel(), nullptr);
  EXPECT_TRUE(screen->WideLayout());
  EXPECT_TRUE(screen->Header()->LeftAction());
  // The sketch's open requests reach the creator's opener.
  screen->EditorView()->RunLocked(SketchOpenRequest{"projects", std::string("portal"), std::nullopt, nullptr});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Target, "projects");

  // Keys reach the screen's chain; a second appearance does not navigate again.
  EXPECT_TRUE(page->KeyPressed("", framework::KeyKind::Escape));
  page->Refresh();
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "open"), 1);

  // Unchanged, the page may be left: the header's back button closes it.
  auto leave = page->QueryRouteAsync();
  Settle();
  ASSERT_TRUE(leave.IsCompleted());
  EXPECT_TRUE(leave.Result());
  screen->Header()->LeftAction()();
  Settle();
  EXPECT_EQ(closed_, 1);
  harness_.Advance(std::chrono::milliseconds(1000));
  harness_.RunUntilIdle();
  EXPECT_FALSE(screen->Header()->LeftAction());
}

TEST_F(SketchEditorPagesTest, TheControllerScreenPageSetsUpItsScreenAndBindsTheDesignCallbackOnlyWhileShown) {
  std::vector<ControllerScreenSetup> setups;
  auto services = FakeControllerServices();
  services.Keypad = std::make_shared<screens::KeypadPresenter>(platform_->Metrics());
  ControllerScreenPage page(
      [&](const ControllerScreenSetup& setup) {
        setups.push_back(setup);
        return std::make_shared<screens::TitledScreen>();
      },
      services);
  services::DocumentKey key;
  page.SetDocumentKey(key);
  const auto content = page.CreateContent();
  EXPECT_EQ(page.CreateContent(), content);
  ASSERT_EQ(setups.size(), 1u);
  ASSERT_NE(page.ScreenController(), nullptr);
  EXPECT_EQ(setups[0].Controller, page.ScreenController());
  EXPECT_EQ(setups[0].Lock, page.Lock());
  ASSERT_NE(page.Lock(), nullptr);
  EXPECT_EQ(setups[0].DocumentKey, key);
  EXPECT_TRUE(page.ScreenController()->SelfUpdating());
  EXPECT_FALSE(page.ScreenController()->HasExternalKeypad());

  EXPECT_FALSE(page.ScreenController()->CallbackJ());
  page.OnAttach();
  EXPECT_TRUE(page.ScreenController()->CallbackJ());
  page.OnDetach();
  EXPECT_FALSE(page.ScreenController()->CallbackJ());
}

TEST_F(SketchEditorPagesTest, TheControllerPageHostShowsItsDocumentInAPageWithItsOwnLockAndForwardsCommands) {
  auto services = FakeControllerServices();
  services.Keypad = std::make_shared<screens::KeypadPresenter>(platform_->Metrics());
  services.HistoryStore = history_;
  int loads = 0;
  services.LoadDesign = [&](const services::DocumentKey&, const std::shared_ptr<const void>&,
                            const std::shared_ptr<const void>&, const std::shared_ptr<const void>&, bool) {
    ++loads;
    return SavedDesign{std::make_shared<testing::FakeSource>(), nullptr};
  };
  services.BuildView = [](const DocumentViewRequest&, const services::DocumentKey&) {
    return std::shared_ptr<const DocumentView>();
  };
  const auto host = std::make_shared<ControllerPageHost>(services);
  const auto other = std::make_shared<ControllerPageHost>(services);
  EXPECT_THROW((void)host->Page(), services::NullReferenceError);
  host->Build();
  other->Build();
  EXPECT_FALSE(host->Page().Controller().HasExternalKeypad());
  ASSERT_NE(host->Section(), nullptr);
  EXPECT_NE(host->Section(), other->Section());
  bool ran = false;
  host->RunLocked([&] { ran = true; });
  EXPECT_TRUE(ran);

  // Each open loads the context's design afresh and binds it.
  host->SetContext(nullptr, std::make_shared<const std::string>("beam"));
  host->OpenDocument();
  const auto first = host->Page().Controller().Presenter().Source();
  host->OpenDocument();
  EXPECT_EQ(loads, 2);
  EXPECT_NE(host->Page().Controller().Presenter().Source(), first);
  EXPECT_NE(host->Page().Controller().Presenter().Source(), nullptr);

  // The page's answer is the host's: escape closes presented content, a plain letter is not
  // the controller's.
  EXPECT_TRUE(host->HandleCommand({"", framework::KeyKind::Escape}));
  EXPECT_FALSE(host->HandleCommand({"x", std::nullopt}));
  const std::any value = std::string("kept");
  EXPECT_EQ(std::any_cast<std::string>(ControllerPageHost::PassThrough(value)), "kept");

  // Shown, the page's back button runs the host's action.
  Push(host);
  ASSERT_NE(host->Page().Header(), nullptr);
  EXPECT_TRUE(host->Page().Header()->LeftAction());
  host->Page().Header()->LeftAction()();
  Settle();
  EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace ui::navigation
