// Benchmarks of the member strengths: every strength of one W-shape (classification, F2 limits
// and lateral-torsional buckling at three lengths, E3/E4 compression, shear, tension), and the
// E4-4 root search of a section without an axis of symmetry.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "engine/analysis/member/CheckValues.h"
#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/checks/strengths/FlexureCase.h"
#include "engine/checks/strengths/ShearStrength.h"
#include "engine/checks/strengths/TensionStrength.h"
#include "engine/records/SectionProperties.h"

namespace {

using engine::records::SectionProperties;

// Reports the allocations per iteration of the loop that just ran.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
using engine::records::SectionSymmetry;

// W18X50 in SI (A992).
SectionProperties W18x50() {
  SectionProperties s;
  s.ShapeKind = "IBeam";
  s.Symmetry = SectionSymmetry::Double;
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

void AllStrengthsOfAWShape(benchmark::State& state) {
  const SectionProperties s = W18x50();
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::checks::SelectFlexureCase(s));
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
  SectionProperties s = W18x50();
  s.ShapeKind = "LippedZ";
  s.Symmetry = SectionSymmetry::None;
  s.ShearCenterX = 0.02;
  s.ShearCenterY = 0.05;
  s.PolarRadiusOfGyration = 0.2;
  engine::analysis::EffectiveLengths lengths;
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
