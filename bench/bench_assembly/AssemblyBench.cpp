// Benchmarks of the design assembly: the screens' run with a chosen material (the interactive
// resolution, with and without the calculation, so the share of the design copy and the model
// build shows), the page run of one design (the fine resolution with its page values), and the
// member summary and full section properties of a catalogue row. The member is the W18X50 simple
// span of 35 ft under D 0.45 and L 0.75 kip/ft with the strength-design code (AISC Design Example
// F.1-1A). The section catalogue comes from PROJECT_SOURCE_DIR when set, else from the source tree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationReport.h"
#include "bench/support/SourceRoot.h"
#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/DesignSections.h"
#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "numeric/BoundedDouble.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitPreferences.h"
#include "util/core/ContentSource.h"

namespace {

using engine::analysis::DesignModels;
using engine::records::DesignInput;
using numeric::BoundedDouble;
using numeric::Quantity;
using numeric::QuantityKind;

constexpr double kKip = 4448.2216152605;
constexpr double kFoot = 0.3048;
const double kSpan = 35 * kFoot;

Quantity Q(QuantityKind kind, double v) { return Quantity::FromBaseValue(kind, v); }

const std::shared_ptr<const engine::codes::PropertySet>& W18x50Row() {
  static const std::shared_ptr<const engine::codes::PropertySet> row = [] {
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    engine::project::MaterialCatalog::Refilter();
    return engine::project::SectionCatalog::Current()->FindByName("W18X50");
  }();
  return row;
}

engine::records::RangeInputValue Uniform(const char* id, double kipPerFoot, std::optional<std::string> category) {
  const double w = -kipPerFoot * kKip / kFoot;
  engine::records::RangeInputValue v = engine::records::ToRangeInputValue(
      Q(QuantityKind::Length, 0), Q(QuantityKind::ForcePerLength, w), Q(QuantityKind::Length, kSpan),
      Q(QuantityKind::ForcePerLength, w));
  v.Id = id;
  v.Category = std::move(category);
  return v;
}

engine::records::BoundInputValue Support(const char* id, double at, std::string_view kind) {
  engine::records::BoundInputValue v =
      engine::records::ToBoundInputValue(Q(QuantityKind::Length, at), kind, std::nullopt);
  v.Id = id;
  return v;
}

// The catalogue's W18X50 in its own steel on pin and roller, braced along its length (Lb = 0),
// own weight off (the dead load includes it).
std::shared_ptr<const DesignInput> F11ADesign() {
  const Quantity length = Q(QuantityKind::Length, kSpan);
  auto [summary, model] =
      DesignModels::BuildForSection(std::nullopt, *W18x50Row(), 0, numeric::UnitPreferences::Create(), length);
  auto design = std::make_shared<DesignInput>();
  design->Id = "f11a";
  design->DesignCodeKey = "LRFD";
  design->Length = length;
  design->Summary = std::make_shared<const engine::records::MemberSummary>(std::move(summary));
  design->Model = std::move(model);
  auto parameters = std::make_shared<engine::records::DesignParameters>();
  parameters->UnbracedLength = Q(QuantityKind::Length, 0);
  design->Parameters = parameters;
  design->DistributedLoads->Add(Uniform("D", 0.45, "0"));
  design->DistributedLoads->Add(Uniform("L", 0.75, std::nullopt));
  design->Nodes->Add(Support("A", 0, engine::records::ElementKindTags::Pinned));
  design->Nodes->Add(Support("B", kSpan, engine::records::ElementKindTags::Roller));
  return design;
}

engine::codes::MaterialRecord SectionSteel() {
  return engine::project::MaterialCatalog::Resolve(engine::project::SectionQuantities::SelectionOf(*W18x50Row()));
}

void Overrides(benchmark::State& state, bool run) {
  const auto design = F11ADesign();
  const engine::codes::MaterialRecord steel = SectionSteel();
  const auto units = numeric::UnitPreferences::Create();
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto result = engine::analysis::ScreenCalculation::RunWithOverrides(design, nullptr, steel, units, std::nullopt, run);
    benchmark::DoNotOptimize(result);
  }
  benchsupport::ReportAllocations(state, before);
}

// The whole screen run: copy, model build and the calculation at the interactive resolution.
void BM_RunWithOverridesF11A(benchmark::State& state) { Overrides(state, true); }
// Only the copy and the model build: their share of the run above.
void BM_RunWithOverridesModelOnlyF11A(benchmark::State& state) { Overrides(state, false); }

void BM_PageRunF11A(benchmark::State& state) {
  const auto design = F11ADesign();
  const auto units = numeric::UnitPreferences::Create();
  const BoundedDouble middle(kSpan / 2, kSpan / 2);
  const engine::analysis::PagePositions positions{
      middle, {BoundedDouble::Exact(0), BoundedDouble(kSpan / 4, kSpan / 4), middle, BoundedDouble(kSpan, kSpan)}};
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto run = engine::analysis::PageCalculation::Run(*design, nullptr, std::nullopt, middle, positions, units,
                                                      std::nullopt);
    benchmark::DoNotOptimize(run);
  }
  benchsupport::ReportAllocations(state, before);
}

void BM_MemberSummaryW18x50(benchmark::State& state) {
  const auto& row = W18x50Row();
  const auto units = numeric::UnitPreferences::Create();
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto summary = engine::analysis::MemberSummaries::Create(row.get(), 90, units);
    benchmark::DoNotOptimize(summary);
  }
  benchsupport::ReportAllocations(state, before);
}

void BM_DesignSectionsW18x50(benchmark::State& state) {
  const auto design = F11ADesign();
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto properties = engine::analysis::DesignSections::ForDesign(*design->Model, *design->Summary, nullptr);
    benchmark::DoNotOptimize(properties);
  }
  benchsupport::ReportAllocations(state, before);
}

BENCHMARK(BM_RunWithOverridesF11A)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunWithOverridesModelOnlyF11A)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageRunF11A)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemberSummaryW18x50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignSectionsW18x50)->Unit(benchmark::kMicrosecond);

}  // namespace
