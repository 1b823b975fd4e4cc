// Reports a benchmark loop's allocations per iteration as its "allocs/iter" counter.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"

namespace benchsupport {

// before: AllocationCount() taken just before the loop.
inline void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace benchsupport
