// The section browser's main-thread costs on the headless platform, with the shipped catalogue's
// I-sections (the largest family): a layout pass and the render of the whole window, narrow (a
// phone, 390 points) and wide (768 points on a web platform); a search applied to the whole family
// (badges of every family and the list); the shape family picker's first layout and render.
// Goals: layout + render under 16 ms; a search refresh under 16 ms.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "platform/views/Compositor.h"
#include "tests/support/PlatformKindOverride.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/SectionBrowserScreen.h"
#include "ui/screens/sections/ShapeFamilyPicker.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"
#include "util/core/Platform.h"

namespace {

using ui::screens::SectionBrowserScreen;

// The catalogue, its families and the figures' colours, once.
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

std::shared_ptr<platform::View> ShowAt(benchsupport::BootedPlatform& booted,
                                       const std::shared_ptr<ui::framework::Element>& element, double width) {
  return booted.Show(element, width, 844);
}

// A layout pass and every view drawn again and composed (state.range(0): the width; 768 on the
// web platform).
void BM_BrowserLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  const double width = static_cast<double>(state.range(0));
  const auto real = util::Platform::TryCurrent();
  if (width >= SectionBrowserScreen::kWideWidth) {
    util::Platform::SetCurrent(std::make_shared<testsupport::KindPlatform>(real, util::PlatformKind::Web));
  }
  auto screen = std::make_shared<SectionBrowserScreen>();
  const auto view = ShowAt(booted, screen, width);
  screen->Refresh();
  booted.Harness().RunUntilIdle();
  for (auto _ : state) {
    screen->LayoutChildren();
    screen->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.counters["wide"] = screen->WideLayout() ? 1 : 0;
  util::Platform::SetCurrent(real);
}
BENCHMARK(BM_BrowserLayoutAndRender)->Arg(390)->Arg(768)->Unit(benchmark::kMillisecond);

// A changed search applied: every family's badge and the I-sections listed again.
void BM_ApplySearchOnTheLargestFamily(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  auto screen = std::make_shared<SectionBrowserScreen>();
  ShowAt(booted, screen, 390);
  screen->Refresh();
  booted.Harness().RunUntilIdle();
  bool odd = false;
  for (auto _ : state) {
    // Alternating texts, so that every application finds a change.
    auto settings = screen->State()->Settings();
    settings.SetSearchText(std::string(odd ? "" : " "));
    odd = !odd;
    screen->State()->SetSettings(settings);
    screen->ApplySearch();
    booted.Harness().RunUntilIdle();
  }
  state.counters["applications"] = screen->SearchApplications();
}
BENCHMARK(BM_ApplySearchOnTheLargestFamily)->Unit(benchmark::kMillisecond);

// The picker made, shown with every family's tile, laid out and drawn the first time.
void BM_FamilyPickerFirstLayout(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  for (auto _ : state) {
    auto picker = std::make_shared<ui::screens::ShapeFamilyPickerScreen>();
    const auto view = ShowAt(booted, picker, 390);
    picker->List()->ShowAll();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
    view->RemoveFromSuperview();
    ui::framework::NodeTree::VisitAndNotifyB(*picker);
  }
}
BENCHMARK(BM_FamilyPickerFirstLayout)->Unit(benchmark::kMillisecond);

}  // namespace
