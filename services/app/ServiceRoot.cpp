// The service root's start-up steps.
#include "services/app/ServiceRoot.h"

#include <optional>
#include <utility>

#include "geometry/drawing/GraphicsPlatform.h"
#include "services/app/LogWriter.h"
#include "services/app/RunInfo.h"
#include "services/app/ServiceSet.h"
#include "services/app/UserStateHolder.h"
#include "services/core/FrameTicker.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "util/core/DateWithOffset.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"

namespace services {
namespace {

// The current run's identifiers for the usage events; absent while no context is installed.
std::optional<RunIdentifiers> CurrentRunIdentifiers() {
  const auto context = ApplicationContext::Current();
  // Without a context this is null too, so one test below covers both a missing context and a
  // missing run.
  const auto run = context ? context->GetRunInfo() : nullptr;
  if (!run) return std::nullopt;
  RunIdentifiers ids;
  ids.RunId = run->RunId();
  ids.UserId = run->UserId();
  ids.InstallationId = run->InstallationId();
  // Before Prepare the storage date is absent and becomes 0, the Unix epoch, while an absent user
  // or installation id is passed on as absent.
  ids.StorageDate = util::DateWithOffset::FromUnixMs(run->StorageDateMs().value_or(0));
  ids.ProcessStartMs = ApplicationContext::StartTimeMs();
  return ids;
}

}  // namespace

ServiceRoot::ServiceRoot(util::LaunchOptions options, StartupHooks hooks, std::filesystem::path storeRoot)
    : hooks_(std::move(hooks)), storeRoot_(std::move(storeRoot)) {
  EnsureStaticInit();
  // All three parts are checked before the first one is published, so incomplete launch options
  // never replace only some of the current ones.
  if (!options.Framework) throw NullReferenceError("the launch options have no framework options");
  if (!options.QuantityKinds) throw NullReferenceError("the launch options have no quantity kinds");
  if (!options.Product) throw NullReferenceError("the launch options have no product options");
  util::FrameworkOptions::SetCurrent(std::move(options.Framework));
  util::QuantityKindList::SetCurrent(std::move(options.QuantityKinds));
  util::ProductOptions::SetCurrent(std::move(options.Product));
  const auto platform = util::Platform::Current();
  // The theme hook runs after the launch configuration is published, so it can already read the
  // current options.
  if (hooks_.CreateTheme) hooks_.CreateTheme(platform->DisplayMetrics());
  // This run has a run id but no user id, installation id or storage date until its Prepare is
  // called.
  SetRunInfo(std::make_shared<RunInfo>());
}

std::shared_ptr<ServiceRoot> ServiceRoot::Create(util::LaunchOptions options, StartupHooks hooks) {
  // The root must be owned by a shared pointer, because UseTexts, UseServices and Start call
  // shared_from_this, which throws std::bad_weak_ptr otherwise.
  return std::make_shared<ServiceRoot>(std::move(options), std::move(hooks), DocumentStoreService::DefaultRoot());
}

std::shared_ptr<ServiceRoot> ServiceRoot::CreateIn(util::LaunchOptions options, StartupHooks hooks,
                                                   const std::filesystem::path& dataFolder) {
  return std::make_shared<ServiceRoot>(std::move(options), std::move(hooks), DocumentStoreService::RootIn(dataFolder));
}

ApplicationContext::Pointer ServiceRoot::UseTexts() {
  if (hooks_.LoadTexts) {
    hooks_.LoadTexts();
  } else {
    StartupHooks::LoadBuiltInTexts();
  }
  // A headless process has no graphics platform: its options keep empty families.
  if (const auto graphics = geometry::GraphicsPlatform::Current()) {
    const auto framework = util::FrameworkOptions::Current();
    framework->SetSystemFontFamily(graphics->SystemFamily());
    framework->SetBoldFontFamily(graphics->BoldFamily());
  }
  return InitLanguages(shared_from_this());
}

ApplicationContext::Pointer ServiceRoot::UseServices() {
  // The published store and the user state holder share this one object, so both work on the same
  // root.
  auto store = std::make_shared<DocumentStoreService>(storeRoot_);
  DocumentStoreService::SetCurrent(store);
  UserStateHolder::CurrentSlot().Store(std::make_shared<UserStateHolder>(store));

  auto writer = std::make_shared<LogWriter>();
  auto services = std::make_shared<ServiceSet>();
  // Publishing comes before SetServices because the move there empties the local pointer.
  services->Publish();
  // The function itself is passed, not its result, so each call looks up the identifiers afresh
  // and sees those that Prepare sets later.
  EventTracker::SetRunInfoSource(CurrentRunIdentifiers);
  SetServices(std::move(services));

  // The log context copies the writer pointer before the next line moves it away. In the opposite
  // order the context would receive a null writer.
  LogContext::SetCurrent(std::make_shared<LogContext::Holder>(LogContext::Holder{std::make_shared<LogContext>(writer)}));
  LogWriter::SetDefault(std::move(writer));
  return shared_from_this();
}

ApplicationContext::Pointer ServiceRoot::Start() {
  if (!Current()) throw NullReferenceError("the service root starts only once a context is installed");
  if (hooks_.RefilterMaterials) hooks_.RefilterMaterials();
  if (!startWork_) {
    // An empty hook becomes a function that does nothing, so the worker can call it unchecked. The
    // posted closure holds its own shared pointer, so the delegate outlives the root if the work
    // is still pending.
    startWork_ = std::make_shared<const std::function<void()>>(hooks_.StartWork ? hooks_.StartWork : [] {});
  }
  (void)Scheduler::Post([work = startWork_] { (*work)(); });
  // The start work is already posted at this point, so a failure from here on does not take it
  // back.
  if (!GetServices()) throw NullReferenceError("the service root starts before its services exist");
  GetServices()->Ticker()->Start(util::FrameworkOptions::StartValue);
  const auto writer = LogWriter::Default();
  if (!writer) throw NullReferenceError("no log writer is published");
  // RunIdentity is used because it needs only the run id, whereas Identity would throw before the
  // run is prepared.
  writer->WriteIdentityEntry(GetRunInfo()->RunIdentity(), kIdentityTag);
  return shared_from_this();
}

}  // namespace services
