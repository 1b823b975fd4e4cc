/*
 * Turns one sequence of touches into a pan, edge pan or pinch and reports each state change to the
 * registered targets. Before it tries to begin or sends a state, each Handle method lets the
 * subclass refresh its measurements through OnTouchesChanged, so Recognises and the targets work
 * with current values. A tracker that is refused, or finishes while touches remain, stays Failed
 * until the last one lifts and Reset makes it Possible again. HandleBegan does not consult
 * Accepts, so the caller has to ask it first.
 */
#include "platform/views/GestureTracker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/runtime/MainThread.h"
#include "platform/views/View.h"

namespace platform {

GestureTracker::~GestureTracker() = default;

TargetToken GestureTracker::AddTarget(Target target) {
  PLATFORM_ASSERT_MAIN("GestureTracker::AddTarget");
  const TargetToken token = nextToken_++;
  targets_.emplace_back(token, std::move(target));
  return token;
}

void GestureTracker::RemoveTarget(TargetToken token) {
  PLATFORM_ASSERT_MAIN("GestureTracker::RemoveTarget");
  std::erase_if(targets_, [token](const auto& entry) { return entry.first == token; });
}

bool GestureTracker::ShouldRecognizeSimultaneouslyWith(GestureTracker& other) {
  return simultaneous_ && simultaneous_(*this, other);
}

Point GestureTracker::Centroid() const {
  Point sum;
  for (const auto& t : touches_) {
    sum.x += t->WindowLocation().x;
    sum.y += t->WindowLocation().y;
  }
  const auto n = static_cast<double>(std::max<std::size_t>(1, touches_.size()));
  return {sum.x / n, sum.y / n};
}

Point GestureTracker::LocationIn(const View* view) const {
  const Point at = Centroid();
  return view == nullptr ? at : view->ConvertPointFrom(at, nullptr);
}

bool GestureTracker::Accepts(const Touch& touch) {
  // Disabling only refuses new touches; those already followed still drive the gesture.
  if (!enabled_ || state_ == GestureState::Failed) return false;
  return !shouldReceive_ || shouldReceive_(*this, touch);
}

void GestureTracker::HandleBegan(const std::shared_ptr<Touch>& touch) {
  touches_.push_back(touch);
  OnTouchesChanged(touch->Timestamp());
  if (state_ == GestureState::Possible) TryBegin();
}

void GestureTracker::HandleMoved(Milliseconds time) {
  if (state_ == GestureState::Failed || touches_.empty()) return;
  OnTouchesChanged(time);
  if (state_ == GestureState::Possible) {
    TryBegin();
  } else if (state_ == GestureState::Began || state_ == GestureState::Changed) {
    Send(GestureState::Changed);
  }
}

void GestureTracker::HandleEnded(const std::shared_ptr<Touch>& touch, bool cancelled) {
  const bool active = state_ == GestureState::Began || state_ == GestureState::Changed;
  if (active) {
    // The lifted touch is still in the list here, so targets read a centroid and touch count that
    // include it.
    OnTouchesChanged(touch->Timestamp());
    Send(cancelled ? GestureState::Cancelled : GestureState::Ended);
  }
  std::erase(touches_, touch);
  if (touches_.empty()) Reset();
  else if (active) state_ = GestureState::Failed;  // one gesture per touch sequence
}

void GestureTracker::Reset() {
  touches_.clear();
  state_ = GestureState::Possible;
  cancelRequest_ = false;
  OnReset();
}

bool GestureTracker::TakeCancelRequest() {
  const bool request = cancelRequest_;
  cancelRequest_ = false;
  return request;
}

// A refusal by the probe or a running peer holds for the rest of the touch sequence, while an
// unrecognised gesture is tried again at the next touch or move.
bool GestureTracker::TryBegin() {
  if (!Recognises()) return false;
  if (shouldBegin_ && !shouldBegin_(*this)) {
    state_ = GestureState::Failed;
    return false;
  }
  for (const auto& weak : peers_) {
    auto peer = weak.lock();
    if (!peer || peer.get() == this) continue;
    const bool running = peer->state_ == GestureState::Began || peer->state_ == GestureState::Changed;
    // One yes from either side lets both run; otherwise the tracker that began first keeps the
    // gesture.
    if (running && !ShouldRecognizeSimultaneouslyWith(*peer) && !peer->ShouldRecognizeSimultaneouslyWith(*this)) {
      state_ = GestureState::Failed;
      return false;
    }
  }
  OnBegin();
  cancelRequest_ = cancelsTouches_;
  Send(GestureState::Began);
  return true;
}

void GestureTracker::Send(GestureState state) {
  state_ = state;
  // A target may drop the last outside reference, so the tracker holds itself until the loop ends;
  // this requires that a shared_ptr owns it.
  auto keep = shared_from_this();
  // A copy, so a target may add or remove targets; a removed token is not called again.
  const auto targets = targets_;
  for (const auto& [token, target] : targets) {
    const bool present = std::any_of(targets_.begin(), targets_.end(), [t = token](const auto& e) { return e.first == t; });
    if (present) target(*this);
  }
}

// Pan.

bool PanTracker::Recognises() {
  if (Touches().size() < minTouches_ || Touches().size() > maxTouches_) return false;
  if (!started_) return false;
  const Point at = Centroid();
  return std::hypot(at.x - start_.x, at.y - start_.y) >= kHysteresis;
}

void PanTracker::OnTouchesChanged(Milliseconds time) {
  const Point at = Centroid();
  // The origin is set once enough touches are down, so with a minimum of two the first finger's
  // path alone counts neither as translation nor as velocity.
  if (!started_ && Touches().size() >= minTouches_) {
    started_ = true;
    start_ = at;
    samples_.clear();
  }
  // The trimming below keeps one sample at or before the 100 ms limit: with times 0, 60, 120 and
  // 170 the limit is 70, so 0 goes and 60 stays.
  samples_.push_back({time, at});
  while (samples_.size() > 2 && samples_[1].time <= time - std::chrono::milliseconds(100)) samples_.erase(samples_.begin());
}

void PanTracker::OnReset() {
  started_ = false;
  offset_ = {};
  samples_.clear();
}

Point PanTracker::TranslationIn(const View* view) const {
  (void)view;  // translations are differences: the same in every unrotated, unscaled space
  if (!started_) return {};
  const Point at = Centroid();
  return {at.x - start_.x + offset_.x, at.y - start_.y + offset_.y};
}

void PanTracker::SetTranslation(Point translation, const View* view) {
  // Only the offset changes, since Recognises measures from start_. After a move of 30, setting 0
  // makes the offset -30, and 10 points more read as 10.
  const Point now = TranslationIn(view);
  offset_.x += translation.x - now.x;
  offset_.y += translation.y - now.y;
}

Point PanTracker::VelocityIn(const View* view) const {
  (void)view;
  if (samples_.size() < 2) return {};
  const Sample& last = samples_.back();
  const Sample* first = &samples_.front();
  // Skips samples older than the window. After a pause of over 100 ms only the last sample
  // qualifies, so dt is 0 and the velocity is zero.
  for (const auto& s : samples_)
    if (s.time >= last.time - std::chrono::milliseconds(100)) {
      first = &s;
      break;
    }
  const double dt = static_cast<double>((last.time - first->time).count()) / 1000.0;
  if (dt <= 0) return {};
  return {(last.at.x - first->at.x) / dt, (last.at.y - first->at.y) / dt};
}

// Edge pan.

bool EdgePanTracker::Recognises() {
  // The edge is judged once per sequence, on the call HandleBegan leads to while the touch is
  // still where it went down; dragging into the zone later does not count.
  if (!checked_ && !Touches().empty()) {
    checked_ = true;
    fromEdge_ = false;
    auto view = GetView();
    auto window = view ? view->GetWindow() : nullptr;
    const Point at = Touches().front()->WindowLocation();
    const double width = window ? window->Bounds().width : 0;
    const int edges = static_cast<int>(edges_);
    if ((edges & static_cast<int>(RectEdge::Left)) != 0 && at.x <= kEdgeZone) fromEdge_ = true;
    if ((edges & static_cast<int>(RectEdge::Right)) != 0 && at.x >= width - kEdgeZone) fromEdge_ = true;
  }
  return fromEdge_ && PanTracker::Recognises();
}

void EdgePanTracker::OnReset() {
  PanTracker::OnReset();
  checked_ = false;
  fromEdge_ = false;
}

// Pinch.

double PinchTracker::Spread() const {
  if (Touches().size() < 2) return 0;
  const Point a = Touches()[0]->WindowLocation();
  const Point b = Touches()[1]->WindowLocation();
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool PinchTracker::Recognises() {
  return Touches().size() == 2 && startSpread_ > 0 && std::abs(Spread() - startSpread_) >= 5;
}

void PinchTracker::OnTouchesChanged(Milliseconds time) {
  (void)time;
  if (Touches().size() < 2) return;
  // Zero means not measured yet, so two touches on the same point are measured again at the next
  // change.
  if (startSpread_ <= 0) {
    startSpread_ = Spread();
    baseSpread_ = startSpread_;
    baseScale_ = 1;
  }
  if (baseSpread_ > 0) scale_ = baseScale_ * Spread() / baseSpread_;
}

void PinchTracker::SetScale(double scale) {
  PLATFORM_ASSERT_MAIN("PinchTracker::SetScale");
  scale_ = scale;
  baseScale_ = scale;
  // Later scales are relative to the spread at this moment: set to 1 at 150 points, the scale
  // reads 2 at 300.
  baseSpread_ = Spread();
}

void PinchTracker::OnReset() {
  scale_ = 1;
  baseScale_ = 1;
  baseSpread_ = 0;
  startSpread_ = 0;
}

}  // namespace platform
