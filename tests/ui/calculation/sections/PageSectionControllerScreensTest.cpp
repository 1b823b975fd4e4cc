// The page-section controller as the side column of a wide calculation page shows it: 275 × 768,
// free-standing (with its corner button), showing the flexure and the compression page after the
// fixture beam's result arrived, light and dark. The PNG and SVG screenshots and the view trees go
// to build/screenshots/ui-calculation/side/ and are compared with the reviewed goldens in
// tests/ui/calculation/sections/goldens/ (scripts/update-side-column-goldens.sh rewrites them; look
// at them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "platform/views/View.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/framework/elements/NodeTree.h"

namespace pagesections {
namespace {

using namespace ui::calculation;

// The controller as the page's content, filling it.
class ControllerPage : public ui::framework::PageBase {
 public:
  explicit ControllerPage(std::shared_ptr<PageSectionController> controller) : controller_(std::move(controller)) {
    SetContent(controller_);
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  std::shared_ptr<PageSectionController> controller_;
};

class SideColumnScreens : public PageSectionFixture,
                          public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(SideColumnScreens, ShowTheSelectedSectionWithTheLatestResult) {
  const auto [key, dark] = GetParam();
  UseWindow(275, 768, dark);
  const auto controller = std::make_shared<PageSectionController>();
  controller->SetPageController(&page_.controller);
  controller->SetDiagramPages(adapter_, figureAdapter_);
  int actions = 0;
  controller->SetSectionAction([&] { ++actions; });
  Host().PushPage(std::make_shared<ControllerPage>(controller), std::any(), std::nullopt, 1, [](const std::any&) {});
  harness_.Advance(std::chrono::milliseconds(1000));
  // The result arrives before the section is chosen: the selection replays it.
  controller->ReceiveResult(FixtureResult(), std::nullopt);
  controller->ReceivePieces(FixturePieces());
  controller->ReceiveSource({numeric::Quantity(Metres(), FixtureBeam::kSpan), 0.0});
  controller->SelectSection(std::string(key), false);
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_NE(controller->CurrentSection(), nullptr);
  EXPECT_FALSE(controller->CornerButton()->Hidden());

  const std::string name =
      std::string(key == PageSectionKeys::Flexure ? "side-flexure" : "side-compression") + (dark ? "-dark" : "-light");
  const auto folder = sectionscreens::ShotFolder("ui-calculation/side");
  sectionscreens::WriteScreen(harness_, folder, name);
  testsupport::ExpectScreenMatchesGoldens(folder, hosttests::SourceFolder() / "tests/ui/calculation/sections/goldens",
                                          name, "scripts/update-side-column-goldens.sh");

  // A tap on the corner button runs the section action.
  harness_.Tap(CentreOf(*controller->CornerButton()));
  harness_.RunUntilIdle();
  EXPECT_EQ(actions, 1);
}

INSTANTIATE_TEST_SUITE_P(Sections, SideColumnScreens,
                         ::testing::Combine(::testing::Values(PageSectionKeys::Flexure.data(),
                                                              PageSectionKeys::Compression.data()),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace pagesections
