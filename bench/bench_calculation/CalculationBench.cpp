// Benchmarks of one whole calculation of a member design: the W18X50 simple span of 35 ft under
// dead and live load with the strength-design code (its two-load combinations), from the
// collected inputs to the result: load case, section resolution, the analysis of the loads and
// of every combination, envelopes, section properties and every check. The fine resolution
// (600 samples, 1024-point outline, 600 profile levels) and the interactive one (50, 64, 20),
// and the interactive entry `Calculation::Run` from the design itself (collection, coarse
// calculation, run summary). Then the same beam under many loads of one kind (point loads, full-span
// distributed loads, distributed loads each over its own stretch) at 10, 100 and 1,000 loads, to
// show how the calculation grows with the loads (Google Benchmark fits the growth; the goal is n
// log n at most and 1,000 loads of each kind below 50 ms).
// The section catalogue comes from PROJECT_SOURCE_DIR when set, else from the source tree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationReport.h"
#include "bench/support/SourceRoot.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "numeric/Decimal.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitPreferences.h"
#include "platform/runtime/MemoryReuse.h"
#include "util/core/ContentSource.h"

namespace {

using engine::records::BoundInputValue;
using engine::records::CalculationInputBlock;
using engine::records::InputValue;
using engine::records::RangeInputValue;
using numeric::Quantity;
using numeric::QuantityKind;

constexpr double kKip = 4448.2216152605;
constexpr double kFoot = 0.3048;
constexpr double kInch = 0.0254;
constexpr double kKsi = 6.894757293168e6;

Quantity Q(QuantityKind kind, double v) { return Quantity::FromBaseValue(kind, v); }

void UseShippedCatalogue() {
  static const bool loaded = [] {
    // As the programs' mains do, so that a calculation is measured with the memory it reuses.
    platform::KeepFreedMemory();
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    // The material list of start-up: the calculation looks the model's material up in it.
    engine::project::MaterialCatalog::Refilter();
    return true;
  }();
  (void)loaded;
}

std::shared_ptr<const RangeInputValue> Uniform(const char* id, double kipPerFoot, double length,
                                               std::optional<std::string> category) {
  const double w = -kipPerFoot * kKip / kFoot;
  RangeInputValue v = engine::records::ToRangeInputValue(Q(QuantityKind::Length, 0), Q(QuantityKind::ForcePerLength, w),
                                                         Q(QuantityKind::Length, length),
                                                         Q(QuantityKind::ForcePerLength, w));
  v.Id = id;
  v.Category = std::move(category);
  return std::make_shared<const RangeInputValue>(std::move(v));
}

std::shared_ptr<const BoundInputValue> Support(const char* id, double at, std::string_view kind) {
  BoundInputValue v = engine::records::ToBoundInputValue(Q(QuantityKind::Length, at), kind, std::nullopt);
  v.Id = id;
  return std::make_shared<const BoundInputValue>(std::move(v));
}

// W18X50 (catalogue), A992, 35 ft, D 0.45 and L 0.75 kip/ft, braced (Lb = 0), no deflection limit.
CalculationInputBlock BracedBeam() {
  const double L = 35 * kFoot;
  CalculationInputBlock c;
  c.DesignId = "w18x50-braced-lrfd";
  c.MemberLength = Q(QuantityKind::Length, L);
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 14.7 * kInch * kInch);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 800 * std::pow(kInch, 4));
  summary->Section = engine::records::SectionChoice{};
  summary->Section->Reference1 = "W18X50";
  c.MemberSummary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->Material = engine::records::MaterialKey{};
  model->Material->MaterialId = "ASTM A992";
  model->MaterialKind = "Steel";
  model->ElasticModulus = Q(QuantityKind::Stress, 29000 * kKsi);
  model->ShearModulus = Q(QuantityKind::Stress, 11200 * kKsi);
  model->YieldStrength = Q(QuantityKind::Stress, 50 * kKsi);
  model->TensileStrength = Q(QuantityKind::Stress, 65 * kKsi);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 0);
  c.MemberModel = model;
  auto parameters = std::make_shared<engine::records::DesignParameters>();
  parameters->UnbracedLength = Q(QuantityKind::Length, 0);
  c.DesignParameters = parameters;
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>();
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector{Uniform("D", 0.45, L, "0"), Uniform("L", 0.75, L, std::nullopt)});
  c.Nodes = std::make_shared<const std::vector<std::shared_ptr<const BoundInputValue>>>(
      std::vector{Support("A", 0, engine::records::ElementKindTags::Pinned),
                  Support("B", L, engine::records::ElementKindTags::Roller)});
  return c;
}

