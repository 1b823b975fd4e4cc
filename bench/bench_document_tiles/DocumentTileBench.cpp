// The document tile's main-thread costs on the headless platform: a layout pass and the render of
// a design tile with its symbol preview (a list shows several at once: goal under 8 ms), and
// binding a tile to a stored design (load, units and the rebuilt symbol elements).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "platform/views/Compositor.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "ui/screens/documents/DocumentTile.h"
#include "util/base/GuidText.h"

namespace {

namespace fs = std::filesystem;
using numeric::Quantity;
using numeric::UnitDefinitions;

// A store in a fresh temporary folder and an application context, for as long as it lives.
class TemporaryStore {
 public:
  TemporaryStore() : folder_(fs::temp_directory_path() / ("bench-document-tiles-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>());
  }
  TemporaryStore(const TemporaryStore&) = delete;
  TemporaryStore& operator=(const TemporaryStore&) = delete;
  ~TemporaryStore() {
    services::DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
};

// A 9 m beam with eight point loads, two line loads and three supports, stored; its id.
std::string StoreBeam() {
  engine::records::DesignInput d;
  d.Id = util::GuidText::NewShortId();
  d.Text3 = "Roof beam B-12";
  d.Text4 = "Grid line 4, bays A to D";
  d.Length = Quantity(UnitDefinitions::Metre().Key, 9.0);
  for (int i = 0; i < 8; ++i) {
    engine::records::InputValue load;
    load.Id = "PointLoad" + std::to_string(i) + "AAAAAAAAAAAA";
    load.Position = Quantity(UnitDefinitions::Metre().Key, 1.0 * i + 0.5);
    load.Value = Quantity(UnitDefinitions::Kilonewton().Key, -10.0 - i);
    load.PositionUnit = UnitDefinitions::Metre().Key;
    load.Kind = "Force";
    d.PointLoads->Add(load);
  }
  for (int i = 0; i < 2; ++i) {
    engine::records::RangeInputValue load;
    load.Id = "LineLoad" + std::to_string(i) + "BBBBBBBBBBBBB";
    load.StartPosition = Quantity(UnitDefinitions::Metre().Key, 0.0);
    load.StartValue = Quantity(UnitDefinitions::KilonewtonPerMetre().Key, -2.0 * (i + 1));
    load.EndPosition = Quantity(UnitDefinitions::Metre().Key, 9.0);
    load.EndValue = Quantity(UnitDefinitions::KilonewtonPerMetre().Key, -2.0 * (i + 1));
    load.PositionUnit = UnitDefinitions::Metre().Key;
    load.Kind = "Distributed";
    d.DistributedLoads->Add(load);
  }
  for (int i = 0; i < 3; ++i) {
    engine::records::BoundInputValue node;
    node.Id = "Support" + std::to_string(i) + "CCCCCCCCCCCCCC";
    node.Kind = "Pinned";
    node.Position = Quantity(UnitDefinitions::Metre().Key, 4.5 * i);
    node.PositionUnit = UnitDefinitions::Metre().Key;
    d.Nodes->Add(node);
  }
  engine::project::DocumentStamping::Refresh(d, 1'709'649'000'000);
  engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, d, services::DocumentKey{});
  return *d.Id;
}

// One tile 390 wide, bound to the stored beam: a layout pass, every view drawn again and composed.
void BM_DesignTileLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const TemporaryStore store;
  const std::string id = StoreBeam();
  auto tile = std::make_shared<ui::screens::DocumentTile>();
  const auto view = booted.Show(tile, 390, ui::screens::DocumentTile::kHeight);
  if (!tile->Show(std::string(engine::records::DocumentKinds::Design), id)) {
    state.SkipWithError("the stored design did not load");
    return;
  }
  booted.Harness().RunUntilIdle();
  for (auto _ : state) {
    tile->LayoutChildren();
    tile->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
}
BENCHMARK(BM_DesignTileLayoutAndRender)->Unit(benchmark::kMillisecond);

// Binding the tile as the list does when an entry scrolls into view.
void BM_DesignTileShow(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const TemporaryStore store;
  const std::string id = StoreBeam();
  auto tile = std::make_shared<ui::screens::DocumentTile>();
  (void)booted.Show(tile, 390, ui::screens::DocumentTile::kHeight);
  const std::string kind(engine::records::DocumentKinds::Design);
  for (auto _ : state) benchmark::DoNotOptimize(tile->Show(kind, id));
}
BENCHMARK(BM_DesignTileShow)->Unit(benchmark::kMillisecond);

}  // namespace
