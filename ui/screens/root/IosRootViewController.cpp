/*
 * Sets up the navigation stack at the root of the application and answers the platform's questions
 * for it. Register makes the class creatable by name; SetUpRootContent then attaches the first
 * page under a route built from the user id and makes that page's controller the sole entry. From
 * then on orientation and rotation go to whichever controller is on top, while the status-bar
 * style comes from NativeIosController.
 */
#include "ui/screens/root/IosRootViewController.h"

#include <any>

#include "platform/kit/ClassRegistry.h"
#include "platform/kit/Traits.h"
#include "ui/ios/host/RegisteredClasses.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/elements/PageHost.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/NativeIosController.h"
#include "util/base/Guid.h"
#include "util/base/GuidText.h"

namespace ui::screens {

void IosRootViewController::Register() {
  ios::RegisteredClasses::RegisterPlatformBases();
  // The static's initializer runs once even with concurrent callers; the lookup inside also
  // respects a class already registered under this name.
  static const bool done = [] {
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered(kClassName)) {
      registry.Register(kClassName, "UINavigationController", [] { return std::make_shared<IosRootViewController>(); });
    }
    return true;
  }();
  (void)done;
}

IosRootViewController::IosRootViewController() {
  // Not yet in a window: the traits it will get are the application's current ones.
  ios::IosDisplayMetrics::SetFlag(static_cast<std::int32_t>(platform::Traits::Current().Style()));
}

void IosRootViewController::SetUpRootContent(const std::shared_ptr<framework::PageBase>& page, bool flag) {
  // The page, context and user id are checked before anything is attached, so these failures leave
  // the stack as it was.
  if (!page) throw services::NullReferenceError("the root content needs a first page");
  const auto context = services::ApplicationContext::Current();
  if (!context || !context->GetRunInfo()) {
    throw services::NullReferenceError("the root content needs the installed context's run information");
  }
  const auto userId = context->GetRunInfo()->UserId();
  if (!userId) throw services::NullReferenceError("the run information has no user id yet");
  services::DocumentKey route;
  route.Scope = util::GuidText::ToShortId(*userId);
  route.Reference2 = userId->ToString();

  auto controller = std::make_shared<ios::NativeIosController>();
  framework::PageHost::AttachPage(std::any(route), std::nullopt, *page, nullptr, controller, flag ? 1 : 0);
  // The controller is read back from the page, since a page that already had one keeps it instead
  // of the new one.
  auto shown = std::dynamic_pointer_cast<platform::ViewController>(page->Controller());
  if (!shown) throw services::InvalidCastError("the first page's controller is not a view controller");
  SetControllers({shown}, false);
}

std::uint32_t IosRootViewController::SupportedOrientations() const {
  const auto top = TopController();
  // An empty stack has no top controller, so the base class answers.
  return top ? top->SupportedOrientations() : NavigationStack::SupportedOrientations();
}

platform::StatusBarStyle IosRootViewController::PreferredStatusBarStyle() const {
  return ios::NativeIosController::StatusBarStyle();
}

void IosRootViewController::DidRotate(platform::Orientation previous) {
  NavigationStack::DidRotate(previous);
  if (const auto top = TopController()) top->DidRotate(previous);
}

}  // namespace ui::screens
