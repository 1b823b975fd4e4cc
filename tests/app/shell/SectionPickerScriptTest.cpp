// The section picker as a user reaches it from launch, replayed from
// examples/ui/section-picker.jsonl through member-app --headless on the phone as a user's command
// does: the documents page's Import button, the example design (a W18X50 beam) picked, its
// calculation page's section button; then the list scrolled by a drag, a section's properties, the
// weak-axis row turning the figure, the dark style, the landscape screen without the figure, and
// the shape panel's choice, after which the calculation page shows again. The replay runs twice
// and must write the same files; the pictures are compared with the reviewed goldens in
// tests/app/shell/goldens/ (scripts/update-section-picker-script-goldens.sh rewrites them; look at
// them and review the diff before committing).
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

fs::path SectionPickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-section-picker"; }
fs::path SectionPickerGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

std::string SectionPickerDump(const std::string& name) {
  std::ifstream in(SectionPickerShotFolder() / (name + ".txt"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SectionPickerProgram, FromLaunchTheExampleScriptScrollsShowsTurnsAndChoosesTheSameEachRun) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("section-picker-");
  const std::vector<std::string> names = {
      "section-picker-script-list",       "section-picker-script-scrolled",  "section-picker-script-properties",
      "section-picker-script-turned",     "section-picker-script-dark",      "section-picker-script-landscape",
      "section-picker-script-shape-panel", "section-picker-script-chosen"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "section-picker.jsonl", "", names,
                     work, SectionPickerShotFolder(), SectionPickerGoldenFolder(),
                     "scripts/update-section-picker-script-goldens.sh");
  // The picker was reached from the calculation page and, once a shape is chosen, gives way to it.
  EXPECT_NE(SectionPickerDump("section-picker-script-list").find("ui::screens::SectionPickerScreen"), std::string::npos);
  const std::string chosen = SectionPickerDump("section-picker-script-chosen");
  EXPECT_EQ(chosen.find("ui::screens::SectionPickerScreen"), std::string::npos);
  EXPECT_NE(chosen.find("ui::calculation::CalculationPageContent"), std::string::npos);
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
