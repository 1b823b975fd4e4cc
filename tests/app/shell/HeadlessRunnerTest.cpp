// member-app's command line and headless runner as a user meets them: one exit status per kind
// of failure, each message in the user's terms naming the line, the folder or the file; the
// run's documents in a folder of its own; the files written before a failure kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/AppCommand.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "platform/controllers/AlertBox.h"
#include "services/store/DocumentStoreService.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/PngPixels.h"
#include "ui/framework/pages/PageBase.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
using app::shell::AppCommand;
using app::shell::ExitStatus;

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The first line of a text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Replaces every "{name}" of the text with the value.
std::string Filled(std::string text, std::string_view name, const std::string& value) {
  const std::string marker = "{" + std::string(name) + "}";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

class HeadlessRunner : public AppDelegateTest {
 protected:
  // The script file with the text, and its path.
  fs::path WriteScript(std::string_view text) {
    const fs::path script = dataFolder_ / "script.jsonl";
    std::ofstream(script, std::ios::binary) << text;
    return script;
  }

  CommandRun RunCommand(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = AppCommand::Run("member-app", arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  fs::path out_ = dataFolder_ / "out";
};

TEST_F(HeadlessRunner, EveryBadOptionAndScriptLineHasItsStatusAndMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;  // {script} and {out} stand for the paths
    const char* script;                  // nullptr: no script file is written
    int status;
    std::string message;  // the first line of the error output
  };
  const std::vector<std::string> headless = {"--headless", "--script", "{script}", "--out", "{out}"};
  const auto with = [&](std::vector<std::string> before) {
    before.insert(before.end(), headless.begin(), headless.end());
    return before;
  };
  const Case cases[] = {
      // The command line.
      {"unknown option", {"--fly"}, nullptr, ExitStatus::kUsageError, "member-app: the option '--fly' is not known"},
      {"no value", {"--profile"}, nullptr, ExitStatus::kUsageError, "member-app: --profile needs a value"},
      {"bad profile", {"--profile", "tablet"}, nullptr, ExitStatus::kUsageError,
       "member-app: the profile 'tablet' is not phone or pad"},
      {"bad window scale", {"--scale", "3"}, nullptr, ExitStatus::kUsageError,
       "member-app: the window scale '3' is not 1 or 2"},
      {"bad headless scale", with({"--scale", "4"}), "", ExitStatus::kUsageError,
       "member-app: the scale '4' is not 1, 2 or 3"},
      {"headless without out", {"--headless", "--script", "{script}"}, "", ExitStatus::kUsageError,
       "member-app: --headless needs --script FILE and --out DIR"},
      {"script without headless", {"--script", "{script}"}, "", ExitStatus::kUsageError,
       "member-app: --script and --out go with --headless"},
      {"window capture with headless", with({"--window-capture", "frame.png"}), "", ExitStatus::kUsageError,
       "member-app: --quit-after-first-frame and --window-capture are for the window, not --headless"},
      // The script as a file.
      {"no script", headless, nullptr, ExitStatus::kScriptUnreadable,
       "member-app: the script \"{script}\" cannot be read: No such file or directory"},
      // Lines that are no action: found before the application starts.
      {"not JSON", headless, "{\"wait\": 10}\n{\"tap\": [195 422]}\n", ExitStatus::kScriptError,
       "member-app: line 2 of {script}: not a JSON object (column 16)"},
      {"cut short", headless, "{\"wait\": 10", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: not a JSON object (column 12)"},
      {"not an object", headless, "[1, 2]", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: not a JSON object: a line is one action such as {\"wait\": 100}"},
      {"two actions", headless, "{\"wait\": 1, \"dark\": true}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: a line is one action, an object with one member; this one has 2"},
      {"unknown action", headless, "\n\n{\"fly\": [1, 2]}", ExitStatus::kScriptError,
       "member-app: line 3 of {script}: \"fly\" is not an action (tap, drag, type, key, wait, rotate, dark, pick, "
       "answer, screenshot, dump)"},
      {"dark yes", headless, "{\"wait\": 10}\n{\"dark\": \"yes\"}", ExitStatus::kScriptError,
       "member-app: line 2 of {script}: dark takes true or false, not \"yes\""},
      {"negative wait", headless, "{\"wait\": -5}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: wait takes a whole number of milliseconds from 0 to 2147483647, not -5"},
      {"tap of one number", headless, "{\"tap\": [5]}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: tap takes a point [x, y] of two numbers, not [5]"},
      {"drag member", headless, "{\"drag\": {\"from\": [1, 1], \"to\": [2, 2], \"speed\": 3}}",
       ExitStatus::kScriptError,
       "member-app: line 1 of {script}: drag has no member \"speed\" (from, to, steps, ms)"},
      {"drag steps", headless, "{\"drag\": {\"from\": [1, 1], \"to\": [2, 2], \"steps\": 0}}",
       ExitStatus::kScriptError,
       "member-app: line 1 of {script}: the drag's \"steps\" is a whole number from 1 to 1000, not 0"},
      {"key usage", headless, "{\"key\": {\"usage\": \"return\"}}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: the key's \"usage\" is a whole number from 0 to 65535, not \"return\""},
      {"screenshot folder", headless, "{\"screenshot\": \"a/b\"}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: screenshot takes a file name without folders, not \"a/b\""},
      // Actions that cannot be done, found as they come.
      {"tap outside", headless, "{\"wait\": 10}\n{\"tap\": [5000, -30]}", ExitStatus::kScriptError,
       "member-app: line 2 of {script}: the tap at (5000, -30) is outside the 390 \u00D7 844 window"},
      {"tap outside the pad", with({"--profile", "pad"}), "{\"tap\": [1024, 10]}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: the tap at (1024, 10) is outside the 1024 \u00D7 1366 window"},
      {"tap outside after a turn", headless, "{\"rotate\": \"landscape\"}\n{\"tap\": [100, 500]}",
       ExitStatus::kScriptError,
       "member-app: line 2 of {script}: the tap at (100, 500) is outside the 844 \u00D7 390 window"},
      {"drag outside", headless, "{\"drag\": {\"from\": [10, 10], \"to\": [10, 900]}}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: the drag to (10, 900) ends outside the 390 \u00D7 844 window"},
      {"typing into nothing", headless, "{\"type\": \"abc\"}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: nothing has the keyboard focus (no text field is being edited, and the page "
       "does not take the text)"},
      {"a key into nothing", headless, "{\"key\": {\"usage\": 41}}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: nothing has the keyboard focus (no text field is being edited, and the page "
       "does not take the key)"},
      {"nothing to answer", headless, "{\"answer\": 0}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: nothing to answer: no alert or choice sheet is shown"},
      {"nothing to pick with", headless, "{\"pick\": \"design.json\"}", ExitStatus::kScriptError,
       "member-app: line 1 of {script}: nothing to pick with: no document picker is shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path script = dataFolder_ / "script.jsonl";
    fs::remove(script);
    if (c.script != nullptr) WriteScript(c.script);
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) {
      arguments.push_back(Filled(Filled(a, "script", script.string()), "out", out_.string()));
    }
    const CommandRun run = RunCommand(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(FirstLine(run.err), Filled(c.message, "script", script.string()));
    if (c.status == ExitStatus::kUsageError) {
      EXPECT_NE(run.err.find("\nusage: member-app"), std::string::npos) << run.err;
    }
  }
}

TEST_F(HeadlessRunner, AScriptThatIsAFolderCannotBeRead) {
  const CommandRun run = RunCommand({"--headless", "--script", dataFolder_.string(), "--out", out_.string()});
  EXPECT_EQ(run.status, ExitStatus::kScriptUnreadable);
  EXPECT_EQ(run.err, "member-app: the script \"" + dataFolder_.string() + "\" cannot be read: it is a folder\n");
}

// An output folder that cannot be made ends the run before anything is written; a screenshot that
// cannot be written ends it at its line, and what was written before stays.
TEST_F(HeadlessRunner, OutputsThatCannotBeWrittenExitFourNamingThem) {
  std::ofstream(dataFolder_ / "file") << "in the way";
  const fs::path underAFile = dataFolder_ / "file" / "out";
  const fs::path script = WriteScript("{\"screenshot\": \"a\"}\n{\"screenshot\": \"b\"}\n{\"dump\": \"c\"}\n");
  CommandRun run = RunCommand({"--headless", "--script", script.string(), "--out", underAFile.string()});
  EXPECT_EQ(run.status, ExitStatus::kOutputFailure);
  EXPECT_EQ(run.err, "member-app: the output folder \"" + underAFile.string() + "\" cannot be made: Not a directory\n");

  fs::create_directories(out_ / "b.png");  // a folder where the second screenshot goes
  run = RunCommand({"--headless", "--script", script.string(), "--out", out_.string()});
  EXPECT_EQ(run.status, ExitStatus::kOutputFailure);
  EXPECT_EQ(run.err, "member-app: line 2 of " + script.string() + ": the screenshot \"" + (out_ / "b.png").string() +
                         "\" cannot be written: Is a directory\n");
  EXPECT_TRUE(fs::is_regular_file(out_ / "a.png"));
  EXPECT_TRUE(fs::is_regular_file(out_ / "a.svg"));
  EXPECT_FALSE(fs::exists(out_ / "c.txt"));
}

// The help lists every exit status with its meaning, as the README does.
TEST_F(HeadlessRunner, TheHelpListsEveryExitStatus) {
  const CommandRun run = RunCommand({"--help"});
  EXPECT_EQ(run.status, ExitStatus::kDone);
  EXPECT_TRUE(run.err.empty());
  for (const int status : {ExitStatus::kDone, ExitStatus::kUsageError, ExitStatus::kScriptError,
                           ExitStatus::kLaunchFailure, ExitStatus::kOutputFailure, ExitStatus::kScriptUnreadable}) {
    EXPECT_NE(run.out.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status << "\n" << run.out;
  }
}

// Headless screenshots are at the device's pixels per point unless --scale says otherwise; the
// run keeps its documents in a folder of its own, never the user's, and changes no environment.
TEST_F(HeadlessRunner, ScreenshotsTakeTheDevicesScaleOrTheOneGivenAndTheUsersDataIsLeftAlone) {
  const fs::path script = WriteScript("{\"screenshot\": \"shot\"}\n");
  struct Case {
    std::vector<std::string> options;
    std::uint32_t width;
  };
  const Case cases[] = {{{}, 390 * 3}, {{"--profile", "pad"}, 1024 * 2}, {{"--scale", "1"}, 390},
                        {{"--profile", "pad", "--scale", "3"}, 1024 * 3}};
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--script", script.string(), "--out", out_.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun run = RunCommand(arguments);
    ASSERT_EQ(run.status, ExitStatus::kDone) << run.err;
    std::string error;
    const auto png = testsupport::ReadPng((out_ / "shot.png").string(), error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, c.width);
  }
  EXPECT_FALSE(fs::exists(dataFolder_ / services::DocumentStoreService::kApplicationFolder));
  const char* data = std::getenv("XDG_DATA_HOME");
  EXPECT_EQ(std::string(data != nullptr ? data : ""), dataFolder_.string());
}

// A page that shows an alert when return is pressed, and keeps which button answered it.
class AlertingPage : public screenstests::PlainPage {
 public:
  bool KeyPressed(const std::string&, std::optional<ui::framework::KeyKind> kind) override {
    if (kind != ui::framework::KeyKind::Return) return false;
    auto box = std::make_shared<platform::AlertBox>("Delete the design?", "", "Cancel",
                                                    std::vector<std::string>{"Delete"});
    box->AddClickedHandler([this](platform::AlertBox&, std::size_t index) { answered = index; });
    box->Show();
    return true;
  }
  std::optional<std::size_t> answered;
};

// A key the page takes is no script error; an answer goes to the alert shown, and a button it
// does not have is named with the ones it has.
TEST_F(HeadlessRunner, AnAnswerGoesToTheAlertShownAndNamesTheButtonsItHas) {
  // Each run launches anew and takes a page of its own.
  std::shared_ptr<AlertingPage> page;
  app::shell::ShellApplication::RegisterFirstPage([&page] {
    page = std::make_shared<AlertingPage>();
    return page;
  });
  const std::string press = "{\"key\": {\"usage\": 40, \"chars\": \"\\r\"}}\n";
  std::ostringstream err;
  fs::path script = WriteScript(press + "{\"answer\": 5}\n");
  EXPECT_EQ(app::shell::ScriptRunner::Run({.script = script, .out = out_}, err), ExitStatus::kScriptError);
  EXPECT_EQ(err.str(), "member-app: line 2 of " + script.string() +
                           ": the alert \"Delete the design?\" has 2 buttons (0 to 1); there is no button 5\n");

  err.str("");
  script = WriteScript(press + "{\"answer\": 1}\n");
  EXPECT_EQ(app::shell::ScriptRunner::Run({.script = script, .out = out_}, err), ExitStatus::kDone) << err.str();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->answered, std::optional<std::size_t>(1));
}

}  // namespace
}  // namespace shelltests
