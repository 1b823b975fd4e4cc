// The service set: made whole, and published where the animations and the usage events look.
#include <gtest/gtest.h>

#include "services/app/ServiceSet.h"
#include "services/core/Animator.h"
#include "services/core/FrameTicker.h"
#include "services/usage/EventTracker.h"

namespace services {
namespace {

// Builds a service set, publishes it and checks that the process-wide slots then hold the set's
// own objects.
TEST(ServiceSet, PublishesItsTickerRegistryAndTracker) {
  const auto previousTicker = FrameTicker::Shared();
  const auto previousMap = LockedMap::Shared();
  const auto previousTracker = EventTracker::Current();

  ServiceSet set;
  // These stop the test before Publish, while the shared slots are still untouched and need no
  // restoring.
  ASSERT_NE(nullptr, set.Ticker());
  ASSERT_NE(nullptr, set.Animations());
  ASSERT_NE(nullptr, set.Tracker());
  // Building the set does not start the ticker.
  EXPECT_FALSE(set.Ticker()->IsRunning());

  set.Publish();
  EXPECT_EQ(set.Ticker(), FrameTicker::Shared());
  EXPECT_EQ(set.Animations(), LockedMap::Shared());
  EXPECT_EQ(set.Tracker(), EventTracker::Current());

  // Later tests get back the objects saved at the top, not those of this local set.
  FrameTicker::SetShared(previousTicker);
  LockedMap::SetShared(previousMap);
  EventTracker::SetCurrent(previousTracker);
}

}  // namespace
}  // namespace services
