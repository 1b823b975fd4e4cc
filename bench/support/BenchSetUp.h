// What the benchmarks of the platform stand-in set up alike: the allocation count of a timed
// loop and the source tree's resources (the fonts) as the content source.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/AllocationCount.h"
#include "bench/support/SourceRoot.h"
#include "util/core/ContentSource.h"

namespace benchsupport {

// Reports the allocations made while it lives (the timed loop), per iteration, as the
// "allocs/iter" counter.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
  ~AllocationCounter() {
    state_.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - start_),
                                                        benchmark::Counter::kAvgIterations);
  }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  long long start_;
};

// The resources of the source tree become the content source once
// per process.
inline void UseSourceResources() {
  static const bool done = [] {
    const auto root = benchsupport::SourceRoot();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    return true;
  }();
  (void)done;
}

}  // namespace benchsupport
