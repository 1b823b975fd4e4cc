// The keyed registry of running animations (at most one per key, a new request replacing the
// running one) and the static front door that the screens call with the standard durations.
//
// A request returns before its animation is registered: registration and start run on a worker
// task. When animations are switched off a request only calls its completion, at once. A
// replaced animation ends and its completion runs, so whoever waits on it goes on; an animation
// that ends leaves the registry, so finished entries neither pile up nor keep their keys.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/runtime/Task.h"
#include "services/core/NamedLock.h"

namespace services {

class TimedAnimation;

class LockedMap : public std::enable_shared_from_this<LockedMap> {
 public:
  // Animations are keyed by the identity of an object (the element they move).
  using Key = const void*;
  using Action = std::function<void()>;
  using FrameAction = std::function<void(TimedAnimation&)>;

  LockedMap();
  LockedMap(const LockedMap&) = delete;
  LockedMap& operator=(const LockedMap&) = delete;

  // Animates under the key for `durationMs` milliseconds. With animations enabled, posts the
  // registration and start to the task pool and returns its task; the later of two requests for
  // one key wins. With animations off, calls only the completion on the calling thread and
  // returns an empty task; an empty completion then throws NullReferenceError.
  platform::Task Animate(Key key, Action start, FrameAction frame, Action completion, double durationMs);

  // The running animation under the key, or empty.
  [[nodiscard]] std::shared_ptr<TimedAnimation> Find(Key key);
  [[nodiscard]] std::size_t Count();

  // The registry of the running service set; empty until start-up publishes one.
  [[nodiscard]] static std::shared_ptr<LockedMap> Shared();
  static void SetShared(std::shared_ptr<LockedMap> map);

 private:
  struct Request {
    Key key;
    Action completion;
    Action start;
    FrameAction frame;
    double durationMs;
  };

  void StartRequest(const Request& request);
  void RemoveIfCurrent(Key key, const TimedAnimation* animation);

  NamedLock lock_;  // guards animations_
  std::map<Key, std::shared_ptr<TimedAnimation>> animations_;
};

// The standard durations come from the published AnimationSettings: slow is three times the
// base duration, medium twice, normal once and fast half (whole milliseconds, truncated).
class Animator {
 public:
  using Key = LockedMap::Key;
  using Action = LockedMap::Action;
  using FrameAction = LockedMap::FrameAction;

  // LockedMap::Animate on the shared registry; throws NullReferenceError when none is published.
  static platform::Task Animate(Key key, Action start, FrameAction frame, Action completion, double durationMs);
  static platform::Task AnimateSlow(Key key, Action start, FrameAction frame, Action completion);
  static platform::Task AnimateMedium(Key key, Action start, FrameAction frame, Action completion);
  static platform::Task AnimateNormal(Key key, Action start, FrameAction frame, Action completion);
  static platform::Task AnimateFast(Key key, Action start, FrameAction frame, Action completion);

  // The durations in milliseconds that the four shortcuts ask for.
  [[nodiscard]] static int SlowMs();
  [[nodiscard]] static int MediumMs();
  [[nodiscard]] static int NormalMs();
  [[nodiscard]] static int FastMs();
};

}  // namespace services
