// The two side columns of a wide calculation page on a booted phone page, over a simply supported
// beam (w = 10 kN/m, L = 6 m; the moment every 0.5 m, the flexure check):
// - the page-section controller selecting the flexure page with the full replay of the stored
//   result, laid out and its section drawn into the document recorder (goal: under 16 ms, a frame);
// - the pane switcher switching between the shape and the material pane, laid out (goal: under
//   8 ms a switch).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts, texts and catalogue).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/PositionPage.h"
#include "bench/support/ShownElement.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/core/LockedSection.h"
#include "ui/calculation/pages/PaneSwitcher.h"
#include "ui/calculation/sections/PageSection.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"
#include "util/base/GuidText.h"
#include "util/launch/LaunchOptions.h"

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::Quantity;
using numeric::UnitDefinitions;

using benchsupport::PositionPage;

void PrepareResources() {
  static const bool prepared = [] {
    util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    const auto resources = std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
    engine::project::SectionCatalog::CreateCurrent(resources);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    return true;
  }();
  (void)prepared;
}

ui::results::ResultEntry BeamEntry() {
  std::vector<double> x, m;
  for (int i = 0; i <= 12; ++i) {
    const double at = 0.5 * i;
    x.push_back(at);
    m.push_back(10000.0 * at * (6.0 - at) / 2.0);
  }
  engine::records::AnalysisSeries series;
  series.Positions = BoundedVector::FromDoubles(x);
  series.Polynomial2 = BoundedVector::FromDoubles(m);
  engine::analysis::CheckEvaluation demands;
  engine::analysis::GoverningFlexureValue flexure;
  flexure.Demand = BoundedDouble::FromDouble(45000.0);
  flexure.Capacity = BoundedDouble::FromDouble(134160.0);
  flexure.Ratio = BoundedDouble::FromDouble(45000.0 / 134160.0);
  demands.Flexure.Value = flexure;
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetDemands(demands);
  block.SetShowMoment(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  entry.SetNumberFormat({"Significant", 3});
  entry.SetValue(Quantity(UnitDefinitions::Metre().Key, 6.0));
  return entry;
}

struct SidePage {
  benchsupport::BootedPlatform booted;
  std::unique_ptr<ui::navigation::PageController> controller = bench_page::MakeIdleController();

  SidePage() {
    PrepareResources();
    numeric::UnitPreferences units;
    units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
    units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
    controller->SetPageUnits(units);
    controller->SetPageUnitContext({std::string("Significant"), 3});
  }
};

void BM_SelectSectionWithReplay(benchmark::State& state) {
  SidePage page;
  const auto sections = std::make_shared<ui::calculation::PageSectionController>();
  sections->SetPageController(page.controller.get());
  sections->SetDiagramPages(std::make_shared<PositionPage>(), std::make_shared<PositionPage>());
  benchsupport::ShowOnPage(page.booted, sections);
  sections->ReceiveResult(BeamEntry(), std::nullopt);
  const std::optional<std::string> flexure{std::string(ui::calculation::PageSectionKeys::Flexure)};
  std::size_t commands = 0;
  for (auto _ : state) {
    sections->SelectSection(flexure, false);
    sections->LayoutChildren();
    auto& section = *sections->FindSection(flexure);
    section.LayoutChildren();
    const geometry::Box2D frame = section.Frame();
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    for (const auto& child : section.StackedChildren()) {
      if (child->HiddenOverride().value_or(false)) continue;
      child->LayoutChildren();
      recorder.SaveState();
      recorder.Translate(child->Frame().X(), child->Frame().Y());
      child->Render(recorder);
      recorder.RestoreState();
    }
    commands = recorder.Elements().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_SelectSectionWithReplay)->Unit(benchmark::kMillisecond);

// The subject pane's display settings list the quantity kinds and read the run's context, as the
// application's start publishes them; withdrawn on the main thread when the benchmark ends.
struct PaneServices {
  PaneServices() {
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(
        std::make_shared<services::RunInfo>(util::GuidText::NewGuid(), std::make_shared<services::UserSettings>()));
    services::ApplicationContext::Publish(context);
  }
  ~PaneServices() {
    services::ApplicationContext::Publish(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
  }
  PaneServices(const PaneServices&) = delete;
  PaneServices& operator=(const PaneServices&) = delete;
};

void BM_PaneSwitch(benchmark::State& state) {
  SidePage page;
  const PaneServices services;
  const auto switcher = std::make_shared<ui::calculation::PaneSwitcher>();
  switcher->SetController(page.controller.get());
  switcher->SetLockSection(std::make_shared<services::LockedSection>("page"));
  benchsupport::ShowOnPage(page.booted, switcher);
  bool shape = true;
  for (auto _ : state) {
    if (shape) {
      switcher->ShowShapePane();
    } else {
      switcher->ShowMaterialPane();
    }
    shape = !shape;
    switcher->LayoutChildren();
    page.booted.Harness().RunUntilIdle();
  }
  // Taken off the page while the platform runs: its scroll views leave the keyboard's
  // notifications on the main thread.
  ui::framework::NodeTree::VisitAndNotifyB(*switcher);
  std::dynamic_pointer_cast<platform::View>(switcher->NativePeer())->RemoveFromSuperview();
  page.booted.Harness().RunUntilIdle();
}
BENCHMARK(BM_PaneSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
