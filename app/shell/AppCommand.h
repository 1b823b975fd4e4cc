// member-app: the product's entry point. It registers the product's classes and its first page,
// chooses the display and launches the application delegate.
//
//   member-app [--profile phone|pad] [--scale 1|2] [--quit-after-first-frame] [--window-capture FILE]
//   member-app --headless [--profile phone|pad] [--dark] --script FILE --out DIR
//
// With a display the application runs in a window until the window is closed. Without one it
// prints how to run it without a display and exits 0. --headless replays a script on the virtual
// clock instead (ScriptRunner). Exit status: 0 after a normal end, 2 for a command-line or script
// error, 3 when the window or the launch fails (the message names why).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app::shell {

class AppCommand {
 public:
  static constexpr int kUsageError = 2;
  static constexpr int kLaunchFailure = 3;

  // The environment variable that names the resource folder; without it the resources are the
  // folder `resources` beside the executable.
  static constexpr const char* kResourceVariable = "MEMBER_APP_RESOURCES";

  // `arguments` without the program's name; `program` is argv[0] as LaunchApplication wants it.
  static int Run(const std::string& program, const std::vector<std::string>& arguments, std::ostream& out,
                 std::ostream& err);

  // What the window does when its longer side changes: the interface turns to landscape (or back
  // to portrait) as the device's would, the screen takes the window's size, and the window keeps
  // the size the user gave it.
  static void TurnInterface(bool landscape);
};

}  // namespace app::shell
