// The material picker's main-thread costs on the headless platform, with the shipped material
// catalogue: a layout pass and the render of the selection with 30 visible rows (their results
// shown), of the detail of a grade, and one filter over 2,000 materials handed to the list.
// Goals: each layout + render under 16 ms; a filter under 8 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "platform/views/Compositor.h"
#include "ui/screens/materials/MaterialDetailScreen.h"
#include "ui/screens/materials/MaterialSelectionScreen.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using ui::screens::MaterialDetailScreen;
using ui::screens::MaterialListItem;
using ui::screens::MaterialSelectionScreen;
using ui::screens::RowCalculation;

// The catalogue and the application's texts, once.
void PrepareCatalogue() {
  static const bool prepared = [] {
    engine::project::MaterialCatalog::Refilter();
    util::TextRegistry::LoadDocuments(util::TextRegistry::Default(),
                                      util::ContentSource(benchsupport::SourceRoot() / "resources"));
    return true;
  }();
  (void)prepared;
}

// A calculation that only builds the material's own model: the screens' costs are measured, not
// the engine's.
engine::analysis::ScreenRun OwnModel(const RowCalculation& item) {
  auto run = MaterialDetailScreen::OwnValues(item.Material);
  run.Run.FlexureRatio = 0.6;
  return run;
}

// A design with unit settings, so that every row and value is written.
ui::screens::CalculationSource Source() {
  ui::screens::CalculationSource source;
  source.Subject = std::make_shared<engine::records::DesignInput>();
  engine::records::DesignSettingsBlock settings;
  settings.Code = 4;
  source.Settings = settings;
  return source;
}

// A layout pass and every view drawn again and composed, per iteration.
void LayOutAndRender(benchmark::State& state, benchsupport::BootedPlatform& booted, ui::framework::Element& screen,
                     const platform::View& view) {
  for (auto _ : state) {
    screen.LayoutChildren();
    screen.RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
}

// The selection 390 wide and tall enough for 30 rows of 44 points below its header band and tabs.
void BM_SelectionWithThirtyRowsLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  auto screen = std::make_shared<MaterialSelectionScreen>(&OwnModel);
  screen->SetSource(Source());
  const double height = MaterialSelectionScreen::HeaderHeight() + MaterialSelectionScreen::kTabHeight + 30 * 44.0;
  const auto view = booted.Show(screen, 390, height);
  screen->List()->ShowItems(false);
  booted.Harness().RunUntilIdle();
  LayOutAndRender(state, booted, *screen, *view);
  state.counters["items"] = static_cast<double>(screen->List()->AllItems().size());
}
BENCHMARK(BM_SelectionWithThirtyRowsLayoutAndRender)->Unit(benchmark::kMillisecond);

// The detail of a catalogue grade on a phone, its values calculated.
void BM_DetailLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  auto detail = std::make_shared<MaterialDetailScreen>(&OwnModel);
  detail->SetSource(Source());
  const auto view = booted.Show(detail, 390, 844);
  detail->Select(ui::screens::MakeMaterialItem(engine::project::MaterialCatalog::Visible().at(0)));
  booted.Harness().RunUntilIdle();
  LayOutAndRender(state, booted, *detail, *view);
}
BENCHMARK(BM_DetailLayoutAndRender)->Unit(benchmark::kMillisecond);

// One filter over 2,000 materials (the catalogue repeated), its result handed to the shown list;
// the search alternates so that every filter changes the list.
void BM_FilterTwoThousandMaterials(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  PrepareCatalogue();
  auto screen = std::make_shared<MaterialSelectionScreen>(&OwnModel);
  const auto view = booted.Show(screen, 390, 844);
  const auto catalogue = engine::project::MaterialCatalog::Visible();
  std::vector<MaterialListItem> items;
  while (items.size() < 2000) {
    for (const auto& material : catalogue) {
      if (items.size() == 2000) break;
      items.push_back(ui::screens::MakeMaterialItem(material));
    }
  }
  screen->List()->SetAllItems(std::move(items));
  const std::optional<std::string> searches[2] = {std::string("s3"), std::string("steel a5")};
  std::size_t turn = 0;
  for (auto _ : state) {
    screen->List()->ApplyFilter(0, searches[turn++ & 1U]);
    benchmark::DoNotOptimize(screen->List()->FilteredItems()->size());
  }
  booted.Harness().RunUntilIdle();
}
BENCHMARK(BM_FilterTwoThousandMaterials)->Unit(benchmark::kMillisecond);

}  // namespace
