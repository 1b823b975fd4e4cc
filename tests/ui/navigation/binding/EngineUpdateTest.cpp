// The update road on the engine: the result entry's block read off a run (show flags and status
// from the check selection, the series of the selected combination, the case series), and a
// stored example design bound to a self-updating page, changed through a binder and selected by
// combination, with its entry checked against hand calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/project/documents/DocumentJson.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/binding/ResultEntryBlock.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/results/entry/ResultEntry.h"

namespace ui::navigation {
namespace {

using engine::analysis::CheckSelection;
using results::CalculationStatus;
using results::ResultBlock;

// --- The block read off a run.

std::shared_ptr<PresentationResult> ResultOfRun(CheckSelection status,
                                                std::optional<engine::calculation::CalculationResult> calculated) {
  engine::analysis::PageRun run;
  run.Status = std::move(status);
  run.Result = std::move(calculated);
  auto result = std::make_shared<PresentationResult>();
  result->Run = std::make_shared<const engine::analysis::PageRun>(std::move(run));
  return result;
}

TEST(ResultEntryBlockTest, EachSelectionByteSetsOneShowFlagInOrderAndTheStatusReadsBytesSixToFourteen) {
  // Byte b of the selection's status record: elements 0-8, element 9's presence and value, 10-15.
  struct Case {
    int element;          // -1: element 9 present and false; -2: present and true
    bool (ResultBlock::*flag)() const;
    std::vector<bool CalculationStatus::*> status;
    std::uint8_t code10;
  };
  const Case cases[] = {
      {0, &ResultBlock::ShowStress, {}, 0},
      {1, &ResultBlock::ShowShear, {}, 0},
      {2, &ResultBlock::ShowAxial, {}, 0},
      {3, &ResultBlock::ShowMoment, {}, 0},
      {4, &ResultBlock::ShowLength, {}, 0},
      {5, &ResultBlock::ShowAngle, {}, 0},
      {6, &ResultBlock::ShowFlag7, {&CalculationStatus::Flag6}, 0},
      {7, &ResultBlock::ShowFlag8, {&CalculationStatus::Flag7}, 0},
      {8, &ResultBlock::ShowFlag9, {&CalculationStatus::Flag8}, 0},
      {-1, &ResultBlock::ShowFlag10, {&CalculationStatus::Flag9}, 0},
      {10, &ResultBlock::ShowFlag12, {&CalculationStatus::Flag11}, 0},
      {11, &ResultBlock::ShowFlag13, {&CalculationStatus::Flag12}, 0},
      {12, &ResultBlock::ShowFlag14, {&CalculationStatus::Flag13}, 0},
      {13, &ResultBlock::ShowFlag15, {&CalculationStatus::Flag14}, 0},
      {14, &ResultBlock::ShowLengthA, {}, 0},
      {15, &ResultBlock::ShowFlag17, {}, 0},
  };
  bool (ResultBlock::*const all[])() const = {
      &ResultBlock::ShowStress, &ResultBlock::ShowShear,  &ResultBlock::ShowAxial,   &ResultBlock::ShowMoment,
      &ResultBlock::ShowLength, &ResultBlock::ShowAngle,  &ResultBlock::ShowFlag7,   &ResultBlock::ShowFlag8,
      &ResultBlock::ShowFlag9,  &ResultBlock::ShowFlag10, &ResultBlock::ShowFlag11,  &ResultBlock::ShowFlag12,
      &ResultBlock::ShowFlag13, &ResultBlock::ShowFlag14, &ResultBlock::ShowFlag15,  &ResultBlock::ShowLengthA,
      &ResultBlock::ShowFlag17};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    CheckSelection selection;
    if (c.element == -1) {
      selection.Element9 = false;
    } else {
      selection.Flags[static_cast<std::size_t>(c.element)] = true;
    }
    const ResultBlock block = ResultEntryBlock::Make(ResultOfRun(selection, std::nullopt).get(), nullptr, false);
    for (auto flag : all) EXPECT_EQ(flag == c.flag, (block.*flag)());
    CalculationStatus expected;
    for (auto field : c.status) expected.*field = true;
    EXPECT_EQ(expected, block.Status());
  }
  // Element 9 present and true: its presence and its value byte (the status code 1).
  CheckSelection present;
  present.Element9 = true;
  present.Flags[CheckSelection::kOptional] = true;
  const ResultBlock block = ResultEntryBlock::Make(ResultOfRun(present, std::nullopt).get(), nullptr, false);
  EXPECT_TRUE(block.ShowFlag10() && block.ShowFlag11());
  EXPECT_FALSE(block.ShowFlag9() || block.ShowFlag12());
  EXPECT_EQ((CalculationStatus{.Flag9 = true, .Code10 = 1}), block.Status());
}

engine::records::AnalysisSeries SeriesAt(double position) {
  engine::records::AnalysisSeries series;
  series.Positions = numeric::BoundedVector::FromDoubles(std::vector<double>{position});
  return series;
}

engine::codes::LoadCombination Combination(const char* text) {
  engine::codes::CombinationLabel label;
  label.Text = text;
  return engine::codes::LoadCombination(label, std::nullopt, nullptr, std::nullopt);
}

TEST(ResultEntryBlockTest, TheSeriesIsTheSelectedCombinationsAndTheCaseSeriesFollowTheRunsOrder) {
  engine::calculation::CalculationResult calculated;
  calculated.Vectors = SeriesAt(0.5);
  std::vector<engine::calculation::CombinationSetup> setups;
  for (const auto& [label, x] : {std::pair{"first", 1.0}, std::pair{"second", 2.0}}) {
    auto setup = std::make_shared<engine::records::AnalysisSetup>();
    setup->Series = SeriesAt(x);
    setups.push_back({Combination(label), setup});
  }
  calculated.Combinations = std::make_shared<const std::vector<engine::calculation::CombinationSetup>>(setups);
  calculated.CheckResults = std::make_shared<const engine::checks::CheckRunResults>();
  calculated.Evaluation = std::make_shared<const engine::analysis::CheckEvaluation>();
  calculated.Summary = std::make_shared<const engine::analysis::ResultSummary>();
  const auto result = ResultOfRun({}, calculated);
  const auto positionOf = [](const engine::records::AnalysisSeries& s) { return s.Positions[0].Value(); };

  const struct {
    const char* source;
    std::shared_ptr<const engine::codes::LoadCombination> selected;
    double series;
  } cases[] = {
      {"none selected: the governing series", nullptr, 0.5},
      {"the second", std::make_shared<const engine::codes::LoadCombination>(Combination("second")), 2.0},
      {"not in the run: the governing series",
       std::make_shared<const engine::codes::LoadCombination>(Combination("other")), 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const ResultBlock block = ResultEntryBlock::Make(result.get(), c.selected, c.selected != nullptr);
    EXPECT_EQ(c.series, positionOf(block.Series()));
    ASSERT_TRUE(block.CaseSeries().has_value());
    ASSERT_EQ(2u, block.CaseSeries()->size());
    EXPECT_EQ(1.0, positionOf((*block.CaseSeries())[0]));
    EXPECT_EQ(2.0, positionOf((*block.CaseSeries())[1]));
    EXPECT_TRUE(block.Checks() && block.Demands() && block.StressDemands());
    EXPECT_EQ(c.selected != nullptr, block.FadeCurves());
  }

  // Without a run (a result made elsewhere) or without a result, the block is the zeroed one.
  const auto withoutResult = ResultOfRun({}, std::nullopt);
  for (const PresentationResult* none : {static_cast<const PresentationResult*>(nullptr),
                                          static_cast<const PresentationResult*>(withoutResult.get())}) {
    const ResultBlock block = ResultEntryBlock::Make(none, nullptr, false);
    EXPECT_FALSE(block.Checks() || block.Demands() || block.StressDemands() || block.CaseSeries());
    EXPECT_FALSE(block.Series().Positions);
  }
}

// --- A stored example design on a self-updating page.

constexpr double kKipFoot = 1355.8179483314004;  // N·m
constexpr double kFoot = 0.3048;                 // m
// The moment is read at the series' samples, 600 along the member: the one nearest midspan lies
// up to L/1200 off it, where M is below wL²/8 by 4(1/1200)² = 2.8e-6 of it.
constexpr double kSampled = 5e-6;

std::shared_ptr<BoundDesign> ExampleDesign(const char* name) {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  std::ifstream file(std::filesystem::path(root ? root : ".") / "examples" / name);
  EXPECT_TRUE(file) << name;
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  EXPECT_TRUE(reading.Reports.empty());
  return std::make_shared<BoundDesign>(*reading.Document);
}

// The largest bending moment magnitude of a series (N·m).
double PeakMoment(const engine::records::AnalysisSeries& series) {
  double peak = 0.0;
  for (std::int32_t i = 0; i < series.Polynomial2.Count(); ++i) {
    peak = std::max(peak, std::fabs(series.Polynomial2[i].Value()));
  }
  return peak;
}

// A catalogue section: the page has no companion shape.
std::shared_ptr<testing::FakeDocuments> CatalogueDocuments() {
  auto documents = std::make_shared<testing::FakeDocuments>();
  documents->companion = nullptr;
  return documents;
}

struct EnginePage {
  EnginePage()
      : controller(PageControllerOptions{.SelfUpdating = true},
                   PageControllerServices{std::make_shared<testing::FakeDisplay>(1, false),
                                          [this](const PageEditorOptions&) {
                                            auto made = std::make_unique<testing::RecordingEditor>();
                                            editor = made.get();
                                            return made;
                                          },
                                          std::make_shared<testing::FakeHost>(), EngineSectionView::Build,
                                          CatalogueDocuments()}) {
    controller.NotifyC.SetHandler([this](ChannelValue value) {
      EXPECT_TRUE(platform::Runtime::IsMainThread());
      entries.push_back(std::static_pointer_cast<const results::ResultEntry>(value));
    });
  }

  // The entry the page delivers once its channels have flushed.
  std::shared_ptr<const results::ResultEntry> Delivered() {
    entries.clear();
    clock.AdvanceBy(std::chrono::milliseconds(500));
    EXPECT_EQ(1u, entries.size());
    return entries.empty() ? nullptr : entries.back();
  }

  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  testing::RecordingEditor* editor = nullptr;
  PageController controller;
  std::vector<std::shared_ptr<const results::ResultEntry>> entries;
};

TEST(EngineUpdateTest, TheBracedExampleBeamsEntryIsItsLengthAndTheFactoredSimpleSpanMoment) {
  assemblydata::UseShippedCatalogues();
  EnginePage page;
  page.controller.Binding().Apply(ExampleDesign("w18x50-braced-lrfd.json"));
  page.controller.Updates().Schedule(nullptr, true, false);

  // The stored beam: L = 35 ft, simply supported, D = 0.45 kip/ft and L = 0.75 kip/ft over the
  // whole span, no self weight. By hand, strength design governs with 1.2D + 1.6L:
  // w = 1.74 kip/ft, M = wL²/8 = 1.74 × 35² / 8 = 266.4375 kip·ft.
  const auto entry = page.Delivered();
  ASSERT_NE(nullptr, entry);
  EXPECT_NEAR(35.0 * kFoot, entry->Value().BaseValue(), 1e-9);
  const auto& presentation = page.controller.Presentation();
  ASSERT_TRUE(presentation && presentation->Result);
  EXPECT_FALSE(presentation->IsFailedOrSuppressed());
  ASSERT_EQ(1u, presentation->Result->Segments.size());
  EXPECT_NEAR(35.0 * kFoot, presentation->Result->Segments[0].EndPosition.Value(), 1e-9);
  const ResultBlock& block = entry->Block();
  EXPECT_NEAR(266.4375, PeakMoment(block.Series()) / kKipFoot, 266.4375 * kSampled);
  EXPECT_TRUE(block.ShowShear() && block.ShowMoment());
  EXPECT_TRUE(block.Checks().has_value());
  ASSERT_TRUE(block.Demands().has_value());
  ASSERT_TRUE(block.CaseSeries().has_value());
  EXPECT_EQ(presentation->Result->CombinationEntries.size(), block.CaseSeries()->size());
  EXPECT_FALSE(block.FadeCurves());

  // The member's own weight switched on through its binder: the update adds the weight of the
  // section, 490 lb/ft³ × 14.7 in² = 50.02 lb/ft, to the dead load:
  // w = 1.2 × (0.45 + 0.0500208) + 1.6 × 0.75 = 1.8002500 kip/ft, M = 275.6633 kip·ft.
  ValueBinder::ToggleOption(page.controller, nullptr);
  const auto weighted = page.Delivered();
  ASSERT_NE(nullptr, weighted);
  const double selfWeight = 0.490 * 14.7 / 144.0;
  const double expected = (1.2 * (0.45 + selfWeight) + 1.6 * 0.75) * 35.0 * 35.0 / 8.0;
  EXPECT_NEAR(expected, PeakMoment(weighted->Block().Series()) / kKipFoot, expected * kSampled);

  // One combination selected: its own series, drawn over faded curves. 1.4D with the self
  // weight: w = 1.4 × 0.5000208 kip/ft, M = 107.19 kip·ft.
  const auto& run = *presentation->Result->Run;
  ASSERT_TRUE(run.Result && run.Result->Combinations);
  std::shared_ptr<const engine::codes::LoadCombination> deadOnly;
  for (const auto& setup : *page.controller.Presentation()->Result->Run->Result->Combinations) {
    if (setup.Combination.Label.Text == "1.4D") {
      deadOnly = std::make_shared<const engine::codes::LoadCombination>(setup.Combination);
    }
  }
  ASSERT_NE(nullptr, deadOnly);
  page.controller.SelectCombination(deadOnly);
  const auto selected = page.Delivered();
  ASSERT_NE(nullptr, selected);
  EXPECT_TRUE(selected->Block().FadeCurves());
  const double deadMoment = 1.4 * (0.45 + selfWeight) * 35.0 * 35.0 / 8.0;
  EXPECT_NEAR(deadMoment, PeakMoment(selected->Block().Series()) / kKipFoot, deadMoment * kSampled);
}

TEST(EngineUpdateTest, TheEntrysSelectionIsThePagesPositionWithTheSelectedStretchsEnds) {
  assemblydata::UseShippedCatalogues();
  EnginePage page;
  page.controller.Binding().Apply(ExampleDesign("w18x50-braced-lrfd.json"));
  page.controller.Updates().Schedule(nullptr, true, false);
  const auto unselected = page.Delivered();
  ASSERT_NE(nullptr, unselected);
  EXPECT_FALSE(unselected->Selection().has_value()) << "nothing picked at the member start";

  page.controller.SetPrimaryQuantity(testing::Metres(3.0));
  page.editor->selected = EditorElement{EditorElement::Kind::Stretch, 2.0, 4.0, nullptr};
  page.controller.Updates().Schedule(nullptr, true, false);
  const auto entry = page.Delivered();
  ASSERT_NE(nullptr, entry);
  ASSERT_TRUE(entry->Selection() && entry->Selection()->Point);
  EXPECT_EQ(3.0, entry->Selection()->Point->X[0].Value());
  EXPECT_TRUE(entry->Selection()->Point->Y.IsAbsent());
  // The ends drawn in by 1e-14 of themselves, as the span carries them.
  ASSERT_EQ(2u, entry->Selection()->Items.size());
  EXPECT_EQ(2.0 - 2e-14, entry->Selection()->Items[0].X[0].Value());
  EXPECT_EQ(4.0 - 4e-14, entry->Selection()->Items[1].X[0].Value());
}

}  // namespace
}  // namespace ui::navigation
