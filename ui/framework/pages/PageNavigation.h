// PageNavigation: opening the page registered for an argument's type. Screens register one page
// factory per argument type at start-up; Open makes that page and pushes it through the platform
// host with the argument as its route, so a screen opens a page without knowing its class.
//
// Registration is safe from any thread (one lock guards the table); opening runs on the main
// thread, as pushing a page does.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace ui::framework {

class IApplicationHost;
class PageBase;

class PageNavigation {
 public:
  // Makes the page for the argument; a factory that makes none fails the open.
  using Factory = std::function<std::shared_ptr<PageBase>(const std::any& argument)>;
  using Completion = std::function<void()>;

  // Registers the factory for arguments of type T, replacing one registered before; an empty
  // factory removes it.
  template <class T>
  static void Register(Factory factory) {
    RegisterType(typeid(T), std::move(factory));
  }
  static void RegisterType(std::type_index type, Factory factory);
  // Whether a page is registered for arguments of the argument's type.
  [[nodiscard]] static bool IsRegistered(const std::any& argument);

  // Pushes the page registered for the argument's type, with the argument as its route, through
  // the current platform host. services::InvalidOperationError naming the type when none is
  // registered (or the argument is empty), services::NullReferenceError without a platform host
  // or when the factory makes no page; nothing is pushed then.
  static std::shared_ptr<PageBase> Open(const std::any& argument);
  // Open, then the completion once, on the main loop after the push (when the page is shown).
  static std::shared_ptr<PageBase> OpenWithCompletion(const std::any& argument, Completion completion);
  // The same through the given host.
  static std::shared_ptr<PageBase> OpenOn(IApplicationHost& host, const std::any& argument, Completion completion);
};

}  // namespace ui::framework
