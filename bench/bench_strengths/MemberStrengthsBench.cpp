// Benchmarks of the member strengths: a rolled steel section read through its thickness bands,
// a glued-laminated member through its size table and volume factor, and the publication
// of the visible material list (at launch, with the built-in lists, and again).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/materials/MaterialLibrary.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/BuiltInMaterials.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"

namespace {

using engine::codes::MaterialRecord;
using numeric::Quantity;
using numeric::UnitDefinitions;

Quantity Mm(double v) { return Quantity::Create(UnitDefinitions::Millimetre(), v); }

const MaterialRecord& BuiltIn(std::string_view name) {
  for (const auto& m : engine::codes::BuiltInMaterials::All()) {
    if (m.Name == name) return m;
  }
  throw std::logic_error("no built-in material");
}

// The first publication at launch, which also builds the built-in lists: one call, measured
// once (registered first, before anything else in this program has touched the lists).
void RefilterFirstAtLaunch(benchmark::State& state) {
  for (auto _ : state) {
    auto list = engine::project::MaterialCatalog::Refilter();
    benchmark::DoNotOptimize(list.get());
  }
}
BENCHMARK(RefilterFirstAtLaunch)->Iterations(1)->Unit(benchmark::kMicrosecond);

// An IPE 300 (web 7.1 mm, flanges 10.7 mm) of EN 10025-2 S355: yield and tensile bands.
void RolledSectionWithBands(benchmark::State& state) {
  engine::codes::IBeamShape section;
  section.Height = Mm(300);
  section.WebThickness = Mm(7.1);
  section.BottomFlangeWidth = Mm(150);
  section.BottomFlangeThickness = Mm(10.7);
  section.TopFlangeWidth = Mm(150);
  section.TopFlangeThickness = Mm(10.7);
  const MaterialRecord& s355 = BuiltIn("EN 10025-2 S355");
  for (auto _ : state) {
    auto value = engine::analysis::MemberValue::Build(&section, &s355, 0, 8.0);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(RolledSectionWithBands);

// A 130 x 610 mm glued-laminated beam 12.8 m long whose positive-face strength comes from a
// size table of six sizes; the volume factor applies.
void GlulamWithSizeTableAndVolumeFactor(benchmark::State& state) {
  MaterialRecord glulam;
  glulam.Name = "glulam";
  glulam.Category = std::string(engine::codes::MaterialFamily::GluedLaminatedTimber);
  glulam.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 12.4);
  glulam.UnitWeight = Quantity::Create(UnitDefinitions::KilogramForcePerCubicMetre(), 500);
  glulam.ExtraQuantity4 = Quantity::Create(UnitDefinitions::PoundPerSquareInch(), 1850);
  glulam.ExtraQuantity5 = Quantity::Create(UnitDefinitions::PoundPerSquareInch(), 1450);
  glulam.ExtraItems = engine::codes::SizeTableRef(std::make_shared<const engine::codes::SizeTable>(
      engine::analysis::MaterialLibrary::ReadSizeTable("3,5.125,6.75,8.75,10.75,24\n"
                                                       "2400,2400,2350,2300,2250,2200\n"
                                                       "2400,2400,2350,2300,2250,2200\n"
                                                       "2400,2400,2350,2300,2250,2200\n"
                                                       "2400,2400,2350,2300,2250,2200\n"
                                                       "2400,2400,2350,2300,2250,2200\n"
                                                       "2400,2400,2350,2300,2250,2200\n")));
  engine::codes::RectangleShape section;
  section.Width = Mm(130);
  section.Height = Mm(610);
  for (auto _ : state) {
    auto value = engine::analysis::MemberValue::Build(&section, &glulam, 0, 12.8);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(GlulamWithSizeTableAndVolumeFactor);

// The visible list published again from the built-in lists (already built), as a screen may.
void RefilterAgain(benchmark::State& state) {
  (void)engine::codes::BuiltInMaterials::All();
  for (auto _ : state) {
    auto list = engine::project::MaterialCatalog::Refilter();
    benchmark::DoNotOptimize(list.get());
  }
}
BENCHMARK(RefilterAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
