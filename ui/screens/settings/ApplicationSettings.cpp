/*
 * Reads and replaces the settings record of the installed application context. Replace makes a new
 * record current, saves it, and goes back to the old one if saving fails. ShownGroupsOf and
 * WithShownGroups agree on the type kept in the record's third item; the latter only builds a
 * copy, which takes effect once it is handed to Replace.
 */
#include "ui/screens/settings/ApplicationSettings.h"

#include <utility>

#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/guard/Exceptions.h"
#include "util/core/SettingsStore.h"

namespace ui::screens {

namespace {

using GroupSet = std::set<engine::project::PropertyGroup>;

services::ApplicationContext& RequiredContext() {
  const auto context = services::ApplicationContext::Current();
  if (!context) throw services::NullReferenceError("no application context is installed");
  return *context;
}

}  // namespace

std::shared_ptr<util::TextOption> ApplicationSettings::Record() { return RequiredContext().GetSettings()->Record(); }

void ApplicationSettings::Replace(util::TextOption record) {
  services::ApplicationContext& context = RequiredContext();
  const auto& settings = context.GetSettings();
  // Taken before the swap: the catch block below puts this same record object back.
  const auto previous = settings->Record();
  settings->SetRecord(std::make_shared<util::TextOption>(std::move(record)));
  // The checks for the store and the run information stand inside the try, so that their failures
  // restore the previous record too.
  try {
    const auto store = util::SettingsStore::Current();
    if (!store) throw services::NullReferenceError("no settings store is published");
    const auto& runInfo = context.GetRunInfo();
    if (!runInfo) throw services::NullReferenceError("the context has no run information");
    runInfo->SaveSettings(*store);
  } catch (...) {
    settings->SetRecord(previous);
    throw;
  }
}

std::set<engine::project::PropertyGroup> ApplicationSettings::ShownGroupsOf(const util::TextOption& record) {
  // A static cast checks nothing at run time, so the slot must hold a GroupSet or null.
  // WithShownGroups stores exactly that type; change both together.
  const auto groups = std::static_pointer_cast<const GroupSet>(record.Item3);
  return groups ? *groups : GroupSet{};
}

util::TextOption ApplicationSettings::WithShownGroups(const util::TextOption& record, GroupSet groups) {
  util::TextOption copy = record.Clone();
  copy.Item3 = std::make_shared<const GroupSet>(std::move(groups));
  return copy;
}

}  // namespace ui::screens
