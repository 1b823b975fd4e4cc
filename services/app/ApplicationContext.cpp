// The installed application context, the start-up sequence and the static set-up.
#include "services/app/ApplicationContext.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "services/app/LanguageCode.h"
#include "services/app/LogWriter.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/app/UserStateHolder.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/DiagnosticsSetup.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "services/usage/EventTracker.h"
#include "util/core/LocalizedText.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"

namespace services {
namespace {

// Keeps the installed context in a process-wide slot and drives start-up through Install. Install
// runs the static set-up, then passes control along the virtual steps, where a step may return a
// different context for the next one to work on. The result is published before its Start runs;
// after that the run information, the settings store, the user state and the log scope are brought
// up in that order. Static set-up happens once, on the first call that needs it, and the settings
// readers do not trigger it.
SharedSlot<ApplicationContext>& Slot() {
  static SharedSlot<ApplicationContext> slot;
  return slot;
}

// Made once, on the first call.
struct StaticSetUp {
  // A member initializer runs before the constructor body, so the start time is taken before the
  // diagnostics are installed.
  std::int64_t startTimeMs = ApplicationContext::NowUnixMs();

  StaticSetUp() {
    DiagnosticsSetup::Install();
    // The failure reporters and the exception reporting send through a tracker of their own,
    // apart from the service set's.
    auto tracker = std::make_shared<EventTracker>();
    DiagnosticsReporter::SetSharedTracker(tracker);
    Diagnostics::SetErrorTracker(tracker);
    numeric::UnitDefinitions::RegisterExtras();
  }
};

const StaticSetUp& Statics() {
  // A function-local static is built once even when several threads arrive together. If its
  // constructor throws, the next call runs the set-up again from the beginning.
  static const StaticSetUp setUp;
  return setUp;
}

// Stops the sequence at the step that returned null and names it in the error, before the next
// call would go through a null pointer.
ApplicationContext::Pointer Required(ApplicationContext::Pointer context, const char* step) {
  if (!context) throw NullReferenceError(std::string("the start-up step ") + step + " gave no context");
  return context;
}

// Works on a copy and returns it as the new state: a LaunchCount of 4 comes back as 5, and the
// state passed in is unchanged.
std::optional<UserState> CountLaunch(const UserState& state) {
  UserState counted = state;
  ++counted.LaunchCount;
  return counted;
}

}  // namespace

ApplicationContext::ApplicationContext(std::shared_ptr<util::TextOption> settings)
    : runInfo_(std::make_shared<RunInfo>(std::make_shared<UserSettings>(std::move(settings)))) {}

ApplicationContext::~ApplicationContext() = default;

// shared_from_this throws std::bad_weak_ptr when no shared pointer owns the context, so a context
// on the stack cannot run the steps.
ApplicationContext::Pointer ApplicationContext::Start() { return shared_from_this(); }

ApplicationContext::Pointer ApplicationContext::UseServices() { return shared_from_this(); }

ApplicationContext::Pointer ApplicationContext::UseHost() {
  util::Platform::Current()->PrepareHost();
  return shared_from_this();
}

ApplicationContext::Pointer ApplicationContext::UseTexts() { return InitLanguages(shared_from_this()); }

ApplicationContext::Pointer ApplicationContext::Configure() { return shared_from_this(); }

ApplicationContext::Pointer ApplicationContext::Current() { return Slot().Load(); }

void ApplicationContext::SetCurrent(Pointer context) { Slot().Store(std::move(context)); }

ApplicationContext::Pointer ApplicationContext::Publish(Pointer context) {
  SetCurrent(context);
  return context;
}

void ApplicationContext::Install(const Pointer& root) {
  EnsureStaticInit();
  if (!root) throw NullReferenceError("start-up needs a service root");
  Pointer context = Required(root->UseTexts(), "UseTexts");
  context = Required(context->UseHost(), "UseHost");
  context = Required(context->UseServices(), "UseServices");
  // Published ahead of Start, so that code run by Start already finds the context through Current.
  SetCurrent(context);
  // The result of Start is only tested for null; it does not replace the installed context.
  Required(context->Start(), "Start");

  // Read back from the slot rather than taken from the local variable, so a context that Start
  // published in its place is the one used from here on.
  const auto current = Current();
  const auto run = current ? current->GetRunInfo() : nullptr;
  if (!run) throw NullReferenceError("start-up needs the run information of the installed context");
  run->Prepare();
  const auto settings = util::SettingsStore::Current();
  if (!settings) throw NullReferenceError("no settings store is published");
  // The temporary shared pointer lives until the end of this statement, which keeps the raw
  // tracker pointer valid during the call.
  RunInfo::TrackInstallState(*settings, EventTracker::Current().get());
  RunInfo::SaveSettingsGuarded(run);

  const auto holder = UserStateHolder::Current();
  // Taken after Prepare has run; the same identity then serves the user state and the log scope.
  const util::FiveFieldRecord identity = run->Identity();
  holder->Load(identity);
  holder->Update(identity, CountLaunch);

  // Logging is optional here: without a published holder, or with an empty one, start-up simply
  // ends without a scope.
  if (const auto log = LogContext::Current(); log && log->Context) log->Context->SetScope(identity);
}

// The result refers to a stored pointer, not a copy. A caller that needs the settings beyond a
// later SetSettingsOverride or SetRunInfo must copy the shared pointer.
const std::shared_ptr<UserSettings>& ApplicationContext::GetSettings() const {
  if (settingsOverride_) return settingsOverride_;
  if (!runInfo_) throw NullReferenceError("the context has neither settings nor a run information");
  return runInfo_->Settings();
}

numeric::UnitPreferences ApplicationContext::GetUnitPreferences() const { return GetSettings()->UnitPreferences(); }

std::shared_ptr<util::TextOption> ApplicationContext::CurrentSettings() {
  const auto context = Current();
  // Without a context each call makes a fresh record, so changes written to one are not seen by
  // the next caller.
  return context ? context->GetSettings()->Record() : std::make_shared<util::TextOption>();
}

void ApplicationContext::EnsureStaticInit() { (void)Statics(); }

std::int64_t ApplicationContext::StartTimeMs() { return Statics().startTimeMs; }

ApplicationContext::Pointer ApplicationContext::InitLanguages(Pointer context) {
  const auto metrics = util::Platform::Current()->DisplayMetrics();
  if (!metrics) throw NullReferenceError("the platform has no display metrics");
  std::vector<int> codes;
  for (const auto& language : metrics->PreferredLanguages()) codes.push_back(LanguageCode::Of(language));
  util::LocalizedText::SetPreferences(std::move(codes));
  return context;
}

// Cuts to whole 100 ns ticks first and to milliseconds second: 1.2345678 s after the epoch is
// 12,345,678 ticks, which gives 1234 ms.
std::int64_t ApplicationContext::NowUnixMs() {
  // The system clock counts from 1970-01-01 UTC whatever the local zone is.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto ticks = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return UnixMsOfTicks(ticks.count());
}

}  // namespace services
