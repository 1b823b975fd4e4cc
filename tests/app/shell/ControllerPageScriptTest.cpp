// The controller page as a user reaches it on the phone, from launch, replayed from
// examples/ui/controller-page.jsonl through member-app: the template strip dragged to its end, a
// new project from its project card opened in the sketch editor, a member drawn and selected, its
// own page opened from the sketch's side strip (a controller page over the member's design), its
// material picker opened from the page's material button and A992 chosen, the second moment typed
// on the page's keypad (light and dark) and entered, the turn to landscape, Back to the sketch and
// the member's page opened again. The replay runs twice and must write the same files; the pictures are compared with the
// reviewed goldens in tests/app/shell/goldens/ (scripts/update-controller-page-script-goldens.sh
// rewrites them; look at them and review the diff before committing).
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

std::string ControllerPageDump(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ControllerPageProgram, FromLaunchAProjectMembersOwnPageTakesAMaterialAndASecondMomentAndTheFrameKeepsBoth) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("controller-page-");
  const std::vector<std::string> names = {"controller-page-opened",         "controller-page-material-picker",
                                          "controller-page-material-chosen", "controller-page-typing",
                                          "controller-page-typing-dark",     "controller-page-entered",
                                          "controller-page-landscape",       "controller-page-back",
                                          "controller-page-material-kept"};
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "controller-page.jsonl", "", names,
                     work, hosttests::SourceFolder() / "build" / "screenshots" / "app-controller-page",
                     hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens",
                     "scripts/update-controller-page-script-goldens.sh");
  // The member's page is a controller page with the member's inputs; its keypad, open while the
  // value is typed, spans the phone's width at its foot; Back leads to the sketch.
  EXPECT_NE(ControllerPageDump(work / "a" / "controller-page-opened.txt").find("ui::calculation::MemberInputView"),
            std::string::npos);
  const std::string typing = ControllerPageDump(work / "a" / "controller-page-typing.txt");
  EXPECT_NE(typing.find("(0, 0, 390, 844) ui::calculation::ControllerPageContent"), std::string::npos);
  EXPECT_NE(typing.find("ui::sketch::KeypadView"), std::string::npos);
  EXPECT_NE(ControllerPageDump(work / "a" / "controller-page-back.txt").find("(0, 0, 390, 844) ui::navigation::SketchEditorView"),
            std::string::npos);
  // The material button opens the picker on the member's design (a design it could not load
  // leaves its list empty), and a choice there takes the picker away again.
  const std::string picker = ControllerPageDump(work / "a" / "controller-page-material-picker.txt");
  EXPECT_NE(picker.find("ui::screens::MaterialPickerScreen"), std::string::npos);
  EXPECT_NE(picker.find("structural steel · A992\""), std::string::npos);
  EXPECT_NE(ControllerPageDump(work / "a" / "controller-page-material-chosen.txt").find("ui::calculation::MemberInputView"),
            std::string::npos);
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
