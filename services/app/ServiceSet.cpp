// The service set and its publication.
#include "services/app/ServiceSet.h"

#include "services/core/Animator.h"
#include "services/core/FrameTicker.h"
#include "services/usage/EventTracker.h"

namespace services {

// Makes three services and publishes the same shared objects, so the set and the static accessors
// refer to one instance until either side is replaced.
ServiceSet::ServiceSet() {
  ticker_ = std::make_shared<FrameTicker>();
  animations_ = std::make_shared<LockedMap>();
  tracker_ = std::make_shared<EventTracker>();
}

void ServiceSet::Publish() const {
  FrameTicker::SetShared(ticker_);
  LockedMap::SetShared(animations_);
  EventTracker::SetCurrent(tracker_);
}

}  // namespace services
