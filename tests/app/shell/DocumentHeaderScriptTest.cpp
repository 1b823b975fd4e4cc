// The document header as the headless runner shows it: a first page with the header bar over a
// small stored project, replayed from examples/ui/document-header.jsonl on the phone (the compact
// row, light and dark) and from a short script on the pad (the wide row, light and dark). Each
// replay runs twice and must write the same files; the pictures are compared with the reviewed
// goldens in tests/app/shell/goldens/ (scripts/update-header-goldens.sh rewrites them; look at
// them and review the diff before committing), and the view trees are checked for the row's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentPackage.h"
#include "services/guard/Guard.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/screens/base/TitledScreen.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
using ui::navigation::DocumentHeaderScreen;
using ui::navigation::NavigationHost;

// The stored project the header shows: its id is a fixed short id, so every run looks alike.
constexpr std::string_view kHeaderProjectId = "AAAAAAAAAAAAAAAAAAAAAg";

// The page's content: the header bar across the top, as high as the inset and the row's band.
class HeaderContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  explicit HeaderContent(std::shared_ptr<DocumentHeaderScreen> header) : header_(std::move(header)) {}
  void BuildContent() override { AddChildren({header_}); }
  void LayoutChildren() override {
    header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), ui::screens::TitledScreen::ContentTop().Y()));
  }

 private:
  std::shared_ptr<DocumentHeaderScreen> header_;
};

// The history's page of an opened route: the project's stored current revision.
class HeaderCurrentRevision final : public ui::screens::HistoryPage {
 public:
  [[nodiscard]] ui::screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] ui::screens::HistoryObject Content() const override { return nullptr; }
  [[nodiscard]] ui::screens::HistoryObject Key() const override { return nullptr; }
};

// The first page: a project stored in the run's store, opened in a navigation host whose route
// target is the project, unchanged since it was opened; the host's messages show as alerts.
class HeaderPage : public ui::framework::PageBase {
 public:
  HeaderPage() {
    auto project = engine::project::ProjectDocumentOps::CreateNew();
    project->Id = std::string(kHeaderProjectId);
    project->Text3 = "Portal frame";
    engine::project::DocumentStamping::Refresh(*project);
    const auto stored = engine::project::DocumentStore::Put(
        engine::project::DocumentCollections::Projects, std::shared_ptr<const engine::records::ProjectDocument>(project),
        key_, true);
    ui::navigation::NavigationHostParts parts;
    auto history = std::make_shared<ui::screens::testing::FakeHistoryStore>(log_);
    history->openPage = std::make_shared<HeaderCurrentRevision>();
    history->openEntry = ui::screens::HistoryEntry{nullptr, std::make_shared<const std::string>("current")};
    parts.HistoryStore = history;
    // The page lives in the platform host's window, so its navigation host refers to the platform
    // host without owning it (owning it would make a cycle that outlives the run).
    const std::shared_ptr<ui::framework::IApplicationHost> platformHost = ui::ios::IosPlatform::Current()->Host();
    parts.PlatformHost = std::shared_ptr<ui::framework::IApplicationHost>(std::shared_ptr<void>(), platformHost.get());
    parts.Guard = &services::Guard::Soft();
    host_ = std::make_shared<NavigationHost>(std::move(parts));
    host_->SetNavigated([](const NavigationHost::State&) {});
    host_->SetLinkAction([](const std::string& title, const std::string& message) {
      (void)ui::ios::IosPlatform::Current()->Host()->ShowMessage(title, std::nullopt, message, nullptr);
    });
    host_->NavigateByRoute(std::string(engine::project::DocumentCollections::Projects), std::string(kHeaderProjectId));
    // The page as opened counts as saved: the save button shows, dimmed.
    host_->Route().Assign(ui::screens::RouteTarget{stored, nullptr, host_->Route().CurrentPage()});
    header_ = std::make_shared<DocumentHeaderScreen>();
    header_->SetHost(host_);
    header_->SetShowRightButton(true);
    SetContent(std::make_shared<HeaderContent>(header_));
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  services::DocumentKey key_;
  ui::screens::testing::CallLog log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<NavigationHost> host_;
  std::shared_ptr<DocumentHeaderScreen> header_;
};

fs::path HeaderShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-document-header"; }
fs::path HeaderGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class DocumentHeaderScript : public AppDelegateTest {
 protected:
  DocumentHeaderScript() {
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<HeaderPage>(); });
  }

  void ReplayTwice(const fs::path& script, bool pad, const std::vector<std::string>& names) {
    AppDelegateTest::ReplayTwice(script, pad, names, HeaderShotFolder());
  }
};

// One control of the header in the view tree: its class and frame, and whether it is hidden.
struct DumpedControl {
  std::string type;
  double x = 0;
  double y = 0;
  double width = 0;
  bool hidden = false;
};

// The header's controls as the dump lists them, in the header's order (the lines indented under
// the header's line).
std::vector<DumpedControl> HeaderControls(const fs::path& dump) {
  std::ifstream in(dump);
  std::vector<DumpedControl> controls;
  std::string line;
  bool inHeader = false;
  while (std::getline(in, line)) {
    if (line.find("ui::navigation::DocumentHeaderScreen") != std::string::npos) {
      inHeader = true;
      continue;
    }
    if (!inHeader) continue;
    if (line.rfind("        ", 0) != 0) break;
    DumpedControl control;
    const std::size_t open = line.find('(');
    std::istringstream frame(line.substr(open + 1));
    char comma = 0;
    double height = 0;
    frame >> control.x >> comma >> control.y >> comma >> control.width >> comma >> height;
    control.hidden = line.find(") hidden") != std::string::npos;
    control.type = line.substr(line.rfind(' ') + 1);
    controls.push_back(control);
  }
  return controls;
}