void Calculate(benchmark::State& state, bool coarse) {
  UseShippedCatalogue();
  const CalculationInputBlock inputs = BracedBeam();
  const numeric::UnitPreferences units;
  const std::optional<std::string> code = std::string("LRFD");
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto outcome = engine::calculation::Calculation::RunSingle(code, inputs, nullptr, coarse, units);
    benchmark::DoNotOptimize(outcome);
  }
  benchsupport::ReportAllocations(state, before);
}

void BM_FineCalculationW18x50(benchmark::State& state) { Calculate(state, false); }
void BM_CoarseCalculationW18x50(benchmark::State& state) { Calculate(state, true); }

// The same beam as the design document the interactive screens hold.
std::shared_ptr<const engine::records::DesignInput> BracedBeamDesign() {
  const CalculationInputBlock inputs = BracedBeam();
  auto design = std::make_shared<engine::records::DesignInput>();
  design->Id = inputs.DesignId;
  design->Length = inputs.MemberLength;
  design->Summary = inputs.MemberSummary;
  design->Model = inputs.MemberModel;
  design->Parameters = inputs.DesignParameters;
  design->IncludeSelfWeight = inputs.IncludeSelfWeight;
  for (const auto& d : *inputs.DistributedLoads) design->DistributedLoads->Add(d);
  for (const auto& n : *inputs.Nodes) design->Nodes->Add(n);
  return design;
}

void BM_RunW18x50(benchmark::State& state) {
  UseShippedCatalogue();
  const std::shared_ptr<const engine::records::IDesignDocument> design = BracedBeamDesign();
  const std::optional<std::string> code = std::string("LRFD");
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto summary = engine::calculation::Calculation::Run(code, design, std::nullopt, nullptr);
    benchmark::DoNotOptimize(summary);
  }
  benchsupport::ReportAllocations(state, before);
}

// The braced beam with `count` loads of one kind in place of its two, dead and live in turn, each
// 1/count of the beam's own dead or live load so that the beam stays the same.
enum class LoadKind { Point, FullSpan, Stretch };

CalculationInputBlock ManyLoads(LoadKind kind, int count) {
  CalculationInputBlock c = BracedBeam();
  const double L = c.MemberLength.BaseValue();
  std::vector<std::shared_ptr<const InputValue>> points;
  std::vector<std::shared_ptr<const RangeInputValue>> distributed;
  for (int i = 0; i < count; ++i) {
    const std::string id = "L" + std::to_string(i);
    const std::optional<std::string> category = i % 2 == 0 ? std::optional<std::string>("1") : std::nullopt;
    const double kipPerFoot = (i % 2 == 0 ? 0.45 : 0.75) * 2 / count;
    if (kind == LoadKind::Point) {
      InputValue p = engine::records::ToInputValue(Q(QuantityKind::Length, L * (i + 0.5) / count),
                                                   Q(QuantityKind::Force, -kipPerFoot * kKip / kFoot * L),
                                                   std::nullopt);
      p.Id = id;
      p.Category = category;
      points.push_back(std::make_shared<const InputValue>(std::move(p)));
      continue;
    }
    const double start = kind == LoadKind::FullSpan ? 0 : L * i / count;
    const double end = kind == LoadKind::FullSpan || i + 1 == count ? L : L * (i + 1) / count;
    const double w = -kipPerFoot * kKip / kFoot * (kind == LoadKind::FullSpan ? 1 : count);
    RangeInputValue d = engine::records::ToRangeInputValue(Q(QuantityKind::Length, start), Q(QuantityKind::ForcePerLength, w),
                                                           Q(QuantityKind::Length, end), Q(QuantityKind::ForcePerLength, w));
    d.Id = id;
    d.Category = category;
    distributed.push_back(std::make_shared<const RangeInputValue>(std::move(d)));
  }
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(std::move(points));
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(std::move(distributed));
  return c;
}

void ManyLoadsFine(benchmark::State& state, LoadKind kind) {
  UseShippedCatalogue();
  const CalculationInputBlock inputs = ManyLoads(kind, static_cast<int>(state.range(0)));
  const numeric::UnitPreferences units;
  const std::optional<std::string> code = std::string("LRFD");
  for (auto _ : state) {
    auto outcome = engine::calculation::Calculation::RunSingle(code, inputs, nullptr, false, units);
    benchmark::DoNotOptimize(outcome);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FineCalculationW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoarseCalculationW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ManyLoadsFine, PointLoads, LoadKind::Point)
    ->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyLoadsFine, FullSpanDistributedLoads, LoadKind::FullSpan)
    ->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyLoadsFine, DistributedLoadsOverStretches, LoadKind::Stretch)
    ->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
