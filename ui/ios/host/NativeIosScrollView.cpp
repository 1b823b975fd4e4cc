/*
 * Connects the platform's scroll view to a framework owner that is held only weakly, so callbacks
 * that need the owner look it up again and do nothing for it once it is gone. Prepare makes the
 * scroll handler, Attached registers it along with any keyboard observers, and Unsubscribe undoes
 * that on detach and before each new attach. Scrolls pass through the filter in OnScrolled to the
 * owner's handler, while touches go through HandleTouches to SendPointer. Prepare has to run
 * before Attached, or there is no handler to register.
 */
#include "ui/ios/host/NativeIosScrollView.h"

#include <cmath>
#include <utility>

#include "platform/views/GestureTracker.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"

namespace ui::ios {

namespace {

// How far the offset may go along one axis: 0 when the content is no larger than the frame, NaN
// when either size is.
double MaxOffset(double content, double frame) {
  // Content 1000 in a frame of 600 gives 400; content 300 in the same frame gives -300 and so 0.
  // NaN needs its own test because NaN > 0 is false and would turn into 0.
  const double max = content - frame;
  return std::isnan(max) || max > 0 ? max : 0;
}

}  // namespace

NativeIosScrollView::NativeIosScrollView() { SetClassName(std::string(kClassName)); }

NativeIosScrollView::~NativeIosScrollView() {
  // The notification centre outlives the view: its observers must not. A view that never
  // observed asks nothing of it (it can go at the end of the process, after the main thread).
  if (!showObserver_ && !hideObserver_) return;
  auto& hub = platform::NotificationHub::Default();
  if (showObserver_) hub.RemoveObserver(*showObserver_);
  if (hideObserver_) hub.RemoveObserver(*hideObserver_);
}

void NativeIosScrollView::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  // Null passes the check and clears the owner. The throw comes before the assignment, so a
  // rejected owner leaves the previous one in place.
  if (owner && !std::dynamic_pointer_cast<framework::IScrollViewOwner>(owner)) {
    throw services::InvalidCastError("a scroll view's owner must be a scroll owner; " +
                                     NativeViewPlatform::OwnerTypeName(owner).value_or("?") + " is not one");
  }
  owner_ = owner;
}

void NativeIosScrollView::Prepare() {
  SetOpaque(false);
  View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  SetShowsVerticalIndicator(false);
  SetPagingEnabled(false);
  SetInsetAdjustment(platform::ContentInsetAdjustment::Never);
  // The handler captures this without owning it, and it stays unregistered until Attached.
  scrollHandler_ = platform::MakeScrollHandler([this](platform::ScrollView&) { OnScrolled(); });
}

void NativeIosScrollView::Release() {
  owner_.reset();
  // Taken off the scrolled event too, so nothing calls into a released view.
  if (auto handler = std::exchange(scrollHandler_, nullptr)) RemoveScrollHandler(handler);
}

void NativeIosScrollView::Attached() {
  NativePeerView::Attached();
  // Clearing earlier registrations first means two attaches in a row still leave one handler and
  // one pair of observers. It also drops old observers when the keyboard flag has been turned off
  // since.
  Unsubscribe();
  if (scrollHandler_) AddScrollHandler(scrollHandler_);
  if (!adjustsForKeyboard_) return;
  auto& hub = platform::NotificationHub::Default();
  showObserver_ = hub.AddObserver(platform::NotificationHub::kKeyboardWillShow,
                                  [this](const platform::Notification& note) { OnKeyboardShown(note); });
  hideObserver_ =
      hub.AddObserver(platform::NotificationHub::kKeyboardWillHide, [this](const platform::Notification&) { OnKeyboardHidden(); });
}

void NativeIosScrollView::Detached() {
  NativePeerView::Detached();
  Unsubscribe();
}

void NativeIosScrollView::Unsubscribe() {
  // The handler is only unregistered, not dropped, so the next attach can add the same one again.
  if (scrollHandler_) RemoveScrollHandler(scrollHandler_);
  auto& hub = platform::NotificationHub::Default();
  // The exchange empties the token as it is used, so neither a second call nor the destructor
  // removes the same observer twice.
  if (showObserver_) hub.RemoveObserver(*std::exchange(showObserver_, std::nullopt));
  if (hideObserver_) hub.RemoveObserver(*std::exchange(hideObserver_, std::nullopt));
}

void NativeIosScrollView::SetContentSize(const numeric::DoubleVector& size) {
  const double width = size.X();
  const double height = size.Y();
  platform::ScrollView::SetContentSize(platform::Size{width, height});
}

numeric::DoubleVector NativeIosScrollView::ContentSize() const {
  const auto size = platform::ScrollView::ContentSize();
  return numeric::DoubleVector::CreateXY(size.width, size.height);
}

