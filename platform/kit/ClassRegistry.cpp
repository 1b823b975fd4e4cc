// Registration, creation by name and the class hierarchy.
#include "platform/kit/ClassRegistry.h"

#include <cctype>

namespace platform {

namespace {

// Maps each class name to its superclass name and factory, starting with the root. Register takes
// a class only after its superclass, and entries are neither replaced nor removed, so the chain
// IsKindOf climbs ends at the root and cannot loop. The mutex covers the map but not the running
// of factories.
std::string QuotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

class RootObject final : public PlatformObject {};

}  // namespace

ClassRegistry::ClassRegistry() {
  // Put in directly because Register would demand a registered superclass; the empty superName
  // marks the end of a chain.
  classes_.emplace(std::string(kRootClass), Entry{{}, [] { return std::make_shared<RootObject>(); }});
}

ClassRegistry& ClassRegistry::Shared() {
  static ClassRegistry registry;
  return registry;
}

bool ClassRegistry::IsGenericName(std::string_view name) {
  // Only the last underscore counts: "Pair_Of_2" is generic, while "Pair_", "_2" and "Pair_2a" are
  // not.
  const auto underscore = name.rfind('_');
  if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == name.size()) return false;
  for (std::size_t i = underscore + 1; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

void ClassRegistry::Register(std::string_view name, std::string_view superName, Factory factory) {
  if (name.empty()) throw std::invalid_argument("a class cannot be registered without a name");
  if (!factory && !IsGenericName(name)) {
    throw std::invalid_argument("the class " + QuotedName(name) + " needs a factory");
  }
  std::lock_guard hold(mutex_);
  if (classes_.find(name) != classes_.end()) {
    throw std::logic_error("the class " + QuotedName(name) + " is registered already");
  }
  if (classes_.find(superName) == classes_.end()) {
    throw std::invalid_argument("the superclass " + QuotedName(superName) + " of " + QuotedName(name) + " is not registered");
  }
  classes_.emplace(std::string(name), Entry{std::string(superName), std::move(factory)});
}

std::shared_ptr<PlatformObject> ClassRegistry::Create(std::string_view name) const {
  Factory factory;
  {
    std::lock_guard hold(mutex_);
    const auto found = classes_.find(name);
    if (found == classes_.end()) throw std::invalid_argument("no class is registered as " + QuotedName(name));
    // Copied so that it can run after the lock is released; std::mutex is not recursive, and a
    // factory calling back into the registry would otherwise lock it twice.
    factory = found->second.factory;
  }
  if (IsGenericName(name)) {
    throw GenericClassError("the generic class " + QuotedName(name) +
                            " cannot be created by name: it is made only for its type arguments");
  }
  // Called outside the lock: a factory may ask the registry in turn.
  auto object = factory();
  if (!object) throw std::logic_error("the factory of " + QuotedName(name) + " made no object");
  // Set after the factory returns, so the object's constructor cannot see this name yet.
  object->className_ = std::string(name);
  return object;
}

bool ClassRegistry::IsKindOf(std::string_view name, std::string_view superName) const {
  std::lock_guard hold(mutex_);
  if (classes_.find(superName) == classes_.end()) return false;
  auto found = classes_.find(name);
  while (found != classes_.end()) {
    // Tested before climbing, so a registered class is a kind of itself.
    if (found->first == superName) return true;
    if (found->second.superName.empty()) return false;
    found = classes_.find(found->second.superName);
  }
  return false;
}

bool ClassRegistry::IsRegistered(std::string_view name) const {
  std::lock_guard hold(mutex_);
  return classes_.find(name) != classes_.end();
}

std::optional<std::string> ClassRegistry::SuperclassOf(std::string_view name) const {
  std::lock_guard hold(mutex_);
  const auto found = classes_.find(name);
  if (found == classes_.end() || found->second.superName.empty()) return std::nullopt;
  return found->second.superName;
}

}  // namespace platform
