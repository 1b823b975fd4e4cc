// Falling bodies and the animator that runs them on the main thread.
#include "ui/symbols/editor/SymbolAnimator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/runtime/Runtime.h"
#include "services/core/Animator.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/TimedAnimation.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

using numeric::DoubleVector;

// --- MotionBody ---

MotionBody::MotionBody()
    : Position(DoubleVector::Zero3()), Velocity(DoubleVector::Zero3()), Acceleration(DoubleVector::Zero3()) {}

// Velocity is capped before the move, and gravity is added only after it, so the speed can stand
// slightly above MaxSpeed between steps until the next call trims it. With dt = 16, a body falling
// at 5 moves 80 + 0.64 points and leaves with a speed of 5.08.
void MotionBody::Step(double dt) {
  if (!Moved) services::Guard::Fail(services::Guard::Strict(), "a moving body needs its moved callback");
  const double speed = Velocity.Length();
  if (speed > MaxSpeed) Velocity = Velocity * (MaxSpeed / speed);
  // Position must be advanced with the old velocity. Updating Velocity first would count the
  // acceleration term twice over: from rest with a = 0.005 and dt = 10, the move is 0.25 points.
  Position = Position + Velocity * dt + Acceleration * dt * dt / 2.0;
  Velocity = Velocity + Acceleration * dt;
  LastStep = dt;
  Elapsed += dt;
  Moved(*this);
}

// --- FallingBody ---

FallingBody::FallingBody(std::shared_ptr<SceneElement> element) : element_(std::move(element)) {
  // The callback captures a bare this, which holds because bodies can be neither copied nor moved.
  Moved = [this](MotionBody&) { MoveSymbol(); };
}

void FallingBody::Step(double dt) {
  // The base step calls Moved, so the symbol's shape takes the position from before the bounces
  // below; a corrected x reaches the shape on the next step.
  MotionBody::Step(dt);
  const auto scene = element_->Scene();
  if (!scene) throw services::NullReferenceError("a falling symbol falls across its scene");
  const DoubleVector size = scene->BoundsSize();
  const double w = size.X();
  const double h = size.Y();
  const double grow = AreaGrowth * std::max(w, h);
  // Only a position strictly outside bounces: x = -3 with a speed of -2 becomes x = 1 with a speed
  // of 1.
  if (Position.X() < 0.0) {
    Position.SetX(1.0);
    Velocity.SetX(-Velocity.X() * BounceFactor);
  }
  if (Position.X() > w) {
    Position.SetX(w - 1.0);
    Velocity.SetX(-Velocity.X() * BounceFactor);
  }
  // For a 300 by 200 drawing, grow is about 90, so a body lives from x = -90 to 390 and from y =
  // -690 to 290. The tall space above leaves room for symbols thrown upwards to come back down.
  const double left = -grow;
  const double right = w + grow;
  const double top = -3.0 * h - grow;
  const double bottom = h + grow;
  // A position that is not a number fails these comparisons, so such a body is dropped too.
  alive_ = Position.X() >= left && Position.X() <= right && Position.Y() >= top && Position.Y() <= bottom;
}

void FallingBody::MoveSymbol() {
  SymbolView& view = *element_->View();
  const ArrowSpec& drawn = view.Arrow();
  ArrowSpec& next = view.BaseArrow();
  // The body's position is copied: the bounce corrects it in place after this call.
  const DoubleVector at = DoubleVector::CreateXY(Position.X(), Position.Y());
  if (dynamic_cast<const SpanElement*>(element_.get()) != nullptr) {
    // The width is taken from the drawn arrow before Start is written below. A span drawn from x =
    // 100 to 160 with its body at 130 ends at 190, and both ends take the body's height.
    next.End = DoubleVector::CreateXY(at.X() + (drawn.End.X() - drawn.Start.X()), at.Y());
  }
  next.Start = at;
  view.ResetArrow();
}

// --- SymbolAnimator ---

namespace {

// Why an element cannot be thrown; empty when it can.
std::string ThrowRefusal(const std::shared_ptr<SceneElement>& element) {
  // The order matters: each check relies on the ones before it, as the view is dereferenced for
  // its arrow.
  if (!element) return "a thrown symbol is an element, not nothing";
  if (!element->View()) return "a thrown symbol needs its view";
  if (!element->Scene()) return "a thrown symbol needs its scene";
  if (element->View()->Arrow().Start.IsAbsent()) return "a thrown symbol needs the start of its shape";
  if (element->Kick().IsAbsent()) return "a thrown symbol needs its kick";
  return {};
}

// Runs the action when it goes out of scope, also when a failure passes through.
class AtScopeEnd {
 public:
  explicit AtScopeEnd(std::function<void()> action) : action_(std::move(action)) {}
  // A destructor is noexcept by default, so an action that throws here would end the program.
  ~AtScopeEnd() {
    if (action_) action_();
  }
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;

 private:
  std::function<void()> action_;
};

}  // namespace

SymbolAnimator::SymbolAnimator(std::shared_ptr<services::LockedMap> scheduler, std::function<void()> redraw)
    : scheduler_(std::move(scheduler)), redraw_(std::move(redraw)) {}

