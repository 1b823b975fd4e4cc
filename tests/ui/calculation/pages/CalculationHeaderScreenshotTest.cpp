// The calculation header as people see it: on the phone (375 wide, compact, the actions behind the
// more button) and on the pad (768 and 1024 wide), light and dark, with and without the action
// buttons; and the two dialogs it leads to on the phone: the more menu's sheet and the question
// asked before the design is rebuilt. The PNG and SVG screenshots and the view trees are written
// to build/screenshots/ui-calculation/header/ and compared with the reviewed goldens in
// tests/ui/calculation/pages/goldens/ (scripts/update-calculation-header-goldens.sh rewrites them;
// look at them and review the diff before committing). The PNGs may differ by a rasteriser's
// anti-aliasing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/calculation/pages/CalculationHeader.h"
#include "ui/calculation/pages/PageHostLinks.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/PageHistory.h"

namespace pagestests {
namespace {

namespace fs = std::filesystem;
using ui::calculation::CalculationHeader;

fs::path HeaderShotFolder() {
  return hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "header";
}
fs::path HeaderGoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "calculation" / "pages" / "goldens"; }

struct ShotCase {
  double width;
  bool dark;
  bool actions;
};

std::string StyleName(bool dark) { return dark ? "dark" : "light"; }

class HeaderScreens : public PagesFixture {
 protected:
  HeaderScreens(bool pad, bool dark, double width, double height) : PagesFixture(pad, width, height) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    // The header is the page's bar: no navigation bar above it.
    stack_->SetBarHidden(true, false);
  }

  // The header of a page with a target and a history one step deep (back possible, forward not).
  // The calculation page gives its header no title.
  std::shared_ptr<CalculationHeader> MakeHeader(double width, bool actions) {
    page_.controller.Route()->Assign(ui::screens::RouteTarget{target_, nullptr, {}});
    store_->openEntry = page_entry_->Entry();
    store_->Link(page_entry_->Entry(), ui::screens::testing::NewEntry());
    history_->OpenRoute({}, target_, nullptr, page_entry_);
    page_.controller.SetHistory(history_);
    auto header = std::make_shared<CalculationHeader>();
    header->SetController(&page_.controller);
    header->SetActionsShown(actions);
    header->SetWideLayout(width >= 768.0);
    header->Build();
    header->ApplyStyle();
    header->AttachHandlers();
    header->RefreshHistoryState();
    Show<platform::View>(header, {0, 0, width, 72.0});
    header->Layout();
    harness_.RunUntilIdle();
    return header;
  }

  void Shoot(const std::string& name) {
    fs::create_directories(HeaderShotFolder());
    harness_.ScreenshotPng(HeaderShotFolder() / (name + ".png"));
    harness_.ScreenshotSvg(HeaderShotFolder() / (name + ".svg"));
    std::ofstream(HeaderShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
    testsupport::ExpectScreenMatchesGoldens(HeaderShotFolder(), HeaderGoldenFolder(), name,
                                            "scripts/update-calculation-header-goldens.sh");
  }

  std::shared_ptr<const void> target_ = std::make_shared<int>(7);
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<ui::screens::testing::FakeHistoryStore> store_ =
      std::make_shared<ui::screens::testing::FakeHistoryStore>(log_);
  std::shared_ptr<ui::screens::PageHistory> history_ =
      std::make_shared<ui::screens::PageHistory>(store_, std::make_shared<ui::screens::testing::LoggingHost>(log_));
  std::shared_ptr<ui::screens::testing::TestPage> page_entry_ = std::make_shared<ui::screens::testing::TestPage>();
};

class HeaderBars : public HeaderScreens, public ::testing::WithParamInterface<ShotCase> {
 protected:
  HeaderBars() : HeaderScreens(GetParam().width > 600.0, GetParam().dark, GetParam().width, 120.0) {}
};

TEST_P(HeaderBars, TheBarShowsItsButtonsForTheWidth) {
  const ShotCase& c = GetParam();
  const auto header = MakeHeader(c.width, c.actions);
  EXPECT_EQ(header->Compact(), c.width <= 600.0);
  EXPECT_TRUE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());
  Shoot("header-" + std::to_string(static_cast<int>(c.width)) + "-" + StyleName(c.dark) +
        (c.actions ? "" : "-no-actions"));
}

INSTANTIATE_TEST_SUITE_P(Widths, HeaderBars,
                         ::testing::Values(ShotCase{375, false, true}, ShotCase{375, true, true},
                                           ShotCase{768, false, true}, ShotCase{768, true, true},
                                           ShotCase{768, false, false}, ShotCase{768, true, false},
                                           ShotCase{1024, false, true}, ShotCase{1024, true, true},
                                           ShotCase{1024, false, false}, ShotCase{1024, true, false}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) +
                                  (info.param.dark ? "Dark" : "Light") + (info.param.actions ? "" : "NoActions");
                         });

class HeaderDialogs : public HeaderScreens, public ::testing::WithParamInterface<bool> {
 protected:
  HeaderDialogs() : HeaderScreens(false, GetParam(), 375.0, 667.0) {}
};

TEST_P(HeaderDialogs, TheMoreSheetListsTheFourChoicesOverThePhonesHeader) {
  const auto header = MakeHeader(375.0, true);
  Tap(*header->MoreButton());
  harness_.RunUntilIdle();
  ASSERT_NE(ShownSheet(), nullptr);
  Shoot("more-sheet-" + StyleName(GetParam()));
  harness_.TapSheetAction(std::string("Cancel"));
}

TEST_P(HeaderDialogs, TheRebuildQuestionShowsItsTwoButtons) {
  const auto header = MakeHeader(375.0, true);
  ui::calculation::PageConfirmLink confirm;
  confirm.SetLock([] { return true; });
  confirm.SetRebuild([] {});
  confirm.Init().Activate();
  auto asked = confirm.ConfirmAsync();
  harness_.RunUntilIdle();
  ASSERT_NE(ShownAlert(), nullptr);
  Shoot("confirm-alert-" + StyleName(GetParam()));
  harness_.ClickAlertButton(0);
  harness_.RunUntilIdle();
  EXPECT_TRUE(asked.IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Styles, HeaderDialogs, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace pagestests