numeric::DoubleVector NativeIosScrollView::ContentOffset() const {
  const auto offset = platform::ScrollView::ContentOffset();
  return numeric::DoubleVector::CreateXY(offset.x, offset.y);
}

void NativeIosScrollView::SetContentOffset(const numeric::DoubleVector& target, bool animated, bool report) {
  // Set before the platform call, so a scroll raised during that call is already judged by the new
  // value.
  reportNextScroll_ = report;
  const auto content = platform::ScrollView::ContentSize();
  const auto frame = View::Frame();
  const auto limit =
      numeric::DoubleVector::CreateXY(MaxOffset(content.width, frame.width), MaxOffset(content.height, frame.height));
  // With content 1000 high and a frame of 600, a target y of 700 becomes 400, while -50 stays -50.
  const auto limited = target.MinWith(limit);
  platform::ScrollView::SetContentOffset(platform::Point{limited.X(), limited.Y()}, animated);
}

void NativeIosScrollView::OnScrolled() {
  const auto& pan = PanGestureTracker();
  // Without a pan tracker the state counts as Possible, which is not a user scroll.
  const auto state = pan ? pan->State() : platform::GestureState::Possible;
  const bool userScroll = state == platform::GestureState::Changed || state == platform::GestureState::Began ||
                          state == platform::GestureState::Ended;
  if (!userScroll && !IsDecelerating() && !reportNextScroll_) return;
  const auto owner = Owner();
  const auto scrollOwner = std::dynamic_pointer_cast<framework::IScrollViewOwner>(owner);
  const auto element = std::dynamic_pointer_cast<framework::Element>(owner);
  // SetOwner checks only for a scroll owner, so an owner that is not also an Element is accepted
  // there but gets no scroll reports.
  if (!scrollOwner || !element) return;
  if (const auto& handler = scrollOwner->ScrollHandler()) handler(*element);
}

void NativeIosScrollView::OnKeyboardShown(const platform::Notification& notification) {
  const auto frame = notification.Info().Get<platform::Rect>(platform::NotificationHub::kKeyboardEndFrameKey);
  if (!frame) return;
  // Replaces the whole inset: a keyboard 300 high gives a bottom of 320 and zero on the other
  // sides.
  SetContentInset(platform::Insets{0, 0, frame->height + kKeyboardMargin, 0});
}

void NativeIosScrollView::OnKeyboardHidden() { SetContentInset(platform::Insets{}); }

void NativeIosScrollView::LayoutSubviews() {
  // The platform lays out first, so the owner's OnLayout runs after that pass.
  platform::ScrollView::LayoutSubviews();
  if (const auto owner = std::dynamic_pointer_cast<framework::IScrollViewOwner>(Owner())) owner->OnLayout();
}

void NativeIosScrollView::DrawRect(platform::Rect /*rect*/) { NativeViewPlatform::DrawOwner(Owner()); }

void NativeIosScrollView::HandleTouches(Phase phase, const platform::TouchSet& touches) {
  // Comes before the touch and owner checks, so a beginning touch dismisses the keyboard even when
  // the view has no owner.
  if (phase == Phase::Began) {
    if (const auto platform = IosPlatform::Current(); platform && platform->Host()) platform->Host()->DismissKeyboard();
  }
  // One touch stands for the whole set, so several fingers still produce a single pointer input
  // per callback.
  const auto touch = touches.AnyObject();
  if (!touch) return;
  const auto owner = std::dynamic_pointer_cast<framework::Element>(Owner());
  if (!owner) return;
  // Relative to the visible area, not to the scrolled content.
  const auto at = touch->LocationIn(this);
  const auto offset = platform::ScrollView::ContentOffset();
  framework::PointerInput input;
  // A touch at content y 950 with the view scrolled to 900 is sent as 50.
  input.Position = numeric::DoubleVector::CreateXY(at.x - offset.x, at.y - offset.y);
  SendPointer(*owner, phase, input);
}

void NativeIosScrollView::TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::ScrollView::TouchesBegan(touches, event);
  HandleTouches(Phase::Began, touches);
}

void NativeIosScrollView::TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::ScrollView::TouchesMoved(touches, event);
  HandleTouches(Phase::Moved, touches);
}

void NativeIosScrollView::TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::ScrollView::TouchesEnded(touches, event);
  HandleTouches(Phase::Ended, touches);
}

void NativeIosScrollView::TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  platform::ScrollView::TouchesCancelled(touches, event);
  // Cancelled is sent as its own phase, so the owner can tell an interrupted touch from one that
  // ended normally.
  HandleTouches(Phase::Cancelled, touches);
}

}  // namespace ui::ios
