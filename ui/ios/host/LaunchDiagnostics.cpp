/*
 * Records the launch, then on each lifecycle change records an event and has a worker flush the
 * trackers. The platform and usage tracker must be published before launch.
 */
#include "ui/ios/host/LaunchDiagnostics.h"

#include "services/core/Diagnostics.h"
#include "services/core/IEventTracker.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/usage/EventTracker.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"

namespace ui::ios {

namespace {

std::shared_ptr<services::EventTracker> RequiredTracker() {
  auto tracker = services::EventTracker::Current();
  if (!tracker) throw services::NullReferenceError("no usage tracker is published");
  return tracker;
}

}  // namespace

void LaunchDiagnostics::OnLaunch() {
  const auto host = IosPlatform::Current()->Host();
  RequiredTracker()->TrackLaunch();
  host->AddLifecycleHandler([](framework::LifecycleChange /*change*/) { FlushEvents(); });
}

void LaunchDiagnostics::FlushEvents() {
  auto tracker = RequiredTracker();
  tracker->TrackNamedD();
  (void)services::Scheduler::Post([tracker] {
    // The error tracker is optional and goes first. The waits run one after the other, so together
    // they may take 10 seconds.
    if (auto errors = services::Diagnostics::ErrorTracker()) (void)errors->WaitForFlush(kFlushLimit);
    (void)tracker->WaitForFlush(kFlushLimit);
  });
}

}  // namespace ui::ios