void SymbolAnimator::Add(const std::vector<std::shared_ptr<SceneElement>>& elements) {
  if (!scheduler_) throw services::NullReferenceError("the symbol animator runs through an animation registry");
  // Checking is a pass of its own so that one refused element leaves the set unchanged.
  for (const auto& element : elements) {
    if (const std::string refusal = ThrowRefusal(element); !refusal.empty()) {
      services::Guard::Fail(services::Guard::Strict(), refusal);
      return;  // a guard that reports without throwing: nothing was added
    }
  }
  if (elements.empty()) return;
  // Whatever happens below, the elements that joined the set fall and the set is emptied at the
  // run's end; none stays frozen in flight. The request runs at the end of a scope, where it must
  // not throw: a failure is reported.
  const AtScopeEnd run([this] {
    services::SafeInvoke::TryRun(services::ErrorSink::Default(), [this] { Run(); }, "symbol animator");
  });
  // This lock is declared after the scope guard and so is released before Run starts. Run's end
  // can reach Clear at once on this thread, and locking the same plain mutex again would deadlock.
  const std::lock_guard hold(lock_);
  for (const auto& element : elements) {
    auto body = std::make_unique<FallingBody>(element);
    // The body needs its own vectors because a bounce changes them in place.
    body->Position = element->View()->Arrow().Start.Clone();
    body->Velocity = element->Kick().Clone();
    body->Acceleration = DoubleVector::CreateXY(0.0, FallingBody::Gravity);
    // Elements match by pointer, so one listed twice in a single call also ends up with one body,
    // the later one, in its original place.
    const auto held = std::find_if(inFlight_.begin(), inFlight_.end(),
                                   [&](const std::unique_ptr<FallingBody>& b) { return b->Element() == element; });
    if (held != inFlight_.end()) {
      *held = std::move(body);
    } else {
      inFlight_.push_back(std::move(body));
    }
  }
}

void SymbolAnimator::Run() {
  if (!scheduler_) throw services::NullReferenceError("the symbol animator runs through an animation registry");
  // If a second throw raises the count from 1 to 2, the first run's end still carries 1 and does
  // not clear.
  const std::uint64_t generation = ++runGeneration_;
  // The animator must be owned by a shared_ptr; otherwise this pointer is empty and the posted
  // frames and end do nothing.
  const std::weak_ptr<SymbolAnimator> weak = weak_from_this();
  // The workers hold the animator weakly and never call into it: all they do is post.
  auto frame = [weak](services::TimedAnimation& animation) {
    // The delta is read here and passed by value, so the posted action keeps no reference to the
    // animation.
    const double frameMs = animation.FrameDelta();
    OnMainThread([weak, frameMs] {
      if (const auto animator = weak.lock()) animator->OnTick(frameMs);
    });
  };
  auto end = [weak, generation] {
    OnMainThread([weak, generation] {
      const auto animator = weak.lock();
      if (animator && animator->runGeneration_ == generation) animator->Clear();
    });
  };
  scheduler_->Animate(this, nullptr, std::move(frame), std::move(end), RunLengthMs);
}

bool SymbolAnimator::Tick(double frameMs) {
  const double dt = TimeScale * frameMs;
  // The lock is held through the steps and their Moved callbacks, so a callback must not call
  // Snapshot, Count or Clear.
  const std::lock_guard hold(lock_);
  bool moved = false;
  for (const auto& body : inFlight_) {
    body->Step(dt);
    moved = true;
  }
  // Bodies are dropped after the loop, and the frame that drops the last one still returns true,
  // so the drawing is redrawn without it.
  std::erase_if(inFlight_, [](const std::unique_ptr<FallingBody>& body) { return !body->Alive(); });
  return moved;
}

void SymbolAnimator::OnTick(double frameMs) {
  // Tick has released the lock by now, so the redraw is free to call Snapshot.
  if (Tick(frameMs) && redraw_) redraw_();
}

void SymbolAnimator::Clear() {
  const std::lock_guard hold(lock_);
  inFlight_.clear();
}

std::vector<std::shared_ptr<SceneElement>> SymbolAnimator::Snapshot() const {
  const std::lock_guard hold(lock_);
  // The returned copies share ownership, so the drawing can use the elements without the lock even
  // if the set changes.
  std::vector<std::shared_ptr<SceneElement>> elements;
  elements.reserve(inFlight_.size());
  for (const auto& body : inFlight_) elements.push_back(body->Element());
  return elements;
}

std::size_t SymbolAnimator::Count() const {
  const std::lock_guard hold(lock_);
  return inFlight_.size();
}

void SymbolAnimator::OnMainThread(std::function<void()> action) {
  auto guarded = [action = std::move(action)] {
    services::SafeInvoke::TryRun(services::ErrorSink::Default(), action, "symbol animator");
  };
  // The action may run before this call returns, so callers must not hold lock_.
  if (platform::Runtime::IsMainThread()) {
    guarded();
    return;
  }
  framework::DispatcherAccess::Required()->RunOnMainThread(std::move(guarded));
}

}  // namespace ui::symbols
