// The sketch editor's narrow layout on the phone as a user reaches it from launch, replayed
// through member-app: the template strip dragged to its end and its new-project card tapped (the
// new project opens in the sketch editor), a member drawn and selected, the screen in the light
// and the dark style (the pad's run, examples/ui/sketch-editor.jsonl, is replayed in
// MemberAppProgramTest.cpp). The replay runs twice and must write the same files; the pictures
// are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-sketch-editor-script-goldens.sh rewrites them; look at them and review the diff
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

std::string SketchDump(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The phone has no side panel: the narrow layout, the sketch under the header to the bottom.
TEST(SketchEditorProgram, FromLaunchThePhoneShowsTheNarrowLayoutWithoutAPanelInBothStyles) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("sketch-editor-narrow-");
  const fs::path script = work / "narrow.jsonl";
  WriteNewProjectScript(script, false,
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
                        "{\"dump\": \"sketch-editor-narrow-dark\"}\n");
  const std::vector<std::string> names = {"sketch-editor-narrow-light", "sketch-editor-narrow-dark"};
  ReplayProgramTwice(program, script, "", names, work,
                     hosttests::SourceFolder() / "build" / "screenshots" / "app-sketch-editor",
                     hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens",
                     "scripts/update-sketch-editor-script-goldens.sh");
  const std::string tree = SketchDump(work / "a" / "sketch-editor-narrow-light.txt");
  EXPECT_NE(tree.find("(0, 0, 390, 844) ui::navigation::SketchEditorView"), std::string::npos);
  EXPECT_EQ(tree.find("SketchSidePanel"), std::string::npos);
  fs::remove_all(work);
}

}  // namespace
}  // namespace shelltests
