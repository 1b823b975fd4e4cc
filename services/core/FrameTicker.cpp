// The frame ticker's timer and guarded ticks.
#include "services/core/FrameTicker.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/SharedSlot.h"

namespace services {

namespace {

constexpr std::string_view kTickSource = "frame ticker";
constexpr std::string_view kTickDetail = "tick";
constexpr std::string_view kActionDetail = "per-frame action";

SharedSlot<FrameTicker>& TheShared() {
  static SharedSlot<FrameTicker> slot;
  return slot;
}

}  // namespace

FrameTicker::FrameTicker() : tickSignal_("frame-ticker.tick") {}

FrameTicker::~FrameTicker() { Stop(); }

void FrameTicker::Start(int periodMs) {
  std::shared_ptr<platform::PeriodicTimer> previous;
  {
    std::lock_guard hold(mutex_);
    period_ = periodMs;
    previous = std::move(timer_);
  }
  // Called outside the lock: a tick takes mutex_ in Count and RunAll, so a Stop that waited for a
  // running tick while holding it would deadlock.
  if (previous) previous->Stop();
  // The callback holds a bare this, which is why the destructor has to stop the timer. The first
  // tick may run before timer_ is stored below; Tick does not read timer_.
  auto timer = platform::Runtime::Pool()->StartTimer(std::chrono::milliseconds(0), std::chrono::milliseconds(periodMs),
                                                     [this] { Tick(); });
  std::shared_ptr<platform::PeriodicTimer> replaced;
  {
    std::lock_guard hold(mutex_);
    replaced = std::exchange(timer_, std::move(timer));
  }
  // Two Starts racing: the one that stored first loses its timer here.
  if (replaced) replaced->Stop();
}

void FrameTicker::Stop() {
  std::shared_ptr<platform::PeriodicTimer> timer;
  {
    std::lock_guard hold(mutex_);
    // The move leaves timer_ null, so of two racing Stops only one gets the timer, and a repeated
    // call finds nothing.
    timer = std::move(timer_);
  }
  if (timer) timer->Stop();
}

bool FrameTicker::IsRunning() const {
  std::lock_guard hold(mutex_);
  return timer_ && !timer_->IsStopped();
}

int FrameTicker::Period() const {
  std::lock_guard hold(mutex_);
  return period_;
}

FrameTicker& FrameTicker::SetPeriod(int periodMs) {
  std::lock_guard hold(mutex_);
  period_ = periodMs;
  return *this;
}

void FrameTicker::Add(Key key, Action action) {
  std::lock_guard hold(mutex_);
  actions_[key] = std::move(action);
}

// A tick that has already taken its snapshot may still run the action after this returns, so what
// the action captures must stay valid until then.
void FrameTicker::Remove(Key key) {
  std::lock_guard hold(mutex_);
  actions_.erase(key);
}

bool FrameTicker::Contains(Key key) const {
  std::lock_guard hold(mutex_);
  return actions_.contains(key);
}

std::size_t FrameTicker::Count() const {
  std::lock_guard hold(mutex_);
  return actions_.size();
}

void FrameTicker::Tick() {
  if (Count() == 0) return;
  if (!tickSignal_.Enter()) return;
  SafeInvoke::TryRun(ErrorSink::Default(), [this] { RunAll(); }, kTickSource, kTickDetail);
  // Pairs with the Enter above; without it later ticks would be turned away as overlapping.
  tickSignal_.Leave();
}

void FrameTicker::RunAll() {
  std::vector<Action> snapshot;
  {
    std::lock_guard hold(mutex_);
    snapshot.reserve(actions_.size());
    // Copies in key order, so actions run by pointer order and not in the order they were added.
    for (const auto& [key, action] : actions_) snapshot.push_back(action);
  }
  // Run outside the lock: an action may add or remove actions (an animation that finishes).
  for (const auto& action : snapshot) SafeInvoke::TryRun(ErrorSink::Default(), action, kTickSource, kActionDetail);
}

double FrameTicker::NowMs() {
  return static_cast<double>(platform::Runtime::Pool()->Now().count());
}

std::shared_ptr<FrameTicker> FrameTicker::Shared() { return TheShared().Load(); }

// Does not itself stop the ticker it replaces; that one stops when its last owner lets go and the
// destructor runs.
void FrameTicker::SetShared(std::shared_ptr<FrameTicker> ticker) { TheShared().Store(std::move(ticker)); }

}  // namespace services
