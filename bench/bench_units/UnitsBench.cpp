// Speed of the two unit operations every calculation input passes through: the base value of a
// quantity in a non-base unit, and a conversion between two keys. Keys are resolved once before
// the loop; the loop must then allocate nothing and look up no text. The allocation counter
// (bench/support/AllocationCount.cpp) proves the first (reported as allocs_per_iter); the second shows in the time.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using numeric::UnitKey;

void ReportAllocations(benchmark::State& state, long long before) {
  const long long count = AllocationCount() - before;
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
}

// A distributed load in kip/ft: one exact ratio applied to the value.
void BM_QuantityBaseValueNonBaseUnit(benchmark::State& state) {
  Quantity load = Quantity::Of(UnitDefinitions::KipPerFoot().Key, 1.25);
  benchmark::DoNotOptimize(load.BaseValue());  // resolves the unit once
  double value = 1.25;
  const long long before = AllocationCount();
  for (auto _ : state) {
    load.SetValue(value);
    benchmark::DoNotOptimize(load.BaseValue());
    value += 1.0;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_QuantityBaseValueNonBaseUnit);

// A base-unit quantity: no arithmetic at all.
void BM_QuantityBaseValueBaseUnit(benchmark::State& state) {
  const Quantity length = Quantity::Of(UnitDefinitions::Metre().Key, 3.5);
  benchmark::DoNotOptimize(length.BaseValue());
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&length);
    benchmark::DoNotOptimize(length.BaseValue());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_QuantityBaseValueBaseUnit);

// ksi to MPa between two non-base units: a double-double quotient of the two factors.
void BM_ConvertByKey(benchmark::State& state) {
  const UnitKey from = UnitDefinitions::KipPerSquareInch().Key;
  const UnitKey to = UnitDefinitions::Megapascal().Key;
  benchmark::DoNotOptimize(UnitKey::Convert(from, to, 1.0));  // resolves both keys once
  double value = 50.0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnitKey::Convert(from, to, value));
    value += 1.0;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ConvertByKey);

// ft² to in² of values whose exact product lies halfway between two doubles: the 106-bit
// product cannot decide them, so each is rounded in exact multi-word arithmetic.
void BM_ConvertExactTie(benchmark::State& state) {
  const UnitKey from = UnitDefinitions::SquareFoot().Key;
  const UnitKey to = UnitDefinitions::SquareInch().Key;
  benchmark::DoNotOptimize(UnitKey::Convert(from, to, 1.0));
  double value = 1.0 + 0x1p-50;  // 144 v = 144 + 4.5 ulp
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(UnitKey::Convert(from, to, value));
    value += 0x1p-49;  // keeps the low bits 100 in binary: every value a tie
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ConvertExactTie);

// The floor: the plain multiply-then-divide of a conversion with no exactness kept.
void BM_PlainMultiplyDivide(benchmark::State& state) {
  double numerator = 4.4482216152605e24;
  double denominator = 6.4516e23;
  double value = 50.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numerator);
    benchmark::DoNotOptimize(denominator);
    benchmark::DoNotOptimize((numerator * value) / denominator);
    value += 1.0;
  }
}
BENCHMARK(BM_PlainMultiplyDivide);

}  // namespace
