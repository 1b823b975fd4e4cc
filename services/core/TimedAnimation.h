// One time-based animation: on every frame of its ticker it computes its progress from 0 to 1
// from the clock and calls its frame actions; after the frame that reaches the end it finishes
// and calls its completion once.
//
// Created (never begun) -> Running (Begin) -> Finished (last frame, Finish, Stop or Cancel).
// A finished animation never runs again. All times are milliseconds on the ticker's monotonic
// clock. The frame computation runs under the running signal's lock and the start under the
// finished signal's, so Stop, Finish and Begin cannot interleave with a frame.
//
// Held by std::shared_ptr: while running, the ticker's registration keeps it alive.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "services/core/SyncSignal.h"

namespace services {

class FrameTicker;

class TimedAnimation : public std::enable_shared_from_this<TimedAnimation> {
 public:
  using Action = std::function<void()>;
  using FrameAction = std::function<void(TimedAnimation&)>;
  using ProgressAction = std::function<void(float)>;
  using StartedHandler = std::function<void(TimedAnimation& sender)>;

  TimedAnimation();
  TimedAnimation(const TimedAnimation&) = delete;
  TimedAnimation& operator=(const TimedAnimation&) = delete;

  [[nodiscard]] std::shared_ptr<FrameTicker> Ticker() const;
  void SetTicker(std::shared_ptr<FrameTicker> ticker);
  void SetProgressAction(ProgressAction action);
  void SetCompletion(Action completion);
  [[nodiscard]] StartedHandler OnStarted() const;
  void SetOnStarted(StartedHandler handler);
  // Called once when the animation finishes in any way (with or without its completion); the
  // registry uses it to drop the entry of an animation that has ended.
  void SetOnFinished(Action handler);

  // Starts the animation unless it has finished: stores the frame action, calls the start
  // action, fixes the start and end times and registers its frame with the ticker. Returns
  // whether the start step ran. Beginning a running animation fails through the strict guard
  // (StrictGuardFailure). Without a ticker it throws NullReferenceError and stays unstarted.
  bool Begin(const Action& start, FrameAction frame, double durationMs);

  // One frame; skipped while the previous frame of this animation still runs.
  void Step();

  // Ends the animation without calling its completion; nothing happens when it has finished.
  void Finish();
  void Stop() { Finish(); }
  // Ends the animation and calls its completion once, for a caller that waits on it: what a
  // replaced animation gets so that a step waiting for it goes on.
  void Cancel();

  [[nodiscard]] bool IsRunning() const { return runningSignal_.IsEntered(); }
  [[nodiscard]] bool IsFinished() const { return finishedSignal_.IsEntered(); }
  // Milliseconds since the animation was made.
  [[nodiscard]] double Elapsed() const;
  // Milliseconds between the last two frames; 0 at the first frame.
  [[nodiscard]] double FrameDelta() const;
  [[nodiscard]] double Progress() const;
  void SetProgress(double progress);

 private:
  // Finishes; true when this call ended the run (so the caller may call the completion).
  bool FinishRun();
  Action TakeCompletion();

  mutable std::mutex mutex_;  // guards the actions, the ticker and the frame figures below
  std::shared_ptr<FrameTicker> ticker_;
  FrameAction frameAction_;
  ProgressAction progressAction_;
  StartedHandler onStarted_;
  Action completion_;
  Action onFinished_;
  SyncSignal runGuard_;
  SyncSignal runningSignal_;
  SyncSignal finishedSignal_;
  double createdAt_;
  double startAt_ = 0.0;
  double endAt_ = 0.0;
  double lastFrameTime_ = -1.0;
  double frameDelta_ = 0.0;
  double progress_ = 0.0;
};

}  // namespace services
