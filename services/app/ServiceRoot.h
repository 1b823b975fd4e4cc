// ServiceRoot: the application's one service root. The product makes it while the application
// finishes launching (after the platform is published) and hands it to
// ApplicationContext::Install, which runs its steps:
//
//   constructor  the static set-up; publishes the launch configuration (framework options,
//                quantity kinds, product options); the theme over the platform's display
//                metrics (hook); a new run information
//   UseTexts     the texts (hook, else the built-in texts), the platform's font families into
//                the framework options, then the language preference list
//   UseServices  the document store (published), the user state holder (published), the log
//                writer, the service set (ticker, animation registry and usage-event tracker,
//                published), the log context; then LogContext::Current and LogWriter::Default
//   Start        the visible materials (hook), the start work posted to a worker (hook, one
//                delegate for every start), the frame ticker at the framework's start period,
//                and the run's identity entry for the log writer
//
// The subsystems above the services (theme, texts, catalogues) are reached only through the
// StartupHooks the product fills.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "services/app/ApplicationContext.h"
#include "services/app/StartupHooks.h"
#include "util/launch/LaunchOptions.h"

namespace services {

class ServiceRoot : public ApplicationContext {
 public:
  // The tag of the identity entry written at Start.
  static constexpr std::string_view kIdentityTag = "service-root-start";

  // The constructor's steps with the document store under `storeRoot`. services::NullReferenceError
  // for a missing part of the launch options or a missing platform.
  ServiceRoot(util::LaunchOptions options, StartupHooks hooks, std::filesystem::path storeRoot);
  // The same with the store under DocumentStoreService::DefaultRoot().
  [[nodiscard]] static std::shared_ptr<ServiceRoot> Create(util::LaunchOptions options, StartupHooks hooks);
  // The same with the store in the given data folder (DocumentStoreService::RootIn).
  [[nodiscard]] static std::shared_ptr<ServiceRoot> CreateIn(util::LaunchOptions options, StartupHooks hooks,
                                                             const std::filesystem::path& dataFolder);

  Pointer UseTexts() override;
  Pointer UseServices() override;
  // services::NullReferenceError while no context is installed, or without services or a
  // published log writer.
  Pointer Start() override;

  [[nodiscard]] const std::filesystem::path& StoreRoot() const { return storeRoot_; }
  // The start work's delegate: made by the first Start, posted again by every later one.
  [[nodiscard]] const std::shared_ptr<const std::function<void()>>& StartWorkDelegate() const { return startWork_; }

 private:
  StartupHooks hooks_;
  std::filesystem::path storeRoot_;
  std::shared_ptr<const std::function<void()>> startWork_;
};

}  // namespace services
