// The section picker's main-thread costs on the headless platform, with the shipped catalogue and
// the engine's worked example design (a W18X50 beam): a screenful of the picker's rows with their
// outcomes calculated afresh (the outcomes of the first 16 listed sections, then the layout and
// the render of the window), the same with the outcomes kept, the properties screen's layout and
// render, and one frame of a turn (the figure made at the frame's angle and drawn).
// Goals: a screenful with its outcomes under 16 ms; the properties screen under 16 ms; a turn
// frame under 8 ms.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/DesignInput.h"
#include "platform/views/Compositor.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/SectionPickerScreen.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"

namespace {

using ui::screens::SectionPickerScreen;

void PrepareCatalogue() {
  static const bool prepared = [] {
    const auto resources = std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
    engine::project::SectionCatalog::CreateCurrent(resources);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    return true;
  }();
  (void)prepared;
}

// The worked example with the catalogue's default steel.
std::shared_ptr<const engine::records::DesignInput> ExampleDesign() {
  auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
  auto model = std::make_shared<engine::records::MemberModel>(*design->Model);
  model->Material.reset();
  design->Model = model;
  return design;
}

// The picker over the whole phone window, its list refreshed for the design.
std::shared_ptr<SectionPickerScreen> ShowPicker(benchsupport::BootedPlatform& booted,
                                                std::shared_ptr<platform::View>& view) {
  PrepareCatalogue();
  auto screen = std::make_shared<SectionPickerScreen>();
  ui::framework::NodeTree::AttachChild(screen, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*screen);
  view = std::dynamic_pointer_cast<platform::View>(screen->NativePeer());
  booted.Page().AddSubview(view);
  view->SetFrame({0, 0, 390, 844});
  const auto design = ExampleDesign();
  screen->SetFallback({std::any(), design, nullptr});
  screen->SetUnitContext(ui::screens::DesignServices::MakeUnitContext(*design->Settings));
  screen->Refresh();
  booted.Harness().RunUntilIdle();
  return screen;
}

// The sections a phone screen lists first.
std::vector<ui::screens::SectionItem> FirstScreenful(const SectionPickerScreen& screen) {
  auto sections = ui::screens::SectionQueries::FilterAndSort(screen.State()->Settings(), screen.List()->CurrentFamily(),
                                                             screen.List()->Units().IsOtherLengthMetric());
  if (sections.size() > 16) sections.resize(16);
  return sections;
}

// state.range(0) = 1: every outcome calculated again (a new design revision); 0: kept.
void BM_PickerScreenfulWithOutcomes(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<platform::View> view;
  const auto screen = ShowPicker(booted, view);
  const auto sections = FirstScreenful(*screen);
  const bool afresh = state.range(0) != 0;
  const auto design = ExampleDesign();
  for (const auto& section : sections) (void)screen->RowOutcome(section);
  for (auto _ : state) {
    if (afresh) screen->SetFallback({std::any(), design, nullptr});
    for (const auto& section : sections) benchmark::DoNotOptimize(screen->RowOutcome(section));
    screen->LayoutChildren();
    screen->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.counters["rows"] = static_cast<double>(sections.size());
  state.counters["calculations"] = screen->Calculations();
}
BENCHMARK(BM_PickerScreenfulWithOutcomes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The properties of a W18X50 over the list: a layout pass and the window drawn again.
void BM_PropertiesScreenLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<platform::View> view;
  const auto screen = ShowPicker(booted, view);
  screen->ShowSection(ui::screens::DesignServices::LookupCatalogEntry("W18X50"));
  booted.Harness().RunUntilIdle();
  const auto& properties = screen->Properties();
  for (auto _ : state) {
    properties->LayoutChildren();
    properties->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.counters["rows"] = static_cast<double>(properties->List()->Rows().size());
}
BENCHMARK(BM_PropertiesScreenLayoutAndRender)->Unit(benchmark::kMillisecond);

// One frame half way through a quarter turn: the outline and dimensions made at 45 degrees and
// the figure view drawn.
void BM_OneTurnFrame(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<platform::View> view;
  const auto screen = ShowPicker(booted, view);
  screen->ShowSection(ui::screens::DesignServices::LookupCatalogEntry("W18X50"));
  booted.Harness().RunUntilIdle();
  const auto& figure = screen->Properties()->FigureControl();
  const auto figureView = std::dynamic_pointer_cast<platform::View>(figure->ContentView()->NativePeer());
  double t = 0.5;
  for (auto _ : state) {
    figure->ApplyTurnFrame(0, 90, t);
    t = t == 0.5 ? 0.25 : 0.5;
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*figureView, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
}
BENCHMARK(BM_OneTurnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
