// The stand-in's object runtime: classes registered by name, with their superclass, and created
// by name through their factories.
//
// The system's registered names ("tovmar_view_NativeIosView", "AppDelegate", ...) are strings
// here; the C++ classes that carry them live in the layers above. A C++ constructor runs its
// base's construction first, which is the rule "the system object first, then the superclass's
// initialiser" of the registered classes. A generic class is registered under its name with its
// arity appended ("..._2"); the runtime cannot make one, since it does not know the type
// arguments: creating it by name fails with GenericClassError and calls no factory.
//
// Registration and creation are safe from any thread: classes are registered at start-up.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/kit/PlatformObject.h"

namespace platform {

// The runtime's failure for a generic class created by name.
class GenericClassError : public std::logic_error {
 public:
  explicit GenericClassError(const std::string& what) : std::logic_error(what) {}
};

class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<PlatformObject>()>;

  // The root of every class; it is registered from the start and makes a plain object.
  static constexpr std::string_view kRootClass = "Object";

  ClassRegistry();
  ClassRegistry(const ClassRegistry&) = delete;
  ClassRegistry& operator=(const ClassRegistry&) = delete;

  // The application's registry.
  static ClassRegistry& Shared();

  // Registers the class. Fails with std::invalid_argument for an empty name, an unregistered
  // superclass, or an empty factory of a class that is not generic; with std::logic_error when
  // the name is registered already. A generic class's factory may be empty: it is never called.
  void Register(std::string_view name, std::string_view superName, Factory factory);

  // A new object of the class, its ClassName set to `name`. Fails with std::invalid_argument
  // naming an unregistered class, with GenericClassError for a generic one, and with
  // std::logic_error when the factory makes no object.
  [[nodiscard]] std::shared_ptr<PlatformObject> Create(std::string_view name) const;

  // True when `name` is `superName` or one of its subclasses, through any number of levels;
  // false when either is not registered.
  [[nodiscard]] bool IsKindOf(std::string_view name, std::string_view superName) const;
  [[nodiscard]] bool IsRegistered(std::string_view name) const;
  // The superclass's name; absent for the root and for an unregistered class.
  [[nodiscard]] std::optional<std::string> SuperclassOf(std::string_view name) const;

  // True for a generic class's name: it ends in '_' and a number of type parameters.
  [[nodiscard]] static bool IsGenericName(std::string_view name);

 private:
  struct Entry {
    std::string superName;  // empty for the root
    Factory factory;
  };

  mutable std::mutex mutex_;  // guards classes_
  std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace platform
