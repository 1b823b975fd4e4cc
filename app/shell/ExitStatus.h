// The exit statuses of member-app: one meaning each, as its --help and the README list them.
#pragma once

namespace app::shell {

struct ExitStatus {
  // The run ended normally (or, without a display, it said how to run without one).
  static constexpr int kDone = 0;
  // The command line is wrong: an unknown option, a missing or bad value, options that do not go
  // together.
  static constexpr int kUsageError = 1;
  // A line of the script is not an action, or the action cannot be done; the message names the
  // line.
  static constexpr int kScriptError = 2;
  // The window or the application does not start.
  static constexpr int kLaunchFailure = 3;
  // An output cannot be written: the output folder, a screenshot, a dump or the window's frame.
  static constexpr int kOutputFailure = 4;
  // The script cannot be read.
  static constexpr int kScriptUnreadable = 5;
};

}  // namespace app::shell
