// The two application-wide interface settings that animations read: whether they run and their
// base duration.
//
// The application's framework options live in a higher layer; start-up publishes their animation
// fields here so the animation code can read them without depending upward. Until then the
// defaults (enabled, 175 ms) are current.
#pragma once

#include <memory>

namespace services {

struct AnimationSettings {
  // False makes every animation request skip to its end: only the completion runs.
  bool AnimationsEnabled = true;
  // The base duration in milliseconds; the standard durations are multiples and halves of it.
  int AnimationMs = 175;

  // The published settings. Throws NullReferenceError when they were removed (set to empty).
  [[nodiscard]] static std::shared_ptr<const AnimationSettings> Current();
  // Publishes the settings; safe from any thread, readers see the old or the new object whole.
  static void SetCurrent(std::shared_ptr<const AnimationSettings> settings);
};

}  // namespace services
