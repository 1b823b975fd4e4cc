// A page section's diagram on a page of the harness: the section base over the beam's moment
// (ExtraHeight 110, the separator shown, the marker at 1.5 m), as people see it at a phone's width
// (375) and a tablet's (768), light and dark; a finger dragging the marker to a snapped position
// that the redrawn label shows; and the callbacks bound while the page is on screen and none while
// another page covers it. The PNG and SVG screenshots and the view tree of the page (the window just taller than the section) are written
// to build/screenshots/ui-calculation/base/ and compared with the reviewed goldens in
// tests/ui/calculation/base/goldens/ (scripts/update-section-goldens.sh rewrites them; look at them
// and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "geometry/drawing/DrawingRecorder.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/base/SectionScreenFixture.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace sectionscreens {
namespace {

using ui::calculation::DiagramSectionBase;

constexpr double kExtraHeight = 110.0;

// A page section's diagram as a page builds it: the content with the moment provider, the
// drag source bound to the page's position, the beam's result shown.
struct BaseSection {
  std::shared_ptr<ui::sketch::DiagramSection> content = std::make_shared<ui::sketch::DiagramSection>();
  std::shared_ptr<ui::calculation::MarkerDragSource> source = std::make_shared<ui::calculation::MarkerDragSource>();
  std::shared_ptr<ui::sketch::DrawingTouchController> controller =
      std::make_shared<ui::sketch::DrawingTouchController>();
  std::shared_ptr<ui::results::MomentSeriesContent> moment = std::make_shared<ui::results::MomentSeriesContent>();
  std::shared_ptr<DiagramSectionBase> section = std::make_shared<DiagramSectionBase>();

  BaseSection(const std::shared_ptr<ui::sketch::IDiagramPage>& page, ui::navigation::PageController& pageController,
              const std::shared_ptr<ui::sketch::PositionValue>& position) {
    controller->SetSection(content);
    controller->SetHandle(source);
    controller->SetPage(page);
    controller->CreateLayers();
    content->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    content->SetContent(moment);
    moment->ApplyResultStyle();
    controller->SetMemberRange(0.0, numeric::Quantity(Metres(), kSpan));
    source->SetValueHolder(position);
    moment->RebuildFromEntry(BeamResult());
    content->ChartArea().SetTracks(ui::results::ResultLayout::OrderLayers(moment->Style(), 0));
    section->SetTouchController(controller);
    section->SetPageController(&pageController);
    section->SetExtraHeight(kExtraHeight);
    section->SetShowsSeparator(true);
  }
};

class SectionBaseOnAPage : public SectionScreenFixture {
 protected:
  void Open() {
    parts_ = std::make_unique<BaseSection>(adapter_, page_.controller, position_);
    onCalculation_ = [this] { parts_->section->Refresh(); };
    OpenPage({parts_->section});
  }
  [[nodiscard]] double MarkerX() const {
    return parts_->content->MarkerStrip().MarkerX().value_or(std::nan(""));
  }
  [[nodiscard]] std::string Drawn() const {
    const geometry::Box2D frame = parts_->section->Frame();
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    parts_->section->Draw(recorder);
    return recorder.CreateRoot();
  }

  std::unique_ptr<BaseSection> parts_;
};

class SectionBaseScreens : public SectionBaseOnAPage,
                           public ::testing::WithParamInterface<std::tuple<double, bool>> {};

TEST_P(SectionBaseScreens, MatchTheirReviewedGoldens) {
  const auto [width, dark] = GetParam();
  const std::string name =
      "section-" + std::to_string(static_cast<int>(width)) + (dark ? "-dark" : "-light");
  // A window just taller than the section, so that the page's background shows around it.
  UseWindow(width, 200, dark);
  Open();
  // The height rule: ExtraHeight + the marker row, no span row, no padding.
  EXPECT_DOUBLE_EQ(parts_->section->Frame().Height(), kExtraHeight + 44.0);
  EXPECT_DOUBLE_EQ(parts_->section->Frame().Width(), width);
  WriteScreen(harness_, ShotFolder("ui-calculation/base"), name);
  testsupport::ExpectScreenMatchesGoldens(ShotFolder("ui-calculation/base"),
                                          hosttests::SourceFolder() / "tests/ui/calculation/base/goldens", name,
                                          "scripts/update-section-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Forms, SectionBaseScreens,
                         ::testing::Combine(::testing::Values(375.0, 768.0), ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

// At 375 wide the chart is 375 - 132 = 243 wide: the marker at 66 + 1.5 / 6 × 243 = 126.75; a
// finger moved by 30 more lands at 1.5 + 30 / 243 × 6 = 2.2407 m, which the track's 2430 steps
// snap to hundredths: 2.24 m. The page calculates once per step and the redrawn label shows it.
TEST_F(SectionBaseOnAPage, AFingerDragsTheMarkerToASnappedPositionTheLabelShows) {
  UseWindow(375, 480, false);
  Open();
  const double x = MarkerX();
  ASSERT_DOUBLE_EQ(x, 126.75);
  Drag(*parts_->section, x, {x + 10, x + 30}, 100);
  EXPECT_NEAR(Position(), 2.24, 1e-12);
  EXPECT_EQ(calculations_, 2);
  harness_.RunUntilIdle();
  EXPECT_NEAR(MarkerX(), 66 + 2.24 / 6 * 243, 1e-9);
  EXPECT_NE(Drawn().find(">2.24"), std::string::npos);
}

// The page on screen binds the section's callbacks; a page pushed over it detaches them, so a
// change the controller reports reaches neither the section nor the page's calculation; back on
// screen they are bound again.
TEST_F(SectionBaseOnAPage, ItsCallbacksAreBoundOnlyWhileItsPageIsOnScreen) {
  UseWindow(375, 480, false);
  Open();
  ui::sketch::DrawingTouchController& controller = *parts_->controller;
  controller.PositionChanged()();
  EXPECT_EQ(calculations_, 1);

  Host().PushPage(std::make_shared<SectionPage>(), std::any(), std::nullopt, 1, [](const std::any&) {});
  harness_.Advance(std::chrono::milliseconds(1000));
  controller.PositionChanged()();
  controller.EditRequested()(parts_->content->MarkerStrip().EndLayer(), geometry::Box2D());
  EXPECT_EQ(calculations_, 1);
  EXPECT_FALSE(presenter_->IsOpen());

  harness_.TapLeftBarButton();
  harness_.Advance(std::chrono::milliseconds(1000));
  controller.PositionChanged()();
  EXPECT_EQ(calculations_, 2);
  TapLabel(*parts_->section, *parts_->content->MarkerStrip().EndLayer());
  EXPECT_TRUE(presenter_->IsOpen());
}

}  // namespace
}  // namespace sectionscreens
