// The main calculation screen with results: the flexure check of the published worked example
// (AISC Design Examples, F.1-1A, W18X50 braced: LRFD φMn = 378.75 kip·ft with Mu = 266 kip·ft,
// ASD Mn/Ω = 252.0 kip·ft with Ma = 184 kip·ft) as it shows on the screen; a calculation of the
// stored braced beam (the same member and loads) handed to the screen by its page; and the
// screen's pictures (PNG, SVG, view tree) at 375 × 812 and 1024 × 768, light and dark, editable and
// read-only, before and after a result, written to build/screenshots/ui-calculation/main-screen/
// and, for a few, compared with the reviewed goldens in tests/ui/calculation/screen/goldens/
// (scripts/update-main-screen-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "numeric/BoundedDouble.h"
#include "platform/views/ScrollView.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/figures/SeriesContent.h"

namespace mainscreentest {
namespace {

using numeric::BoundedDouble;
using ui::results::ResultEntry;

constexpr double kFoot = 0.3048;                 // m
constexpr double kKipFoot = 1355.8179483314004;  // N·m, 4448.2216152605 N × 0.3048 m

// A result entry of the flexure check alone: the governing moment and the flexural strength it
// was checked against, on a member of 35 ft.
ResultEntry FlexureEntry(double demandKipFoot, double strengthKipFoot) {
  engine::analysis::GoverningFlexureValue flexure;
  flexure.Demand = BoundedDouble::FromDouble(demandKipFoot * kKipFoot);
  flexure.Capacity = BoundedDouble::FromDouble(strengthKipFoot * kKipFoot);
  flexure.Ratio = BoundedDouble::FromDouble(demandKipFoot / strengthKipFoot);
  engine::analysis::CheckEvaluation demands;
  demands.Flexure.Value = flexure;
  ui::results::ResultBlock block;
  block.SetDemands(demands);
  block.SetShowMoment(true);
  ResultEntry entry;
  entry.SetValue(numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 35.0 * kFoot));
  entry.SetUnits(SiUnits());
  entry.SetNumberFormat(services::TextRecord("Significant", 4));
  entry.SetBlock(block);
  return entry;
}

// The ratio the flexure diagram shows for its last result, in the screens' percent form.
std::string FlexureRatioShown(const MainCalculationScreen& screen) {
  const auto& utilization = screen.FlexureDiagram()->Content()->Utilization();
  return ui::results::ResultFormatter::FormatPercent(
      utilization ? std::optional<BoundedDouble>(BoundedDouble::FromDouble(*utilization)) : std::nullopt);
}

class MainScreenResultsTest : public MainScreenFixture {
 protected:
  MainScreenResultsTest() { Bind(ExampleDesign("w18x50-braced-lrfd.json")); }

