// IosAppDelegate: the framework's application delegate. When the platform reports that launching
// has finished it runs the launch road: the window over the main screen, the product's
// application object (CreateApplication), the root controller made by its registered name and
// placed in the host, the launch's usage events, the first page set up as the root content, the
// window shown, shake-to-edit on.
#pragma once

#include <memory>
#include <string_view>

#include "platform/kit/Application.h"
#include "platform/kit/PlatformObject.h"

namespace platform {
class Window;
}

namespace ui::ios {

// The application object the product's delegate returns.
class ApplicationObject {
 public:
  virtual ~ApplicationObject() = default;
};

class IosAppDelegate : public platform::PlatformObject, public platform::ApplicationDelegate {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_IosAppDelegate";

  // Registers the platform's base classes and this class (which cannot be made itself), once.
  static void Register();

  virtual void SetWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }
  [[nodiscard]] virtual std::shared_ptr<platform::Window> Window() const { return window_; }

  // The launch road; true when it completes. Nothing is caught: a failure ends it at its step.
  // The options are not read.
  bool FinishedLaunching(const platform::UserInfo& options) override;

  // The product's part: bootstraps the platform and the services and returns the application
  // object, which must implement IShellApplication.
  virtual std::shared_ptr<ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) = 0;

 private:
  std::shared_ptr<platform::Window> window_;
};

}  // namespace ui::ios
