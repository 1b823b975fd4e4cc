// Everything the stand-in keeps for one application: the shared objects, the configured values
// and the logs the harness reads.
//
// The application runs with one environment, made at launch; each harness installs a fresh one
// for its test and puts the previous one back. Without either, a default one (phone profile,
// store in memory, English and a decimal point) is made on first use.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kit/AppBundle.h"
#include "platform/kit/Application.h"
#include "platform/kit/Haptics.h"
#include "platform/kit/NotificationHub.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Traits.h"
#include "platform/kit/ViewAnimation.h"

namespace platform {

class PreferenceStore;

namespace detail {

// The locale values, read from any thread.
struct LocaleState {
  mutable std::mutex mutex;  // guards languages and decimalSeparator
  std::vector<std::string> languages{"en"};
  char decimalSeparator = '.';
};

struct Environment {
  explicit Environment(std::shared_ptr<PreferenceStore> store) : preferences(std::move(store)) {}

  // Set when made; read from any thread.
  const std::shared_ptr<PreferenceStore> preferences;
  AppBundle bundle;
  LocaleState locale;

  // Main thread only.
  ScreenProfile profile = ScreenProfile::Phone();
  std::string systemVersion = "17.0";
  InterfaceStyle style = InterfaceStyle::Light;
  Traits::StyleChangeHook styleHook;
  Application application;
  NotificationHub hub;
  HapticsLog haptics;
  std::vector<AnimationRecord> animations;
  // The record of the animation whose block is running, for ViewAnimation::SetCurve.
  std::size_t runningAnimation = 0;
  bool animationRunning = false;
};

// The installed environment, or the default one.
Environment& CurrentEnvironment();
// Installs the environment (an empty one uninstalls) and returns the one installed before.
std::shared_ptr<Environment> InstallEnvironment(std::shared_ptr<Environment> environment);

}  // namespace detail
}  // namespace platform
