// Benchmarks of a solved element's displacement fields at the 50 positions of a coarse result,
// and of the load model of a solved two-span member.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/loads/LoadKernels.h"
#include "engine/loads/LoadModel.h"
#include "engine/loads/LoadSystem.h"
#include "engine/records/ElementKindTags.h"

namespace {

using engine::loads::LoadKernels;
using engine::loads::LoadModel;
using engine::loads::LoadSystem;
using engine::loads::SpanLoads;
using engine::records::LoadRecord;
using numeric::BoundedDouble;
using numeric::BoundedVector;

// Wraps a plain double as the number type that the load records and kernels take.
BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

// The support is handed out through a shared pointer because two neighbouring spans can refer to
// the same one.
std::shared_ptr<engine::records::SpanSupport> Support(std::string_view kind, double position) {
  auto s = std::make_shared<engine::records::SpanSupport>();
  s->Kind = std::string(kind);
  s->Position = position;
  return s;
}

// Two spans of 6 m, each with a point load, a point moment and a distributed load.
std::vector<SpanLoads> TwoSpans() {
  using Kinds = engine::records::ElementKindTags;
  const auto a = Support(Kinds::Pinned, 0);
  // This one object ends the first span and starts the second, so both spans meet at exactly 6 m.
  const auto b = Support(Kinds::Roller, 6);
  const auto c = Support(Kinds::Roller, 12);
  std::vector<SpanLoads> items(2);
  for (int i = 0; i < 2; ++i) {
    engine::records::PointLoad point;
    point.Value = F(-50000);
    // Load positions count from the start of their own span: the second span runs from 6 to 12 m,
    // yet carries the same 2, 4 and 0.5 to 5.5 as the first.
    point.Position = F(2);
    point.Angle = F(1.3);
    engine::records::PointMoment moment;
    moment.Value = F(20000);
    moment.Position = F(4);
    engine::records::DistributedLoad spread;
    spread.StartValue = F(-8000);
    spread.EndValue = F(-12000);
    spread.StartPosition = F(0.5);
    spread.EndPosition = F(5.5);
    SpanLoads& item = items[static_cast<std::size_t>(i)];
    item.Span.IsLast = i == 1;
    item.Span.Modulus = 210e9;
    item.Span.Inertia = 8356e-8;
    item.Span.Area = 53.8e-4;
    item.Span.StartSupport = i == 0 ? a : b;
    item.Span.EndSupport = i == 0 ? b : c;
    // Taken from the supports rather than typed again, so a span's ends can't drift from the
    // supports it names: 0 to 6 for the first, 6 to 12 for the second.
    item.Span.StartPosition = item.Span.StartSupport->Position;
    item.Span.EndPosition = item.Span.EndSupport->Position;
    item.Loads = {point, moment, spread};
  }
  return items;
}

void EvaluateAt50Positions(benchmark::State& state) {
  const auto items = TwoSpans();
  const auto model = LoadModel::BuildFrameModel(items);
  const auto solution = LoadSystem::Solve(model);
  // A reference into the solution, which must therefore stay alive for the whole loop.
  const auto& result = solution->ElementResults[0];
  BoundedVector positions(50);
  // Fifty points leave 49 gaps of about 0.122 m, hence the divisor: i = 0 gives 0 and i = 49 gives
  // 6.0 * 49 / 49 = 6, the far end of the span.
  for (int32_t i = 0; i < 50; ++i) positions[i] = F(6.0 * i / 49);
  for (auto _ : state) {
    // Only the evaluation is timed. Element, loads and result must all come from the same index,
    // here 0.
    auto fields = LoadKernels::EvaluateAtPositions(model.Elements->at(0), model.ElementLoads->at(0), result.Length,
                                                   *result.Deformation, positions);
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(EvaluateAt50Positions);

void BuildTwoSpans(benchmark::State& state) {
  const auto items = TwoSpans();
  const auto model = LoadModel::BuildFrameModel(items);
  const auto solution = LoadSystem::Solve(model);
  // Same order as the items the model was built from, so span 0 goes with element 0 and its loads.
  const std::vector<engine::records::LoadSpan> spans{items[0].Span, items[1].Span};
  for (auto _ : state) {
    auto built = LoadModel::Build(*model.ElementLoads, solution->NodeResults, solution->ElementResults, spans,
                                  *model.Nodes, *model.Elements);
    benchmark::DoNotOptimize(built);
  }
}
BENCHMARK(BuildTwoSpans);

}  // namespace
