// The built member-app started as a user starts it, in a process of its own: the window under
// SDL's dummy video driver (no display needed), and the advice it gives without any display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/shell/ProgramReplay.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/support/TestFolder.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MemberAppProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    program_ = fs::path(build != nullptr ? build : ".") / "bin" / "member-app";
    if (!fs::exists(program_)) GTEST_SKIP() << "no " << program_ << " in this build";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the command line in the folder (the test's own unless given), without a display named
  // unless the line names one, and keeps what it printed.
  ProgramRun Shell(const std::string& line, const fs::path& in = {}) const {
    const std::string command = "cd '" + (in.empty() ? folder_ : in).string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + line + " >'" +
                                (folder_ / "stdout").string() + "' 2>'" + (folder_ / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = FileText(folder_ / "stdout");
    run.err = FileText(folder_ / "stderr");
    return run;
  }

  // The window under the dummy driver, quit after its first frame, which is kept in `capture`.
  ProgramRun Window(const std::string& options, const std::string& capture) const {
    return Shell("SDL_VIDEODRIVER=dummy '" + program_.string() + "' " + options +
                 " --quit-after-first-frame --window-capture " + capture);
  }

  // The frame's typical light, 0 to 255: the median over a grid of 16 x 16 points, so that the
  // page's background decides it and not whichever drawing lies at one point.
  static int MedianLight(const testsupport::PngPixels& frame) {
    std::vector<int> lights;
    for (std::uint32_t i = 0; i < 16; ++i) {
      for (std::uint32_t j = 0; j < 16; ++j) {
        const testsupport::Rgba pixel = frame.At((2 * i + 1) * frame.width / 32, (2 * j + 1) * frame.height / 32);
        lights.push_back((pixel.r + pixel.g + pixel.b) / 3);
      }
    }
    std::nth_element(lights.begin(), lights.begin() + lights.size() / 2, lights.end());
    return lights[lights.size() / 2];
  }

  fs::path program_;
  fs::path folder_ = testsupport::FreshTestFolder("member-app-");
};

// --dark starts the window in the dark style, as it does the headless runner, for either device.
TEST_F(MemberAppProgram, DarkOpensTheWindowInTheDarkStyle) {
  struct Case {
    const char* options;
    std::uint32_t width;
    bool dark;
  };
  const Case cases[] = {{"--scale 1", 390, false}, {"--scale 1 --dark", 390, true},
                        {"--profile pad --scale 1", 1024, false}, {"--profile pad --scale 1 --dark", 1024, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const ProgramRun run = Window(c.options, "frame.png");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const auto frame = testsupport::ReadPng((folder_ / "frame.png").string(), error);
    ASSERT_TRUE(frame) << error;
    EXPECT_EQ(frame->width, c.width);
    if (c.dark) {
      EXPECT_LT(MedianLight(*frame), 128);
    } else {
      EXPECT_GT(MedianLight(*frame), 128);
    }
  }
}

// The dummy driver's desktop is 1024 x 768 pixels: the phone's window at scale 2 would not fit, so
// it opens at scale 1 and says so in one line.
TEST_F(MemberAppProgram, AWindowLargerThanTheScreenOpensAtScaleOneSayingSo) {
  const ProgramRun run = Window("--scale 2", "frame.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "member-app: a window at scale 2 (780 \u00D7 1688 pixels) is larger than the screen (1024 \u00D7 768 pixels); "
            "it opens at scale 1 (390 \u00D7 844 pixels)\n");
  std::string error;
  const auto frame = testsupport::ReadPng((folder_ / "frame.png").string(), error);
  ASSERT_TRUE(frame) << error;
  EXPECT_EQ(frame->width, 390u);
}

TEST_F(MemberAppProgram, AFrameThatCannotBeWrittenExitsFour) {
  std::ofstream(folder_ / "file") << "in the way";
  const ProgramRun run = Window("--scale 1", "file/frame.png");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "member-app: the window's frame cannot be written to \"file/frame.png\": Not a directory\n");
}

// Started by a relative path without a display, it prints commands that work from any folder and
// keep the options it was given; the first, run from another folder, replays the example of the
// profile.
TEST_F(MemberAppProgram, WithoutADisplayItPrintsCommandsThatWorkFromAnyFolder) {
  const fs::path relative = fs::relative(program_, folder_);
  const ProgramRun run = Shell("'" + relative.string() + "' --profile pad --dark");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string program = (fs::weakly_canonical(folder_) / relative).lexically_normal().string();
  const std::string example = fs::weakly_canonical(program_.parent_path() / "resources").parent_path().string() +
                              "/examples/ui/documents-page-pad.jsonl";
  const std::string headless =
      program + " --headless --profile pad --dark --script " + example + " --out out/ui/";
  EXPECT_NE(run.out.find("\n  " + headless + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  xvfb-run -a " + program +
                         " --profile pad --dark --quit-after-first-frame --window-capture out/app/first-frame.png\n"),
            std::string::npos)
      << run.out;

  fs::create_directories(folder_ / "elsewhere");
  const ProgramRun replay = Shell(headless, folder_ / "elsewhere");
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "elsewhere" / "out" / "ui" / "documents-page-pad-dark.png"));
}

