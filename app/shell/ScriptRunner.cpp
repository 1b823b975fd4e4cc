/*
 * Replays a script of user actions on the application under a harness and stops at the first line
 * that fails. ReadActions turns the whole script into checked ScriptAction records before anything
 * starts, so a bad last line leaves no output folder and no launch behind. Run then launches the
 * delegate over a temporary store and hands the records in order to RunAction, which works on the
 * key window of that moment. Problems come back as a LineOutcome, whose text Run writes to err and
 * whose status it returns.
 */
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/shell/AppDelegate.h"
#include "app/shell/ExitStatus.h"
#include "platform/controllers/AlertBox.h"
#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/DocumentPicker.h"
#include "platform/controllers/InterfaceRotation.h"
#include "platform/controllers/Orientation.h"
#include "platform/graphics/Bitmap.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Traits.h"
#include "platform/views/Compositor.h"
#include "platform/views/View.h"
#include "services/guard/DoubleText.h"
#include "util/base/AtomicFile.h"
#include "util/base/JsonText.h"
#include "util/base/Utf8.h"

namespace app::shell {

namespace {

namespace fs = std::filesystem;
using util::JsonValue;

// Listed in the message for an unknown action. A new action needs its name here, a kind in
// ActionKind, a branch in CheckAction and a case in RunAction.
constexpr std::string_view kActionNames = "tap, drag, type, key, wait, rotate, dark, pick, answer, screenshot, dump";
// A drag's steps and time are bounded so that its moves stay few and its arithmetic in range.
constexpr std::int64_t kMaxDragSteps = 1000;
// RunAction casts the drag's time to int, which this bound keeps lossless. CheckAction's messages
// spell the limits out as digits, so a changed limit needs its message changed too.
constexpr std::int64_t kMaxDragMs = 60000;
// 2147483647 ms is a little under 25 days of the harness's time.
constexpr std::int64_t kMaxWaitMs = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxKeyUsage = 0xFFFF;
constexpr std::int64_t kMaxModifiers = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kShownValueBytes = 60;

enum class ActionKind { Tap, Drag, Type, Key, Wait, Rotate, Dark, Pick, Answer, Screenshot, Dump };

// One line of the script, checked and ready to run.
struct ScriptAction {
  // Counted from 1 over every line of the file, blank ones included, so that a message names the
  // line an editor shows.
  int line = 0;
  ActionKind kind = ActionKind::Wait;
  platform::Point from;          // tap, drag
  platform::Point to;            // drag
  // Its meaning depends on kind. CheckAction has checked the range, and the casts in RunAction and
  // Answer rely on that.
  std::int64_t number = 0;       // drag steps, key usage, wait and answer
  std::int64_t ms = 0;           // drag
  std::uint32_t modifiers = 0;   // key
  std::string text;              // type, key characters, pick path, screenshot and dump name
  bool on = false;               // dark; rotate to landscape
};

// What running a line gave: kDone, or the status and what to tell the user.
struct LineOutcome {
  int status = ExitStatus::kDone;
  std::string problem;
};

// A value as the script wrote it, cut short when long.
std::string Shown(const JsonValue& value) {
  const std::string text = value.dump();
  const std::size_t kept = util::Utf8::PrefixLength(text, kShownValueBytes);
  return kept < text.size() ? text.substr(0, kept) + "..." : text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The whole number of a JSON number that has one, whichever way it was written.
std::optional<std::int64_t> WholeNumber(const JsonValue& value) {
  // An unsigned value also answers true to is_number_integer, so it is tested first; otherwise
  // 18446744073709551615 would be read through the signed pointer as -1 instead of being refused.
  if (value.is_number_unsigned()) {
    const std::uint64_t number = *value.get_ptr<const std::uint64_t*>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return *value.get_ptr<const std::int64_t*>();
  if (value.is_number_float()) {
    const double number = *value.get_ptr<const double*>();
    // Lets 100.0 or 1e2 stand for 100 and refuses 2.5. The bound 9e18 lies below 2^63 (about
    // 9.22e18), so the cast stays in the range of int64_t.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9e18) {
      return static_cast<std::int64_t>(number);
    }
  }
  return std::nullopt;
}

// Both limits are allowed values. A number that is not whole and one out of range give the same
// nullopt, so the callers' messages state the type and the range together.
std::optional<std::int64_t> WholeNumberIn(const JsonValue& value, std::int64_t min, std::int64_t max) {
  const auto number = WholeNumber(value);
  if (!number || *number < min || *number > max) return std::nullopt;
  return number;
}

// Whether the point lies in the window is left to RunAction, because the window exists only once
// the application runs and its size can change between lines.
std::optional<platform::Point> PointOf(const JsonValue& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  const double x = value[0].get<double>();
  const double y = value[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return platform::Point{x, y};
}

// A file name the output folder can hold: not empty, no folders, no control characters.
bool IsFileName(const JsonValue& value) {
  if (!value.is_string()) return false;
  const std::string& name = value.get_ref<const std::string&>();
  if (name.empty()) return false;
  for (const char c : name) {
    // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative
    // there, thus below 0x20, and the name would be refused.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// The column (counted in characters from 1) of the byte at `offset`.
std::size_t ColumnAt(std::string_view text, std::size_t offset) {
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In {"é"x the x is
    // at offset 5, but the five bytes before it make four characters, so its column is 5 and not
    // 6.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// Checks the members of an action's object: every member is one of `known`.
std::string UnknownMember(const JsonValue& object, std::string_view action, std::string_view known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    bool listed = false;
    for (std::size_t start = 0; start <= known.size();) {
      // Compares whole names, cut at each ", ". With "from, to" the first pass takes "from" and
      // moves start to 6; the second finds no separator, so min gives the size 8, and start
      // becomes 10, which ends the loop. Without min, npos + 2 would wrap to 1 and the loop would
      // not end.
      const std::size_t end = std::min(known.find(", ", start), known.size());
      if (known.substr(start, end - start) == name) listed = true;
      start = end + 2;
    }
    if (!listed) return std::string(action) + " has no member " + Quoted(name) + " (" + std::string(known) + ")";
  }
  return {};
}

// Fills the action from the line's one member; the problem in the user's terms, empty when the
// line is an action.
std::string CheckAction(const JsonValue& line, ScriptAction& action) {
  // These two checks come first because begin().key() below needs an object with a member to point
  // at. An empty object is refused by the second one, as having 0 members.
  if (!line.is_object()) return "not a JSON object: a line is one action such as {\"wait\": 100}";
  if (line.size() != 1) {
    return "a line is one action, an object with one member; this one has " + std::to_string(line.size());
  }
  const std::string& name = line.begin().key();
  const JsonValue& value = line.begin().value();
  if (name == "tap") {
    action.kind = ActionKind::Tap;
    const auto point = PointOf(value);
    if (!point) return "tap takes a point [x, y] of two numbers, not " + Shown(value);
    action.from = *point;
  } else if (name == "drag") {
    action.kind = ActionKind::Drag;
    if (!value.is_object()) return "drag takes {\"from\": [x, y], \"to\": [x, y]}, not " + Shown(value);
    if (auto unknown = UnknownMember(value, "drag", "from, to, steps, ms"); !unknown.empty()) return unknown;
    for (const auto& [end, point] : {std::pair<const char*, platform::Point*>{"from", &action.from}, {"to", &action.to}}) {
      if (!value.contains(end)) return std::string("drag needs \"") + end + "\", a point [x, y]";
      const auto given = PointOf(value.at(end));
      if (!given) {
        return std::string("the drag's \"") + end + "\" is a point [x, y] of two numbers, not " + Shown(value.at(end));
      }
      *point = *given;
    }
    // What a drag gets when it leaves them out: 10 steps in 100 ms. Steps start at 1, while a time
    // of 0 is allowed.
    action.number = 10;
    action.ms = 100;
    if (value.contains("steps")) {
      const auto steps = WholeNumberIn(value.at("steps"), 1, kMaxDragSteps);
      if (!steps) return "the drag's \"steps\" is a whole number from 1 to 1000, not " + Shown(value.at("steps"));
      action.number = *steps;
    }
    if (value.contains("ms")) {
      const auto ms = WholeNumberIn(value.at("ms"), 0, kMaxDragMs);
      if (!ms) return "the drag's \"ms\" is a whole number from 0 to 60000, not " + Shown(value.at("ms"));
      action.ms = *ms;
    }
  } else if (name == "type") {
    action.kind = ActionKind::Type;
    if (!value.is_string()) return "type takes a text, not " + Shown(value);
    action.text = value.get<std::string>();
  } else if (name == "key") {
    action.kind = ActionKind::Key;
    if (!value.is_object()) return "key takes {\"usage\": n} with \"modifiers\" and \"chars\" if wanted, not " + Shown(value);
    if (auto unknown = UnknownMember(value, "key", "usage, modifiers, chars"); !unknown.empty()) return unknown;
    if (!value.contains("usage")) return "key needs \"usage\", the key's number";
    const auto usage = WholeNumberIn(value.at("usage"), 0, kMaxKeyUsage);
    if (!usage) return "the key's \"usage\" is a whole number from 0 to 65535, not " + Shown(value.at("usage"));
    action.number = *usage;
    if (value.contains("modifiers")) {
      const auto modifiers = WholeNumberIn(value.at("modifiers"), 0, kMaxModifiers);
      if (!modifiers) {
        return "the key's \"modifiers\" is a whole number from 0 to 4294967295, not " + Shown(value.at("modifiers"));
      }
      action.modifiers = static_cast<std::uint32_t>(*modifiers);
    }
    if (value.contains("chars")) {
      if (!value.at("chars").is_string()) return "the key's \"chars\" is a text, not " + Shown(value.at("chars"));
      action.text = value.at("chars").get<std::string>();
    }
  } else if (name == "wait") {
    action.kind = ActionKind::Wait;
    const auto ms = WholeNumberIn(value, 0, kMaxWaitMs);
    if (!ms) return "wait takes a whole number of milliseconds from 0 to 2147483647, not " + Shown(value);
    action.number = *ms;
  } else if (name == "rotate") {
    action.kind = ActionKind::Rotate;
    // A JSON value of another type is unequal to both texts, so a number or a boolean is refused
    // here without a type check of its own.
    if (value != "landscape" && value != "portrait") return "rotate takes \"landscape\" or \"portrait\", not " + Shown(value);
    action.on = value == "landscape";
  } else if (name == "dark") {
    action.kind = ActionKind::Dark;
    if (!value.is_boolean()) return "dark takes true or false, not " + Shown(value);
    action.on = value.get<bool>();
  } else if (name == "pick") {
    action.kind = ActionKind::Pick;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      return "pick takes the path of a file, not " + Shown(value);
    }
    action.text = value.get<std::string>();
  } else if (name == "answer") {
    action.kind = ActionKind::Answer;
    const auto index = WholeNumberIn(value, 0, std::numeric_limits<std::int64_t>::max());
    if (!index) return "answer takes the number of a button or listed action, 0 or more, not " + Shown(value);
    action.number = *index;
  } else if (name == "screenshot" || name == "dump") {
    // The name comes without an extension, which RunAction adds: "start" becomes start.png and
    // start.svg for a screenshot, start.txt for a dump.
    action.kind = name == "dump" ? ActionKind::Dump : ActionKind::Screenshot;
    if (!IsFileName(value)) return name + " takes a file name without folders, not " + Shown(value);
    action.text = value.get<std::string>();
  } else {
    return Quoted(name) + " is not an action (" + std::string(kActionNames) + ")";
  }
  return {};
}

// The script's lines as actions; the problem of the first line that is none, with its status.
struct ReadScript {
  std::vector<ScriptAction> actions;
  LineOutcome failure;
  int failedLine = 0;
};

ReadScript ReadActions(const fs::path& path) {
  ReadScript read;
  std::error_code error;
  // On POSIX systems a folder can open as a stream and fail only when read, so it is caught first,
  // with a message of its own.
  if (fs::is_directory(path, error)) {
    read.failure = {ExitStatus::kScriptUnreadable, "it is a folder"};
    return read;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    read.failure = {ExitStatus::kScriptUnreadable, std::generic_category().message(errno)};
    return read;
  }
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // getline removes just the \n, so a script with CRLF line ends keeps the \r. Left in place, it
    // would stop a blank line from being recognised as blank below.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    std::size_t stoppedAt = 0;
    const std::optional<JsonValue> line = util::JsonText::TryParseValue(text, stoppedAt);
    ScriptAction action;
    action.line = number;
    std::string problem = line ? CheckAction(*line, action)
                               : "not a JSON object (column " + std::to_string(ColumnAt(text, stoppedAt)) + ")";
    if (!problem.empty()) {
      read.failure = {ExitStatus::kScriptError, std::move(problem)};
      read.failedLine = number;
      return read;
    }
    read.actions.push_back(std::move(action));
  }
  // The normal end of the file sets eofbit and failbit; badbit is what tells a read error. Run
  // looks at the failure before it uses the actions, so the lines read up to then are not
  // replayed.
  if (in.bad()) read.failure = {ExitStatus::kScriptUnreadable, "it cannot be read to its end"};
  return read;
}

std::string PointText(platform::Point point) {
  return "(" + services::DoubleText(point.x) + ", " + services::DoubleText(point.y) + ")";
}

std::string WindowText(const platform::Rect& bounds) {
  return services::DoubleText(bounds.width) + " \u00D7 " + services::DoubleText(bounds.height) + " window";
}

// The right and bottom edges lie outside: in a window 390 wide, x = 389.5 is inside and x = 390 is
// not. Points count from the window's own corner, so the origin of bounds plays no part.
bool Inside(const platform::Rect& bounds, platform::Point point) {
  return point.x >= 0 && point.y >= 0 && point.x < bounds.width && point.y < bounds.height;
}

// Writes an output file whole; the problem when it cannot be written.
LineOutcome WriteOutput(const fs::path& path, std::string_view bytes, std::string_view what) {
  // Only a system error becomes an output failure. Another exception passes through to the catch
  // in Run's loop and ends the run with the script status instead.
  try {
    util::AtomicFile::Write(path.string(), bytes);
    return {};
  } catch (const std::system_error& failure) {
    return {ExitStatus::kOutputFailure,
            std::string(what) + " " + Quoted(path.string()) + " cannot be written: " + failure.code().message()};
  }
}

// The controller presented on top of the window when it is a T.
template <class T>
std::shared_ptr<T> OnTop(const platform::Window& window) {
  // Just the last entry is looked at, so an alert that has another controller above it gives null,
  // as does an empty list.
  const auto presented = platform::PresentedControllers(window);
  return presented.empty() ? nullptr : std::dynamic_pointer_cast<T>(presented.back());
}

std::string NumberingText(std::size_t count, std::string_view item) {
  std::string text = std::to_string(count) + " " + std::string(item) + (count == 1 ? "" : "s");
  // 0 gives "0 buttons", 1 gives "1 button (0 to 0)" and 3 gives "3 buttons (0 to 2)". The test
  // keeps count - 1 from wrapping at 0.
  if (count > 0) text += " (0 to " + std::to_string(count - 1) + ")";
  return text;
}

LineOutcome Problem(std::string text) { return {ExitStatus::kScriptError, std::move(text)}; }

LineOutcome Answer(platform::ControllerHarness& harness, const platform::Window& window, std::int64_t number) {
  // CheckAction refuses numbers below 0, so the cast cannot turn one into a huge index.
  const auto index = static_cast<std::size_t>(number);
  if (const auto alert = OnTop<platform::AlertBox>(window)) {
    if (index >= alert->ButtonCount()) {
      return Problem("the alert " + Quoted(alert->Title()) + " has " + NumberingText(alert->ButtonCount(), "button") +
                     "; there is no button " + std::to_string(number));
    }
    harness.ClickAlertButton(index);
    return {};
  }
  if (const auto sheet = OnTop<platform::ChoiceSheet>(window)) {
    const std::size_t listed = sheet->ListedActions().size();
    if (index >= listed) {
      return Problem("the choice sheet " + Quoted(sheet->Title()) + " lists " + NumberingText(listed, "action") +
                     "; there is no action " + std::to_string(number));
    }
    harness.TapSheetAction(index);
    return {};
  }
  return Problem("nothing to answer: no alert or choice sheet is shown");
}

LineOutcome RunAction(platform::ControllerHarness& harness, const ScriptAction& action, const fs::path& out) {
  // Looked up again for each action, since the one before may have turned the screen or changed
  // the window; the point checks below need the current bounds.
  const auto window = platform::Window::KeyWindow();
  if (!window) return Problem("no window is shown");
  const platform::Rect bounds = window->Bounds();
  switch (action.kind) {
    case ActionKind::Tap:
      if (!Inside(bounds, action.from)) {
        return Problem("the tap at " + PointText(action.from) + " is outside the " + WindowText(bounds));
      }
      harness.Tap(action.from);
      break;
    case ActionKind::Drag:
      if (!Inside(bounds, action.from)) {
        return Problem("the drag from " + PointText(action.from) + " starts outside the " + WindowText(bounds));
      }
      if (!Inside(bounds, action.to)) {
        return Problem("the drag to " + PointText(action.to) + " ends outside the " + WindowText(bounds));
      }
      harness.Drag(action.from, action.to, static_cast<int>(action.number), static_cast<int>(action.ms));
      break;
    case ActionKind::Type:
      if (!harness.TypeText(action.text)) {
        return Problem("nothing has the keyboard focus (no text field is being edited, and the page does not take "
                       "the text)");
      }
      break;
    case ActionKind::Key:
      if (!harness.PressKey(static_cast<int>(action.number), action.modifiers, action.text)) {
        return Problem("nothing has the keyboard focus (no text field is being edited, and the page does not take "
                       "the key)");
      }
      break;
    case ActionKind::Wait:
      harness.Advance(platform::Milliseconds(action.number));
      break;
    case ActionKind::Rotate:
      harness.Rotate(action.on ? platform::Orientation::LandscapeLeft : platform::Orientation::Portrait);
      break;
    case ActionKind::Dark:
      harness.SetInterfaceStyle(action.on ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
      break;
    case ActionKind::Pick:
      // Checked here so that a script out of step with the screen gets a message about the missing
      // picker. The path is handed on as the script wrote it, not resolved against the script's
      // folder.
      if (!OnTop<platform::DocumentPicker>(*window)) return Problem("nothing to pick with: no document picker is shown");
      harness.PickDocument(action.text);
      break;
    case ActionKind::Answer:
      if (LineOutcome answered = Answer(harness, *window, action.number); answered.status != ExitStatus::kDone) {
        return answered;
      }
      break;
    case ActionKind::Screenshot: {
      // Lets pending work finish before the picture is taken. That work may change which window is
      // key, so the window is looked up again instead of reusing the one from the top.
      harness.RunUntilIdle();
      const auto shown = platform::Window::KeyWindow();
      if (!shown) return Problem("no window is shown");
      const std::vector<std::uint8_t> png =
          platform::Compositor::Render(*shown, platform::Screen::Main().Scale())->EncodePng();
      LineOutcome written = WriteOutput(out / (action.text + ".png"),
                                        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                        "the screenshot");
      if (written.status == ExitStatus::kDone) {
        written = WriteOutput(out / (action.text + ".svg"), platform::Compositor::SvgText(*shown), "the screenshot");
      }
      if (written.status != ExitStatus::kDone) return written;
      break;
    }
    case ActionKind::Dump:
      harness.RunUntilIdle();
      if (LineOutcome written = WriteOutput(out / (action.text + ".txt"), harness.DumpTree(), "the dump");
          written.status != ExitStatus::kDone) {
        return written;
      }
      break;
  }
  // Settles what the action set off before the next line runs. A line that fails returns earlier
  // and skips this, as Run replays nothing after it.
  harness.RunUntilIdle();
  return {};
}

// The data folder of the launches while it lives.
struct RunDataFolder {
  // The destructor clears the setting, so a later launch in this process falls back to the user's
  // own folder. Copying is deleted because the end of a copy would clear it too early.
  explicit RunDataFolder(const fs::path& folder) { AppDelegate::SetDataFolder(folder); }
  ~RunDataFolder() { AppDelegate::SetDataFolder(std::nullopt); }
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;
};

// Empties the window while the harness still runs the main thread (see ReleaseShownPages).
struct RunPlatformRelease {
  RunPlatformRelease() = default;
  ~RunPlatformRelease() { ShellApplication::ReleaseShownPages(); }
  RunPlatformRelease(const RunPlatformRelease&) = delete;
  RunPlatformRelease& operator=(const RunPlatformRelease&) = delete;
};

}  // namespace

int ScriptRunner::Run(const Options& options, std::ostream& err) {
  const std::string script = options.script.string();
  const ReadScript read = ReadActions(options.script);
  if (read.failure.status == ExitStatus::kScriptUnreadable) {
    err << "member-app: the script " << Quoted(script) << " cannot be read: " << read.failure.problem << "\n";
    return read.failure.status;
  }
  if (read.failure.status != ExitStatus::kDone) {
    err << "member-app: line " << read.failedLine << " of " << script << ": " << read.failure.problem << "\n";
    return read.failure.status;
  }

  std::error_code error;
  fs::create_directories(options.out, error);
  if (error || !fs::is_directory(options.out)) {
    err << "member-app: the output folder " << Quoted(options.out.string()) << " cannot be made: "
        << (error ? error.message() : std::string("a file of that name is in the way")) << "\n";
    return ExitStatus::kOutputFailure;
  }

  platform::Harness::Options harnessOptions;
  harnessOptions.profile = options.pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  // The profile keeps its own scale unless a positive one was given.
  if (options.scale > 0) harnessOptions.profile.scale = options.scale;
  // The preferences and the documents of the run live in the harness's temporary folder, removed
  // at its end: a replay leaves the user's own alone.
  harnessOptions.store = platform::Harness::StoreKind::TemporaryFolder;
  // The order of these three declarations matters: they are destroyed in reverse, so the pages are
  // released first, then the data folder setting is cleared, and the harness goes last. They are
  // optionals declared outside the try block so that they can be made inside it and still live
  // through the replay, and so that every return below cleans up the same way.
  std::optional<platform::ControllerHarness> harness;
  std::optional<RunDataFolder> data;
  std::optional<RunPlatformRelease> release;
  try {
    // The harness comes first because the other steps need it. The release guard stands before the
    // launch, so a launch that throws halfway still has its pages released. The data folder must
    // be set before Launch, since CreateApplication reads it on the way.
    harness.emplace(harnessOptions);
    release.emplace();
    data.emplace(harness->StoreFolder() / "data");
    if (options.dark) harness->SetInterfaceStyle(platform::InterfaceStyle::Dark);
    AppDelegate::Register();
    harness->Launch(AppDelegate::kClassName);
    harness->RunUntilIdle();
  } catch (const std::exception& e) {
    err << "member-app: the application did not start: " << e.what() << "\n";
    return ExitStatus::kLaunchFailure;
  }

  // The first failing line ends the replay: later lines are not run, and files written by earlier
  // lines stay in the output folder.
  for (const ScriptAction& action : read.actions) {
    LineOutcome outcome;
    // An exception from the application is reported under the line that met it and gives
    // kScriptError, not kLaunchFailure, since the launch is over by now.
    try {
      outcome = RunAction(*harness, action, options.out);
    } catch (const std::exception& e) {
      // Every action is checked before it is done; what still fails is the application's.
      outcome = Problem(std::string("the application failed: ") + e.what());
    }
    if (outcome.status != ExitStatus::kDone) {
      err << "member-app: line " << action.line << " of " << script << ": " << outcome.problem << "\n";
      return outcome.status;
    }
  }
  return ExitStatus::kDone;
}

}  // namespace app::shell
