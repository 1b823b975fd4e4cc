// The published animation settings.
#include "services/core/AnimationSettings.h"


#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

// Keeps the published settings in one shared slot that is created holding the defaults, so reading
// works before anything was published and throws only once an empty pointer has been stored;
// replacing swaps the whole object.
SharedSlot<const AnimationSettings>& Published() {
  static SharedSlot<const AnimationSettings> slot(std::make_shared<const AnimationSettings>());
  return slot;
}

}  // namespace

std::shared_ptr<const AnimationSettings> AnimationSettings::Current() {
  auto settings = Published().Load();
  if (!settings) throw NullReferenceError("no animation settings are published");
  return settings;
}

void AnimationSettings::SetCurrent(std::shared_ptr<const AnimationSettings> settings) {
  Published().Store(std::move(settings));
}

}  // namespace services
