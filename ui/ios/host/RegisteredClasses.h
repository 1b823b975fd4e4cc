// The classes this layer registers with the platform's class registry, each with its superclass,
// and the platform's own classes they derive from.
#pragma once

#include <string_view>
#include <vector>

namespace ui::ios {

struct RegisteredClass {
  std::string_view Name;
  std::string_view Superclass;
};

struct RegisteredClasses {
  // Every registered class of the platform layer and the application shell, with its superclass.
  [[nodiscard]] static const std::vector<RegisteredClass>& Table();
  // Registers the platform's base classes the table derives from (the object root's subclasses
  // NSObject, UIView, UIViewController, UINavigationController ...), once per process.
  static void RegisterPlatformBases();
};

}  // namespace ui::ios
