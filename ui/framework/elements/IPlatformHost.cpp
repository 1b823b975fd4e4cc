/*
 * Keeps the run's one host in a shared slot that the DispatcherAccess calls go through.
 */
#include "ui/framework/elements/IPlatformHost.h"

#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace ui::framework {

namespace {

services::SharedSlot<IPlatformHost>& Slot() {
  // Built on first use, so it is ready even for callers during static initialisation.
  static services::SharedSlot<IPlatformHost> slot;
  return slot;
}

}  // namespace

std::shared_ptr<IPlatformHost> DispatcherAccess::Current() { return Slot().Load(); }

std::shared_ptr<IPlatformHost> DispatcherAccess::Required() {
  // A single load serves test and return, so a concurrent SetCurrent cannot make the result null.
  auto host = Slot().Load();
  if (!host) throw services::NullReferenceError("no platform host is installed");
  return host;
}

void DispatcherAccess::SetCurrent(std::shared_ptr<IPlatformHost> host) { Slot().Store(std::move(host)); }

void detail::FailNoTask() { throw services::NullReferenceError("the function handed to the main thread gave no task"); }

}  // namespace ui::framework