  // What the page's refresh will do once it is built, and the layout it asks for.
  void RefreshAsThePageDoes() {
    RefreshAsThePageWill(*screen_, design_->DesignCodeKey);
    screen_->InvalidateLayout();
    harness_.Advance(std::chrono::milliseconds(500));
    harness_.RunUntilIdle();
  }
};

// LRFD: 266 / 378.75 = 0.7023, 70 % to two digits; φMn = 378.75 × 1.3558179 = 513.516 kN·m and
// Mu = 266 × 1.3558179 = 360.648 kN·m to four. ASD: 184 / 252.0 = 0.7302, 73 %;
// 252.0 × 1.3558179 = 341.666 kN·m, 184 × 1.3558179 = 249.471 kN·m.
TEST_F(MainScreenResultsTest, TheFlexureCheckOfThePublishedExampleShowsItsRatioAndItsStrengthInSiUnits) {
  const auto screen = NewScreen();
  Open(screen);
  struct Case {
    const char* form;
    double demand;
    double strength;
    const char* ratio;
    const char* strengthText;
    const char* demandText;
  };
  for (const Case& c : {Case{"LRFD", 266.0, 378.75, "70 %", "513.5 kN\u00b7m", "360.6 kN\u00b7m"},
                        Case{"ASD", 184.0, 252.0, "73 %", "341.7 kN\u00b7m", "249.5 kN\u00b7m"}}) {
    SCOPED_TRACE(c.form);
    screen->ApplyResult(FlexureEntry(c.demand, c.strength));
    harness_.RunUntilIdle();
    EXPECT_EQ(FlexureRatioShown(*screen), c.ratio);
    EXPECT_EQ(screen->ResultValueSectionB()->StrengthRow()->ValueText(), c.strengthText);
    EXPECT_EQ(screen->ResultValueSectionB()->DemandRow()->ValueText(), c.demandText);
    EXPECT_FALSE(screen->ResultValueSectionB()->IsHidden());
  }
}

// The stored beam calculated by its page: L = 35 ft, w = 1.2 × 0.45 + 1.6 × 0.75 = 1.74 kip/ft, so
// Mu = 1.74 × 35² / 8 = 266.44 kip·ft against φMn = 0.9 × 50 ksi × 101 in³ = 378.75 kip·ft (the
// braced W18X50): 70 %, and 266.44 kip·ft = 361.24 kN·m. The beam's shear and flexure diagrams
// show.
TEST_F(MainScreenResultsTest, APageCalculationOfTheBracedBeamReachesTheScreenWithTheFlexureRatio) {
  const auto screen = NewScreen();
  Open(screen);
  std::optional<ResultEntry> delivered;
  controller_.NotifyC.SetHandler([&](nav::ChannelValue value) {
    delivered = *std::static_pointer_cast<const ResultEntry>(value);
    screen->ApplyResult(*delivered);
  });
  Calculate();
  ASSERT_TRUE(delivered.has_value());
  EXPECT_EQ(FlexureRatioShown(*screen), "70 %");
  EXPECT_EQ(screen->ResultValueSectionB()->StrengthRow()->ValueText(), "513.5 kN\u00b7m");
  EXPECT_EQ(screen->ResultValueSectionB()->DemandRow()->ValueText(), "361.2 kN\u00b7m");
  const ui::results::ResultBlock& block = delivered->Block();
  const auto visible = [&](const std::shared_ptr<MainCalculationScreen::ResultDiagram>& diagram) {
    const auto& content = dynamic_cast<const ui::results::SeriesContent&>(*diagram->Content());
    return content.GetFigureData(block, false).Visible;
  };
  EXPECT_TRUE(visible(screen->ShearDiagram()));
  EXPECT_TRUE(visible(screen->FlexureDiagram()));
}

// The whole screen scrolls: the result diagrams further down, and at the end of its content the
// last section, the info text, is in view.
TEST_F(MainScreenResultsTest, AScrollReachesTheDiagramsAndTheLastSection) {
  const auto screen = NewScreen();
  Open(screen);
  DeliverResultsToTheScreen();
  Calculate();
  RefreshAsThePageDoes();
  const auto scroller = std::dynamic_pointer_cast<platform::ScrollView>(screen->NativePeer());
  ASSERT_NE(scroller, nullptr);
  const geometry::Box2D shear = screen->ShearDiagram()->Frame();
  harness_.ScrollBy(scroller, platform::Point{0, shear.Y()});
  harness_.RunUntilIdle();
  EXPECT_NEAR(scroller->ContentOffset().y, shear.Y(), 1.0);
  Shoot("main-screen-375-light-diagrams");
  ExpectGolden("main-screen-375-light-diagrams");
  const geometry::Box2D last = screen->InfoTextSection()->Frame();
  ASSERT_GT(last.Y(), 812.0) << "the info text is in view without scrolling";
  harness_.ScrollBy(scroller, platform::Point{0, last.Y() + last.Height() - shear.Y()});
  harness_.RunUntilIdle();
  const double offset = scroller->ContentOffset().y;
  EXPECT_GE(offset + 812.0, last.Y() + last.Height() - 1.0);
  Shoot("main-screen-375-light-end");
}

// width, dark, read-only, after a result.
using ScreenParam = std::tuple<int, bool, bool, bool>;

std::string ScreenName(const ScreenParam& p) {
  return "main-screen-" + std::to_string(std::get<0>(p)) + (std::get<1>(p) ? "-dark" : "-light") +
         (std::get<2>(p) ? "-readonly" : "-editable") + (std::get<3>(p) ? "-result" : "-empty");
}

class MainScreenShots : public MainScreenResultsTest, public ::testing::WithParamInterface<ScreenParam> {};

TEST_P(MainScreenShots, ShowTheWholeScreen) {
  const auto [width, dark, readOnly, withResult] = GetParam();
  const auto screen = NewScreen(readOnly);
  Open(screen, width, width == 375 ? 812 : 768, dark);
  if (withResult) {
    DeliverResultsToTheScreen();
    Calculate();
    EXPECT_GE(delivered_, 1);
  }
  RefreshAsThePageDoes();
  const std::string name = ScreenName(GetParam());
  const std::string tree = Shoot(name);
  EXPECT_NE(tree.find("ui::calculation::MainCalculationScreen"), std::string::npos);
  // The reviewed ones: the phone editable before and after a result, read-only in the dark, and
  // the pad with a result.
  for (const char* golden : {"main-screen-375-light-editable-empty", "main-screen-375-light-editable-result",
                             "main-screen-375-dark-readonly-result", "main-screen-1024-light-editable-result"}) {
    if (name == golden) ExpectGolden(name);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenShots,
                         ::testing::Combine(::testing::Values(375, 1024), ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ScreenParam>& info) {
                           std::string name = ScreenName(info.param).substr(12);
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace mainscreentest
