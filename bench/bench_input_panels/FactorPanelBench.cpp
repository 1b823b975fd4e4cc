// The four design-factor panels on a booted phone page (375 points wide), after a result whose
// checks all ran (the code's factors of a W18X50 under the allowable-stress code, its buckling
// limits and two 3 m segments): one layout and drawing of each into the document recorder, and
// one commit of the flexure Ω row from the keypad's hand-over to the refreshed row (the binder's
// gated write, the store through a document code that keeps nothing, the update scheduled but not
// run, and the panel's refresh; no calculation). Goals: under 4 ms per panel's layout and drawing,
// under 8 ms per commit.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/bench_input_panels/PanelPage.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "ui/results/panels/DetailPanel.h"
#include "ui/results/panels/KindRowsPanel.h"
#include "ui/results/panels/PositiveValuesPanel.h"
#include "ui/results/panels/WideKindRowsPanel.h"

namespace {

using benchpanels::LayOutAndDraw;
using benchpanels::PanelPage;

std::shared_ptr<const engine::calculation::CalculationResult> AllChecksResult() {
  auto checks = std::make_shared<engine::checks::DesignCheckSet>();
  checks->Compression = engine::records::ResistanceFactorSet{};
  checks->Compression->Omega = 1.67;
  checks->Compression->Phi = 0.9;
  checks->Compression->EffectiveLengthFactorX = 1.0;
  checks->Compression->EffectiveLengthFactorY = 1.0;
  checks->Compression->EffectiveLengthFactorZ = 1.0;
  engine::records::FlexureCheckSetup flexure;
  flexure.Omega = 1.67;
  flexure.Phi = 0.9;
  auto limits = std::make_shared<engine::records::LateralBucklingLimits>();
  limits->Mp = 570.6e3;
  limits->Mr = 351.6e3;
  limits->Lp = 1.7764;
  limits->Lr = 5.1650;
  flexure.LateralBucklingLimits = limits;
  flexure.HasLateralBucklingLimits = true;
  flexure.LateralBucklingApplies = true;
  flexure.DesignPlasticMoment = limits->Mp / 1.67;
  flexure.DesignLimitingMoment = limits->Mr / 1.67;
  flexure.MaxSegmentLength = 3.0;
  checks->Flexure = flexure;
  checks->Shear = engine::records::ShearFactorSet{};
  checks->Shear->Omega = 1.5;
  checks->Shear->Phi = 1.0;
  engine::records::TensionFactorSet tensionFactors;
  tensionFactors.OmegaYielding = 1.67;
  tensionFactors.OmegaRupture = 2.0;
  tensionFactors.PhiYielding = 0.9;
  tensionFactors.PhiRupture = 0.75;
  tensionFactors.EffectiveAreaRatio = 0.75;
  checks->Tension = tensionFactors;
  auto outcomes = std::make_shared<engine::checks::CheckRunResults>();
  outcomes->Flexure = engine::records::FlexureOutcome{};
  outcomes->Compression = engine::records::CompressionOutcome{};
  outcomes->Shear = engine::records::ShearOutcome{};
  engine::records::TensionOutcome tension;
  tension.YieldingStrength = 1.3e6;
  tension.RuptureStrength = 1.1e6;
  outcomes->Tension = tension;
  auto result = std::make_shared<engine::calculation::CalculationResult>();
  result->Checks = checks;
  result->CheckResults = outcomes;
  return result;
}

template <class Panel>
void BM_FactorPanelLayOutAndDraw(benchmark::State& state) {
  PanelPage page;
  auto panel = std::make_shared<Panel>();
  panel->SetDesignCode(std::string("ASD"));
  panel->SetLastResult(AllChecksResult());
  panel->SetController(page.controller.get());
  benchsupport::ShowOnPage(page.booted, panel);
  panel->Refresh();
  panel->SetFrame(geometry::Box2D::Init(0, 0, 375, panel->MeasureHeight(375)));
  page.panels.push_back(panel);
  page.booted.Harness().RunUntilIdle();
  LayOutAndDraw(state, *panel);
}
BENCHMARK(BM_FactorPanelLayOutAndDraw<ui::results::KindRowsPanel>)->Name("BM_CompressionFactorsLayOutAndDraw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactorPanelLayOutAndDraw<ui::results::DetailPanel>)->Name("BM_FlexureFactorsLayOutAndDraw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactorPanelLayOutAndDraw<ui::results::PositiveValuesPanel>)->Name("BM_ShearFactorsLayOutAndDraw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactorPanelLayOutAndDraw<ui::results::WideKindRowsPanel>)->Name("BM_TensionFactorsLayOutAndDraw")
    ->Unit(benchmark::kMillisecond);

void BM_FactorCommitToRefreshedRow(benchmark::State& state) {
  PanelPage page;
  auto panel = std::make_shared<ui::results::DetailPanel>();
  panel->SetDesignCode(std::string("ASD"));
  panel->SetLastResult(AllChecksResult());
  panel->SetController(page.controller.get());
  benchsupport::ShowOnPage(page.booted, panel);
  page.panels.push_back(panel);
  panel->Refresh();
  const std::optional<numeric::Quantity> factors[] = {
      numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, 2.0),
      numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, 1.67)};
  const auto& commit = panel->Factors().SafetyRow->ValueCommitted();
  for (auto _ : state) {
    for (const auto& factor : factors) commit(factor);
  }
  const auto& parameters = page.design->Parameters;
  if (!parameters || !parameters->FlexureSafetyFactor || parameters->FlexureSafetyFactor->ToDouble() != 1.67) {
    state.SkipWithError("the factor was not stored");
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FactorCommitToRefreshedRow)->Unit(benchmark::kMicrosecond);

}  // namespace
