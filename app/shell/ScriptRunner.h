// The headless runner: the application launched on the test harness's virtual clock, with a
// script of user actions replayed and what the screen shows written to files, so that any screen
// can be looked at without a display.
//
// The script is JSON lines: each non-empty line is one object with one member, the action:
//   {"tap": [x, y]}                 {"drag": {"from": [x, y], "to": [x, y], "steps": 10, "ms": 100}}
//   {"type": "text"}                {"key": {"usage": 40, "modifiers": 0, "chars": "\r"}}
//   {"wait": ms}                    {"rotate": "landscape"} or {"rotate": "portrait"}
//   {"dark": true}                  {"pick": "path"} (the document picker on top picks the file)
//   {"answer": n}                   (the alert's button n, or the choice sheet's listed action n)
//   {"screenshot": "name"}          (name.png at the screen's scale and name.svg in points)
//   {"dump": "name"}                (name.txt: the key window's view tree)
// Points are window points of the chosen profile.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace app::shell {

class ScriptRunner {
 public:
  static constexpr int kScriptError = 2;
  static constexpr int kLaunchFailure = 3;

  struct Options {
    bool pad = false;   // the pad profile instead of the phone's
    bool dark = false;  // launched in the dark interface style
    std::filesystem::path script;
    std::filesystem::path out;
  };

  // Launches, replays and writes; 0 when every line ran, kScriptError naming the line for a line
  // that is not an action or fails, kLaunchFailure with the launch's error. Messages go to `err`.
  static int Run(const Options& options, std::ostream& err);
};

}  // namespace app::shell
