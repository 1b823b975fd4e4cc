/*
 * Takes the application from the platform's launch call to a visible window. The steps build on
 * each other: CreateApplication gets the window and must have published the IosPlatform when it
 * returns, because the root controller is then stored in that platform's host. The first page goes
 * into the root before the window is shown.
 */
#include "ui/ios/host/IosAppDelegate.h"

#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/kit/Screen.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/LaunchDiagnostics.h"
#include "ui/ios/host/RegisteredClasses.h"
#include "ui/ios/host/RootController.h"

namespace ui::ios {

void IosAppDelegate::Register() {
  RegisteredClasses::RegisterPlatformBases();
  static const bool done = [] {
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered(kClassName)) {
      // The class is abstract, so its factory yields null: the name is known, but creating it
      // gives no object.
      registry.Register(kClassName, "NSObject", [] { return std::shared_ptr<platform::PlatformObject>(); });
    }
    return true;
  }();
  (void)done;
}

bool IosAppDelegate::FinishedLaunching(const platform::UserInfo& /*options*/) {
  const auto bounds = platform::Screen::Main().Bounds();
  SetWindow(std::make_shared<platform::Window>(bounds));
  // Both accessors are virtual, so the window is read back: an override may keep another one, and
  // the later steps use what Window returns.
  const auto window = Window();
  if (!window) throw services::NullReferenceError("the delegate holds no window");

  const auto application = CreateApplication(window);

  const auto object = platform::ClassRegistry::Shared().Create(IRootController::kClassName);
  auto stack = std::dynamic_pointer_cast<platform::NavigationStack>(object);
  // One object seen through two types: the stack goes to the host and the window, the root
  // interface takes the first page.
  auto root = std::dynamic_pointer_cast<IRootController>(object);
  if (!stack || !root) throw services::InvalidCastError("the registered root controller is no navigation root");
  IosPlatform::Current()->Host()->SetRootController(stack);

  LaunchDiagnostics::OnLaunch();

  auto shell = std::dynamic_pointer_cast<IShellApplication>(application);
  if (!shell) throw services::InvalidCastError("the application object supplies no first page");
  const bool flag = framework::Theme::Current()->PageFlag();
  root->SetUpRootContent(shell->FirstPage(), flag);

  platform::SetRootViewController(*window, stack);
  window->MakeKeyAndVisible();
  platform::Application::Shared().SetSupportsShakeToEdit(true);
  return true;
}

}  // namespace ui::ios
