// The installed application context and its settings.
#include "services/app/ApplicationContext.h"

#include <chrono>

#include "services/guard/SharedSlot.h"
#include "util/core/LocalizedText.h"

namespace services {
namespace {

SharedSlot<ApplicationContext>& Slot() {
  static SharedSlot<ApplicationContext> slot;
  return slot;
}

}  // namespace

ApplicationContext::ApplicationContext(std::shared_ptr<util::UserSettings> settings, std::vector<int> languageCodes)
    : settings_(settings ? std::move(settings) : std::make_shared<util::UserSettings>()),
      languageCodes_(languageCodes.empty() ? std::vector<int>{0} : std::move(languageCodes)) {}

std::shared_ptr<ApplicationContext> ApplicationContext::Current() { return Slot().Load(); }

std::shared_ptr<ApplicationContext> ApplicationContext::Install(std::shared_ptr<ApplicationContext> context) {
  if (context) util::LocalizedText::SetPreferences(context->LanguageCodes());
  Slot().Store(context);
  return context;
}

std::shared_ptr<util::UserSettings> ApplicationContext::GetSettings() const {
  return settingsOverride_ ? settingsOverride_ : settings_;
}

numeric::UnitPreferences ApplicationContext::GetUnitPreferences() const {
  return numeric::UnitPreferences::FromMap(GetSettings()->Item1);
}

std::int64_t ApplicationContext::NowUnixMs() {
  // The system clock counts from 1970-01-01 UTC whatever the local zone is.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto ticks = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return UnixMsOfTicks(ticks.count());
}

std::shared_ptr<util::UserSettings> ApplicationContext::CurrentSettings() {
  const auto context = Current();
  return context ? context->GetSettings() : std::make_shared<util::UserSettings>();
}

}  // namespace services
