// Benchmarks of the member's load effects and of the span split: a distributed load's effects
// at the 600 positions of a fine result, the sum of 100 loads at one position, and 50 loads
// placed over 10 spans.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/analysis/member/LoadCases.h"
#include "engine/analysis/member/LoadEffects.h"
#include "engine/records/ElementKindTags.h"

namespace {

using engine::analysis::LoadCases;
using engine::analysis::LoadEffects;
using numeric::BoundedDouble;
using numeric::BoundedVector;
namespace records = engine::records;

BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

records::DistributedLoad Distributed(double start, double end, double startValue, double endValue) {
  records::DistributedLoad d;
  d.StartPosition = F(start);
  d.EndPosition = F(end);
  d.StartValue = F(startValue);
  d.EndValue = F(endValue);
  return d;
}

records::PointLoad Point(double position, double value) {
  records::PointLoad p;
  p.Position = F(position);
  p.Value = F(value);
  return p;
}

std::vector<records::LoadRecord> MixedLoads(int count, double length) {
  std::vector<records::LoadRecord> loads;
  for (int i = 0; i < count; ++i) {
    const double x = length * (i + 0.5) / count;
    switch (i % 3) {
      case 0:
        loads.emplace_back(Point(x, 1e3 * (i + 1)));
        break;
      case 1: {
        records::PointMoment m;
        m.Position = F(x);
        m.Value = F(250.0 * i);
        loads.emplace_back(m);
        break;
      }
      default:
        loads.emplace_back(Distributed(0.3 * x, x + 0.37 * length * (count - i) / count, 2e3, 5e3));
        break;
    }
  }
  return loads;
}

// A call at 600 positions makes about 25 vectors of 9.6 KB. When they are the top of a fresh
// heap, glibc hands the freed top back to the system after every call (its trim threshold is
// 128 KB), and the benchmark then times brk calls and page faults rather than the computation.
// The first benchmark keeps glibc's default so that this cost stays visible; the second holds
// trimming off for the rest of the run to time the computation alone.
void RunDistributedLoadEffects600(benchmark::State& state) {
  BoundedVector positions(600);
  for (int32_t i = 0; i < 600; ++i) positions[i] = F(6.0 * i / 599);
  for (auto _ : state) {
    auto effects = LoadEffects::DistributedLoadEffects(positions, F(1.25), F(0), F(2e3), F(4.5), F(0), F(6e3));
    benchmark::DoNotOptimize(effects);
  }
}

void DistributedLoadEffects600(benchmark::State& state) { RunDistributedLoadEffects600(state); }
BENCHMARK(DistributedLoadEffects600);

void DistributedLoadEffects600WithoutHeapTrim(benchmark::State& state) {
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  RunDistributedLoadEffects600(state);
}
BENCHMARK(DistributedLoadEffects600WithoutHeapTrim);

void SumAt100Loads(benchmark::State& state) {
  const std::vector<records::LoadRecord> loads = MixedLoads(100, 12);
  for (auto _ : state) benchmark::DoNotOptimize(LoadEffects::SumAt(loads, 7.3));
}
BENCHMARK(SumAt100Loads);

void DistributeLoads50Over10Spans(benchmark::State& state) {
  std::vector<engine::analysis::SupportRef> nodes;
  for (int i = 0; i <= 10; ++i) {
    auto s = std::make_shared<records::SpanSupport>();
    s->Kind = std::string(i == 5 ? records::ElementKindTags::Hinge : records::ElementKindTags::Pinned);
    s->Position = 1.2 * i;
    nodes.push_back(s);
  }
  const auto values = LoadCases::RepeatSpanValues(11, 2.1e11, 8.356e-5, 5.381e-3);
  std::vector<records::LoadSpan> spans;
  for (int32_t i = 1; i <= 10; ++i) spans.push_back(LoadCases::BuildSpan(nodes, values, i));
  spans.back().IsLast = true;
  const std::vector<records::LoadRecord> loads = MixedLoads(50, 12);
  for (auto _ : state) benchmark::DoNotOptimize(LoadCases::DistributeLoads(spans, loads));
}
BENCHMARK(DistributeLoads50Over10Spans);

}  // namespace
