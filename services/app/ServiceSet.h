// ServiceSet: the running application's services outside the failure contract: the frame ticker
// that drives animations (the signal holder of the start work), the usage-event tracker and the
// registry of running animations.
//
// The service root makes one set while it creates its services and publishes it: the ticker as
// FrameTicker::Shared, the registry as LockedMap::Shared and the tracker as EventTracker::Current.
#pragma once

#include <memory>

namespace services {

class EventTracker;
class FrameTicker;
class LockedMap;

class ServiceSet {
 public:
  // Makes the ticker, then the animation registry, then the tracker.
  ServiceSet();

  [[nodiscard]] const std::shared_ptr<FrameTicker>& Ticker() const { return ticker_; }
  void SetTicker(std::shared_ptr<FrameTicker> ticker) { ticker_ = std::move(ticker); }
  [[nodiscard]] const std::shared_ptr<EventTracker>& Tracker() const { return tracker_; }
  void SetTracker(std::shared_ptr<EventTracker> tracker) { tracker_ = std::move(tracker); }
  [[nodiscard]] const std::shared_ptr<LockedMap>& Animations() const { return animations_; }
  void SetAnimations(std::shared_ptr<LockedMap> animations) { animations_ = std::move(animations); }

  // Publishes the three services where the rest of the system finds them.
  void Publish() const;

 private:
  std::shared_ptr<FrameTicker> ticker_;
  std::shared_ptr<EventTracker> tracker_;
  std::shared_ptr<LockedMap> animations_;
};

}  // namespace services
