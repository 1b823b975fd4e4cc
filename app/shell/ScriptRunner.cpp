#include "app/shell/ScriptRunner.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/shell/AppDelegate.h"
#include "app/shell/EmptyPage.h"
#include "app/shell/ShellApplication.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/Orientation.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Traits.h"
#include "util/base/JsonText.h"

namespace app::shell {

namespace {

using util::JsonValue;

platform::Point PointOf(const JsonValue& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw std::invalid_argument("a point is [x, y] with two numbers, not " + value.dump());
  return {value[0].get<double>(), value[1].get<double>()};
}

const JsonValue& Member(const JsonValue& object, const char* name) {
  if (!object.is_object() || !object.contains(name))
    throw std::invalid_argument(std::string("the member '") + name + "' is missing from " + object.dump());
  return object.at(name);
}

std::string NameOf(const JsonValue& value) {
  if (!value.is_string() || value.get<std::string>().empty() ||
      value.get<std::string>().find_first_of("/\\") != std::string::npos)
    throw std::invalid_argument("a file name is a non-empty text without folders, not " + value.dump());
  return value.get<std::string>();
}

void RunAction(platform::ControllerHarness& harness, const JsonValue& line, const std::filesystem::path& out) {
  if (!line.is_object() || line.size() != 1)
    throw std::invalid_argument("a line is one object with one member, the action");
  const std::string action = line.begin().key();
  const JsonValue& value = line.begin().value();
  if (action == "tap") {
    harness.Tap(PointOf(value));
  } else if (action == "drag") {
    const int steps = value.contains("steps") ? value.at("steps").get<int>() : 10;
    const int ms = value.contains("ms") ? value.at("ms").get<int>() : 100;
    if (steps < 1 || ms < 0) throw std::invalid_argument("a drag has 1 step or more and 0 ms or more");
    harness.Drag(PointOf(Member(value, "from")), PointOf(Member(value, "to")), steps, ms);
  } else if (action == "type") {
    harness.TypeText(value.get<std::string>());
  } else if (action == "key") {
    harness.PressKey(Member(value, "usage").get<int>(),
                     value.contains("modifiers") ? value.at("modifiers").get<std::uint32_t>() : 0,
                     value.contains("chars") ? value.at("chars").get<std::string>() : std::string());
  } else if (action == "wait") {
    const auto ms = value.get<std::int64_t>();
    if (ms < 0) throw std::invalid_argument("a wait is 0 ms or more");
    harness.Advance(platform::Milliseconds(ms));
  } else if (action == "rotate") {
    const std::string to = value.get<std::string>();
    if (to != "landscape" && to != "portrait")
      throw std::invalid_argument("a rotation is to \"landscape\" or \"portrait\", not " + value.dump());
    harness.Rotate(to == "landscape" ? platform::Orientation::LandscapeLeft : platform::Orientation::Portrait);
  } else if (action == "dark") {
    harness.SetInterfaceStyle(value.get<bool>() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    harness.RunUntilIdle();
  } else if (action == "pick") {
    harness.PickDocument(value.get<std::string>());
  } else if (action == "answer") {
    const auto index = value.get<std::size_t>();
    try {
      harness.ClickAlertButton(index);
    } catch (const std::logic_error&) {
      harness.TapSheetAction(index);
    }
  } else if (action == "screenshot") {
    const std::string name = NameOf(value);
    harness.ScreenshotPng(out / (name + ".png"));
    harness.ScreenshotSvg(out / (name + ".svg"));
  } else if (action == "dump") {
    std::ofstream file(out / (NameOf(value) + ".txt"));
    file << harness.DumpTree();
    if (!file) throw std::runtime_error("the dump cannot be written into " + out.string());
  } else {
    throw std::invalid_argument("'" + action + "' is not an action");
  }
  harness.RunUntilIdle();
}

}  // namespace

int ScriptRunner::Run(const Options& options, std::ostream& err) {
  std::ifstream script(options.script);
  if (!script) {
    err << "member-app: the script " << options.script << " cannot be read\n";
    return kScriptError;
  }
  std::filesystem::create_directories(options.out);
  // The run's stores live in a folder of its own, removed at the end: a replay leaves the user's
  // documents alone.
  struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("member-app-run-" + std::to_string(::getpid()));
    std::optional<std::string> previous;
    DataFolder() {
      if (const char* value = std::getenv("XDG_DATA_HOME")) previous = value;
      std::filesystem::create_directories(path);
      ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~DataFolder() {
      if (previous)
        ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
      else
        ::unsetenv("XDG_DATA_HOME");
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } dataFolder;
  platform::Harness::Options harnessOptions;
  harnessOptions.profile = options.pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  harnessOptions.store = platform::Harness::StoreKind::TemporaryFolder;
  platform::ControllerHarness harness(harnessOptions);
  if (options.dark) harness.SetInterfaceStyle(platform::InterfaceStyle::Dark);
  AppDelegate::Register();
  try {
    harness.Launch(AppDelegate::kClassName);
    harness.RunUntilIdle();
  } catch (const std::exception& e) {
    err << "member-app: the application did not start: " << e.what() << "\n";
    return kLaunchFailure;
  }
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      RunAction(harness, util::JsonText::Deserialize<JsonValue>(std::string_view(text)), options.out);
    } catch (const std::exception& e) {
      err << "member-app: line " << number << " of the script " << options.script << ": " << e.what() << "\n";
      return kScriptError;
    }
  }
  return 0;
}

}  // namespace app::shell
