// View animation on the main loop's clock.
//
// The headless platform shows end states: the animation block runs at once, inside the call,
// and the completion runs with true once delay + duration have passed on the main loop's clock,
// never inside the call, also for a zero duration. Each animation is recorded (duration, delay,
// curve and times) for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/TaskPool.h"

namespace platform {

enum class AnimationCurve : int { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// The options of one animation: bit flags whose curve field sits at bits 16 to 19.
class AnimationOptions {
 public:
  static constexpr std::uint64_t kCurveEaseInOut = 0;
  static constexpr std::uint64_t kCurveEaseIn = 0x10000;
  static constexpr std::uint64_t kCurveEaseOut = 0x20000;
  static constexpr std::uint64_t kCurveLinear = 0x30000;

  constexpr AnimationOptions() = default;
  constexpr explicit AnimationOptions(std::uint64_t value) : value_(value) {}

  [[nodiscard]] constexpr std::uint64_t Value() const { return value_; }
  [[nodiscard]] constexpr AnimationCurve Curve() const {
    return static_cast<AnimationCurve>((value_ >> 16) & 0xF);
  }

 private:
  std::uint64_t value_ = 0;
};

struct AnimationRecord {
  double duration = 0;  // seconds
  double delay = 0;     // seconds
  AnimationCurve curve = AnimationCurve::EaseInOut;
  Milliseconds startedAt{0};     // main loop's clock
  Milliseconds completesAt{0};   // main loop's clock
  friend bool operator==(const AnimationRecord&, const AnimationRecord&) = default;
};

class ViewAnimation {
 public:
  using Completion = std::function<void(bool finished)>;

  // Runs `animations` now and `completion(true)` (when given) on the main thread after
  // delay + duration seconds, rounded to the nearest millisecond; negative times count as zero.
  // A time that is not a finite number throws std::invalid_argument. A failure of `animations`
  // reaches the caller and nothing is recorded or scheduled. Main thread only.
  static void Run(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                  Completion completion);

  // Inside an animation block: the running animation takes this curve instead of its options'.
  // Outside one it changes nothing. Main thread only.
  static void SetCurve(AnimationCurve curve);

  // Every animation run so far, in order. Main thread only.
  [[nodiscard]] static const std::vector<AnimationRecord>& Records();
};

}  // namespace platform
