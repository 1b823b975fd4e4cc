// The main calculation screen with results: the flexure check of the published worked example
// (AISC Design Examples, F.1-1A, W18X50 braced: LRFD φMn = 378.75 kip·ft with Mu = 266 kip·ft,
// ASD Mn/Ω = 252.0 kip·ft with Ma = 184 kip·ft) as it shows on the screen; a calculation of the
// stored braced beam (the same member and loads) handed to the screen by its page; and the
// screen's pictures (PNG, SVG, view tree) at 375 × 812, 1024 × 768 and 1366 × 1024, light and
// dark, editable and read-only, before and after a result, written to
// build/screenshots/ui-calculation/main-screen/
// and, for a few, compared with the reviewed goldens in tests/ui/calculation/screen/goldens/
// (scripts/update-main-screen-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "numeric/BoundedDouble.h"
#include "platform/views/ScrollView.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/figures/SectionStyle.h"
#include "ui/sketch/entry/ValueEditState.h"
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
    RefreshAsThePageWill(*screen_);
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

// The result record of a page calculation: the shape panel shows the braced W18X50's properties
// from the catalogue (Ix = 800 in⁴ = 800 × 0.0254⁴ m⁴ = 3.32985e-4 m⁴), and the strip gets one
// card per combination of the result, once the posted update has run. A bound design without a
// result clears both.
TEST_F(MainScreenResultsTest, AResultRecordFillsTheSectionPropertiesAndTheCombinationCards) {
  const auto screen = NewScreen();
  Open(screen);
  std::shared_ptr<const nav::PresentationResult> taken;
  controller_.SetCallbackB([&](std::shared_ptr<const nav::PresentationResult> result) { taken = std::move(result); });
  Calculate();
  ASSERT_TRUE(taken && taken->Run && taken->Run->Result && taken->Run->Result->Combinations);
  const std::size_t combinations = taken->Run->Result->Combinations->size();
  ASSERT_GT(combinations, 0U);

  const auto shown = [](const ui::sketch::ResultRow& row) {
    return row.EditState() ? row.EditState()->GetQuantity() : std::nullopt;
  };
  screen->ShowResultObject(taken);
  EXPECT_TRUE(screen->ResultStrip()->Cells().empty()) << "the strip takes the record only after the current work";
  harness_.RunUntilIdle();
  const auto ix = shown(*screen->ShapePanel()->AxisRowA1());
  ASSERT_TRUE(ix.has_value());
  EXPECT_NEAR(ix->BaseValue(), 3.32985e-4, 1e-8);
  EXPECT_EQ(screen->ResultStrip()->Cells().size(), combinations);

  screen->ShowResultObject(nullptr);
  harness_.RunUntilIdle();
  EXPECT_FALSE(shown(*screen->ShapePanel()->AxisRowA1()).has_value());
  EXPECT_TRUE(screen->ResultStrip()->Cells().empty());
}

// The figure parts reach both compact figures: the stress figure colours its limit lines by the
// fifth demand, the combined figure its upper line by the larger of the first and third demands
// and its lower by the larger of the second and fourth.
TEST_F(MainScreenResultsTest, TheResultPartsReachBothFigures) {
  const auto screen = NewScreen();
  Open(screen);
  const auto demand = [](double ratio) {
    engine::analysis::CheckEntry<engine::analysis::GoverningValue> entry;
    entry.Value = engine::analysis::GoverningValue{};
    entry.Value->Ratio = BoundedDouble::FromDouble(ratio);
    return entry;
  };
  engine::analysis::ResultSummary ratios;
  ratios.First = demand(0.95);
  ratios.SecondPositive = demand(0.3);
  ratios.ThirdPositive = demand(0.7);
  ratios.ThirdNegative = demand(0.2);
  const auto flat = [](double value) { return numeric::BoundedVector::FromDoubles(std::vector<double>(25, value)); };
  screen->ShowResultParts(ui::results::FigureSeries{}, ui::results::FigureLimits{{flat(1e8), flat(1e8), flat(1e8)}},
                          ratios);

  const auto& first = screen->FirstResultFigurePanel()->Content()->Style();
  EXPECT_EQ(first.UpperLimitLine.PartStyle.Stroke->Color(), ui::results::UtilizationColor::FromRatio(0.95));
  EXPECT_EQ(first.LowerLimitLine.PartStyle.Stroke->Color(), ui::results::UtilizationColor::FromRatio(0.95));
  const auto& second = screen->SecondResultFigurePanel()->Content()->Style();
  EXPECT_EQ(second.UpperLimitLine.PartStyle.Stroke->Color(), ui::results::SectionStyle::ColorForRatio(0.7));
  EXPECT_EQ(second.LowerLimitLine.PartStyle.Stroke->Color(), ui::results::SectionStyle::ColorForRatio(0.2));
}

// The summary follows the display options: built when they first appear, not again while they
// stay the same, and again whenever the fill runs on its own.
TEST_F(MainScreenResultsTest, TheSummaryIsBuiltAgainOnlyWhenTheDisplayOptionsChange) {
  const auto screen = NewScreen();
  std::vector<bool> built;  // the flexure flag of each build
  screen->SetSummaryTextFormatter(
      [&](const nav::PageController&, const ui::calculation::VisibilityInput::DisplayFlags& flags) {
        built.push_back(flags.Flexure);
        return std::optional<std::string>("summary");
      });
  Open(screen);
  EXPECT_TRUE(built.empty()) << "without a page state there is nothing to build from";
  EXPECT_FALSE(screen->SummarySection()->Text().has_value());
  EXPECT_FALSE(screen->LastSummaryKey().has_value());

  Calculate();
  screen->RefreshSummary();
  ASSERT_EQ(built.size(), 1U);
  EXPECT_TRUE(built[0]);
  EXPECT_EQ(screen->SummarySection()->Text(), std::optional<std::string>("summary"));
  screen->RefreshSummary();
  EXPECT_EQ(built.size(), 1U);
  screen->FillSummary();
  EXPECT_EQ(built.size(), 2U);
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

// Wide, the check table: the diagrams between their input panels and result values, each row ruled
// across the diagram column, light and dark.
TEST_F(MainScreenResultsTest, AWideScrollShowsTheCheckTableRowByRow) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    const auto screen = NewScreen();
    Open(screen, 1366, 1024, dark);
    DeliverResultsToTheScreen();
    Calculate();
    RefreshAsThePageDoes();
    const auto scroller = std::dynamic_pointer_cast<platform::ScrollView>(screen->NativePeer());
    ASSERT_NE(scroller, nullptr);
    const double top = screen->ShearDiagram()->Frame().Y() - 44.0;
    harness_.ScrollBy(scroller, platform::Point{0, top});
    harness_.RunUntilIdle();
    EXPECT_NEAR(scroller->ContentOffset().y, top, 1.0);
    const std::string name = std::string("main-screen-1366-") + (dark ? "dark" : "light") + "-table";
    Shoot(name);
    ExpectGolden(name);
  }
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
  Open(screen, width, width == 375 ? 812 : width == 1024 ? 768 : 1024, dark);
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
  // the pad with a result, and the large pad's check table with a result, light and dark.
  for (const char* golden : {"main-screen-375-light-editable-empty", "main-screen-375-light-editable-result",
                             "main-screen-375-dark-readonly-result", "main-screen-1024-light-editable-result",
                             "main-screen-1366-light-editable-result", "main-screen-1366-dark-editable-result"}) {
    if (name == golden) ExpectGolden(name);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainScreenShots,
                         ::testing::Combine(::testing::Values(375, 1024, 1366), ::testing::Bool(), ::testing::Bool(),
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
