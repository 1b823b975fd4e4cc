// IRootController and IShellApplication: the application's root navigation controller as the launch sees it. The
// screens' root controller implements it and registers itself by name; the launch makes it by
// that name, so this layer names no class of the screens.
#pragma once

#include <memory>

namespace ui::framework {
class PageBase;
}

namespace ui::ios {

class IRootController {
 public:
  // The name the root controller is registered under.
  static constexpr const char* kClassName = "brunask_ios_view_IosRootViewController";

  virtual ~IRootController() = default;
  // Wraps the first page in a page controller and makes it the only entry of the stack; the flag
  // goes to the page's binding.
  virtual void SetUpRootContent(const std::shared_ptr<framework::PageBase>& page, bool flag) = 0;
};

// The application object as the launch sees it: it supplies the first page.
class IShellApplication {
 public:
  virtual ~IShellApplication() = default;
  [[nodiscard]] virtual std::shared_ptr<framework::PageBase> FirstPage() = 0;
};

}  // namespace ui::ios
