// The calculation page's main-thread costs on the headless platform, over the stored braced W18x50
// beam calculated by the engine: the page's layout with every shown element drawn into a recorder
// on a tablet with the side column; one result through the page (the result copy and every
// channel's delivery to the page's parts after the delays); and a keypad opened on a row of the
// shape panel and closed again, each with the page's layout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/ElementTree.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentJson.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/core/Animator.h"
#include "services/core/AsyncResult.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/base/GuidText.h"
#include "util/launch/LaunchOptions.h"

namespace {

using ui::calculation::CalculationPage;

std::shared_ptr<ui::navigation::BoundDesign> StoredBeam() {
  // The beam names a catalogue section and material: the shipped tables are loaded once.
  static const bool loaded = [] {
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    engine::project::MaterialCatalog::Refilter();
    return true;
  }();
  (void)loaded;
  std::ifstream file(benchsupport::SourceRoot() / "examples" / "w18x50-braced-lrfd.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  return reading.Document ? std::make_shared<ui::navigation::BoundDesign>(*reading.Document) : nullptr;
}

// What the side column's panes list and the figures draw with, put back when the benchmark ends.
struct SideColumnSupport {
  SideColumnSupport() {
    (void)StoredBeam();  // the section catalogue the families are drawn from
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    // The subject pane's settings read the application context the start publishes.
    context_->SetRunInfo(std::make_shared<services::RunInfo>(util::GuidText::NewGuid(),
                                                             std::make_shared<services::UserSettings>()));
    services::ApplicationContext::Publish(context_);
  }
  ~SideColumnSupport() {
    services::ApplicationContext::Publish(nullptr);
    // The platform's host goes with the platform, on the main thread, not at the program's exit.
    services::AsyncResult::SetHost(nullptr);
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
    engine::project::FigureThemeColors::Install(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
  }
  SideColumnSupport(const SideColumnSupport&) = delete;
  SideColumnSupport& operator=(const SideColumnSupport&) = delete;

 private:
  std::shared_ptr<services::ApplicationContext> context_ = std::make_shared<services::ApplicationContext>();
};

// A tablet's page (not compact: the side column exists), calculated once and laid out.
std::shared_ptr<CalculationPage> ShownPage(benchsupport::BootedPlatform& booted, double width, double height) {
  if (width >= 768) booted.Harness().SetIdiom(platform::Idiom::Pad);
  auto display = std::make_shared<ui::ios::IosDisplayMetrics>();
  auto page = std::make_shared<CalculationPage>();
  page->SetDisplay(display);
  page->SetController(std::make_unique<ui::navigation::PageController>(
      ui::navigation::PageControllerOptions{.SelfUpdating = true},
      ui::navigation::PageControllerServices{
          display, [](const ui::navigation::PageEditorOptions&) { return std::make_unique<bench_page::IdleEditor>(); },
          std::make_shared<bench_page::IdleHost>(), ui::navigation::EngineSectionView::Build,
          std::make_shared<bench_page::KeepNothing>()}));
  ui::navigation::PageController& controller = *page->Controller();
  controller.SetPageUnitContext(ui::navigation::PageUnitContext{std::string("Significant"), 4});
  const auto design = StoredBeam();
  controller.Gate().Run([&] { controller.Presenter().SetSource(design); });
  page->SetSymbolEditor(
      ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {}));
  booted.Show(page->Root(), width, height);
  page->Root()->SetFrame(geometry::Box2D::Init(0, 0, width, height));
  controller.Updates().Schedule(nullptr, true, false);
  booted.Harness().Advance(std::chrono::milliseconds(1500));
  booted.Harness().RunUntilIdle();
  page->Layout();
  booted.Harness().RunUntilIdle();
  return page;
}

void BM_CalculationPageLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  SideColumnSupport support;
  const double width = 1024;
  const double height = 768;
  const auto page = ShownPage(booted, width, height);
  page->ShowSidePane();
  booted.Harness().RunUntilIdle();
  if (!page->SidePane() || !page->IsWide()) {
    state.SkipWithError("the page took no wide form");
    return;
  }
  // Every element's layout pass and every shown element drawn, as a frame of the window does.
  for (auto _ : state) {
    page->Layout();
    benchsupport::LayOutTree(*page->Root());
    geometry::DrawingRecorder recorder(width, height);
    benchsupport::DrawShownTree(*page->Root(), recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
  page->DetachHandlers();
}
BENCHMARK(BM_CalculationPageLayoutAndRender)->Unit(benchmark::kMillisecond);

// The calculation itself runs off the main thread in the application; here only the result copy
// of a presentation already computed and the deliveries after the channels' delays are timed.
void BM_CalculationPageResultRoad(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  SideColumnSupport support;
  const auto page = ShownPage(booted, 1024, 768);
  ui::navigation::PageController& controller = *page->Controller();
  const auto presentation = controller.Presentation();
  if (!presentation || !presentation->Result) {
    state.SkipWithError("the example beam gave no result");
    return;
  }
  for (auto _ : state) {
    controller.Results().Apply(nullptr, *presentation);
    booted.Harness().Advance(std::chrono::milliseconds(1000));
    booted.Harness().RunUntilIdle();
  }
  page->DetachHandlers();
}
BENCHMARK(BM_CalculationPageResultRoad)->Unit(benchmark::kMillisecond);

void BM_CalculationPageKeypadOpenAndClose(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  SideColumnSupport support;
  const auto page = ShownPage(booted, 375, 812);
  ui::sketch::ResultRow& row = *page->Body()->ShapePanel()->SecondMomentRow();
  for (auto _ : state) {
    row.OpenKeypad();
    page->Layout();
    benchsupport::LayOutTree(*page->Root());
    page->Controller()->Keypad().Close();
    page->Layout();
    benchsupport::LayOutTree(*page->Root());
  }
  // The delayed scrolls of every opening run before the platform goes.
  booted.Harness().Advance(std::chrono::milliseconds(1000));
  booted.Harness().RunUntilIdle();
  page->DetachHandlers();
}
BENCHMARK(BM_CalculationPageKeypadOpenAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
