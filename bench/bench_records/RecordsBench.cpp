// Benchmarks of the design records: adding to and taking a snapshot of an item set of 100
// entries, section-property equality and hash, and cloning a design.
//
// Every allocation of the executable is counted, so the snapshot benchmark can report how many
// it makes (the goal is none).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/support/AllocationCount.h"
#include "engine/records/DesignInput.h"
#include "engine/records/InputValues.h"
#include "engine/records/ItemSet.h"
#include "engine/records/SectionProperties.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"

namespace {

using engine::records::InputValue;
using engine::records::ItemSet;
using numeric::Quantity;
using U = numeric::UnitDefinitions;

void FillHundred(ItemSet<InputValue>& set) {
  for (int i = 0; i < 100; ++i) {
    // The positions run from 0 to 4.95 m in steps of 0.05 m, all with the same force of -10 kN, so
    // the entries differ in position.
    set.Add(engine::records::ToInputValue(Quantity::Of(U::Metre().Key, 0.05 * i),
                                          Quantity::Of(U::Kilonewton().Key, -10), std::nullopt));
  }
}

void ItemSetAddToHundred(benchmark::State& state) {
  ItemSet<InputValue> set;
  FillHundred(set);
  // The entry is built once and passed as a shared pointer, so the timed call does not include
  // making an input value. It lies at 2.5 m like entry 50 of the filled set, but carries 4 kN.
  const auto entry = std::make_shared<const InputValue>(
      engine::records::ToInputValue(Quantity::Of(U::Metre().Key, 2.5), Quantity::Of(U::Kilonewton().Key, 4), std::nullopt));
  // Removal goes by id, so the id must be present here; it is copied once to keep that work out of
  // the loop.
  const std::string key = *entry->Id;
  for (auto _ : state) {
    benchmark::DoNotOptimize(set.Add(entry));
    // The entry is taken out again while the clock is stopped. Without this the set would hold the
    // entry from the second iteration on, and the benchmark would no longer measure adding to
    // exactly 100.
    state.PauseTiming();
    set.Remove(key);
    state.ResumeTiming();
  }
}
BENCHMARK(ItemSetAddToHundred);

void ItemSetSnapshotOfHundred(benchmark::State& state) {
  ItemSet<InputValue> set;
  FillHundred(set);
  // The count is read after filling, so the allocations for the hundred entries are left out. It
  // covers the whole program, hence the difference taken over the loop alone.
  const long long before = AllocationCount();
  for (auto _ : state) {
    auto snapshot = set.Snapshot();
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before) /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(ItemSetSnapshotOfHundred);

// The values are in metres, newtons and pascals, and they agree with one another: the web height
// 0.2786 is 0.3 − 2 × 0.0107, the flange centroid distance 0.2893 is 0.3 − 0.0107, and the section
// modulus 557e-6 is 8356e-8 / 0.15. Change a dimension and the derived values must follow.
engine::records::SectionProperties Ipe300() {
  engine::records::SectionProperties p;
  p.ShapeKind = "IShape";
  p.Symmetry = engine::records::SectionSymmetry::Double;
  p.IsAxisAligned = p.IsMajorAxisBending = true;
  p.Area = 53.8e-4;
  p.ElasticModulus = 210e9;
  p.ShearModulus = 81e9;
  p.YieldStrength = 355e6;
  p.TensileStrength = 490e6;
  p.InertiaX = 8356e-8;
  p.InertiaY = 604e-8;
  p.WarpingConstant = 125.9e-9;
  p.SectionModulusX = p.SectionModulusXTop = 557e-6;
  p.SectionModulusY = 80.5e-6;
  p.TorsionConstant = 20.1e-8;
  p.FlangeCentroidDistance = 0.2893;
  p.PlasticModulusX = 628e-6;
  p.PlasticModulusY = 125e-6;
  p.RadiusOfGyrationX = 0.1246;
  p.RadiusOfGyrationY = 0.0335;
  p.MinFlangeWidth = p.FlangeWidth = 0.15;
  p.Depth = 0.3;
  p.FlangeThickness = 0.0107;
  p.WebHeight = 0.2786;
  p.WebThickness = 0.0071;
  p.ShearCenterX = p.ShearCenterY = 0.0;
  p.FirstFlange = p.SecondFlange = std::pair{0.15, 0.0107};
  return p;
}

void SectionPropertiesEquality(benchmark::State& state) {
  // Two separately built but equal values leave the comparison no difference at which it could
  // stop early.
  const auto a = Ipe300();
  const auto b = Ipe300();
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(SectionPropertiesEquality);

void SectionPropertiesHash(benchmark::State& state) {
  const auto a = Ipe300();
  for (auto _ : state) benchmark::DoNotOptimize(a.GetHashCode());
}
BENCHMARK(SectionPropertiesHash);

void DesignInputClone(benchmark::State& state) {
  engine::records::DesignInput design;
  design.Kind = "Design";
  design.Id = "0123456789abcdefghijkl";
  design.Text1 = "A";
  design.DesignCodeKey = "ASD";
  design.Length = Quantity::Of(U::Metre().Key, 8);
  // The three parts are set as shared pointers to const objects, so cloning the design below
  // shares them instead of copying their contents.
  design.Summary = std::make_shared<const engine::records::MemberSummary>();
  design.Model = std::make_shared<const engine::records::MemberModel>();
  design.Parameters = std::make_shared<const engine::records::DesignParameters>();
  for (auto _ : state) {
    engine::records::DesignInput clone = design;
    benchmark::DoNotOptimize(clone);
  }
}
BENCHMARK(DesignInputClone);

}  // namespace
