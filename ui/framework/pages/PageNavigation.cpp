// PageNavigation: the table of page factories and the open steps.
#include "ui/framework/pages/PageNavigation.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageBase.h"

namespace ui::framework {

namespace {

struct FactoryTable {
  std::mutex mutex;  // guards factories
  std::map<std::type_index, PageNavigation::Factory> factories;
};

FactoryTable& Table() {
  // Built on first use, so a registration made during static initialisation still finds a
  // constructed table.
  static FactoryTable table;
  return table;
}

// Returns a copy of the factory, so the caller runs it after the lock is released. A factory that
// itself registers or looks up a page would otherwise lock the same non-recursive mutex twice.
PageNavigation::Factory FactoryFor(const std::any& argument) {
  FactoryTable& table = Table();
  std::lock_guard hold(table.mutex);
  // Lookup is by the exact type stored in the any: a shared_ptr to a derived class does not match
  // a factory registered for a shared_ptr to its base. An empty any reports void as its type and
  // is refused by the has_value test.
  const auto found = table.factories.find(std::type_index(argument.type()));
  if (!argument.has_value() || found == table.factories.end()) {
    throw services::InvalidOperationError(std::string("no page is registered for arguments of type ") +
                                          argument.type().name());
  }
  return found->second;
}

}  // namespace

void PageNavigation::RegisterType(std::type_index type, Factory factory) {
  FactoryTable& table = Table();
  std::lock_guard hold(table.mutex);
  // Empty factories never enter the table, so a factory that is found can be called.
  if (factory) {
    table.factories[type] = std::move(factory);
  } else {
    table.factories.erase(type);
  }
}

bool PageNavigation::IsRegistered(const std::any& argument) {
  FactoryTable& table = Table();
  std::lock_guard hold(table.mutex);
  return argument.has_value() && table.factories.contains(std::type_index(argument.type()));
}

std::shared_ptr<PageBase> PageNavigation::Open(const std::any& argument) { return OpenWithCompletion(argument, {}); }

std::shared_ptr<PageBase> PageNavigation::OpenWithCompletion(const std::any& argument, Completion completion) {
  // A missing dispatcher and one that is not an application host both give null here and fail
  // alike.
  const auto host = std::dynamic_pointer_cast<IApplicationHost>(DispatcherAccess::Current());
  if (!host) throw services::NullReferenceError("there is no platform host to open a page on");
  return OpenOn(*host, argument, std::move(completion));
}

std::shared_ptr<PageBase> PageNavigation::OpenOn(IApplicationHost& host, const std::any& argument,
                                                 Completion completion) {
  // Lookup, creation and the null check all come before the push, so a failure in them leaves the
  // navigation untouched and the completion uncalled.
  const Factory factory = FactoryFor(argument);
  auto page = factory(argument);
  if (!page) throw services::NullReferenceError("the page factory made no page");
  host.PushPage(page, argument, std::nullopt, 0, {});
  if (completion) host.RunOnMainThread(std::move(completion));
  return page;
}

}  // namespace ui::framework
