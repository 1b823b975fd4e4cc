// The animation registry's requests and the standard durations.
#include "services/core/Animator.h"

#include <utility>

#include "services/core/AnimationSettings.h"
#include "services/core/FrameTicker.h"
#include "services/core/Scheduler.h"
#include "services/core/TimedAnimation.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

// Runs at most one registered animation per key. A request goes from Animator to the published
// registry, which posts it to the scheduler; the worker task then builds the animation, swaps it
// into the map, cancels the one it replaces and begins the new one. When an animation finishes it
// calls back to remove its own entry. The map is touched only under the registry's lock, while
// cancelling and beginning happen outside it.
SharedSlot<LockedMap>& TheShared() {
  static SharedSlot<LockedMap> slot;
  return slot;
}

}  // namespace

LockedMap::LockedMap() : lock_("animation-registry") {}

platform::Task LockedMap::Animate(Key key, Action start, FrameAction frame, Action completion, double durationMs) {
  Request request{key, std::move(completion), std::move(start), std::move(frame), durationMs};
  if (AnimationSettings::Current()->AnimationsEnabled) {
    // The task holds the registry, so it outlives the request even if another registry is
    // published meanwhile. This needs a registry that is owned by a shared pointer.
    return Scheduler::Post([self = shared_from_this(), request = std::move(request)] { self->StartRequest(request); });
  }
  if (!request.completion) throw NullReferenceError("an animation request without animations needs a completion");
  request.completion();
  return {};
}

void LockedMap::StartRequest(const Request& request) {
  auto animation = std::make_shared<TimedAnimation>();
  animation->SetTicker(FrameTicker::Shared());
  animation->SetCompletion(request.completion);
  animation->SetOnFinished(
      [weakMap = weak_from_this(), key = request.key, raw = animation.get()] {
        // The weak pointer keeps a running animation from holding the registry alive. The raw
        // pointer avoids the animation owning itself through its own callback; it serves only for
        // comparison.
        if (const auto map = weakMap.lock()) map->RemoveIfCurrent(key, raw);
      });
  // The old animation is only taken out here and is cancelled after the lock is released, because
  // its end calls back into RemoveIfCurrent, which takes the same lock.
  const auto old = lock_.Run([&] {
    std::shared_ptr<TimedAnimation> previous;
    if (const auto found = animations_.find(request.key); found != animations_.end()) {
      previous = std::move(found->second);
    }
    animations_[request.key] = animation;
    return previous;
  });
  // The registry holds the new animation before the old one ends, so the old one's end does not
  // remove the new entry. Its completion runs: a step waiting for it goes on.
  if (old) old->Cancel();
  try {
    animation->Begin(request.start, request.frame, request.durationMs);
  } catch (...) {
    // An animation that cannot start must not stay registered or keep its waiter waiting.
    animation->Cancel();
    throw;
  }
}

void LockedMap::RemoveIfCurrent(Key key, const TimedAnimation* animation) {
  lock_.Run([&] {
    // The key alone is not enough: when B has replaced A under one key, the end of A finds B in
    // the map and must leave it there.
    if (const auto found = animations_.find(key); found != animations_.end() && found->second.get() == animation) {
      animations_.erase(found);
    }
  });
}

std::shared_ptr<TimedAnimation> LockedMap::Find(Key key) {
  return lock_.Run([&] {
    const auto found = animations_.find(key);
    return found == animations_.end() ? nullptr : found->second;
  });
}

std::size_t LockedMap::Count() {
  return lock_.Run([&] { return animations_.size(); });
}

std::shared_ptr<LockedMap> LockedMap::Shared() { return TheShared().Load(); }

void LockedMap::SetShared(std::shared_ptr<LockedMap> map) { TheShared().Store(std::move(map)); }

platform::Task Animator::Animate(Key key, Action start, FrameAction frame, Action completion, double durationMs) {
  const auto map = LockedMap::Shared();
  if (!map) throw NullReferenceError("no animation registry is published");
  return map->Animate(key, std::move(start), std::move(frame), std::move(completion), durationMs);
}

// The multiplications are done on the whole number of milliseconds before it becomes a double.
int Animator::SlowMs() { return 3 * AnimationSettings::Current()->AnimationMs; }
int Animator::MediumMs() { return 2 * AnimationSettings::Current()->AnimationMs; }
int Animator::NormalMs() { return AnimationSettings::Current()->AnimationMs; }
// Integer division: with the default base of 175 ms this gives 87, while normal is 175, medium 350
// and slow 525.
int Animator::FastMs() { return AnimationSettings::Current()->AnimationMs / 2; }

platform::Task Animator::AnimateSlow(Key key, Action start, FrameAction frame, Action completion) {
  // The duration is worked out when the request is made, so settings published later do not change
  // a request already posted.
  return Animate(key, std::move(start), std::move(frame), std::move(completion), SlowMs());
}
platform::Task Animator::AnimateMedium(Key key, Action start, FrameAction frame, Action completion) {
  return Animate(key, std::move(start), std::move(frame), std::move(completion), MediumMs());
}
platform::Task Animator::AnimateNormal(Key key, Action start, FrameAction frame, Action completion) {
  return Animate(key, std::move(start), std::move(frame), std::move(completion), NormalMs());
}
platform::Task Animator::AnimateFast(Key key, Action start, FrameAction frame, Action completion) {
  return Animate(key, std::move(start), std::move(frame), std::move(completion), FastMs());
}

}  // namespace services
