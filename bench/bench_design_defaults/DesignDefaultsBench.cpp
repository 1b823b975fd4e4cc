// Benchmarks of a new design: the default design and a template design; the allowable-strength
// summary of a catalogue W-shape; and the duplication of a ten-member project through the store,
// file system included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/SourceRoot.h"
#include "engine/analysis/summary/StrengthSummary.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignDefaults.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/styles/TextOption.h"

namespace {

namespace fs = std::filesystem;
using engine::project::DesignDefaults;
using engine::project::DesignTemplates;

// Publishes an application context with new user settings for as long as it lives and null when it
// goes, so a benchmark that declares one first has it through setup, timing and cleanup.
struct Context {
  Context() {
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  ~Context() { services::ApplicationContext::Publish(nullptr); }
};

void CreateDefaultDesign(benchmark::State& state) {
  const Context context;
  // The returned design is let go within the pass, so that cost is timed too; the context is made
  // outside the loop and is not.
  for (auto _ : state) benchmark::DoNotOptimize(DesignDefaults::CreateDefault(true));
}
BENCHMARK(CreateDefaultDesign)->Unit(benchmark::kMicrosecond);

void CreateTemplateDesign(benchmark::State& state) {
  const Context context;
  for (auto _ : state) benchmark::DoNotOptimize(DesignTemplates::Create("five-spans", true));
}
BENCHMARK(CreateTemplateDesign)->Unit(benchmark::kMicrosecond);

// Loads the section tables and finds the shape before the loop, so the time covers only Compute
// for one shape at one length, 35 ft.
void StrengthSummaryOfAWShape(benchmark::State& state) {
  auto source = std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
  auto catalogue = std::make_shared<engine::project::SectionCatalog>(source);
  catalogue->Load(engine::project::SectionCatalog::ListResources(*source));
  engine::project::MaterialCatalog::Refilter();
  const auto w18 = catalogue->FindByName("W18X50");
  // Without the shape there is nothing to compute. The skip reports the run as an error, and the
  // resource root in the message shows which folder was searched.
  if (!w18) {
    const std::string message = "W18X50 is not in the section tables under " + source->ResourceRoot().string();
    state.SkipWithError(message.c_str());
    return;
  }
  const numeric::Quantity length(numeric::UnitDefinitions::Foot().Key, 35);
  for (auto _ : state) benchmark::DoNotOptimize(engine::analysis::StrengthSummary::Compute(w18, 0, length));
  engine::project::MaterialCatalog::Clear();
}
BENCHMARK(StrengthSummaryOfAWShape)->Unit(benchmark::kMicrosecond);

void DuplicateTenMemberProject(benchmark::State& state) {
  const Context context;
  const fs::path folder = fs::temp_directory_path() / ("bench-design-defaults-" + std::to_string(::getpid()));
  // The library may call this function several times in one process to settle the iteration count,
  // so each call first clears the folder; a folder that does not exist is no error.
  fs::remove_all(folder);
  // The saves and the duplication below are given no store, so the current one is set before them.
  services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder));
  const services::DocumentKey key;
  const std::string collection(engine::project::DocumentCollections::Projects);
  auto project = engine::project::ProjectDocumentOps::CreateNew();
  project->Id = util::GuidText::NewShortId();
  // Ten members in a chain need eleven nodes: member i runs from node i to node i + 1, so member 9
  // ends at node 10, at x = 40 m.
  std::vector<engine::records::SketchNode> nodes(11);
  std::vector<engine::records::SketchMember> members(10);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].Id = util::GuidText::NewShortId();
    nodes[i].Position.X = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 4.0 * static_cast<double>(i));
    nodes[i].Position.Y = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 0.0);
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    auto design = DesignDefaults::CreateDefault(true);
    // The id is set before the save, and the member takes the same one below, which ties it to its
    // stored design.
    design->Id = util::GuidText::NewShortId();
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(
        engine::project::ProjectDocumentOps::MemberDesigns(collection, *project->Id), *design, key);
    members[i].Id = design->Id;
    members[i].Text1 = design->Text1;
    members[i].StartNodeId = nodes[i].Id;
    members[i].EndNodeId = nodes[i + 1].Id;
  }
  // The project gets its own read-only copies, so both lists must be complete here; later changes
  // to them would not reach it.
  project->Nodes = std::make_shared<const std::vector<engine::records::SketchNode>>(nodes);
  project->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(members);
  engine::project::DocumentStamping::Refresh(*project);
  engine::project::DocumentStore::Put(collection, std::shared_ptr<const engine::records::ProjectDocument>(project),
                                      key, true);
  for (auto _ : state) {
    // Each pass duplicates the same stored project, never an earlier copy.
    benchmark::DoNotOptimize(engine::project::ProjectDocumentOps::Duplicate(collection, *project->Id, key));
  }
  // The store is withdrawn before its folder is deleted; the context goes last, as the function
  // returns.
  services::DocumentStoreService::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(DuplicateTenMemberProject)->Unit(benchmark::kMillisecond);

}  // namespace
