// The published animation settings.
#include "services/AnimationSettings.h"

#include <atomic>

#include "services/guard/Exceptions.h"

namespace services {

namespace {

// Holds one process-wide settings object in an atomic shared pointer: SetCurrent swaps it whole,
// while readers keep the object they loaded. The slot starts with a default object, so Current
// finds null only after a null was stored.
std::atomic<std::shared_ptr<const AnimationSettings>>& Slot() {
  static std::atomic<std::shared_ptr<const AnimationSettings>> slot{std::make_shared<const AnimationSettings>()};
  return slot;
}

}  // namespace

std::shared_ptr<const AnimationSettings> AnimationSettings::Current() {
  auto settings = Slot().load();
  if (!settings) throw NullReferenceError("no animation settings are published");
  return settings;
}

void AnimationSettings::SetCurrent(std::shared_ptr<const AnimationSettings> settings) {
  Slot().store(std::move(settings));
}

}  // namespace services
