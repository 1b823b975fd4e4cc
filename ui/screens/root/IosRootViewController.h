// IosRootViewController: the application's root view controller, a navigation stack whose first
// entry is the first page's controller. It holds the stack and passes the orientation and
// rotation questions on to the page on top; every page controller and it answer the same
// status-bar style. Main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/controllers/NavigationStack.h"
#include "platform/kit/PlatformObject.h"
#include "ui/ios/host/RootController.h"

namespace ui::screens {

class IosRootViewController : public platform::NavigationStack,
                              public ios::IRootController,
                              public platform::PlatformObject {
 public:
  // Registers the class under its name with the platform's class registry, once.
  static void Register();

  // Records the current interface style in the display metrics.
  IosRootViewController();

  // The route of the first page is the run's user id (short id and GUID text); it needs the
  // installed application context with its run information (services::NullReferenceError
  // otherwise). A page that already has a controller keeps it, and that controller is the stack.
  void SetUpRootContent(const std::shared_ptr<framework::PageBase>& page, bool flag) override;

  [[nodiscard]] std::uint32_t SupportedOrientations() const override;
  [[nodiscard]] platform::StatusBarStyle PreferredStatusBarStyle() const override;
  // The stack's own handling first, then the controller on top.
  void DidRotate(platform::Orientation previous) override;
};

}  // namespace ui::screens
