// A runner script replayed as a user's command replays it: the built member-app started with
// --headless in a process of its own, from the source folder (where the scripts' picked files are
// named from), twice, each run into a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/ios/host/HostFixture.h"

namespace shelltests {

// The built member-app, or empty when this build has none.
inline std::filesystem::path BuiltMemberApp() {
  const char* build = std::getenv("PROJECT_BINARY_DIR");
  const std::filesystem::path program = std::filesystem::path(build != nullptr ? build : ".") / "bin" / "member-app";
  return std::filesystem::exists(program) ? program : std::filesystem::path();
}

// Replays `script` through `program --headless <options>` twice, into `work`/a and `work`/b: both
// runs must end with status 0 and write the same files (each screenshot's name also names its
// dump); the first run's files are copied to `shots` and compared with the reviewed `goldens`,
// which `updateScript` rewrites.
inline void ReplayProgramTwice(const std::filesystem::path& program, const std::filesystem::path& script,
                               const std::string& options, const std::vector<std::string>& names,
                               const std::filesystem::path& work, const std::filesystem::path& shots,
                               const std::filesystem::path& goldens, const std::string& updateScript) {
  namespace fs = std::filesystem;
  for (const char* run : {"a", "b"}) {
    const fs::path out = work / run;
    const fs::path err = work / (std::string(run) + ".err");
    const std::string command = "cd '" + hosttests::SourceFolder().string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TZ=UTC0 '" +
                                program.string() + "' --headless " + options + " --script '" + script.string() +
                                "' --out '" + out.string() + "' >/dev/null 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream in(err, std::ios::binary);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << said;
  }
  fs::create_directories(shots);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(work / "b", work / "a", name, "a second run of the same script");
    for (const char* extension : {".png", ".svg", ".txt"}) {
      fs::copy_file(work / "a" / (name + extension), shots / (name + extension), fs::copy_options::overwrite_existing);
    }
    testsupport::ExpectScreenMatchesGoldens(shots, goldens, name, updateScript);
  }
}

// Writes to `script` a run that opens a new project from launch, as a user does: the template
// strip dragged to its end and its new-project card tapped, which opens the project in the
// sketch editor; then the lines of `then`.
inline void WriteNewProjectScript(const std::filesystem::path& script, bool pad, const std::string& then) {
  std::ofstream out(script, std::ios::binary);
  out << "{\"wait\": 500}\n";
  const char* drag = pad ? "{\"drag\": {\"from\": [285, 150], \"to\": [15, 150], \"steps\": 6, \"ms\": 120}}\n"
                         : "{\"drag\": {\"from\": [370, 160], \"to\": [20, 160], \"steps\": 6, \"ms\": 120}}\n";
  for (int i = 0; i < (pad ? 18 : 20); ++i) out << drag;
  out << "{\"wait\": 1000}\n" << (pad ? "{\"tap\": [210, 150]}\n" : "{\"tap\": [300, 160]}\n") << "{\"wait\": 1500}\n";
  // On the pad the new project shows beside the list; the detail header's Open opens it as its page.
  if (pad) out << "{\"tap\": [954, 50]}\n{\"wait\": 1500}\n";
  out << then;
}

}  // namespace shelltests
