// Symbols thrown off the drawing fall away instead of vanishing: SymbolAnimator keeps the set of
// elements in flight, gives each a FallingBody, and steps the bodies with gravity on the frames of
// an animation run through the page's animation registry. Bodies bounce off the drawing's side
// edges and are forgotten once they leave the area around it; the drawing draws the elements of
// Snapshot.
//
// The registry's frames and its completion arrive on timer and pool workers, but every effect of
// the animation (the bodies, the symbol shapes the drawing reads, the editor's redraw) belongs to
// the main thread: the animator posts each frame and the end of the run to the main thread through
// the platform host and touches its state only there. Times are milliseconds; a body moves in
// scene points (y down).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "numeric/DoubleVector.h"

namespace services {
class LockedMap;
}

namespace ui::symbols {

class SceneElement;

// A point mass under constant acceleration whose speed is capped.
class MotionBody {
 public:
  using MovedCallback = std::function<void(MotionBody&)>;

  // The cap on the length of the velocity (points per millisecond).
  static constexpr double MaxSpeed = 5.0;

  MotionBody();
  virtual ~MotionBody() = default;
  MotionBody(const MotionBody&) = delete;
  MotionBody& operator=(const MotionBody&) = delete;

  numeric::DoubleVector Position;
  numeric::DoubleVector Velocity;
  numeric::DoubleVector Acceleration;
  // Told of every step; a step without it fails through the strict guard.
  MovedCallback Moved;
  // The last step's time and the sum of all steps (milliseconds).
  double LastStep = 0.0;
  double Elapsed = 0.0;

  // Caps the velocity at MaxSpeed, moves by v dt + a dt^2 / 2, then v += a dt, and tells Moved.
  virtual void Step(double dt);
};

// The body of one falling symbol: it moves the symbol's shape and bounces off the drawing's sides.
class FallingBody final : public MotionBody {
 public:
  // Downward acceleration (points per ms^2), the share of the horizontal speed kept by a bounce,
  // and how far the area a body lives in reaches beyond the drawing, as a share of its larger
  // side (the single-precision 0.3 the area was always grown by).
  static constexpr double Gravity = 0.005;
  static constexpr double BounceFactor = 0.5;
  static constexpr double AreaGrowth = 0.30000001192092896;

  // A body at rest that moves the element's symbol; the element's scene bounds the motion.
  explicit FallingBody(std::shared_ptr<SceneElement> element);

  [[nodiscard]] const std::shared_ptr<SceneElement>& Element() const { return element_; }
  [[nodiscard]] bool Alive() const { return alive_; }

  // The motion step, then the bounces: a body left of the drawing is put at x = 1 and one right of
  // it at x = w - 1, its horizontal speed halved and reversed each time; Alive while the position
  // lies within the area (edges included): x from 0 and y from -3h, 4h high and w wide, grown by
  // AreaGrowth x max(w, h) on every side. services::NullReferenceError once the scene is gone.
  void Step(double dt) override;

  // Places the symbol's drawn shape at the body: its start at Position, a span's end at the same
  // horizontal distance as before.
  void MoveSymbol();

 private:
  std::shared_ptr<SceneElement> element_;
  bool alive_ = true;
};

class SymbolAnimator : public std::enable_shared_from_this<SymbolAnimator> {
 public:
  // How long a run lasts (ms), and the factor on the frame time.
  static constexpr double RunLengthMs = 2000.0;
  static constexpr double TimeScale = 1.0;

  // Runs through the registry; `redraw` (may be empty) is asked on the main thread after every
  // frame that moved a body.
  SymbolAnimator(std::shared_ptr<services::LockedMap> scheduler, std::function<void()> redraw);
  SymbolAnimator(const SymbolAnimator&) = delete;
  SymbolAnimator& operator=(const SymbolAnimator&) = delete;

  [[nodiscard]] const std::shared_ptr<services::LockedMap>& Scheduler() const { return scheduler_; }

  // Throws the elements: each gets a body at its symbol's start with its kick as velocity and
  // joins the set (an element already there starts again), then a run is asked for. Every element
  // is checked first: a null one, one without a view or a scene, or a symbol without a start or a
  // kick fails through the strict guard before any is added; a run is asked for whenever any was
  // (a failure of that request is reported). services::NullReferenceError without a registry.
  void Add(const std::vector<std::shared_ptr<SceneElement>>& elements);
  // Asks the registry for a run of RunLengthMs keyed by this animator; the frames step the bodies
  // and the end empties the set, both on the main thread. With animations off only the end runs.
  void Run();
  // One frame of `frameMs`: steps every body, drops the ones no longer alive; true when any body
  // was stepped.
  bool Tick(double frameMs);
  // Tick, then the redraw when something moved.
  void OnTick(double frameMs);
  void Clear();
  // The elements in flight, for the drawing.
  [[nodiscard]] std::vector<std::shared_ptr<SceneElement>> Snapshot() const;
  [[nodiscard]] std::size_t Count() const;

 private:
  // Runs the action on the main thread: at once when already there, else posted through the
  // platform host; a failure is reported, never thrown into a worker.
  static void OnMainThread(std::function<void()> action);

  std::shared_ptr<services::LockedMap> scheduler_;
  std::function<void()> redraw_;
  // Guards inFlight_. Only main-thread calls take it and none takes it while holding it, so a
  // plain mutex does.
  mutable std::mutex lock_;
  // One body per element, in the order the elements were first added.
  std::vector<std::unique_ptr<FallingBody>> inFlight_;
  // Moved on by every run; the end of a run that a later one replaced leaves the set alone, so
  // symbols thrown while another run is going keep falling.
  std::uint64_t runGeneration_ = 0;
};

}  // namespace ui::symbols
