// The installed environment and the default one.
#include "platform/kit/detail/Environment.h"

#include "platform/kit/PreferenceStore.h"
#include "services/guard/SharedSlot.h"

namespace platform::detail {

namespace {

services::SharedSlot<Environment>& Slot() {
  static services::SharedSlot<Environment> slot;
  return slot;
}

Environment& DefaultEnvironment() {
  static const std::shared_ptr<Environment> environment = std::make_shared<Environment>(PreferenceStore::InMemory());
  return *environment;
}

}  // namespace

Environment& CurrentEnvironment() {
  // The slot keeps the installed environment alive while it is installed; uninstalling happens
  // on the main thread between uses.
  if (const auto installed = Slot().Load()) return *installed;
  return DefaultEnvironment();
}

std::shared_ptr<Environment> InstallEnvironment(std::shared_ptr<Environment> environment) {
  auto previous = Slot().Load();
  Slot().Store(std::move(environment));
  return previous;
}

}  // namespace platform::detail
