// The input panels and a result value section on a booted phone page (375 points wide) bound to a
// page controller over an in-memory design: one layout and drawing of each into the document
// recorder, and one commit of the length row from the keypad's hand-over to the refreshed row (the
// binder's gated write, the store through a document code that keeps nothing, the update
// scheduled but not run, and the panel's refresh; no calculation). Goals: a panel's layout and
// drawing under 16 ms (target 4 ms, eight panels share a screen), a commit under 8 ms. Run from the
// project folder, or with PROJECT_SOURCE_DIR set (the fonts and texts).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/ShownElement.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/CheckResults.h"
#include "engine/records/DesignParameters.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/panels/AnglePanel.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/results/panels/SingleValuePanel.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

// A phone page with a controller bound to a 6 m member at 30°, its own weight applied, n = 360.
struct PanelPage {
  PanelPage() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
    ui::navigation::PageControllerServices services{
        std::make_shared<ui::ios::IosDisplayMetrics>(),
        [](const ui::navigation::PageEditorOptions&) { return std::make_unique<bench_page::IdleEditor>(); },
        std::make_shared<bench_page::IdleHost>(),
        [](const ui::navigation::SectionBuildRequest&) { return ui::navigation::SectionPresentation{}; },
        std::make_shared<bench_page::KeepNothing>()};
    controller = std::make_unique<ui::navigation::PageController>(
        ui::navigation::PageControllerOptions{.SelfUpdating = true}, services);
    design->Length = Quantity::Create(UnitDefinitions::Metre(), 6);
    design->Inclination = Quantity::Create(UnitDefinitions::Degree(), 30);
    design->IncludeSelfWeight = true;
    auto parameters = std::make_shared<engine::records::DesignParameters>();
    parameters->SegmentRatio = numeric::Decimal::FromDouble(360);
    design->Parameters = parameters;
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
    controller->SetPageUnitContext({std::string("Significant"), 4});
  }
  ~PanelPage() {
    for (const auto& panel : panels) panel->SetController(nullptr);
  }

  // The element shown on the page, its controller set, refreshed once.
  template <class Panel>
  std::shared_ptr<Panel> Show() {
    auto panel = std::make_shared<Panel>();
    panel->SetController(controller.get());
    benchsupport::ShowOnPage(booted, panel);
    panel->SetFrame(geometry::Box2D::Init(0, 0, 375, panel->MeasureHeight(375)));
    panels.push_back(panel);
    return panel;
  }

  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::unique_ptr<ui::navigation::PageController> controller;
  std::vector<std::shared_ptr<ui::results::InputPanel>> panels;
};

// Lays the element out at 375 points and draws it and every descendant into a recorder.
void DrawTree(ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  const geometry::Box2D box = element.Frame();
  recorder.SaveState();
  recorder.Translate(box.Left(), box.Top());
  element.Render(recorder);
  for (const auto& child : element.Children()) DrawTree(*child, recorder);
  recorder.RestoreState();
}

void LayOutTree(ui::framework::Element& element) {
  element.LayoutChildren();
  for (const auto& child : element.Children()) LayOutTree(*child);
}

void LayOutAndDraw(benchmark::State& state, ui::framework::Element& element) {
  for (auto _ : state) {
    LayOutTree(element);
    geometry::DrawingRecorder recorder(375, 400);
    DrawTree(element, recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}

void BM_AnglePanelLayOutAndDraw(benchmark::State& state) {
  PanelPage page;
  auto panel = page.Show<ui::results::AnglePanel>();
  auto inputs = std::make_shared<engine::records::CalculationInputBlock>();
  inputs->SelfWeight = 0.0064 * 77000;
  inputs->MemberLength = Quantity::Create(UnitDefinitions::Metre(), 6);
  panel->SetCalculatedInputs(inputs);
  panel->Refresh();
  page.booted.Harness().RunUntilIdle();
  LayOutAndDraw(state, *panel);
}
BENCHMARK(BM_AnglePanelLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_LimitRatioPanelLayOutAndDraw(benchmark::State& state) {
  PanelPage page;
  auto panel = page.Show<ui::results::SingleValuePanel>();
  panel->Refresh();
  page.booted.Harness().RunUntilIdle();
  LayOutAndDraw(state, *panel);
}
BENCHMARK(BM_LimitRatioPanelLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_TensionSectionLayOutAndDraw(benchmark::State& state) {
  PanelPage page;
  auto section = std::make_shared<ui::results::ResultValueSectionD>();
  section->SetController(page.controller.get());
  benchsupport::ShowOnPage(page.booted, section);
  section->SetFrame(geometry::Box2D::Init(0, 0, 375, 3 * 44));
  engine::checks::CheckRunResults checks;
  engine::records::TensionOutcome tension;
  tension.YieldingStrength = 1.3e6;
  tension.RuptureStrength = 1.1e6;
  checks.Tension = tension;
  engine::analysis::CheckEvaluation demands;
  demands.Tension.Value = engine::analysis::GoverningValue{};
  demands.Tension.Value->Demand = numeric::BoundedDouble::FromDouble(4.0e5);
  ui::results::ResultBlock block;
  block.SetChecks(checks);
  block.SetDemands(demands);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  section->Apply(entry);
  page.booted.Harness().RunUntilIdle();
  LayOutAndDraw(state, *section);
  section->SetController(nullptr);
}
BENCHMARK(BM_TensionSectionLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_LengthCommitToRefreshedRow(benchmark::State& state) {
  PanelPage page;
  auto panel = page.Show<ui::results::AnglePanel>();
  panel->Refresh();
  const std::optional<Quantity> lengths[] = {Quantity::Create(UnitDefinitions::Metre(), 7.5),
                                             Quantity::Create(UnitDefinitions::Metre(), 6.0)};
  const auto& commit = panel->LengthRow()->ValueCommitted();
  for (auto _ : state) {
    for (const auto& length : lengths) commit(length);
  }
  if (!page.design->Length || page.design->Length->BaseValue() != 6.0) state.SkipWithError("the length was not stored");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LengthCommitToRefreshedRow)->Unit(benchmark::kMicrosecond);

}  // namespace
