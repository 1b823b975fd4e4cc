// Benchmarks of the built-in material lists: their first use (all eight lists built and
// joined) and a later use, which only hands out the list made then.
#include <benchmark/benchmark.h>

#include "engine/codes/materials/BuiltInMaterials.h"

namespace {

using engine::codes::BuiltInMaterials;

// Runs once: the lists are built on first use and kept, so only the first call builds them.
void FirstUseOfTheJoinedLists(benchmark::State& state) {
  for (auto _ : state) {
    auto all = BuiltInMaterials::All();
    benchmark::DoNotOptimize(all.data());
  }
}
BENCHMARK(FirstUseOfTheJoinedLists)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMicrosecond);

void LaterUseOfTheJoinedLists(benchmark::State& state) {
  for (auto _ : state) {
    auto all = BuiltInMaterials::All();
    benchmark::DoNotOptimize(all.data());
  }
}
BENCHMARK(LaterUseOfTheJoinedLists);

}  // namespace