// The documents page's example scripts replayed as a user's command replays them, twice each: both
// runs write the same files, and those match the reviewed pictures (phone: launch, the remove
// question, the design removed, dark, landscape, then a new design from the strip opened as its
// calculation page, a second moment typed on its keypad and entered; pad: the list beside the
// detail, light and dark, a new design presented beside the list and the first one chosen again). The dates the tiles show are the runner's fixed ones, read in UTC.
TEST_F(MemberAppProgram, TheDocumentsPageScriptsShowTheSameScreensEachRunAsReviewed) {
  struct Case {
    const char* script;
    const char* options;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"documents-page.jsonl",
       "",
       {"documents-page-launch", "documents-page-remove-question", "documents-page-removed", "documents-page-dark",
        "documents-page-landscape", "documents-page-new-design", "documents-page-typing", "documents-page-entered"}},
      {"documents-page-pad.jsonl",
       "--profile pad ",
       {"documents-page-pad", "documents-page-pad-dark", "documents-page-pad-new-design", "documents-page-pad-chosen"}},
  };
  const fs::path source = fs::path(std::getenv("PROJECT_SOURCE_DIR") ? std::getenv("PROJECT_SOURCE_DIR") : ".");
  const fs::path shots = source / "build" / "screenshots" / "app-documents-page";
  const fs::path goldens = source / "tests" / "app" / "shell" / "goldens";
  fs::create_directories(shots);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    for (const char* run : {"a", "b"}) {
      const ProgramRun replay = Shell("TZ=UTC0 '" + program_.string() + "' --headless " + c.options + "--script '" +
                                      (source / "examples" / "ui" / c.script).string() + "' --out '" +
                                      (folder_ / run).string() + "'");
      ASSERT_EQ(replay.status, 0) << replay.err;
    }
    for (const std::string& name : c.names) {
      SCOPED_TRACE(name);
      testsupport::ExpectScreenMatchesGoldens(folder_ / "b", folder_ / "a", name, "a second run of the same script");
      for (const char* extension : {".png", ".svg", ".txt"}) {
        fs::copy_file(folder_ / "a" / (name + extension), shots / (name + extension),
                      fs::copy_options::overwrite_existing);
      }
      testsupport::ExpectScreenMatchesGoldens(shots, goldens, name, "scripts/update-documents-page-script-goldens.sh");
    }
  }
  // On the phone a new design opens as its calculation page, whose keypad took the typed value; on
  // the pad the chosen design's part fills the detail beside the 298-point list, from x = 302.
  EXPECT_NE(FileText(folder_ / "a" / "documents-page-new-design.txt").find("ui::calculation::CalculationPageContent"),
            std::string::npos);
  EXPECT_EQ(FileText(folder_ / "a" / "documents-page-launch.txt").find("ui::calculation::CalculationPageContent"),
            std::string::npos);
  for (const char* name : {"documents-page-pad", "documents-page-pad-chosen"}) {
    SCOPED_TRACE(name);
    const std::string tree = FileText(folder_ / "a" / (std::string(name) + ".txt"));
    EXPECT_NE(tree.find("(302, 0, 722, 1366) ui::screens::DesignDetail"), std::string::npos);
    EXPECT_NE(tree.find("(0, 0, 298, 264) ui::screens::DocumentTile"), std::string::npos);
  }
}

