// Benchmarks of the section catalogue over the shipped tables: a whole load (every resource
// read, rows made into items, search texts, grouping, ranges), the first look-up of one section
// in the catalogue start-up makes, a search within one kind and a look-up by name. The tables come
// from PROJECT_SOURCE_DIR when set, else from the source tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/SourceRoot.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "util/core/ContentSource.h"

namespace {

using engine::project::SectionCatalog;

std::shared_ptr<const util::IContentSource> Resources() {
  return std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
}

const SectionCatalog& Loaded() {
  static const auto catalogue = [] {
    auto source = Resources();
    auto made = std::make_shared<SectionCatalog>(source);
    made->Load(SectionCatalog::ListResources(*source));
    return made;
  }();
  return *catalogue;
}

void LoadEveryShippedTable(benchmark::State& state) {
  const auto source = Resources();
  const auto names = SectionCatalog::ListResources(*source);
  for (auto _ : state) {
    SectionCatalog catalogue(source);
    catalogue.Load(names);
    benchmark::DoNotOptimize(catalogue.Count());
  }
}
BENCHMARK(LoadEveryShippedTable)->Unit(benchmark::kMillisecond);

// The catalogue as start-up makes it (CreateCurrent over the shipped resources, which lists them)
// and its first look-up of one section: what member-calc waits for before it checks a design. The
// goal is below 10 ms.
void FirstLookUpOfOneSection(benchmark::State& state) {
  const auto source = Resources();
  for (auto _ : state) {
    auto catalogue = SectionCatalog::CreateCurrent(source);
    auto found = catalogue->FindByName("W18X50");
    benchmark::DoNotOptimize(found.get());
    state.PauseTiming();
    SectionCatalog::SetCurrent(nullptr);
    found.reset();
    catalogue.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstLookUpOfOneSection)->Unit(benchmark::kMillisecond);

// The I-sections (about 470 items) searched for a typed designation.
void SearchWithinOneKind(benchmark::State& state) {
  const auto& catalogue = Loaded();
  for (auto _ : state) {
    auto found = catalogue.Search(engine::codes::ShapeKinds::IBeam, "w18x50");
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(SearchWithinOneKind)->Unit(benchmark::kMicrosecond);

void FindByNameOfALoadedItem(benchmark::State& state) {
  const auto& catalogue = Loaded();
  for (auto _ : state) {
    auto found = catalogue.FindByName("W18X50");
    benchmark::DoNotOptimize(found.get());
  }
}
BENCHMARK(FindByNameOfALoadedItem);

}  // namespace
