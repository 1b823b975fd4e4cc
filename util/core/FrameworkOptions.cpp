// The application-wide framework options and their publication.
#include "util/core/FrameworkOptions.h"

#include <utility>

#include "numeric/DoubleVector.h"
#include "services/core/AnimationSettings.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace util {

namespace {

// Keeps the current options and the usage server address in process-wide slots, and copies the
// transition switch and base delay of the current options into the animation settings. SetCurrent
// and SetTransitionsEnabled take the same lock around publishing, while Current reads its slot
// without it. The font families are guarded separately, by a lock inside each instance.
services::SharedSlot<FrameworkOptions>& CurrentOptionsSlot() {
  static services::SharedSlot<FrameworkOptions> slot;
  return slot;
}

services::SharedSlot<const std::string>& UsageServerSlot() {
  static services::SharedSlot<const std::string> slot;
  return slot;
}

// Held while the current options change and while their animation settings are published, so
// the published settings always follow the options that were current last.
std::mutex& PublishLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

std::shared_ptr<FrameworkOptions> FrameworkOptions::Current() {
  auto options = CurrentOptionsSlot().Load();
  if (!options) throw services::NullReferenceError("no framework options are published");
  return options;
}

void FrameworkOptions::SetCurrent(std::shared_ptr<FrameworkOptions> options) {
  std::lock_guard<std::mutex> hold(PublishLock());
  if (options) {
    // The settings go out before the slot changes, and one lock covers both steps, so
    // SetTransitionsEnabled cannot test which options are current between them.
    options->PublishAnimationSettings();
  } else {
    services::AnimationSettings::SetCurrent(std::make_shared<const services::AnimationSettings>());
  }
  CurrentOptionsSlot().Store(std::move(options));
}

std::string FrameworkOptions::SystemFontFamily() const {
  std::lock_guard<std::mutex> hold(familyLock_);
  return systemFontFamily_;
}

void FrameworkOptions::SetSystemFontFamily(std::string family) {
  std::lock_guard<std::mutex> hold(familyLock_);
  systemFontFamily_ = std::move(family);
}

std::string FrameworkOptions::BoldFontFamily() const {
  std::lock_guard<std::mutex> hold(familyLock_);
  return boldFontFamily_;
}

void FrameworkOptions::SetBoldFontFamily(std::string family) {
  std::lock_guard<std::mutex> hold(familyLock_);
  boldFontFamily_ = std::move(family);
}

void FrameworkOptions::SetTransitionsEnabled(bool enabled) {
  // The flag is stored before the lock is taken. If SetCurrent is installing this object at the
  // same moment, either its publication already reads the new flag, or this call gets the lock
  // afterwards, finds the object current and publishes again.
  transitionsEnabled_.store(enabled);
  std::lock_guard<std::mutex> hold(PublishLock());
  if (CurrentOptionsSlot().Load().get() == this) PublishAnimationSettings();
}

// Both callers already hold PublishLock, a non-recursive mutex, so this method must not lock it
// again.
void FrameworkOptions::PublishAnimationSettings() const {
  auto settings = std::make_shared<services::AnimationSettings>();
  settings->AnimationsEnabled = TransitionsEnabled();
  settings->AnimationMs = BaseDelayMs;
  services::AnimationSettings::SetCurrent(std::move(settings));
}

numeric::DoubleVector FrameworkOptions::SmallOffset() { return numeric::DoubleVector::CreateXY(0.0, 0.005); }

std::string FrameworkOptions::UsageServerAddress() {
  const auto address = UsageServerSlot().Load();
  return address ? *address : std::string();
}

void FrameworkOptions::SetUsageServerAddress(std::string address) {
  UsageServerSlot().Store(std::make_shared<const std::string>(std::move(address)));
}

}  // namespace util
