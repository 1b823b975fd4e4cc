// The sketch editor's narrow layout on the phone as the headless runner shows it: a first page that
// opens a stored, empty project in the sketch editor page, a member drawn and selected, the screen
// in the light and the dark style (the pad's run from launch is examples/ui/sketch-editor.jsonl,
// replayed in MemberAppProgramTest.cpp). The replay runs twice and must write the same files;
// the pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-sketch-editor-script-goldens.sh rewrites them; look at them and review the diff
// before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/ShellApplication.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentPackage.h"
#include "services/guard/Guard.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/navigation/sketch/SketchEditorPages.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
namespace nav = ui::navigation;

// The stored project: a fixed short id, so every run looks alike.
constexpr std::string_view kSketchProjectId = "AAAAAAAAAAAAAAAAAAAAAw";

// The history's page of an opened route: the project's stored current revision.
class SketchCurrentRevision final : public ui::screens::HistoryPage {
 public:
  [[nodiscard]] ui::screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] ui::screens::HistoryObject Content() const override { return nullptr; }
  [[nodiscard]] ui::screens::HistoryObject Key() const override { return nullptr; }
};

// The document store's writer with the change time fixed (2026-01-02 03:04 UTC), so that the
// selected member's calculation page shows the same date on every run.
class FixedTimeDesignWriter final : public nav::IDesignWriter {
 public:
  static constexpr std::int64_t kChangedMs = 1767323040000;

  std::shared_ptr<const engine::records::DesignInput> PutDesign(std::string_view target, std::string_view routeArgument,
                                                                const engine::records::DesignInput& design,
                                                                const services::DocumentKey& key) override {
    auto stamped = std::make_shared<engine::records::DesignInput>(design);
    engine::project::DocumentStamping::Refresh(*stamped, kChangedMs);
    return engine::project::DocumentStore::PutConverted(
        target, routeArgument, std::shared_ptr<const engine::records::DesignInput>(std::move(stamped)), key);
  }
  void SaveCompanion(std::string_view collection, const engine::records::ShapeModel& shape,
                     const services::DocumentKey& key) override {
    store_.SaveCompanion(collection, shape, key);
  }

 private:
  nav::StoreDesignWriter store_;
};

// Stores an empty project under the run's key and opens it in the sketch editor page, as the
// documents page will.
std::shared_ptr<nav::SketchEditorPage> OpenStoredSketchProject() {
  static services::DocumentKey key;
  auto project = engine::project::ProjectDocumentOps::CreateNew();
  project->Id = std::string(kSketchProjectId);
  project->Text3 = "Portal frame";
  engine::project::DocumentStamping::Refresh(*project);
  (void)engine::project::DocumentStore::Put(engine::project::DocumentCollections::Projects,
                                            std::shared_ptr<const engine::records::ProjectDocument>(project), key, true);
  nav::SketchEditorPageParts parts;
  auto history = std::make_shared<ui::screens::testing::FakeHistoryStore>(
      std::make_shared<std::vector<std::string>>());
  history->openPage = std::make_shared<SketchCurrentRevision>();
  history->openEntry = ui::screens::HistoryEntry{nullptr, std::make_shared<const std::string>("current")};
  parts.Host.HistoryStore = history;
  parts.Host.Guard = &services::Guard::Soft();
  parts.Host.DesignWriter = std::make_shared<FixedTimeDesignWriter>();
  // A new design is a member design the selection page's calculation content can read.
  auto documents = std::make_shared<nav::testing::FakeDocuments>();
  documents->defaultDesign = std::make_shared<nav::BoundDesign>();
  parts.Controllers = mainscreentest::EngineServices(documents);
  parts.Controllers.Display = nullptr;
  parts.Controllers.Host = nullptr;
  return nav::SketchEditorPage::ForProject(std::string(engine::project::DocumentCollections::Projects),
                                           std::string(kSketchProjectId), key, std::move(parts));
}

std::string SketchDump(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path SketchShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-sketch-editor"; }
fs::path SketchGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class SketchEditorScript : public AppDelegateTest {
 protected:
  SketchEditorScript() { app::shell::ShellApplication::RegisterFirstPage([] { return OpenStoredSketchProject(); }); }
};

// The phone has no side panel: the narrow layout, the sketch under the header to the bottom.
TEST_F(SketchEditorScript, ThePhoneShowsTheNarrowLayoutWithoutAPanelInBothStyles) {
  const fs::path script = dataFolder_ / "narrow.jsonl";
  std::ofstream(script, std::ios::binary) << "{\"wait\": 500}\n"
                                             "{\"tap\": [37, 209]}\n"
                                             "{\"wait\": 300}\n"
                                             "{\"drag\": {\"from\": [90, 560], \"to\": [300, 560], \"steps\": 10, \"ms\": 200}}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"tap\": [37, 165]}\n"
                                             "{\"wait\": 300}\n"
                                             "{\"tap\": [200, 560]}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"screenshot\": \"sketch-editor-narrow-light\"}\n"
                                             "{\"dump\": \"sketch-editor-narrow-light\"}\n"
                                             "{\"dark\": true}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"screenshot\": \"sketch-editor-narrow-dark\"}\n"
                                             "{\"dump\": \"sketch-editor-narrow-dark\"}\n";
  const std::vector<std::string> names = {"sketch-editor-narrow-light", "sketch-editor-narrow-dark"};
  ReplayScriptTwice(script, false, names, SketchShotFolder());
  const std::string tree = SketchDump(dataFolder_ / "first" / "sketch-editor-narrow-light.txt");
  EXPECT_NE(tree.find("(0, 0, 390, 844) ui::navigation::SketchEditorView"), std::string::npos);
  EXPECT_EQ(tree.find("SketchSidePanel"), std::string::npos);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(SketchShotFolder(), SketchGoldenFolder(), name,
                                            "scripts/update-sketch-editor-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
