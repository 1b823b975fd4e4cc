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

#include "bench/bench_input_panels/PanelPage.h"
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

using benchpanels::LayOutAndDraw;
using benchpanels::PanelPage;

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