// The row worked by hand from the header's rules: x starts at W, a hidden control takes no room,
// the save button (52 wide, P = 5) sits centred in the height below the top inset, the others
// step left by 49, and the back/forward pair (93 wide) is centred between the left button's
// right edge (49) and the last x.
struct RowCheck {
  const char* source;
  std::vector<DumpedControl> expected;  // in the header's child order, the title and right button first
};

void ExpectControls(const std::vector<DumpedControl>& actual, const RowCheck& check) {
  SCOPED_TRACE(check.source);
  ASSERT_EQ(actual.size(), check.expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(check.expected[i].type);
    EXPECT_EQ(actual[i].type, check.expected[i].type);
    EXPECT_EQ(actual[i].hidden, check.expected[i].hidden);
    if (actual[i].hidden) continue;
    EXPECT_DOUBLE_EQ(actual[i].x, check.expected[i].x);
    EXPECT_DOUBLE_EQ(actual[i].y, check.expected[i].y);
    EXPECT_DOUBLE_EQ(actual[i].width, check.expected[i].width);
  }
}

constexpr const char* kLabel = "ui::framework::PeerControlC";
constexpr const char* kLabeled = "ui::framework::LabeledControl";

TEST_F(DocumentHeaderScript, TheExampleScriptShowsTheCompactRowOnThePhoneInBothStyles) {
  const std::vector<std::string> names = {"document-header-compact-light", "document-header-compact-dark"};
  ReplayTwice(hosttests::SourceFolder() / "examples" / "ui" / "document-header.jsonl", false, names);
  // The phone: W = 390, T = 47, H = 99, so the row is at 51 and the save button at 47. Compact at
  // 390 - 49 = 341 (x = 341); save at 341 - 57 = 284 (x = 284); the pair centred on
  // (284 + 49) / 2 = 166.5: back at 120, forward at 169.
  const RowCheck compact{"compact row",
                         {{kLabel, 0, 0, 0, true},
                          {kLabeled, 0, 0, 0, true},
                          {"ui::framework::ToolButton", 5, 51, 44, false},
                          {kLabeled, 120, 51, 44, false},
                          {kLabeled, 169, 51, 44, false},
                          {"ui::framework::OutlinedLabeledControl", 0, 0, 0, true},
                          {kLabeled, 284, 47, 52, false},
                          {"ui::screens::PageActionControl", 0, 0, 0, true},
                          {"ui::screens::PageActionControlB", 0, 0, 0, true},
                          {kLabeled, 341, 51, 44, false}}};
  for (const std::string& name : names) ExpectControls(HeaderControls(HeaderShotFolder() / (name + ".txt")), compact);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(HeaderShotFolder(), HeaderGoldenFolder(), name,
                                            "scripts/update-header-goldens.sh");
  }
}

TEST_F(DocumentHeaderScript, ThePadShowsTheWideRowInBothStyles) {
  const fs::path script = dataFolder_ / "wide.jsonl";
  // Report and export fail (no upload service is configured): each failure shows as an alert,
  // which the script answers.
  std::ofstream(script, std::ios::binary) << "{\"wait\": 500}\n"
                                             "{\"tap\": [891, 50]}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"answer\": 0}\n"
                                             "{\"tap\": [842, 50]}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"answer\": 0}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"screenshot\": \"document-header-wide-light\"}\n"
                                             "{\"dump\": \"document-header-wide-light\"}\n"
                                             "{\"dark\": true}\n"
                                             "{\"wait\": 500}\n"
                                             "{\"screenshot\": \"document-header-wide-dark\"}\n"
                                             "{\"dump\": \"document-header-wide-dark\"}\n";
  const std::vector<std::string> names = {"document-header-wide-light", "document-header-wide-dark"};
  ReplayTwice(script, true, names);
  // The pad: W = 1024, T = 24, H = 76, so the row is at 28 and the save button at 24. Save at
  // 1024 - 57 = 967; the right button at 918, report 869, export 820, share 771; the pair
  // centred on (771 + 49) / 2 = 410: back at 363.5, forward at 412.5.
  const RowCheck wide{"wide row",
                      {{kLabel, 0, 0, 0, true},
                       {kLabeled, 918, 28, 44, false},
                       {"ui::framework::ToolButton", 5, 28, 44, false},
                       {kLabeled, 363.5, 28, 44, false},
                       {kLabeled, 412.5, 28, 44, false},
                       {"ui::framework::OutlinedLabeledControl", 771, 28, 44, false},
                       {kLabeled, 967, 24, 52, false},
                       {"ui::screens::PageActionControl", 869, 28, 44, false},
                       {"ui::screens::PageActionControlB", 820, 28, 44, false},
                       {kLabeled, 0, 0, 0, true}}};
  for (const std::string& name : names) ExpectControls(HeaderControls(HeaderShotFolder() / (name + ".txt")), wide);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(HeaderShotFolder(), HeaderGoldenFolder(), name,
                                            "scripts/update-header-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
