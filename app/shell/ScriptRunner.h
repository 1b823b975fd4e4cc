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
// Points are window points of the chosen profile and must lie in the window; a drag has 1 to 1000
// steps over 0 to 60000 ms; typed text and keys must reach something that takes them (a text
// field being edited, or the page's own keys).
//
// The whole script is read and checked before the application starts, so a malformed line is
// reported without anything written; an action that cannot be done stops the run at its line,
// and the files written before it stay.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace app::shell {

class ScriptRunner {
 public:
  struct Options {
    bool pad = false;    // the pad profile instead of the phone's
    bool dark = false;   // launched in the dark interface style
    double scale = 0;    // screenshot pixels per point: 1, 2 or 3; 0 takes the profile's
    std::filesystem::path script;
    std::filesystem::path out;
  };

  // Reads the script, makes the output folder, launches with a data folder of the run's own
  // (removed at the end) and replays. The status is one of ExitStatus: kDone when every line ran;
  // kScriptUnreadable, kScriptError naming the line, kOutputFailure naming the folder or file,
  // kLaunchFailure with the launch's error. Messages go to `err`.
  static int Run(const Options& options, std::ostream& err);
};

}  // namespace app::shell
