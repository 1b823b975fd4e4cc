// Benchmarks of the result side of a calculation: the combination envelope over seven
// combinations of 600 samples, and the check runs of 600 samples in three segments followed by
// the evaluation and the summary, for a W18X50 (all four runs) and without a section (limits
// only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/analysis/results/CheckSelection.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/runners/CombinationEnvelope.h"
#include "engine/checks/runners/DesignChecks.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberModel.h"
#include "engine/records/SectionProperties.h"

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using engine::records::AnalysisSeries;

constexpr int kSamples = 600;

// W18X50 in SI (A992).
engine::records::SectionProperties W18x50() {
  engine::records::SectionProperties s;
  s.ShapeKind = "IBeam";
  s.Symmetry = engine::records::SectionSymmetry::Double;
  s.IsAxisAligned = true;
  s.IsMajorAxisBending = true;
  s.Area = 9.48e-3;
  s.ElasticModulus = 200e9;
  s.ShearModulus = 77.2e9;
  s.YieldStrength = 345e6;
  s.TensileStrength = 450e6;
  s.InertiaX = 333e-6;
  s.InertiaY = 16.7e-6;
  s.WarpingConstant = 817e-9;
  s.SectionModulusX = 1.46e-3;
  s.SectionModulusXTop = 1.46e-3;
  s.SectionModulusY = 175e-6;
  s.TorsionConstant = 516e-9;
  s.FlangeCentroidDistance = 0.442;
  s.PlasticModulusX = 1.66e-3;
  s.PlasticModulusY = 272e-6;
  s.RadiusOfGyrationX = 0.187;
  s.RadiusOfGyrationY = 0.0419;
  s.MinFlangeWidth = 0.191;
  s.FlangeWidth = 0.0955;
  s.Depth = 0.457;
  s.FlangeThickness = 0.0145;
  s.WebHeight = 0.408;
  s.WebThickness = 0.00902;
  s.FirstFlange = {0.191, 0.0145};
  s.SecondFlange = {0.191, 0.0145};
  return s;
}

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

BoundedVector Wave(double scale, double phase) {
  BoundedVector v(kSamples);
  for (int i = 0; i < kSamples; ++i) v[i] = BoundedDouble::FromDouble(scale * std::sin(0.01 * i + phase));
  return v;
}

AnalysisSeries Series(double scale, double phase) {
  AnalysisSeries s;
  BoundedVector positions(kSamples);
  for (int i = 0; i < kSamples; ++i) positions[i] = BoundedDouble::FromDouble(9.0 * i / (kSamples - 1));
  s.Positions = positions;
  for (auto member : engine::checks::kEnvelopeSeries) s.*member = Wave(scale, phase);
  return s;
}

void EnvelopeOfSevenCombinations(benchmark::State& state) {
  std::vector<AnalysisSeries> sets;
  for (int c = 0; c < 7; ++c) sets.push_back(Series(1.0 + c, 0.3 * c));
  const long long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(engine::checks::CombinationEnvelope::Build(sets));
  ReportAllocations(state, before);
}

// range(0): 1 with the W18X50 (the four runs), 0 without a section (the limits only).
void RunEvaluateSummarise(benchmark::State& state) {
  const bool withSection = state.range(0) != 0;
  const AnalysisSeries own = Series(10.0, 0.0);
  const std::vector<double> breaks{1.5, 7.5};
  const auto segments = engine::checks::SegmentSet::FromPositions(breaks, 9.0);
  const auto sampleSegments = engine::checks::SegmentSet::SampleSegments(own.Positions, segments);
  engine::records::MemberModel model;
  engine::records::DesignParameters parameters;
  parameters.SegmentRatio = numeric::Decimal(360);
  const std::string_view code = engine::checks::DesignCodeKey::StrengthDesign;
  engine::checks::DesignCheckSet checks;
  if (withSection) {
    checks = engine::checks::DesignChecks::Run(
                 code, std::make_shared<const engine::records::SectionProperties>(W18x50()), parameters, segments,
                 own.Polynomial2, own.Polynomial2)
                 .Checks;
  }
  engine::checks::CheckRunInputs inputs;
  inputs.Checks = &checks;
  inputs.Segments = segments;
  inputs.Model = &model;
  inputs.Parameters = &parameters;
  inputs.LargestMoments = own.Polynomial2;
  inputs.SmallestMoments = own.Polynomial2;
  inputs.SampleSegments = sampleSegments;
  inputs.DesignCode = code;
  inputs.Length = 9.0;
  engine::analysis::CheckSelection selection;
  selection.Flags.fill(true);
  const auto sets = engine::analysis::ResultSets::Single(own);
  const long long before = AllocationCount();
  for (auto _ : state) {
    const auto runs = engine::checks::CheckRunners::Run(inputs);
    benchmark::DoNotOptimize(engine::analysis::ResultEvaluation::Evaluate(sets, selection, runs));
    benchmark::DoNotOptimize(engine::analysis::ResultEvaluation::Summarise(sets, runs));
  }
  ReportAllocations(state, before);
}

}  // namespace

BENCHMARK(EnvelopeOfSevenCombinations);
BENCHMARK(RunEvaluateSummarise)->Arg(1)->Arg(0);
