// Benchmark of one load case's analysis from its function sets to the envelopes: three point
// loads and two distributed loads on a three-span member with five load combinations, analysed
// once, then per source (the own loads and each combination) the pieces summed, 600 sampling
// positions chosen, every piece sampled and the samples joined.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/analysis/core/LoadFunctions.h"
#include "engine/analysis/member/AnalysisModel.h"
#include "engine/analysis/member/AnalysisResults.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/LoadCaseRecords.h"

namespace {

using engine::analysis::AnalysisModel;
using engine::analysis::AnalysisResults;
using numeric::BoundedDouble;
using numeric::BoundedVector;
namespace analysis = engine::analysis;
namespace codes = engine::codes;
namespace records = engine::records;

// Two benchmarks run the same load case through analysis and sampling, and they differ in where
// the sampling positions are made. MakeCase builds the case before timing starts, calling
// CaseValue once with the plain loads and once for each combination's factor. In the timed loop,
// one piece list is evaluated for each source, sampled piece by piece and joined into envelopes.
// The first benchmark finds the positions again inside the source loop, the second once ahead of
// it. Both report allocations per iteration, so the gain from sharing shows in memory as well as
// in time.
BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

records::PointLoad Point(double position, double value) {
  records::PointLoad p;
  p.Position = F(position);
  p.Value = F(value);
  return p;
}

// Both ends take the same value, so the load is uniform over its length.
records::DistributedLoad Distributed(double start, double end, double value) {
  records::DistributedLoad d;
  d.StartPosition = F(start);
  d.EndPosition = F(end);
  d.StartValue = F(value);
  d.EndValue = F(value);
  return d;
}

// Spans [0, 4], [4, 9] and [9, 12], each component with the sets of its loads (span positions),
// every load scaled by `factor`.
records::LoadCaseValue CaseValue(double factor) {
  const double starts[] = {0, 4, 9};
  const double ends[] = {4, 9, 12};
  // Positions count from the start of the load's own span: Point(2, ...) in the second span, which
  // starts at 4, lies at 6 on the member. The signs stay negative for every factor used here; with
  // 1.4 the first point load becomes -14e3.
  const std::vector<records::LoadRecord> loads[] = {
      {Point(1.5, -10e3 * factor), Distributed(0, 4, -2e3 * factor)},
      {Point(2, -15e3 * factor), Distributed(1, 4, -3e3 * factor)},
      {Point(1, -5e3 * factor)},
  };
  auto components = std::make_shared<std::vector<records::LoadComponent>>();
  for (int s = 0; s < 3; ++s) {
    records::LoadComponent component;
    component.StartPosition = starts[s];
    component.EndPosition = ends[s];
    // The spans share the last two arguments, so their function sets differ only through their
    // bounds and loads.
    component.Terms = std::make_shared<const std::vector<records::PieceValues>>(analysis::LoadFunctions::FromLoads(
        loads[s], F(starts[s]), F(ends[s]), F(200e9), F(8e-5)));
    components->push_back(std::move(component));
  }
  records::LoadCaseValue value;
  value.Loads = records::ComponentArray(std::move(components));
  return value;
}

analysis::LoadCase MakeCase() {
  analysis::LoadCase loadCase;
  // The case's own model carries the loads at factor 1; the combinations below get scaled copies
  // of their own.
  loadCase.Model = CaseValue(1);
  auto entries = std::make_shared<std::vector<analysis::CombinationEntry>>();
  const double factors[] = {1.4, 1.2, 1.6, 0.9, 1.0};
  for (int c = 0; c < 5; ++c) {
    // The list of partial factors is left empty because the scaling is already in the entry's
    // loads: combination 3 has factor 1.6, so its first point load is -16e3. The loop bound must
    // match the number of factors above.
    codes::LoadCombination combination(
        codes::CombinationLabel{"combination " + std::to_string(c + 1), codes::CombinationKind::Strength},
        std::nullopt, std::make_shared<const std::vector<codes::PartialFactor>>(), std::nullopt);
    entries->push_back(analysis::CombinationEntry{combination, CaseValue(factors[c]), {}});
  }
  loadCase.CombinationModels = entries;
  return loadCase;
}

void AnalyseAndEnvelopeFiveCombinations(benchmark::State& state) {
  const analysis::LoadCase loadCase = MakeCase();
  // The empty entry stands for the own loads, so the five combinations make six sources. The names
  // come from the same entries that are analysed, which keeps them in step with the combinations.
  std::vector<std::optional<std::string>> sources{std::nullopt};
  for (const auto& entry : *loadCase.CombinationModels) sources.emplace_back(entry.Combination.Describe());
  // The count is taken after the case and the source names are built, so their allocations stay
  // out of the result.
  const long long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    const analysis::PieceList pieces = AnalysisModel::Analyse(loadCase);
    for (const auto& source : sources) {
      const analysis::ResolvedPieceList resolved = AnalysisModel::EvaluatePieces(pieces, source);
      std::vector<double> breakpoints;
      breakpoints.reserve(2 * resolved.size());
      for (const auto& piece : resolved) {
        breakpoints.push_back(piece->Start().Value());
        breakpoints.push_back(piece->End().Value());
      }
      // The result is read by piece index below, so it must hold a list of positions for each
      // resolved piece, in the same order.
      const auto points = AnalysisResults::EnvelopePoints(breakpoints, records::AnalysisSetup::SampleCountFine);
      std::vector<analysis::PieceSamples> samples;
      samples.reserve(resolved.size());
      for (std::size_t k = 0; k < resolved.size(); ++k) {
        samples.push_back(AnalysisResults::EvaluatePiece(BoundedVector::FromDoubles(points[k]), resolved[k]));
      }
      benchmark::DoNotOptimize(AnalysisResults::ComputeEnvelopes(samples));
    }
  }
  // The counter divides the total by the iterations: 3,000 allocations over 10 iterations are
  // shown as 300.
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(AnalyseAndEnvelopeFiveCombinations)->Unit(benchmark::kMicrosecond);

// The same work as the calculation driver does it: every source's pieces start and end at the
// same breakpoints, so the sampling positions and their bounded vectors are made once and every
// source samples its pieces at them.
void AnalyseAndEnvelopeFiveCombinationsSharedPositions(benchmark::State& state) {
  const analysis::LoadCase loadCase = MakeCase();
  std::vector<std::optional<std::string>> sources{std::nullopt};
  for (const auto& entry : *loadCase.CombinationModels) sources.emplace_back(entry.Combination.Describe());
  const long long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    const analysis::PieceList pieces = AnalysisModel::Analyse(loadCase);
    // The breakpoints come from the pieces before a source is chosen, which is valid only while
    // evaluating for a source leaves their bounds unchanged.
    std::vector<double> breakpoints;
    breakpoints.reserve(2 * pieces.size());
    for (const auto& piece : pieces) {
      breakpoints.push_back(piece->Start().Value());
      breakpoints.push_back(piece->End().Value());
    }
    const auto points = AnalysisResults::EnvelopePoints(breakpoints, records::AnalysisSetup::SampleCountFine);
    std::vector<BoundedVector> positions;
    positions.reserve(points.size());
    // The conversion to bounded vectors happens here once per piece instead of six times, once for
    // each source.
    for (const auto& p : points) positions.push_back(BoundedVector::FromDoubles(p));
    for (const auto& source : sources) {
      const analysis::ResolvedPieceList resolved = AnalysisModel::EvaluatePieces(pieces, source);
      std::vector<analysis::PieceSamples> samples;
      samples.reserve(resolved.size());
      for (std::size_t k = 0; k < resolved.size(); ++k) {
        // Index k pairs shared positions with a resolved piece, so EvaluatePieces has to keep the
        // number and order of the pieces.
        samples.push_back(AnalysisResults::EvaluatePiece(positions[k], resolved[k]));
      }
      benchmark::DoNotOptimize(AnalysisResults::ComputeEnvelopes(samples));
    }
  }
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(AnalyseAndEnvelopeFiveCombinationsSharedPositions)->Unit(benchmark::kMicrosecond);

}  // namespace
