// The main calculation screen as the headless runner shows it, from launch as a user's command
// replays it through member-app: the documents page's import button and the received braced
// W18x50 beam picked. On the phone the beam opens as its calculation page, which holds the screen;
// examples/ui/main-calculation-screen.jsonl then taps its material row, scrolls, turns to
// landscape and takes the dark style. On the pad the beam is shown in the design detail beside
// the list, which holds the screen; examples/ui/main-calculation-screen-pad.jsonl scrolls down to
// the check table, turns and takes the dark style. Each replay runs twice and must write the same
// files; the pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-main-screen-script-goldens.sh rewrites them; look at them and review the diff
// before committing), and the view trees are checked for the screen and its scroll.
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

fs::path MainScreenShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-main-screen"; }
fs::path MainScreenGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }
constexpr const char* kMainScreenUpdateScript = "scripts/update-main-screen-script-goldens.sh";

// The scroll view of the screen in a dump: its line, whose frame says where its parent shows it.
std::string ScreenLine(const fs::path& dump) {
  std::ifstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("ui::calculation::MainCalculationScreen") != std::string::npos) return line;
  }
  return {};
}

std::string MainScreenFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MainScreenProgram, FromLaunchTheImportedBeamsPageScrollsTurnsAndDarkensTheScreenTheSameEachRun) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("main-screen-");
  const std::vector<std::string> names = {"main-calculation-screen-top", "main-calculation-screen-scrolled",
                                          "main-calculation-screen-landscape",
                                          "main-calculation-screen-landscape-dark"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "main-calculation-screen.jsonl", "",
                     names, work, MainScreenShotFolder(), MainScreenGoldenFolder(), kMainScreenUpdateScript);
  const fs::path first = work / "a";
  // The screen fills the calculation page on the phone, then the turned one inside its insets.
  EXPECT_NE(MainScreenFileBytes(first / "main-calculation-screen-top.txt").find("ui::calculation::CalculationPageContent"),
            std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-top.txt").find("(0, 0, 390, 844)"), std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-landscape.txt").find("(47, 0, 750, 390)"), std::string::npos);
  // The drag scrolled the content: the pictures before and after it differ.
  EXPECT_NE(MainScreenFileBytes(first / "main-calculation-screen-top.png"),
            MainScreenFileBytes(first / "main-calculation-screen-scrolled.png"));
  // The page's calculation reached the screen: the flexure values show.
  EXPECT_EQ(MainScreenFileBytes(first / "main-calculation-screen-top.txt").find("hidden ui::results::ResultValueSectionB"),
            std::string::npos);
  fs::remove_all(work);
}

TEST(MainScreenProgram, FromLaunchTheImportedBeamsDetailOnThePadScrollsAndTurnsTheSameEachRun) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("main-screen-pad-");
  const std::vector<std::string> names = {"main-calculation-screen-pad-top", "main-calculation-screen-pad-scrolled",
                                          "main-calculation-screen-pad-landscape",
                                          "main-calculation-screen-pad-landscape-dark"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "main-calculation-screen-pad.jsonl",
                     "--profile pad", names, work, MainScreenShotFolder(), MainScreenGoldenFolder(),
                     kMainScreenUpdateScript);
  const fs::path first = work / "a";
  // The screen fills the design detail beside the 298-point list, upright and turned.
  EXPECT_NE(MainScreenFileBytes(first / "main-calculation-screen-pad-top.txt")
                .find("(302, 0, 722, 1366) ui::screens::DesignDetail"),
            std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-pad-top.txt").find("(0, 0, 722, 1366)"), std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-pad-landscape.txt").find("(0, 0, 1016, 1024)"),
            std::string::npos);
  EXPECT_NE(MainScreenFileBytes(first / "main-calculation-screen-pad-top.png"),
            MainScreenFileBytes(first / "main-calculation-screen-pad-scrolled.png"));
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
