// Benchmarks of shape outlines: the outline of a rolled I with root and toe radii at the
// resolution of the section properties, its area properties, its plastic moduli about both axes
// (at most 20 halvings per axis, two clips of every polygon each) and the points of one arc,
// with the allocations an arc makes counted.
#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/codes/sections/ArcPoints.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "numeric/UnitDefinitions.h"

namespace {

using engine::codes::IBeamShape;
using engine::codes::ShapeOutlines;

numeric::Quantity Mm(double value) { return numeric::Quantity(numeric::UnitDefinitions::Millimetre().Key, value); }

// IPE 300 with a toe radius added: eight arcs of eleven points at 1024.
IBeamShape RolledI() {
  IBeamShape beam;
  beam.Height = Mm(300);
  beam.WebThickness = Mm(7.1);
  beam.BottomFlangeWidth = Mm(150);
  beam.BottomFlangeThickness = Mm(10.7);
  beam.TopFlangeWidth = Mm(150);
  beam.TopFlangeThickness = Mm(10.7);
  beam.RootRadius = Mm(15);
  beam.ToeRadius = Mm(5);
  return beam;
}

void OutlineOfRolledIAt1024(benchmark::State& state) {
  const IBeamShape beam = RolledI();
  for (auto _ : state) {
    auto outline = ShapeOutlines::FromShape(beam, 1024);
    benchmark::DoNotOptimize(outline);
  }
}
BENCHMARK(OutlineOfRolledIAt1024);

void PropertiesOfRolledIAt1024(benchmark::State& state) {
  const auto polygons = geometry::SectionOutline::ToPolygons(ShapeOutlines::FromShape(RolledI(), 1024));
  for (auto _ : state) {
    auto properties = geometry::SectionOutline::Properties(polygons);
    benchmark::DoNotOptimize(properties);
  }
}
BENCHMARK(PropertiesOfRolledIAt1024);

void EqualAreaSplitBothAxesOfRolledIAt1024(benchmark::State& state) {
  const IBeamShape beam = RolledI();
  for (auto _ : state) {
    auto axes = ShapeOutlines::EqualAreaSplitBothAxes(beam, 1024);
    benchmark::DoNotOptimize(axes);
  }
}
BENCHMARK(EqualAreaSplitBothAxesOfRolledIAt1024);

void ArcPointsAt1024(benchmark::State& state) {
  long long counted = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    auto points = engine::codes::ArcPoints::Create({0.1, 0.2}, {0.015, 0}, 1024, 0, std::numbers::pi / 2, -1);
    counted += AllocationCount() - before;
    benchmark::DoNotOptimize(points);
  }
  state.counters["allocations per arc"] =
      benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ArcPointsAt1024);

}  // namespace
