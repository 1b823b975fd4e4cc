// AppDelegate: the product's application delegate, the class the platform starts the application
// with. The framework's delegate runs the launch road; this class contributes its one step, the
// application object: it bootstraps the platform layer, configures the upload service from the
// platform's settings, sets the user's number culture, makes the service root with the start-up
// hooks of the subsystems above the services (theme, catalogues) and installs it, then returns a
// ShellApplication.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "services/app/StartupHooks.h"
#include "ui/ios/host/IosAppDelegate.h"

namespace numeric {
class Culture;
}

namespace app::shell {

class AppDelegate : public ui::ios::IosAppDelegate {
 public:
  static constexpr std::string_view kClassName = "AppDelegate";
  // The product text of the identity record the platform publishes.
  static constexpr std::string_view kProductText = "steel-member-design";

  // Registers the framework's delegate, the root controller and this class, once.
  static void Register();

  // The data folder the next launches keep their documents in (ServiceRoot::CreateIn); absent,
  // the user's (ServiceRoot::Create).
  // Set before a launch, on the launching thread: a run of its own gets its own folder without the
  // process environment changing while threads may read it.
  static void SetDataFolder(std::optional<std::filesystem::path> folder);

  // Main thread, once, inside the launch road. Failures end the launch.
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override;

  // The user's number culture: the decimal separator of the user's locale with the invariant
  // culture's other symbols, named after the user's first preferred language.
  [[nodiscard]] static std::shared_ptr<const numeric::Culture> UserCulture();
  // What the service root asks of the subsystems above it: a new application theme over the
  // platform's display metrics (published as the application theme and the theme, and given to
  // the figure styles as their colours), the application's texts (AppTexts::Load over the store
  // root of the data folder), the built-in materials made visible, and as start work the section
  // catalogue and the stored materials.
  [[nodiscard]] static services::StartupHooks MakeStartupHooks();
};

}  // namespace app::shell
