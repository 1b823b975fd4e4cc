// Benchmarks of the document store and member resolution: saving and loading a typical design
// (about 5 kB of JSON) through the store, file system included, and resolving a catalogue section.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberSummary.h"
#include "numeric/Decimal.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "util/core/ContentSource.h"

namespace {

namespace fs = std::filesystem;
using engine::project::DesignStore;
using engine::project::DocumentCollections;
using engine::records::DesignInput;
using numeric::Quantity;
using numeric::UnitDefinitions;

// The number is paired with the unit's key as it stands, so Q(UnitDefinitions::Foot(), 30.0) means
// thirty feet and callers do no conversion first.
Quantity Q(const numeric::UnitDefinition& unit, double value) { return Quantity(unit.Key, value); }

// A beam with a catalogue section, a steel model, eight point loads, four distributed loads,
// three supports, every override and the user's units: about 5 kB as stored.
DesignInput TypicalDesign() {
  DesignInput d;
  d.Text3 = "Roof beam B-12";
  d.DesignCodeKey = "StrengthDesign";
  d.Length = Q(UnitDefinitions::Foot(), 30.0);
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->ShapeKind = "IBeam";
  summary->SecondMoment = Q(UnitDefinitions::QuarticInch(), 800.0);
  summary->Area = Q(UnitDefinitions::SquareInch(), 14.7);
  // The choice has to exist before the next line can write the section name through the arrow.
  summary->Section = engine::records::SectionChoice{};
  summary->Section->Reference1 = "W18X50";
  d.Summary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(UnitDefinitions::KipPerSquareInch(), 29000.0);
  model->ShearModulus = Q(UnitDefinitions::KipPerSquareInch(), 11200.0);
  model->UnitWeight = Q(UnitDefinitions::PoundForcePerCubicFoot(), 490.0);
  model->YieldStrength = Q(UnitDefinitions::KipPerSquareInch(), 50.0);
  model->TensileStrength = Q(UnitDefinitions::KipPerSquareInch(), 65.0);
  d.Model = model;
  // Positions run from 0 to 21 ft in steps of 3, values from -2.5 down to -9.5 kip, and the
  // categories "0" to "3" each occur twice. The index keeps the ids distinct, and the filler
  // letters bring the ids in all three loops to 22 characters: 9 + 1 + 12 here, 8 + 1 + 13 and 7 +
  // 1 + 14 below.
  for (int i = 0; i < 8; ++i) {
    engine::records::InputValue load;
    load.Id = "PointLoad" + std::to_string(i) + "AAAAAAAAAAAA";
    load.Position = Q(UnitDefinitions::Foot(), 3.0 * i);
    load.Value = Q(UnitDefinitions::Kip(), -2.5 - i);
    load.PositionUnit = UnitDefinitions::Foot().Key;
    load.Kind = "Force";
    load.Category = std::to_string(i % 4);
    d.PointLoads->Add(load);
  }
  // Start and end values are equal, so each load is uniform over the full 30 ft of the beam: 0.4,
  // 0.8, 1.2 and 1.6 kip per foot.
  for (int i = 0; i < 4; ++i) {
    engine::records::RangeInputValue load;
    load.Id = "LineLoad" + std::to_string(i) + "BBBBBBBBBBBBB";
    load.StartPosition = Q(UnitDefinitions::Foot(), 0.0);
    load.StartValue = Q(UnitDefinitions::KipPerFoot(), 0.4 * (i + 1));
    load.EndPosition = Q(UnitDefinitions::Foot(), 30.0);
    load.EndValue = Q(UnitDefinitions::KipPerFoot(), 0.4 * (i + 1));
    load.PositionUnit = UnitDefinitions::Foot().Key;
    load.Kind = "Distributed";
    load.Category = std::to_string(i);
    d.DistributedLoads->Add(load);
  }
  // The supports stand at 0, 15 and 30 ft, which is both ends and the middle of the beam.
  for (int i = 0; i < 3; ++i) {
    engine::records::BoundInputValue node;
    node.Id = "Support" + std::to_string(i) + "CCCCCCCCCCCCCC";
    node.Kind = "Pinned";
    node.Position = Q(UnitDefinitions::Foot(), 15.0 * i);
    node.PositionUnit = UnitDefinitions::Foot().Key;
    d.Nodes->Add(node);
  }
  auto parameters = std::make_shared<engine::records::DesignParameters>();
  // The factors are given as text because a binary double has no exact form for a number such as
  // 0.90.
  parameters->FlexureResistanceFactor = numeric::Decimal::Parse("0.90");
  parameters->ShearResistanceFactor = numeric::Decimal::Parse("1.00");
  parameters->CompressionResistanceFactor = numeric::Decimal::Parse("0.90");
  parameters->SegmentRatio = numeric::Decimal::Parse("360");
  parameters->UnbracedLength = Q(UnitDefinitions::Foot(), 10.0);
  d.Parameters = parameters;
  auto settings = std::make_shared<util::UserSettings>();
  (*settings->Item1)["Length"] = UnitDefinitions::Foot().Key;
  (*settings->Item1)["Force"] = UnitDefinitions::Kip().Key;
  DesignInput::ApplySettings(d, *settings);
  // Called last, once the loads, parameters and settings are in place, so that it works on the
  // finished design.
  engine::project::DocumentStamping::Refresh(d, 1000);
  return d;
}

fs::path ResourceFolder() {
  return benchsupport::SourceRoot() / "resources";
}

// The store and the application context are installed process-wide before the loop. The design is
// const and made once, so each pass saves under the same id and then loads that id back; passes
// after the first save over a folder that is already populated.
void SaveAndLoadDesign(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's folder. Ids can be reused,
  // so the folder is emptied first in case an earlier run left files behind.
  const fs::path folder = fs::temp_directory_path() / ("bench-documents-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder));
  services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>());
  const DesignInput design = TypicalDesign();
  // Save and load take this same key; the load looks for the design where the save put it.
  const services::DocumentKey key;
  for (auto _ : state) {
    DesignStore::SaveChecked(DocumentCollections::Designs, design, key);
    auto loaded = DesignStore::Load(key, DocumentCollections::Designs, design.Id, std::nullopt);
    benchmark::DoNotOptimize(loaded);
  }
  // Written after the loop so that this extra serialisation is not part of the measured time.
  state.counters["json_bytes"] = static_cast<double>(engine::project::DocumentJson::Write(design).size());
  // Both globals are cleared before the folder goes, so no current store is left pointing at a
  // deleted folder and a later benchmark in the process starts without them.
  services::DocumentStoreService::SetCurrent(nullptr);
  services::ApplicationContext::Publish(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(SaveAndLoadDesign)->Unit(benchmark::kMicrosecond);

void ResolveCatalogueSection(benchmark::State& state) {
  // Resolve is handed no catalogue, so the current one has to be installed beforehand; doing it
  // here keeps its creation out of the timed loop.
  engine::project::SectionCatalog::CreateCurrent(std::make_shared<util::ContentSource>(ResourceFolder()));
  engine::records::MemberSummary definition;
  definition.Section = engine::records::SectionChoice{};
  definition.Section->Reference1 = "W18X50";
  definition.Section->RotationAngle = 90.0;
  for (auto _ : state) {
    auto member = engine::project::MemberDefinition::Resolve(nullptr, definition);
    benchmark::DoNotOptimize(member);
  }
}
BENCHMARK(ResolveCatalogueSection)->Unit(benchmark::kMicrosecond);

}  // namespace
