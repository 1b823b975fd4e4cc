// member-app: the product's entry point. It registers the product's classes and its first page,
// chooses the display and launches the application delegate.
//
//   member-app [--profile phone|pad] [--dark] [--scale 1|2] [--quit-after-first-frame] [--window-capture FILE]
//   member-app --headless [--profile phone|pad] [--dark] [--scale 1|2|3] --script FILE --out DIR
//   member-app --help
//
// With a display the application runs in a window until the window is closed. Without one it
// prints how to run it without a display (the user's own options, absolute paths) and exits 0.
// --headless replays a script on the virtual clock instead (ScriptRunner). The exit statuses are
// those of ExitStatus, each with one meaning; the message names why.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app::shell {

class AppCommand {
 public:
  // The environment variable that names the resource folder; without it the resources are the
  // folder `resources` beside the executable.
  static constexpr const char* kResourceVariable = "MEMBER_APP_RESOURCES";

  // `arguments` without the program's name; `program` is argv[0] as LaunchApplication wants it.
  // The help goes to `out`, as does the way to run without a display; problems go to `err`.
  static int Run(const std::string& program, const std::vector<std::string>& arguments, std::ostream& out,
                 std::ostream& err);

  // What the window does when its longer side changes: the interface turns to landscape (or back
  // to portrait) as the device's would, the screen takes the window's size, and the window keeps
  // the size the user gave it.
  static void TurnInterface(bool landscape);
};

}  // namespace app::shell
