// Benchmarks of the section properties: the whole property record of a rolled I with fillets
// and no catalogue row (outline at 1024, its measures, both equal-area splits, J and Cw), the
// torsion and warping constants of each kind, the stress profile at 600 levels on the I's
// outline at 1024, and the quadratic crossing test on a 1025-point circle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/analysis/sections/TorsionAndWarpingConstants.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/SectionStress.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/records/MemberModel.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/UnitDefinitions.h"

namespace {

using namespace engine::codes;
using numeric::Quantity;

Quantity Mm(double value) { return Quantity(numeric::UnitDefinitions::Millimetre().Key, value); }

// IPE 300: h 300, b 150, tw 7.1, tf 10.7, r 15.
std::shared_ptr<const IBeamShape> Ipe300() {
  auto beam = std::make_shared<IBeamShape>();
  beam->Height = Mm(300);
  beam->WebThickness = Mm(7.1);
  beam->BottomFlangeWidth = beam->TopFlangeWidth = Mm(150);
  beam->BottomFlangeThickness = beam->TopFlangeThickness = Mm(10.7);
  beam->RootRadius = Mm(15);
  return beam;
}

void SectionPropertiesOfIpe300(benchmark::State& state) {
  engine::records::MemberModel steel;
  steel.ElasticModulus = Quantity(numeric::UnitDefinitions::Gigapascal().Key, 210);
  const std::shared_ptr<const ParametricShape> beam = Ipe300();
  for (auto _ : state) {
    auto record = engine::analysis::SectionPropertiesBuilder::Build(steel, nullptr, beam, 0);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(SectionPropertiesOfIpe300)->Unit(benchmark::kMicrosecond);

// J and Cw of each kind's default shape (the rolled kinds with a root radius); one iteration
// computes both constants of one shape, the argument choosing the kind.
void TorsionAndWarpingOfEachKind(benchmark::State& state) {
  std::unique_ptr<ParametricShape> shape = ShapeModel::CreateForItem(ShapeKinds::kAll[state.range(0)]);
  if (shape->Offers(ShapeOption::RootRadius)) {
    shape->SetRootRadius(Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.1));
  }
  state.SetLabel(std::string(shape->KindName()));
  for (auto _ : state) {
    auto j = engine::analysis::TorsionAndWarpingConstants::TorsionConstant(*shape);
    auto cw = engine::analysis::TorsionAndWarpingConstants::WarpingConstant(*shape);
    benchmark::DoNotOptimize(j);
    benchmark::DoNotOptimize(cw);
  }
}
BENCHMARK(TorsionAndWarpingOfEachKind)->DenseRange(0, 10);

// CHS 219.1 x 8: two 1024-gons, the heaviest outline a 1024 profile meets.
std::shared_ptr<const CircularHollowShape> Chs219() {
  auto tube = std::make_shared<CircularHollowShape>();
  tube->Diameter = Mm(219.1);
  tube->InnerDiameter = Mm(203.1);
  return tube;
}

// Argument 0: IPE 300 (eight fillet arcs, about a hundred points); 1: CHS 219.1 x 8 (2050 points).
void StressProfileAt600LevelsOnA1024Outline(benchmark::State& state) {
  const std::shared_ptr<const ParametricShape> shape =
      state.range(0) == 0 ? std::shared_ptr<const ParametricShape>(Ipe300()) : Chs219();
  state.SetLabel(state.range(0) == 0 ? "IPE 300" : "CHS 219.1 x 8");
  const OutlineWithProperties placed = ShapeOutlines::BuildWithProperties(*shape, 0, 1024);
  const geometry::Box2D box = geometry::SectionOutline::Bounds(placed.Outline);
  const double inertia = placed.Properties.Ixx;
  const double centroidY = placed.Properties.Combined.Centroid.Y();
  for (auto _ : state) {
    const numeric::DoubleVector levels = SectionStress::Levels(box.Start(), box.End(), 600);
    auto shear = SectionStress::ShearFactors(levels, placed.Outline, inertia, centroidY);
    auto bending = SectionStress::BendingFactors(levels, inertia, centroidY);
    benchmark::DoNotOptimize(shear);
    benchmark::DoNotOptimize(bending);
  }
}
BENCHMARK(StressProfileAt600LevelsOnA1024Outline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CrossingTestOfA1025PointCircle(benchmark::State& state) {
  geometry::SectionOutline circle;
  circle.Parts.push_back(geometry::OutlinePart::Pair(
      geometry::SectionOutline::CirclePolygon(std::vector<geometry::Vector2D>{{0.1, 0}, {0, 0}, {0, 0.1}}, 1024), {}));
  for (auto _ : state) {
    bool crossing = geometry::SectionOutline::ProcessSegments(circle);
    benchmark::DoNotOptimize(crossing);
  }
}
BENCHMARK(CrossingTestOfA1025PointCircle)->Unit(benchmark::kMillisecond);

}  // namespace
