// The animation's start, frames and end.
#include "services/core/TimedAnimation.h"

#include <algorithm>
#include <utility>

#include "services/core/FrameTicker.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace services {

// Drives an animation by the clock: Begin registers Step with the ticker, and each Step computes
// the progress, calls the actions and, once the end time is reached, finishes the run.
// finishedSignal_ shuts out later starts, runningSignal_ covers the frames and runGuard_ drops a
// Step that overlaps another. mutex_ is held just to copy or change fields, never while a callback
// is called, since callbacks may use the accessors that lock it.
TimedAnimation::TimedAnimation()
    : runGuard_("timed-animation.frame"),
      runningSignal_("timed-animation.running"),
      finishedSignal_("timed-animation.finished"),
      createdAt_(FrameTicker::NowMs()) {}

std::shared_ptr<FrameTicker> TimedAnimation::Ticker() const {
  std::lock_guard hold(mutex_);
  return ticker_;
}

void TimedAnimation::SetTicker(std::shared_ptr<FrameTicker> ticker) {
  std::lock_guard hold(mutex_);
  ticker_ = std::move(ticker);
}

void TimedAnimation::SetProgressAction(ProgressAction action) {
  std::lock_guard hold(mutex_);
  progressAction_ = std::move(action);
}

void TimedAnimation::SetCompletion(Action completion) {
  std::lock_guard hold(mutex_);
  completion_ = std::move(completion);
}

TimedAnimation::StartedHandler TimedAnimation::OnStarted() const {
  std::lock_guard hold(mutex_);
  return onStarted_;
}

void TimedAnimation::SetOnStarted(StartedHandler handler) {
  std::lock_guard hold(mutex_);
  onStarted_ = std::move(handler);
}

void TimedAnimation::SetOnFinished(Action handler) {
  std::lock_guard hold(mutex_);
  onFinished_ = std::move(handler);
}

bool TimedAnimation::Begin(const Action& start, FrameAction frame, double durationMs) {
  return finishedSignal_.IfIdle([&] {
    const auto ticker = Ticker();
    if (!ticker) throw NullReferenceError("the animation has no frame ticker");
    if (!runningSignal_.Enter()) {
      Guard::Fail(Guard::Strict(), "the animation is already running", nullptr, 2);
      return;
    }
    {
      std::lock_guard hold(mutex_);
      frameAction_ = std::move(frame);
    }
    if (start) start();
    {
      // The clock is read after the start action, so time spent there is not taken from the
      // duration.
      std::lock_guard hold(mutex_);
      startAt_ = FrameTicker::NowMs();
      endAt_ = startAt_ + durationMs;
      lastFrameTime_ = -1.0;
    }
    ticker->Add(this, [self = shared_from_this()] { self->Step(); });
    if (const auto started = OnStarted()) started(*this);
  });
}

void TimedAnimation::Step() {
  if (!runGuard_.Enter()) return;
  struct Release {
    SyncSignal& guard;
    ~Release() { guard.Leave(); }
  } release{runGuard_};

  bool finished = false;
  const bool ran = runningSignal_.IfEntered([&] {
    const double now = FrameTicker::NowMs();
    ProgressAction progressAction;
    FrameAction frameAction;
    float progress = 0.0F;
    {
      std::lock_guard hold(mutex_);
      finished = now >= endAt_;
      const double total = endAt_ - startAt_;
      // With a duration of 200 ms, a frame 50 ms after the start gives 0.25 and one at 230 ms is
      // clamped to 1. A zero or negative duration gives 1 without dividing.
      progress_ = total > 0.0 ? std::clamp((now - startAt_) / total, 0.0, 1.0) : 1.0;
      const double t = now - createdAt_;
      // The first frame is measured against itself, giving a delta of 0; frames at 100 and 116
      // then give 16.
      if (lastFrameTime_ == -1.0) lastFrameTime_ = t;
      frameDelta_ = t - lastFrameTime_;
      lastFrameTime_ = t;
      progress = static_cast<float>(progress_);
      progressAction = progressAction_;
      frameAction = frameAction_;
    }
    if (progressAction) progressAction(progress);
    if (frameAction) frameAction(*this);
  });
  if (ran && finished) {
    Finish();
    if (const auto completion = TakeCompletion()) completion();
  }
}

void TimedAnimation::Finish() { FinishRun(); }

// A completion not yet taken is called even when the animation had already been finished or was
// never begun.
void TimedAnimation::Cancel() {
  Finish();
  if (const auto completion = TakeCompletion()) completion();
}

bool TimedAnimation::FinishRun() {
  // The ticker's registration may hold the last reference; stay alive until the end.
  const auto keep = weak_from_this().lock();
  Action onFinished;
  // Entering first means that a Begin under way is waited for and a later one refused before the
  // run is ended below. Nothing leaves this signal again, so the handler is taken at most once.
  if (finishedSignal_.Enter()) {
    std::lock_guard hold(mutex_);
    onFinished = std::exchange(onFinished_, nullptr);
  }
  // False when the animation was never begun or another call has already ended it; the ticker and
  // the actions are then left alone.
  const bool ended = runningSignal_.Leave();
  if (ended) {
    std::shared_ptr<FrameTicker> ticker;
    FrameAction frame;
    ProgressAction progress;
    {
      std::lock_guard hold(mutex_);
      ticker = ticker_;
      // Released outside the lock: the actions may hold the last reference to what they animate.
      frame = std::exchange(frameAction_, nullptr);
      progress = std::exchange(progressAction_, nullptr);
    }
    if (ticker) ticker->Remove(this);
  }
  if (onFinished) onFinished();
  return ended;
}

TimedAnimation::Action TimedAnimation::TakeCompletion() {
  std::lock_guard hold(mutex_);
  return std::exchange(completion_, nullptr);
}

double TimedAnimation::Elapsed() const { return FrameTicker::NowMs() - createdAt_; }

double TimedAnimation::FrameDelta() const {
  std::lock_guard hold(mutex_);
  return frameDelta_;
}

double TimedAnimation::Progress() const {
  std::lock_guard hold(mutex_);
  return progress_;
}

// The value holds until the next frame, which computes the progress from the clock again.
void TimedAnimation::SetProgress(double progress) {
  std::lock_guard hold(mutex_);
  progress_ = progress;
}

}  // namespace services
