// Benchmarks of the member strengths: every strength of one W-shape (classification, F2 limits
// and lateral-torsional buckling at three lengths, E3/E4 compression, shear, tension), and the
// E4-4 root search of a section without an axis of symmetry.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationReport.h"
#include "bench/support/W18x50Section.h"
#include "engine/analysis/member/CheckValues.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/checks/strengths/TensionStrength.h"
#include "engine/records/SectionProperties.h"

namespace {

using benchsupport::ReportAllocations;
using benchsupport::W18x50;
using engine::records::SectionProperties;
using engine::records::SectionSymmetry;

// The section is built once outside the loop, so only the strength calls are timed. One iteration
// makes one pass over all of them, and the reported time is their sum, not the time of a single
// strength.
void AllStrengthsOfAWShape(benchmark::State& state) {
  const SectionProperties s = W18x50();
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::checks::SelectFlexureCase(s));
    // The limits do not depend on the unbraced length, so one result serves the three lengths
    // below. It is dereferenced there without a check, so the section used here must be one for
    // which Compute returns a value.
    const auto limits = engine::checks::FlexuralStrength::Compute(s, std::nullopt);
    for (const double lb : {1.0, 3.5, 8.0}) {
      benchmark::DoNotOptimize(engine::checks::FlexureLimitStates::ForCompactShapes(s, *limits, 1.0, lb));
    }
    benchmark::DoNotOptimize(engine::checks::CompressionStrength::Compute(s, 4, 4, 4));
    benchmark::DoNotOptimize(engine::checks::ShearStrength::Compute(s, std::nullopt, std::nullopt));
    benchmark::DoNotOptimize(engine::checks::TensionStrength::Compute(s, 0.75));
  }
  ReportAllocations(state, before);
}
BENCHMARK(AllStrengthsOfAWShape);

void UnsymmetricBuckling(benchmark::State& state) {
  // The W-shape supplies every property not overwritten here. The polar radius is a set number and
  // is not derived from the shear centre offsets, so whoever changes the offsets must change it
  // too.
  SectionProperties s = W18x50();
  s.ShapeKind = "LippedZ";
  s.Symmetry = SectionSymmetry::None;
  s.ShearCenterX = 0.02;
  s.ShearCenterY = 0.05;
  s.PolarRadiusOfGyration = 0.2;
  engine::analysis::EffectiveLengths lengths;
  // Three different lengths keep the x, y and z terms apart.
  lengths.Lcx = 4;
  lengths.Lcy = 3;
  lengths.Lcz = 3.5;
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::checks::UnsymmetricBucklingStress(s, lengths, s.Area));
  }
  ReportAllocations(state, before);
}
BENCHMARK(UnsymmetricBuckling);

}  // namespace
