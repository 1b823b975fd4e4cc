/*
 * The bounds' origin serves as the content offset, and drags, programmatic sets and glides move it
 * through MoveTo, which raises the scrolled event only when the offset differs. Pan states arrive
 * in OnPan, which clamps the drag to OffsetRange and may start a glide on release. A glide is a
 * chain of one-shot main loop timers: a GlideStep moves the content, then schedules its successor.
 * glide_ and timer_ describe the one glide in progress, so StopGlide has to run before a drag or a
 * set takes over.
 */
#include "platform/views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/GestureTracker.h"

namespace platform {
namespace {

class FunctionScrollHandler final : public ScrollHandler {
 public:
  explicit FunctionScrollHandler(std::function<void(ScrollView&)> function) : function_(std::move(function)) {}
  void Scrolled(ScrollView& view) override {
    if (function_) function_(view);
  }

 private:
  std::function<void(ScrollView&)> function_;
};

// How far ahead a flick's speed carries the content: a deceleration covers speed × this.
constexpr double kCarrySeconds = 0.3;
// With paging, the speed's share in choosing the page.
constexpr double kPagingCarrySeconds = 0.1;

// Cubic: fast at first, flat at the end. Half the time gives 1 - 0.5³ = 0.875 of the distance.
double EaseOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

}  // namespace

std::shared_ptr<ScrollHandler> MakeScrollHandler(std::function<void(ScrollView&)> function) {
  return std::make_shared<FunctionScrollHandler>(std::move(function));
}

ScrollView::ScrollView() { Init(); }

ScrollView::ScrollView(Rect frame) : View(frame) { Init(); }

ScrollView::~ScrollView() { timer_.Cancel(); }

void ScrollView::Init() {
  SetClassName("ScrollView");
  SetClipsToBounds(true);
  pan_ = std::make_shared<PanTracker>();
  pan_->SetCancelsTouchesInView(true);
}

void ScrollView::DidMoveToWindow() {
  // The tracker needs the view's shared pointer, which the constructor does not have.
  if (pan_->GetView() == nullptr && GetWindow()) {
    AddGestureTracker(pan_);
    // The view owns the tracker and the tracker keeps this function, so a strong pointer here
    // would be a cycle that keeps both alive.
    std::weak_ptr<View> weak = Self();
    pan_->AddTarget([weak](GestureTracker&) {
      if (auto view = weak.lock()) static_cast<ScrollView&>(*view).OnPan();
    });
  }
  // Out of the window a glide stops where it is; it does not jump to its target.
  if (!GetWindow()) StopGlide();
}

bool ScrollView::IsScrollEnabled() const { return pan_->IsEnabled(); }

void ScrollView::SetScrollEnabled(bool enabled) {
  PLATFORM_ASSERT_MAIN("ScrollView::SetScrollEnabled");
  pan_->SetEnabled(enabled);
}

void ScrollView::SetContentSize(Size size) {
  PLATFORM_ASSERT_MAIN("ScrollView::SetContentSize");
  contentSize_ = size;
}

void ScrollView::SetContentInset(Insets inset) {
  PLATFORM_ASSERT_MAIN("ScrollView::SetContentInset");
  contentInset_ = inset;
}

// Packed as a rectangle: the origin is the smallest offset, the size is the travel. Content 1000
// high in bounds 600 high, with insets 20 top and 30 bottom, gives y = -20 and height 450, so
// offsets from -20 to 430. Content that fits gives zero travel; the max also keeps the bounds in
// order, which std::clamp in Clamp requires.
Rect ScrollView::OffsetRange() const {
  const Rect b = Bounds();
  const double minX = -contentInset_.left;
  const double minY = -contentInset_.top;
  const double maxX = std::max(minX, contentSize_.width - b.width + contentInset_.right);
  const double maxY = std::max(minY, contentSize_.height - b.height + contentInset_.bottom);
  return {minX, minY, maxX - minX, maxY - minY};
}

Point ScrollView::Clamp(Point offset) const {
  const Rect r = OffsetRange();
  return {std::clamp(offset.x, r.x, r.x + r.width), std::clamp(offset.y, r.y, r.y + r.height)};
}

void ScrollView::AddScrollHandler(const std::shared_ptr<ScrollHandler>& handler) {
  PLATFORM_ASSERT_MAIN("ScrollView::AddScrollHandler");
  // Null and repeated handlers are ignored, so a handler is told once per change.
  if (handler && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void ScrollView::RemoveScrollHandler(const std::shared_ptr<ScrollHandler>& handler) {
  PLATFORM_ASSERT_MAIN("ScrollView::RemoveScrollHandler");
  std::erase(handlers_, handler);
}

void ScrollView::RaiseScrolled() {
  // Keeps the view alive should a handler drop the last other reference to it.
  auto keep = Self();
  // A copy, so a handler may remove itself or another.
  const auto handlers = handlers_;
  // Checked against the live list: a handler removed during this round is skipped, and one added
  // waits for the next change.
  for (const auto& h : handlers)
    if (std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end()) h->Scrolled(*this);
}

void ScrollView::MoveTo(Point offset) {
  Rect b = Bounds();
  if (b.x == offset.x && b.y == offset.y) return;
  b.x = offset.x;
  b.y = offset.y;
  SetBounds(b);
  RaiseScrolled();
}

void ScrollView::SetContentOffset(Point offset, bool animated) {
  PLATFORM_ASSERT_MAIN("ScrollView::SetContentOffset");
  // The offset is not clamped on this path, so a program may place the content outside
  // OffsetRange.
  StopGlide();
  if (animated && Runtime::HasMain()) StartGlide(offset, false);
  else MoveTo(offset);
}

void ScrollView::OnPan() {
  switch (pan_->State()) {
    case GestureState::Began:
      StopGlide();
      dragging_ = true;
      WillBeginDragging();
      // Read after the hook, so an offset the hook changes becomes the drag's starting point.
      dragStart_ = ContentOffset();
      [[fallthrough]];
    case GestureState::Changed: {
      const Point t = pan_->TranslationIn(this);
      // The content follows the finger, so the offset runs against it: from 100, a translation of
      // 30 gives 70.
      MoveTo(Clamp({dragStart_.x - t.x, dragStart_.y - t.y}));
      break;
    }
    // A cancelled pan is handled like a lift, including the glide.
    case GestureState::Ended:
    case GestureState::Cancelled: {
      const Point t = pan_->TranslationIn(this);
      MoveTo(Clamp({dragStart_.x - t.x, dragStart_.y - t.y}));
      // Cleared after the last drag move, so that event still sees dragging, while glide events do
      // not.
      dragging_ = false;
      const Point v = pan_->VelocityIn(this);
      const double speed = std::hypot(v.x, v.y);
      const Point at = ContentOffset();
      if (paging_ && Bounds().width > 0) {
        const double w = Bounds().width;
        const double h = Bounds().height;
        const double carry = speed > kFlickSpeed ? kPagingCarrySeconds : 0;
        // The speed can tip the choice of page. At offset 400 with pages 320 wide, a lift at rest
        // rounds 1.25 to page 1 (320); a velocity of -1000 adds 100, and 1.56 rounds to page 2
        // (640).
        const double px = std::round((at.x - v.x * carry) / w) * w;
        const double py = h > 0 ? std::round((at.y - v.y * carry) / h) * h : at.y;
        const Point target = Clamp({px, py});
        if (target.x != at.x || target.y != at.y) StartGlide(target, true);
      } else if (speed > kFlickSpeed) {
        const Point target = Clamp({at.x - v.x * kCarrySeconds, at.y - v.y * kCarrySeconds});
        if (target.x != at.x || target.y != at.y) StartGlide(target, true);
      }
      break;
    }
    default:
      break;
  }
}

void ScrollView::StartGlide(Point target, bool decelerating) {
  glide_ = Glide{ContentOffset(), target, Runtime::Main()->Now()};
  decelerating_ = decelerating;
  ScheduleGlideStep();
}

void ScrollView::ScheduleGlideStep() {
  // Frames of kFrame; the last one is shorter so the glide ends exactly kAnimation after its start.
  const Milliseconds left = glide_->start + kAnimation - Runtime::Main()->Now();
  std::weak_ptr<View> weak = Self();
  // If a slow handler used up the remaining time, left is negative and the step is posted with no
  // delay; it then finds the time over and finishes.
  timer_ = Runtime::Main()->PostAfter(std::clamp(left, Milliseconds(0), kFrame), [weak] {
    if (auto view = weak.lock()) static_cast<ScrollView&>(*view).GlideStep();
  });
}

void ScrollView::GlideStep() {
  if (!glide_) return;
  // A copy, because a handler run by MoveTo may clear or replace glide_.
  const Glide g = *glide_;
  // Progress comes from the clock, not from a frame count, so late frames move further instead of
  // lengthening the glide.
  const double elapsed = static_cast<double>((Runtime::Main()->Now() - g.start).count());
  const double t = std::min(1.0, elapsed / static_cast<double>(kAnimation.count()));
  const double f = EaseOut(t);
  const Point to{g.from.x + (g.to.x - g.from.x) * f, g.from.y + (g.to.y - g.from.y) * f};
  if (t >= 1) {
    // Cleared before the last move, so a glide that a handler starts from that event survives.
    glide_.reset();
    // The last frame's event already sees the view at rest.
    decelerating_ = false;
    MoveTo(g.to);
    return;
  }
  MoveTo(to);
  if (glide_ && glide_->start == g.start) ScheduleGlideStep();  // unless a handler stopped or restarted it
}

void ScrollView::StopGlide() {
  timer_.Cancel();
  glide_.reset();
  decelerating_ = false;
}

}  // namespace platform
