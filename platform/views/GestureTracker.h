// Gesture trackers: what native views attach to follow pans, edge pans and pinches.
//
// A tracker on a view sees the touches that go down in that view or below it. It starts in
// `Possible`; once it recognises its gesture it begins (and, with cancels-touches-in-view on, the
// hit view gets touches-cancelled), changes with every move and ends on lift. Its targets are
// called on the main thread in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/kit/Rect.h"
#include "platform/views/Responder.h"

namespace platform {

class View;

enum class GestureState : int { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

using TargetToken = std::uint64_t;

class GestureTracker : public std::enable_shared_from_this<GestureTracker> {
 public:
  using Target = std::function<void(GestureTracker&)>;
  using BeginProbe = std::function<bool(GestureTracker&)>;
  using TouchFilter = std::function<bool(GestureTracker&, const Touch&)>;
  using SimultaneousProbe = std::function<bool(GestureTracker&, GestureTracker& other)>;

  GestureTracker() = default;
  virtual ~GestureTracker();
  GestureTracker(const GestureTracker&) = delete;
  GestureTracker& operator=(const GestureTracker&) = delete;

  [[nodiscard]] GestureState State() const { return state_; }
  [[nodiscard]] std::shared_ptr<View> GetView() const { return view_.lock(); }

  TargetToken AddTarget(Target target);
  // A token that is unknown or already removed changes nothing.
  void RemoveTarget(TargetToken token);

  void SetShouldBegin(BeginProbe probe) { shouldBegin_ = std::move(probe); }
  void SetShouldReceiveTouch(TouchFilter filter) { shouldReceive_ = std::move(filter); }
  void SetShouldRecognizeSimultaneously(SimultaneousProbe probe) { simultaneous_ = std::move(probe); }
  [[nodiscard]] bool ShouldRecognizeSimultaneouslyWith(GestureTracker& other);

  [[nodiscard]] bool CancelsTouchesInView() const { return cancelsTouches_; }
  void SetCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
  [[nodiscard]] bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The centroid of the tracked touches in the view's bounds space (window points for none).
  [[nodiscard]] Point LocationIn(const View* view) const;
  [[nodiscard]] std::size_t NumberOfTouches() const { return touches_.size(); }

  // The input routing's side.
  void AttachTo(const std::shared_ptr<View>& view) { view_ = view; }
  bool Accepts(const Touch& touch);
  void HandleBegan(const std::shared_ptr<Touch>& touch);
  void HandleMoved(Milliseconds time);
  void HandleEnded(const std::shared_ptr<Touch>& touch, bool cancelled);
  // Back to Possible once the touches it followed are gone.
  void Reset();
  // The other trackers of the same touches, asked before this one begins.
  void SetPeers(std::vector<std::weak_ptr<GestureTracker>> peers) { peers_ = std::move(peers); }
  // Set when this tracker began and wants the hit view's touches cancelled.
  [[nodiscard]] bool TakeCancelRequest();

 protected:
  [[nodiscard]] const std::vector<std::shared_ptr<Touch>>& Touches() const { return touches_; }
  [[nodiscard]] Point Centroid() const;
  // Subclasses: whether the gesture is recognised now (before the probe is asked).
  [[nodiscard]] virtual bool Recognises() = 0;
  virtual void OnTouchesChanged(Milliseconds time) { (void)time; }
  virtual void OnBegin() {}
  virtual void OnReset() {}
  void Send(GestureState state);

 private:
  bool TryBegin();

  GestureState state_ = GestureState::Possible;
  std::weak_ptr<View> view_;
  std::vector<std::pair<TargetToken, Target>> targets_;
  TargetToken nextToken_ = 1;
  BeginProbe shouldBegin_;
  TouchFilter shouldReceive_;
  SimultaneousProbe simultaneous_;
  bool cancelsTouches_ = true;
  bool enabled_ = true;
  bool cancelRequest_ = false;
  std::vector<std::shared_ptr<Touch>> touches_;
  std::vector<std::weak_ptr<GestureTracker>> peers_;
};

class PanTracker : public GestureTracker {
 public:
  // Points of movement before a pan begins.
  static constexpr double kHysteresis = 10;

  [[nodiscard]] Point TranslationIn(const View* view) const;
  void SetTranslation(Point translation, const View* view);
  // Points per second over the last 100 ms of the clock.
  [[nodiscard]] Point VelocityIn(const View* view) const;
  [[nodiscard]] std::size_t MinimumNumberOfTouches() const { return minTouches_; }
  void SetMinimumNumberOfTouches(std::size_t n) { minTouches_ = n; }
  [[nodiscard]] std::size_t MaximumNumberOfTouches() const { return maxTouches_; }
  void SetMaximumNumberOfTouches(std::size_t n) { maxTouches_ = n; }

 protected:
  bool Recognises() override;
  void OnTouchesChanged(Milliseconds time) override;
  void OnReset() override;

 private:
  struct Sample {
    Milliseconds time;
    Point at;
  };
  std::size_t minTouches_ = 1;
  std::size_t maxTouches_ = 1000;
  bool started_ = false;
  Point start_;
  Point offset_;  // what SetTranslation moved the origin by
  std::vector<Sample> samples_;
};

enum class RectEdge : int { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8 };

class EdgePanTracker : public PanTracker {
 public:
  // How close to the edge a touch must start.
  static constexpr double kEdgeZone = 20;
  [[nodiscard]] RectEdge Edges() const { return edges_; }
  void SetEdges(RectEdge edges) { edges_ = edges; }

 protected:
  bool Recognises() override;
  void OnReset() override;

 private:
  RectEdge edges_ = RectEdge::None;
  bool checked_ = false;
  bool fromEdge_ = false;
};

class PinchTracker : public GestureTracker {
 public:
  [[nodiscard]] double Scale() const { return scale_; }
  void SetScale(double scale);

 protected:
  bool Recognises() override;
  void OnTouchesChanged(Milliseconds time) override;
  void OnReset() override;

 private:
  [[nodiscard]] double Spread() const;
  double scale_ = 1;
  double baseScale_ = 1;
  double baseSpread_ = 0;
  double startSpread_ = 0;
};

}  // namespace platform