// The sketch editor as a user reaches it on the pad, from examples/ui/sketch-editor.jsonl replayed
// twice by the program: launch, the template strip dragged to its end and the new-project card
// tapped (the project shows beside the list, in the project part's sketch editor), the detail
// header's Open (the project opens as its own page, the sketch editor), a member drawn and
// selected (the selection page beside the sketch, light and dark), its second moment typed on the
// keypad placed four-row in the panel column and entered, the draw page, and Back to the list,
// where the part beside it shows the project with its member.
TEST_F(MemberAppProgram, TheSketchEditorScriptOpensANewProjectAndEditsAMemberBesideTheSidePanel) {
  const std::vector<std::string> names = {"sketch-editor-beside", "sketch-editor-opened", "sketch-editor-wide-light", "sketch-editor-wide-dark",
                                          "sketch-editor-wide-keypad", "sketch-editor-entered",
                                          "sketch-editor-draw-panel", "sketch-editor-back"};
  ReplayProgramTwice(program_, hosttests::SourceFolder() / "examples" / "ui" / "sketch-editor.jsonl", "--profile pad",
                     names, folder_, hosttests::SourceFolder() / "build" / "screenshots" / "app-sketch-editor",
                     hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens",
                     "scripts/update-sketch-editor-script-goldens.sh");
  // The pad is 1024 wide: the sketch 1024 - 350 = 674 beside the panel column, the selection page
  // showing the drawn member's calculation page; with the keypad open the panel is shortened by it
  // and the keypad sits in the column below it.
  const std::string selected = FileText(folder_ / "a" / "sketch-editor-wide-light.txt");
  EXPECT_NE(selected.find("(0, 0, 674, 1366) ui::navigation::SketchEditorView"), std::string::npos);
  EXPECT_NE(selected.find("(674, 0, 350, 1366) ui::navigation::SketchSidePanel"), std::string::npos);
  EXPECT_NE(selected.find("(0, 0, 350, 1366) ui::calculation::CalculationPageContent"), std::string::npos);
  // The four-row keypad is 4 x 66 + 88 / 9 + 20 (the pad's bottom inset) = 293.78 high.
  const std::string typing = FileText(folder_ / "a" / "sketch-editor-wide-keypad.txt");
  EXPECT_NE(typing.find("(674, 1072.22, 350, 293.78) ui::sketch::KeypadView"), std::string::npos);
  EXPECT_NE(typing.find("(674, 0, 350, 1072.22) ui::navigation::SketchSidePanel"), std::string::npos);
  // Entered, the keypad goes and the panel has the column again.
  const std::string entered = FileText(folder_ / "a" / "sketch-editor-entered.txt");
  EXPECT_NE(entered.find("(674, 1366, 350, 293.78) hidden ui::sketch::KeypadView"), std::string::npos);
  EXPECT_NE(entered.find("(674, 0, 350, 1366) ui::navigation::SketchSidePanel"), std::string::npos);
  // Beside the list the project part starts 4 from the list's column (300 + 2), its sketch 44 in
  // from either side of the 722 detail and below the 76 detail header, narrow (no side panel).
  const std::string beside = FileText(folder_ / "a" / "sketch-editor-beside.txt");
  EXPECT_NE(beside.find("(302, 0, 722, 1366) ui::screens::ProjectDetail"), std::string::npos);
  EXPECT_NE(beside.find("(44, 76, 634, 1270) ui::navigation::SketchEditorScreen"), std::string::npos);
  EXPECT_NE(beside.find("hidden ui::navigation::SketchSidePanel"), std::string::npos);
  // Back on the list, the project is shown beside it again, read anew with its member.
  const std::string back = FileText(folder_ / "a" / "sketch-editor-back.txt");
  EXPECT_NE(back.find("(44, 76, 634, 1270) ui::navigation::SketchEditorScreen"), std::string::npos);
  EXPECT_EQ(back.find("(0, 0, 674, 1366) ui::navigation::SketchEditorView"), std::string::npos);
}

}  // namespace
}  // namespace shelltests
