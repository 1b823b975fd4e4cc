// View animation: end states at once, completions on the main loop's clock.
#include "platform/kit/ViewAnimation.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "services/guard/DoubleText.h"

namespace platform {

namespace {

// Whole milliseconds of a time in seconds, to the nearest (0.175 s is 175 ms, though 0.175 * 1000
// is a little above 175 as a double); negative times count as zero.
Milliseconds ToMilliseconds(double seconds, const char* what) {
  if (!std::isfinite(seconds)) {
    throw std::invalid_argument(std::string("the animation's ") + what + " must be a finite number of seconds, not " +
                                services::DoubleText(seconds));
  }
  if (seconds <= 0) return Milliseconds(0);
  return Milliseconds(std::llround(seconds * 1000.0));
}

}  // namespace

void ViewAnimation::Run(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                        Completion completion) {
  PLATFORM_ASSERT_MAIN("ViewAnimation::Run");
  const Milliseconds total = ToMilliseconds(duration, "duration") + ToMilliseconds(delay, "delay");
  auto main = Runtime::Main();
  auto& environment = detail::CurrentEnvironment();
  const Milliseconds now = main->Now();
  AnimationRecord record{duration, delay, options.Curve(), now, now + total};
  // The block may run an animation of its own; each keeps its own record.
  const bool outerRunning = environment.animationRunning;
  const std::size_t outerIndex = environment.runningAnimation;
  if (animations) {
    environment.animations.push_back(record);
    environment.runningAnimation = environment.animations.size() - 1;
    environment.animationRunning = true;
    const std::size_t index = environment.runningAnimation;
    try {
      animations();
    } catch (...) {
      environment.animations.erase(environment.animations.begin() + static_cast<std::ptrdiff_t>(index));
      environment.runningAnimation = outerIndex;
      environment.animationRunning = outerRunning;
      throw;
    }
    environment.runningAnimation = outerIndex;
    environment.animationRunning = outerRunning;
  } else {
    environment.animations.push_back(record);
  }
  if (completion) {
    main->PostAfter(total, [completion = std::move(completion)] { completion(true); });
  }
}

void ViewAnimation::SetCurve(AnimationCurve curve) {
  PLATFORM_ASSERT_MAIN("ViewAnimation::SetCurve");
  auto& environment = detail::CurrentEnvironment();
  if (!environment.animationRunning) return;
  environment.animations[environment.runningAnimation].curve = curve;
}

const std::vector<AnimationRecord>& ViewAnimation::Records() {
  PLATFORM_ASSERT_MAIN("ViewAnimation::Records");
  return detail::CurrentEnvironment().animations;
}

}  // namespace platform
