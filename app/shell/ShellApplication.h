// ShellApplication: the application object the product's delegate returns. It holds nothing of
// its own; the launch asks it for the first page, which it makes with the factory the application
// registered (the screens register the page they open with; tests register their own).
#pragma once

#include <functional>
#include <memory>

#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/RootController.h"

namespace app::shell {

class ShellApplication : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  using PageFactory = std::function<std::shared_ptr<ui::framework::PageBase>()>;

  // Registers the factory of the first page, replacing the one registered before; an empty
  // factory removes it. Any thread.
  static void RegisterFirstPage(PageFactory factory);

  // A new page of the registered factory. services::InvalidOperationError naming the missing
  // first page when none is registered, services::NullReferenceError when the factory makes none.
  [[nodiscard]] std::shared_ptr<ui::framework::PageBase> FirstPage() override;

  // Empties the key window while the main thread still runs: the views of the pages still shown
  // let go of the main thread's services as they go, which they cannot do from the program's
  // exit, where the installed host would destroy them with its window. Main thread only.
  static void ReleaseShownPages();
};

}  // namespace app::shell
