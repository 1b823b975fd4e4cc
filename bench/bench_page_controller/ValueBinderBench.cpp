// Benchmarks of the value binders' own cost on a self-updating page bound to a design input: an
// accepted length end to end (the gated write, the store through a document code that keeps
// nothing, the run-now update with a section view that builds nothing, the result copy and the
// panel refresh), and one design-parameter row (validation, the record copy under the gate, the
// store, the update and the refresh).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/records/DesignParameters.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PanelRefresh.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "bench/bench_page_controller/IdlePage.h"

namespace {

using bench_page::IdleEditor;
using bench_page::IdleHost;
using bench_page::KeepNothing;
using ui::navigation::PageController;
using ui::navigation::PageEditorOptions;

class IdlePanel final : public ui::navigation::IInputPanel {
 public:
  void Refresh() override { ++refreshes; }
  long refreshes = 0;
};

struct BoundPage {
  BoundPage() {
    controller = bench_page::MakeIdleController();
    design->Parameters = std::make_shared<engine::records::DesignParameters>();
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
  }

  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::unique_ptr<PageController> controller;
  IdlePanel panel;
};

void BM_PushQuantityAccepted(benchmark::State& state) {
  BoundPage page;
  const auto lengths = {numeric::Quantity::Create(numeric::UnitDefinitions::Metre(), 6.0),
                        numeric::Quantity::Create(numeric::UnitDefinitions::Metre(), 7.5)};
  for (auto _ : state) {
    for (const auto& length : lengths) ui::navigation::ValueBinder::PushQuantity(length, *page.controller, &page.panel);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  benchmark::DoNotOptimize(page.panel.refreshes);
}
BENCHMARK(BM_PushQuantityAccepted)->Unit(benchmark::kMicrosecond);

void BM_FieldBinderRow(benchmark::State& state) {
  BoundPage page;
  const std::optional<numeric::Quantity> values[] = {
      numeric::Quantity::Create(numeric::UnitDefinitions::Unitless(), 1.67),
      numeric::Quantity::Create(numeric::UnitDefinitions::Unitless(), 2.0)};
  for (auto _ : state) {
    for (const auto& value : values) ui::navigation::FieldBinder::SetFlexureOmega(page.panel, *page.controller, value);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  benchmark::DoNotOptimize(page.panel.refreshes);
}
BENCHMARK(BM_FieldBinderRow)->Unit(benchmark::kMicrosecond);

}  // namespace

