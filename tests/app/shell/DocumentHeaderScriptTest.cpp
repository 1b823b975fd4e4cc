// The document header as a user sees it from launch, replayed through member-app: the template
// strip dragged to its end and its new-project card tapped, which opens the new project in the
// sketch editor under the header. On the phone examples/ui/document-header.jsonl taps the dimmed
// back and forward buttons and the bar where a save button would be, turns to landscape (the
// compact row, shot) and back (light and dark); on the pad a short script of its own taps report
// and export (both fail: no upload service is configured, and each failure's alert is answered)
// and shoots the wide row, light and dark. Each replay runs twice and must write the same files;
// the pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-header-goldens.sh rewrites them; look at them and review the diff before
// committing), and the view trees are checked for the row's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/shell/ProgramReplay.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/HostFixture.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;

fs::path HeaderShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-document-header"; }
fs::path HeaderGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

constexpr const char* kHeaderUpdateScript = "scripts/update-header-goldens.sh";

std::string HeaderDump(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
// the compact button (when it shows) and the right button step left by 49, the action controls
// too in the wide row, and the back/forward pair (93 wide) is centred between the left button's
// right edge (49) and the last x. A project opened from the documents page is stored as it is
// edited: its route has no target to save into, so the save button is hidden and the row closes
// up; and its history starts at the project, so the pair has nowhere to go (drawn dimmed).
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

// The compact row: the right button, the action controls and the (target-less) save button
// hidden; the compact button at the right, left of it only the centred pair.
RowCheck CompactRow(const char* source, double rowTop, double compactX, double backX) {
  return {source,
          {{kLabel, 0, 0, 0, true},
           {kLabeled, 0, 0, 0, true},
           {"ui::framework::ToolButton", 5, rowTop, 44, false},
           {kLabeled, backX, rowTop, 44, false},
           {kLabeled, backX + 49, rowTop, 44, false},
           {"ui::framework::OutlinedLabeledControl", 0, 0, 0, true},
           {kLabeled, 0, 0, 0, true},
           {"ui::screens::PageActionControl", 0, 0, 0, true},
           {"ui::screens::PageActionControlB", 0, 0, 0, true},
           {kLabeled, compactX, rowTop, 44, false}}};
}

TEST(DocumentHeaderProgram, FromLaunchANewProjectsHeaderShowsTheCompactRowOnThePhone) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("document-header-");
  const std::vector<std::string> names = {"document-header-compact-landscape", "document-header-compact-light",
                                          "document-header-compact-dark"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "document-header.jsonl", "", names, work,
                     HeaderShotFolder(), HeaderGoldenFolder(), kHeaderUpdateScript);
  // Portrait: W = 390, T = 47, H = 99, so the row is at 47 + (99 - 47 - 44) / 2 = 51. Compact at
  // 390 - 49 = 341; the pair centred on (341 + 49) / 2 = 195: back at 148.5, forward at 197.5.
  for (const char* name : {"document-header-compact-light", "document-header-compact-dark"}) {
    SCOPED_TRACE(name);
    ExpectControls(HeaderControls(work / "a" / (std::string(name) + ".txt")), CompactRow("portrait", 51, 341, 148.5));
  }
  // Landscape: the header spans the 750 points between the side insets, T = 0, H = 52, so the row
  // is at 4; a phone in landscape keeps the compact row though 750 > 600. Compact at 701; the pair
  // centred on (701 + 49) / 2 = 375: back at 328.5.
  const std::string landscape = HeaderDump(work / "a" / "document-header-compact-landscape.txt");
  EXPECT_NE(landscape.find("(47, 0, 750, 52) ui::navigation::DocumentHeaderScreen"), std::string::npos);
  ExpectControls(HeaderControls(work / "a" / "document-header-compact-landscape.txt"),
                 CompactRow("landscape", 4, 701, 328.5));
  // Back and forward had nothing to go to: the sketch editor still shows the project.
  EXPECT_NE(HeaderDump(work / "a" / "document-header-compact-light.txt")
                .find("(0, 0, 390, 844) ui::navigation::SketchEditorView"),
            std::string::npos);
  fs::remove_all(work);
}

TEST(DocumentHeaderProgram, FromLaunchANewProjectsHeaderShowsTheWideRowOnThePad) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("document-header-pad-");
  const fs::path script = work / "wide.jsonl";
  WriteNewProjectScript(script, true,
                        "{\"tap\": [948, 50]}\n"
                        "{\"wait\": 500}\n"
                        "{\"answer\": 0}\n"
                        "{\"tap\": [899, 50]}\n"
                        "{\"wait\": 500}\n"
                        "{\"answer\": 0}\n"
                        "{\"wait\": 500}\n"
                        "{\"screenshot\": \"document-header-wide-light\"}\n"
                        "{\"dump\": \"document-header-wide-light\"}\n"
                        "{\"dark\": true}\n"
                        "{\"wait\": 500}\n"
                        "{\"screenshot\": \"document-header-wide-dark\"}\n"
                        "{\"dump\": \"document-header-wide-dark\"}\n");
  const std::vector<std::string> names = {"document-header-wide-light", "document-header-wide-dark"};
  ReplayProgramTwice(program, script, "--profile pad", names, work, HeaderShotFolder(), HeaderGoldenFolder(),
                     kHeaderUpdateScript);
  // The pad: W = 1024, T = 24, H = 76, so the row is at 28. No compact button and no save button
  // (no target): the right button at 1024 - 49 = 975, report 926, export 877, share 828; the pair
  // centred on (828 + 49) / 2 = 438.5: back at 392, forward at 441.
  const RowCheck wide{"wide row",
                      {{kLabel, 0, 0, 0, true},
                       {kLabeled, 975, 28, 44, false},
                       {"ui::framework::ToolButton", 5, 28, 44, false},
                       {kLabeled, 392, 28, 44, false},
                       {kLabeled, 441, 28, 44, false},
                       {"ui::framework::OutlinedLabeledControl", 828, 28, 44, false},
                       {kLabeled, 0, 0, 0, true},
                       {"ui::screens::PageActionControl", 926, 28, 44, false},
                       {"ui::screens::PageActionControlB", 877, 28, 44, false},
                       {kLabeled, 0, 0, 0, true}}};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ExpectControls(HeaderControls(work / "a" / (name + ".txt")), wide);
    // Both failures' alerts were answered: none is left over the sketch.
    EXPECT_EQ(HeaderDump(work / "a" / (name + ".txt")).find("AlertBox"), std::string::npos);
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
