// Benchmarks of the result side of a calculation: the combination envelope over seven
// combinations of 600 samples, and the check runs of 600 samples in three segments followed by
// the evaluation and the summary, for a W18X50 (all four runs) and without a section (limits
// only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/AllocationReport.h"
#include "bench/support/W18x50Section.h"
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

using benchsupport::ReportAllocations;
using benchsupport::W18x50;

using numeric::BoundedDouble;
using numeric::BoundedVector;
using engine::records::AnalysisSeries;

// Number of samples in every series here. Series divides by kSamples - 1, so it must stay at 2 or
// more.
constexpr int kSamples = 600;

// Sample i is scale * sin(0.01 * i + phase). The last angle is 5.99 plus the phase, just short of
// a full turn, so a series holds values of both signs.
BoundedVector Wave(double scale, double phase) {
  BoundedVector v(kSamples);
  for (int i = 0; i < kSamples; ++i) v[i] = BoundedDouble::FromDouble(scale * std::sin(0.01 * i + phase));
  return v;
}

// Positions run evenly from 0 at i = 0 to 9.0 at i = 599 (9.0 * 599 / 599). Each member listed in
// kEnvelopeSeries gets the same wave; the others keep their defaults.
AnalysisSeries Series(double scale, double phase) {
  AnalysisSeries s;
  BoundedVector positions(kSamples);
  for (int i = 0; i < kSamples; ++i) positions[i] = BoundedDouble::FromDouble(9.0 * i / (kSamples - 1));
  s.Positions = positions;
  for (auto member : engine::checks::kEnvelopeSeries) s.*member = Wave(scale, phase);
  return s;
}

// Scales 1 to 7 and phases 0 to 1.8 make the largest set change along the length: at sample 0 the
// seventh leads with 7 sin 1.8, about 6.8, while at sample 130 the fourth leads with 4 sin 2.2,
// about 3.2.
void EnvelopeOfSevenCombinations(benchmark::State& state) {
  std::vector<AnalysisSeries> sets;
  for (int c = 0; c < 7; ++c) sets.push_back(Series(1.0 + c, 0.3 * c));
  // Read after the sets are built, so that their allocations are not counted.
  const long long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(engine::checks::CombinationEnvelope::Build(sets));
  ReportAllocations(state, before);
}

// range(0): 1 with the W18X50 (the four runs), 0 without a section (the limits only).
void RunEvaluateSummarise(benchmark::State& state) {
  const bool withSection = state.range(0) != 0;
  const AnalysisSeries own = Series(10.0, 0.0);
  // Two breaks in a length of 9.0 give the segments 0 to 1.5, 1.5 to 7.5 and 7.5 to 9.0. The 9.0
  // has to agree with the last position in Series and with inputs.Length below.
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
  // The inputs point at the local checks, model and parameters, so these must outlive the loop.
  // Without a section, Checks still points at a set, one left as constructed.
  engine::checks::CheckRunInputs inputs;
  inputs.Checks = &checks;
  inputs.Segments = segments;
  inputs.Model = &model;
  inputs.Parameters = &parameters;
  // A single set of results has no spread, so the same series serves as largest and smallest.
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
    // The runs are made anew in each iteration and then shared by both calls, so one timing covers
    // all three steps.
    const auto runs = engine::checks::CheckRunners::Run(inputs);
    benchmark::DoNotOptimize(engine::analysis::ResultEvaluation::Evaluate(sets, selection, runs));
    benchmark::DoNotOptimize(engine::analysis::ResultEvaluation::Summarise(sets, runs));
  }
  ReportAllocations(state, before);
}

}  // namespace

BENCHMARK(EnvelopeOfSevenCombinations);
BENCHMARK(RunEvaluateSummarise)->Arg(1)->Arg(0);
