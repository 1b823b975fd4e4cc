// The material picker as a user reaches it from launch, replayed from
// examples/ui/material-picker.jsonl through member-app --headless on the phone as a user's command
// does: the documents page's Import button, the example design picked, its calculation page's
// material button; then the picker opened, "s3" typed, the second tab (which holds no match), the
// search cleared, the list dragged, a row tapped (the detail, light and dark) and "choose" tapped,
// after which the calculation page shows the design's new material. The replay runs twice and
// must write the same files; the pictures are compared with the reviewed goldens in
// tests/app/shell/goldens/ (scripts/update-material-picker-script-goldens.sh rewrites them; look
// at them and review the diff before committing), and the view trees are checked for what each
// step shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/shell/ProgramReplay.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/HostFixture.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;

fs::path PickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-material-picker"; }
fs::path PickerGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

// The lines of a dump that name the text, in order.
std::vector<std::string> PickerLinesNaming(const fs::path& dump, std::string_view text) {
  std::ifstream in(dump);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(MaterialPickerProgram, FromLaunchTheExampleScriptPicksAMaterialOnThePhoneAndTheCalculationPageShowsIt) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("material-picker-");
  const std::vector<std::string> names = {
      "material-picker-opened", "material-picker-searched",    "material-picker-tab",   "material-picker-cleared",
      "material-picker-dragged", "material-picker-detail", "material-picker-detail-dark", "material-picker-chosen"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "material-picker.jsonl", "", names,
                     work, PickerShotFolder(), PickerGoldenFolder(), "scripts/update-material-picker-script-goldens.sh");

  // The search field and the tabs at the frames worked by hand (the phone: T = 47, so the header is
  // 99 high): the field at (49, 51), 390 - 49 - 5 = 336 wide (no page is registered for the
  // trailing button); the tabs (390 - 10) / 3 = 126.67 wide from x = 5 at y = 99.
  const fs::path opened = PickerShotFolder() / "material-picker-opened.txt";
  EXPECT_EQ(PickerLinesNaming(opened, "(49, 51, 336, 44)").size(), 1U);
  EXPECT_EQ(PickerLinesNaming(opened, "(5, 99, 126.67, 33)").size(), 1U);
  // The detail's choose button: (0, 844 - 53 - (34 + 15), 390, 53) less 15 each side.
  const fs::path detail = PickerShotFolder() / "material-picker-detail.txt";
  EXPECT_EQ(PickerLinesNaming(detail, "(15, 742, 360, 53)").size(), 1U);
  // The tapped timber's detail, and after "choose" the design's calculation page back, the picker
  // gone.
  EXPECT_EQ(PickerLinesNaming(detail, "(49, 57.6, 292, 30.8) \"Timber\"").size(), 1U);
  const fs::path chosen = PickerShotFolder() / "material-picker-chosen.txt";
  EXPECT_TRUE(PickerLinesNaming(chosen, "MaterialPickerScreen").empty());
  EXPECT_EQ(PickerLinesNaming(chosen, "ui::calculation::CalculationPageContent").size(), 1U);
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
