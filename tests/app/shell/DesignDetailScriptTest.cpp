// The design detail as the headless runner shows it on the pad, from launch as a user's command
// replays it through member-app: the documents page's import button, the received braced W18x50
// beam picked and shown in the detail beside the list, then examples/ui/design-detail.jsonl's
// steps (a scroll down to the drawing, a tap that selects the loads so the step buttons show, the
// next and the previous step, then the dark style). The replay runs twice and must write the same
// files; the pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-design-detail-script-goldens.sh rewrites them; look at them and review the diff
// before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/shell/ProgramReplay.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/HostFixture.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;

fs::path DesignDetailShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-design-detail"; }
fs::path DesignDetailGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

// The step buttons' lines in a dump: hidden or not, at (15, 1256) and (641, 1256) in the detail
// beside the list (1366 - 44 - 66 = 1256; 722 - 15 - 66 = 641).
std::vector<std::string> StepButtonLines(const fs::path& dump) {
  std::ifstream in(dump);
  std::vector<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("(15, 1256, 66, 66)") != std::string::npos || line.find("(641, 1256, 66, 66)") != std::string::npos)
      found.push_back(line);
  }
  return found;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DesignDetailProgram, FromLaunchAnImportedBeamsDetailSelectsALoadAndStepsTheSelectionBothWaysTheSameEachRun) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("design-detail-");
  // Every step is replayed twice; four of them are reviewed pictures.
  const std::vector<std::string> names = {"design-detail-opened", "design-detail-selected", "design-detail-next",
                                          "design-detail-previous-dark"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "design-detail.jsonl", "--profile pad",
                     names, work, DesignDetailShotFolder(), DesignDetailGoldenFolder(),
                     "scripts/update-design-detail-script-goldens.sh");
  for (const char* name : {"design-detail-drawing", "design-detail-previous"}) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(work / "b", work / "a", name, "a second run of the same script");
  }
  const fs::path first = work / "a";
  // The imported beam is shown beside the list, in the detail from x = 302.
  EXPECT_NE(FileBytes(first / "design-detail-opened.txt").find("(302, 0, 722, 1366) ui::screens::DesignDetail"),
            std::string::npos);
  // Hidden until the tap selects the load, then shown.
  for (const char* name : {"design-detail-opened", "design-detail-drawing", "design-detail-selected"}) {
    SCOPED_TRACE(name);
    const auto lines = StepButtonLines(first / (std::string(name) + ".txt"));
    ASSERT_EQ(lines.size(), 2U);
    const bool selected = std::string(name) == "design-detail-selected";
    for (const std::string& line : lines) EXPECT_EQ(line.find(" hidden ") == std::string::npos, selected) << line;
  }
  // The next button moved the selection to another element; the previous button brought it back.
  EXPECT_NE(FileBytes(first / "design-detail-next.png"), FileBytes(first / "design-detail-selected.png"));
  EXPECT_EQ(FileBytes(first / "design-detail-previous.png"), FileBytes(first / "design-detail-selected.png"));
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
