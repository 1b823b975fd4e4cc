// The display settings screen of the application's own settings on a booted phone page
// (390 x 844), its settings stored in a settings store in memory:
// - the layout and the drawing of the whole panel (every section down to the about block) into
//   the document recorder (goal: under 16 ms);
// - one tap on a length unit button, alternating between metres and feet: the section's restyle,
//   the usage report and the page's store of the replaced settings record (goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts and texts).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/ElementTree.h"
#include "bench/support/MemorySettingsStore.h"
#include "bench/support/ShownElement.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "ui/screens/settings/DisplaySettingsScreen.h"
#include "util/core/ContentSource.h"
#include "util/core/SettingsStore.h"
#include "util/core/TextRegistry.h"
#include "util/launch/LaunchOptions.h"

namespace {

using benchsupport::MemorySettingsStore;

// The application's settings page with its screen shown over the whole page and loaded.
struct ShownSettings {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
  std::shared_ptr<ui::screens::DisplaySettingsPage> page = std::make_shared<ui::screens::DisplaySettingsPage>();
  std::shared_ptr<ui::screens::DisplaySettingsScreen> screen;

  ShownSettings() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    util::SettingsStore::SetCurrent(store);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(std::make_shared<services::RunInfo>(std::make_shared<services::UserSettings>()));
    services::ApplicationContext::Publish(context);
    screen = std::dynamic_pointer_cast<ui::screens::DisplaySettingsScreen>(page->CreateScreen());
    benchsupport::ShowOnPage(booted, screen);
    page->OnAttach();
    page->Reload();
    booted.Harness().RunUntilIdle();
  }
  ~ShownSettings() {
    page->OnDetach();
    screen->Release();
    booted.Harness().RunUntilIdle();
    services::ApplicationContext::Publish(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
  }
  ShownSettings(const ShownSettings&) = delete;
  ShownSettings& operator=(const ShownSettings&) = delete;
};

void BM_WholePanelLayOutAndDraw(benchmark::State& state) {
  ShownSettings shown;
  const auto& panel = *shown.screen->Panel();
  for (auto _ : state) {
    benchsupport::LayOutTree(*shown.screen);
    // The panel's whole content, not only what the page shows of it.
    geometry::DrawingRecorder recorder(390, panel.MeasureHeight(390) + ui::screens::DisplaySettingsScreen::HeaderHeight());
    benchsupport::DrawTree(*shown.screen, recorder);
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_WholePanelLayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_LengthUnitTapStored(benchmark::State& state) {
  ShownSettings shown;
  const auto& units = *shown.screen->Panel()->Units();
  const auto* length = units.GroupOf("Length");
  if (!length) {
    state.SkipWithError("no length group");
    return;
  }
  std::vector<std::shared_ptr<ui::framework::LabeledControl>> taps;
  for (const auto& button : length->Buttons) {
    const auto* unit = units.UnitOf(*button);
    if (unit && (unit->second.Text() == "m" || unit->second.Text() == "ft")) taps.push_back(button);
  }
  if (taps.size() != 2) {
    state.SkipWithError("no metre and foot buttons");
    return;
  }
  auto& section = *shown.screen->Panel()->Units();
  for (auto _ : state) {
    for (const auto& button : taps) section.OnUnitTapped(*button);
  }
  const auto stored = ui::screens::ApplicationSettings::Record();
  if (!stored || !stored->Item1 || !stored->Item1->contains("Length")) state.SkipWithError("the unit was not stored");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LengthUnitTapStored)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
