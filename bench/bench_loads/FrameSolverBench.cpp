// Benchmarks of the frame solver on members and a storey frame, of the element stiffness, of
// each fixed-end kernel and of the root finder.
#include <benchmark/benchmark.h>

#include <numbers>

#include "engine/loads/ElementStiffness.h"
#include "engine/loads/LoadKernels.h"
#include "engine/loads/LoadModel.h"
#include "engine/loads/LoadSystem.h"
#include "engine/loads/NewtonRootFinder.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/BoundedMatrix.h"

namespace {

using engine::loads::LoadKernels;
using engine::loads::LoadModel;
using engine::loads::LoadSystem;
using engine::records::ElementKindTags;
using engine::records::FrameElement;
using engine::records::FrameModel;
using engine::records::FrameNode;
using engine::records::LoadRecord;
using numeric::BoundedDouble;

BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

// StartPosition isn't set here and keeps the record's default; a caller that wants a load
// beginning further along sets it afterwards, as DistributedLoadFixedEnd does.
engine::records::DistributedLoad Uniform(double w, double length) {
  engine::records::DistributedLoad d;
  d.StartValue = F(w);
  d.EndValue = F(w);
  d.EndPosition = F(length);
  d.Angle = F(std::numbers::pi / 2);
  return d;
}

// The angle is the same quarter turn as in Uniform, so the two kinds of load act along one line.
engine::records::PointLoad Point(double p, double a) {
  engine::records::PointLoad load;
  load.Value = F(p);
  load.Position = F(a);
  load.Angle = F(std::numbers::pi / 2);
  return load;
}

// A continuous member of equal 6 m spans on pinned supports, each span with a uniform load and
// a point load.
FrameModel Member(int spans) {
  std::vector<std::shared_ptr<const engine::records::SpanSupport>> supports;
  // One support more than there are spans, hence the <=: two spans need supports at 0, 6 and 12 m.
  // Only the first is pinned, the rest are rollers.
  for (int i = 0; i <= spans; ++i) {
    auto s = std::make_shared<engine::records::SpanSupport>();
    s->Kind = std::string(i == 0 ? ElementKindTags::Pinned : ElementKindTags::Roller);
    s->Position = 6.0 * i;
    supports.push_back(std::move(s));
  }
  std::vector<engine::loads::SpanLoads> items;
  for (int i = 0; i < spans; ++i) {
    engine::loads::SpanLoads item;
    // True for the final span alone; with two spans that is i = 1.
    item.Span.IsLast = i + 1 == spans;
    item.Span.Modulus = 210e9;
    item.Span.Inertia = 8356e-8;
    item.Span.Area = 53.8e-4;
    item.Span.StartPosition = 6.0 * i;
    item.Span.EndPosition = 6.0 * (i + 1);
    // Support i + 1 ends this span and also starts the next one, so neighbours share the same
    // object and the member is continuous.
    item.Span.StartSupport = supports[static_cast<std::size_t>(i)];
    item.Span.EndSupport = supports[static_cast<std::size_t>(i + 1)];
    // Positions are local to the span, so every span gets the same numbers: the uniform load over
    // its full 6 m and the point load 2 m from its start.
    item.Loads = {LoadRecord(Uniform(-10e3, 6)), LoadRecord(Point(-50e3, 2))};
    items.push_back(std::move(item));
  }
  return LoadModel::BuildFrameModel(items);
}

FrameElement Element(int32_t s, int32_t e, double inertia, double area) {
  FrameElement element;
  element.StartNode = s;
  element.EndNode = e;
  element.Modulus = F(210e9);
  element.Inertia = F(inertia);
  element.Area = F(area);
  return element;
}

// 3 bays of 6 m, 5 storeys of 3.5 m, fixed column bases.
FrameModel StoreyFrame() {
  // Nodes are stored level by level, four to a level, so a node's index is level * 4 + column: 24
  // nodes, and column 2 of level 1 is node 6. The element loops below rely on this order.
  auto nodes = std::make_shared<std::vector<FrameNode>>();
  for (int level = 0; level <= 5; ++level) {
    for (int column = 0; column <= 3; ++column) {
      FrameNode node;
      node.X = 6.0 * column;
      node.Y = 3.5 * level;
      // Sets all three restraints together: true on the ground level, false on every level above
      // it.
      node.FixedX = node.FixedY = node.FixedRotation = level == 0;
      // A sideways load on the first column line at each of the five upper levels, 60e3 in total.
      if (level > 0 && column == 0) node.LoadX = 12e3;
      nodes->push_back(node);
    }
  }
  auto elements = std::make_shared<std::vector<FrameElement>>();
  auto loads = std::make_shared<std::vector<std::vector<LoadRecord>>>();
  for (int level = 1; level <= 5; ++level) {
    for (int column = 0; column <= 3; ++column) {
      // A column joins a node to the one directly above it: for level 1, column 2 that is node 2
      // to node 6.
      elements->push_back(Element((level - 1) * 4 + column, level * 4 + column, 25170e-8, 149e-4));
      // Columns carry no load of their own, but still need an empty entry: ElementLoads is matched
      // to Elements by index, and skipping it would shift the beam loads onto other elements.
      loads->emplace_back();
    }
    for (int column = 0; column < 3; ++column) {
      // A beam joins neighbours on one level: for level 1, column 0 that is node 4 to node 5.
      // Three beams and four columns per storey make 35 elements.
      elements->push_back(Element(level * 4 + column, level * 4 + column + 1, 8356e-8, 53.8e-4));
      loads->push_back({Uniform(-25e3, 6), Point(-30e3, 2)});
    }
  }
  FrameModel model;
  model.Nodes = nodes;
  model.Elements = elements;
  model.ElementLoads = loads;
  return model;
}

// Times a complete solve, assembly included. The model is built before the loop and only read in
// it, so each pass solves the same problem.
void Solve(benchmark::State& state, const FrameModel& model) {
  for (auto _ : state) {
    auto solution = LoadSystem::Solve(model);
    benchmark::DoNotOptimize(solution);
  }
}

// The parts of one solve: assembly (element states, global matrix, loads, supports) and the
// elimination alone on the assembled system.
void Assemble(benchmark::State& state, const FrameModel& model) {
  for (auto _ : state) {
    auto system = LoadSystem::Assemble(model);
    benchmark::DoNotOptimize(system);
  }
}

// The system is assembled once, outside the timing, and is const, so each pass starts from the
// same unreduced matrix and right-hand side.
void Eliminate(benchmark::State& state, const FrameModel& model) {
  const auto system = LoadSystem::Assemble(model);
  for (auto _ : state) {
    auto x = numeric::BoundedMatrix::Solve(system.Stiffness, system.RightHandSide);
    benchmark::DoNotOptimize(x);
  }
}

// The model expression is evaluated inside the registered function, before its timed loop, so
// building the member isn't measured. The second argument only labels the case, as in
// Solve/TwoSpans.
BENCHMARK_CAPTURE(Solve, TwoSpans, Member(2));
BENCHMARK_CAPTURE(Solve, TenSpans, Member(10));
BENCHMARK_CAPTURE(Assemble, TenSpans, Member(10));
BENCHMARK_CAPTURE(Eliminate, TenSpans, Member(10));
BENCHMARK_CAPTURE(Solve, ThirtySpans, Member(30));
BENCHMARK_CAPTURE(Solve, FiveStoreysThreeBays, StoreyFrame());

// Adds the end releases and the shear properties that Element leaves at their defaults. Node
// numbers 0 and 1 are nominal here, since the benchmarks pass the geometry separately.
FrameElement Beam(bool startReleased, bool endReleased) {
  FrameElement e = Element(0, 1, 8356e-8, 53.8e-4);
  e.StartReleased = startReleased;
  e.EndReleased = endReleased;
  e.ShearModulus = F(81e9);
  e.ShearArea = F(25.7e-4);
  return e;
}

// Only end.X is set, so the 6 m length along X relies on the other coordinates defaulting to zero.
engine::records::ElementGeometry Geometry() {
  FrameNode start;
  FrameNode end;
  end.X = 6;
  return LoadKernels::Geometry(start, end);
}

void ElementStiffnessLocal(benchmark::State& state) {
  const FrameElement element = Beam(false, false);
  const auto geometry = Geometry();
  for (auto _ : state) {
    auto k = engine::loads::ElementStiffness::Local(element, geometry);
    benchmark::DoNotOptimize(k);
  }
}
BENCHMARK(ElementStiffnessLocal);

// Kernel is deduced from a function name, so that name must stay a single function; adding an
// overload would break the deduction. Load must be the type the kernel takes third.
template <class Load, class Kernel>
void FixedEnd(benchmark::State& state, const Load& load, Kernel kernel) {
  // The far end is released and the near end is not, so the kernels run with unequal end
  // conditions.
  const FrameElement element = Beam(false, true);
  const auto geometry = Geometry();
  for (auto _ : state) {
    auto actions = kernel(element, geometry, load);
    benchmark::DoNotOptimize(actions);
  }
}

void PointLoadFixedEnd(benchmark::State& state) { FixedEnd(state, Point(-50e3, 2), LoadKernels::PointLoadFixedEnd); }
void PointMomentFixedEnd(benchmark::State& state) {
  engine::records::PointMoment m;
  m.Value = F(20e3);
  m.Position = F(2);
  FixedEnd(state, m, LoadKernels::PointMomentFixedEnd);
}
void DistributedLoadFixedEnd(benchmark::State& state) {
  // The 4.5 becomes the end position, not the loaded length. With the start moved to 1.5 and the
  // end value changed, the load goes from -10e3 to -4e3 over the middle 3 m of the 6 m beam.
  auto d = Uniform(-10e3, 4.5);
  d.StartPosition = F(1.5);
  d.EndValue = F(-4e3);
  FixedEnd(state, d, LoadKernels::DistributedLoadFixedEnd);
}
BENCHMARK(PointLoadFixedEnd);
BENCHMARK(PointMomentFixedEnd);
BENCHMARK(DistributedLoadFixedEnd);

void RootOfTwo(benchmark::State& state) {
  for (auto _ : state) {
    // The second function must be the derivative of the first. From the start value 1, a Newton
    // step gives 1 - (-1) / 2 = 1.5, and the next 1.5 - 0.25 / 3, about 1.4167, closing in on
    // 1.4142.
    auto root = engine::loads::NewtonRootFinder::Solve([](BoundedDouble x) { return x * x - 2; },
                                                       [](BoundedDouble x) { return 2 * x; }, F(1));
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(RootOfTwo);

}  // namespace
