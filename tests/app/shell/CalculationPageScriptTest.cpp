// The calculation page as a user reaches it from launch, replayed from
// examples/ui/calculation-page.jsonl and calculation-page-pad.jsonl through member-app: the
// documents page's import button and the received braced W18x50 beam picked; on the phone the
// beam's calculation page opens, on the pad the beam shows beside the list and the detail header's
// open button opens its page. Then the second moment tapped, typed on the page's keypad and
// entered with the return key, the wait past the delayed scroll, the turn to landscape and the
// dark style. Each replay runs twice and must write the same files; the pictures are compared with
// the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-calculation-page-script-goldens.sh rewrites them; look at them and review the
// diff before committing).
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

fs::path CalculationPageShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-calculation-page"; }
fs::path CalculationPageGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }
constexpr const char* kCalculationPageUpdateScript = "scripts/update-calculation-page-script-goldens.sh";

std::vector<std::string> CalculationPageShotNames(const std::string& prefix) {
  std::vector<std::string> names;
  for (const char* step : {"opened", "typing", "entered", "landscape", "landscape-dark"}) {
    names.push_back(prefix + "-" + step);
  }
  return names;
}

std::string CalculationPageDump(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// From launch on the phone: the import button (the list header's first, at (5, 51)), the picked
// package (examples/w18x50-braced-lrfd-package.json, named from the source folder), and the
// imported beam's page is the screen every later step acts on.
// Replays the script through member-app with the options; every picture shows the beam's page,
// pushed over the list.
void ReplayCalculationPageFromLaunch(const char* script, const std::string& options, const std::string& prefix) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("calculation-page-");
  const std::vector<std::string> names = CalculationPageShotNames(prefix);
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / script, options, names, work,
                     CalculationPageShotFolder(), CalculationPageGoldenFolder(), kCalculationPageUpdateScript);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string tree = CalculationPageDump(CalculationPageShotFolder() / (name + ".txt"));
    EXPECT_NE(tree.find("ui::calculation::CalculationPageContent"), std::string::npos);
    EXPECT_EQ(tree.find("ui::screens::DocumentsScreen"), std::string::npos) << "the page is pushed over the list";
  }
  fs::remove_all(work);
}

TEST(CalculationPageProgram, FromLaunchAnImportedBeamOpensAsItsPageWhereASecondMomentIsEnteredTheSameEachRun) {
  ReplayCalculationPageFromLaunch("calculation-page.jsonl", "", "calculation-page");
}

// On the pad the import button is at (5, 28) and the detail header's open button at
// (302 + 626, 24), 52 square.
TEST(CalculationPageProgram, FromLaunchOnThePadTheDetailHeadersOpenButtonOpensTheImportedBeamsPage) {
  ReplayCalculationPageFromLaunch("calculation-page-pad.jsonl", "--profile pad", "calculation-page-pad");
}

}  // namespace
}  // namespace shelltests
