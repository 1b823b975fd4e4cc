// Benchmarks of the three combination generators for a member with twelve loads of mixed
// categories (dead, live, roof, snow, rain, both winds, temperature, accidental, seismic).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/codes/combinations/CombinationGenerators.h"

namespace {

using engine::codes::CategorizedLoad;
using engine::codes::CombinationGenerators;

std::vector<CategorizedLoad> TwelveLoads() {
  return {{"D1", 0},  {"D2", 1}, {"L1", 3}, {"L2", 4},  {"Lr", 10}, {"S1", 11},
          {"S2", 12}, {"R", 15}, {"W", 13}, {"W'", 14}, {"T", 16},  {"E", 19}};
}

void AllowableStress(benchmark::State& state) {
  const std::vector<CategorizedLoad> loads = TwelveLoads();
  for (auto _ : state) benchmark::DoNotOptimize(CombinationGenerators::BuildAllowableStressCode(loads));
}
BENCHMARK(AllowableStress);

void StrengthDesign(benchmark::State& state) {
  const std::vector<CategorizedLoad> loads = TwelveLoads();
  for (auto _ : state) benchmark::DoNotOptimize(CombinationGenerators::BuildStrengthDesignCode(loads));
}
BENCHMARK(StrengthDesign);

void PartialFactor(benchmark::State& state) {
  std::vector<CategorizedLoad> loads = TwelveLoads();
  loads[10] = {"A", 17};  // an accidental load in place of the temperature
  const std::vector<std::int32_t> numbers{1};
  for (auto _ : state) benchmark::DoNotOptimize(CombinationGenerators::BuildPartialFactorCode(loads, numbers));
}
BENCHMARK(PartialFactor);

}  // namespace
