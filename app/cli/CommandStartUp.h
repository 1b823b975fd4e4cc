// The start-up of the command, in the application's order, and its end.
//
// The order matters: the resource root is set before anything opens the current content source
// (made on first use), the runtime and the failure contract before any service runs, the extra
// units before a document names one, the texts before anything looks one up, and the material
// list and section catalogue before a section is resolved. The culture stays the invariant one,
// so the report does not change with the locale. The command draws nothing and installs no
// graphics service.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class ThreadPool;
class ThreadMainLoop;
}  // namespace platform

namespace app::cli {

class CommandStartUp {
 public:
  // The environment variable that names the resource folder; without it the resources are the
  // folder `resources` beside the executable.
  static constexpr const char* kResourceVariable = "MEMBER_CALC_RESOURCES";

  // The folder the variable names, absent when it is unset or empty.
  [[nodiscard]] static std::optional<std::filesystem::path> ResourceRootFromEnvironment();

  // Runs every step on the calling thread, which becomes the main thread. The runtime is this
  // object's: it is installed until the object ends. The process-wide steps (units, texts) run
  // once per process; the catalogues and the application context are made again each time.
  // Failures of a step (a missing text list, an unreadable resource) propagate.
  explicit CommandStartUp(const std::optional<std::filesystem::path>& resourceRoot);
  // Removes the runtime and ends its pool (joins its threads).
  ~CommandStartUp();
  CommandStartUp(const CommandStartUp&) = delete;
  CommandStartUp& operator=(const CommandStartUp&) = delete;

 private:
  std::shared_ptr<platform::ThreadPool> pool_;
  std::shared_ptr<platform::ThreadMainLoop> main_;
};

}  // namespace app::cli
