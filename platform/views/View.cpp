/*
 * Implements the view tree and its windows: frames, membership, focus, hit testing and point
 * conversion. Parents hold their subviews, while the links up to superview, owner and window are
 * weak. Joining or leaving a window runs through SetWindowRecursive, which walks the subtree,
 * settles focus and touches, brings traits up to date and then notifies. Changes to layout or
 * drawing just set a flag and schedule a commit when there is a window; LayoutIfNeeded later does
 * the layout from the top down. InstallViewHooks connects the visible windows to application-wide
 * resigning and style changes.
 */
#include "platform/views/View.h"

#include <algorithm>
#include <stdexcept>

#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/GestureTracker.h"
#include "platform/views/detail/Commit.h"

namespace platform {
namespace {

// The origin of the view's bounds space in window points.
Point OriginInWindow(const View& view) {
  // The result is what must be added to a point of the view to get window points. A view at frame
  // y 20, in a superview whose bounds start at y 100, lies at 20 - 100 = -80 within that
  // superview's frame.
  Point at{-view.Bounds().x, -view.Bounds().y};
  const View* current = &view;
  while (true) {
    auto super = current->Superview();
    if (!super) break;
    at.x += current->Frame().x - super->Bounds().x;
    at.y += current->Frame().y - super->Bounds().y;
    current = super.get();
  }
  // The frame of the top view (a window) counts too.
  at.x += current->Frame().x;
  at.y += current->Frame().y;
  return at;
}

void WalkTraits(View& view, const Traits& traits) {
  view.SetTraitsRecursive(traits);
}

}  // namespace

View::View() { Init(); }
View::View(Rect frame) : frame_(frame), bounds_{0, 0, frame.width, frame.height} { Init(); }
View::~View() = default;

void View::Init() { layer_ = std::make_shared<Layer>(); }

void View::SetFrame(Rect frame) {
  PLATFORM_ASSERT_MAIN("View::SetFrame");
  // A mere move needs no layout. A new size marks the superview as well, and the origin of the
  // bounds stays as it was.
  const bool resized = frame.width != frame_.width || frame.height != frame_.height;
  frame_ = frame;
  bounds_.width = frame.width;
  bounds_.height = frame.height;
  if (resized) {
    SetNeedsLayout();
    if (auto super = Superview()) super->SetNeedsLayout();
  }
}

void View::SetBounds(Rect bounds) {
  PLATFORM_ASSERT_MAIN("View::SetBounds");
  // Shifting just the origin, as scrolling does, moves the subviews without a layout. The frame
  // takes the new size and keeps its position.
  const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
  bounds_ = bounds;
  frame_.width = bounds.width;
  frame_.height = bounds.height;
  if (resized) SetNeedsLayout();
}

// A view counts as its own descendant; the cycle check in InsertSubview and the focus check in
// EndEditing rely on it.
bool View::IsDescendantOf(const View& ancestor) const {
  for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
    if (v == &ancestor) return true;
  return false;
}

void View::AddSubview(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN("View::AddSubview");
  InsertSubview(view, subviews_.size());
}

void View::InsertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  PLATFORM_ASSERT_MAIN("View::InsertSubview");
  if (!view) throw std::invalid_argument("View::AddSubview: the view is null");
  if (IsDescendantOf(*view))
    throw std::logic_error("View::AddSubview: a " + view->ClassName() +
                           " cannot be added to itself or to one of its own subviews");
  auto self = Self();
  auto window = GetWindow();
  if (auto old = view->Superview()) {
    auto& list = old->subviews_;
    list.erase(std::remove(list.begin(), list.end(), view), list.end());
    // A move within one window skips this, so focus and running touches survive it. Otherwise the
    // view leaves its old window before it joins the new one.
    if (old.get() != this && view->GetWindow() != window) view->SetWindowRecursive(nullptr);
  }
  // Clamped after the removal, because the view may have come from this very list: with A, B, C,
  // adding A again passes 3, the list shrinks to B, C, and A goes in at 2.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = self;
  if (view->GetWindow() != window) view->SetWindowRecursive(window);
  SetNeedsLayout();
}

void View::RemoveFromSuperview() {
  PLATFORM_ASSERT_MAIN("View::RemoveFromSuperview");
  auto super = Superview();
  if (!super) return;
  // The superview's list may hold the last reference, so without this one the erase could destroy
  // the view while its own method still runs.
  auto keep = Self();
  auto& list = super->subviews_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  superview_.reset();
  if (GetWindow()) SetWindowRecursive(nullptr);
  super->SetNeedsLayout();
}

void View::SetWindowRecursive(const std::shared_ptr<Window>& window) {
  // False when the same window is set again, so a repeated call gives up neither focus nor
  // touches.
  const bool leaving = !window_.expired() && window_.lock() != window;
  if (leaving) {
    if (auto old = window_.lock(); old && old->FirstResponder().get() == this) old->SetFirstResponder(nullptr);
    // Sent while window_ still names the old window; TouchRouter's hook cancels the subtree's
    // touches here.
    detail::ViewLeftWindow(*this);
  }
  window_ = window;
  // Parents get their traits before their children, an owner before its view.
  auto owner = Owner();
  if (window) {
    if (owner) owner->ApplyOwnerTraits(Traits::Current());
    // Traits stay with a view that leaves, so one that returns under equal traits gets no change
    // call. On first entry previous is empty.
    if (!traits_ || !(*traits_ == Traits::Current())) {
      const auto previous = traits_;
      traits_ = Traits::Current();
      TraitCollectionDidChange(previous);
    }
    // Marks set outside a window could not schedule a commit, so it is caught up on here.
    if (needsLayout_ || needsDisplay_) detail::ScheduleCommit();
  }
  // Walks a copy, as the callbacks may add or remove subviews; the copy also keeps each child
  // alive until its turn is over.
  const auto subviews = subviews_;
  for (const auto& child : subviews) child->SetWindowRecursive(window);
  DidMoveToWindow();
  if (owner) owner->OwnedViewMovedToWindow(window);
}

void View::SetTraitsRecursive(const Traits& traits) {
  if (auto owner = Owner()) owner->ApplyOwnerTraits(traits);
  if (!traits_ || !(*traits_ == traits)) {
    const auto previous = traits_;
    traits_ = traits;
    TraitCollectionDidChange(previous);
  }
  const auto subviews = subviews_;
  for (const auto& child : subviews) child->SetTraitsRecursive(traits);
}

void View::TraitCollectionDidChange(const std::optional<Traits>& previous) { (void)previous; }

void View::SetAlpha(double alpha) {
  PLATFORM_ASSERT_MAIN("View::SetAlpha");
  alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void View::SetHidden(bool hidden) {
  PLATFORM_ASSERT_MAIN("View::SetHidden");
  hidden_ = hidden;
  if (!hidden && needsDisplay_) detail::ScheduleCommit();
}

void View::SetBackgroundColor(std::optional<Color> color) {
  PLATFORM_ASSERT_MAIN("View::SetBackgroundColor");
  layer_->SetBackgroundColor(color);
}

std::optional<Color> View::TintColor() const {
  // The nearest tint wins, starting with the view's own; the fixed blue below serves when no view
  // up the chain has one.
  for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
    if (v->tint_) return v->tint_;
  return Color{0, 0.478, 1, 1};
}

void View::SetNeedsLayout() {
  PLATFORM_ASSERT_MAIN("View::SetNeedsLayout");
  needsLayout_ = true;
  if (GetWindow()) detail::ScheduleCommit();
}

void View::LayoutIfNeeded() {
  PLATFORM_ASSERT_MAIN("View::LayoutIfNeeded");
  if (needsLayout_) {
    // Cleared before the call so that a mark set during LayoutSubviews is kept for the next pass.
    // When a window resizes its root view, SetFrame marks the window again; the next pass finds
    // the size unchanged and settles.
    needsLayout_ = false;
    LayoutSubviews();
  }
  // Children come after their parent, so those resized by its LayoutSubviews are laid out in this
  // same pass.
  const auto subviews = subviews_;
  for (const auto& child : subviews) child->LayoutIfNeeded();
}

void View::SetNeedsDisplay() {
  PLATFORM_ASSERT_MAIN("View::SetNeedsDisplay");
  needsDisplay_ = true;
  if (GetWindow()) detail::ScheduleCommit();
}

void View::DrawRect(Rect rect) { (void)rect; }

std::shared_ptr<View> View::HitTest(Point point) {
  PLATFORM_ASSERT_MAIN("View::HitTest");
  // Any of these rules out the whole subtree, as does a point outside the bounds: a child that
  // sticks out of its parent cannot be hit there.
  if (hidden_ || alpha_ < 0.01 || !userInteraction_) return nullptr;
  if (!PointInside(point)) return nullptr;
  // Later subviews lie in front, so the search runs from the back of the list and the first hit
  // wins.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    // With the point (50, 60), a child frame at (40, 10) and child bounds starting at (0, 100),
    // this gives (10, 150).
    const Point inChild{point.x - child->frame_.x + child->bounds_.x, point.y - child->frame_.y + child->bounds_.y};
    if (auto hit = child->HitTest(inChild)) return hit;
  }
  return Self();
}

bool View::PointInside(Point point) const {
  // The far edges are excluded: at x 0 and width 100, 99.9 is inside and 100 is not. Neighbours
  // sharing an edge never both contain a point, and an empty view contains none.
  return point.x >= bounds_.x && point.y >= bounds_.y && point.x < bounds_.x + bounds_.width &&
         point.y < bounds_.y + bounds_.height;
}

Point View::ConvertPointTo(Point point, const View* view) const {
  // Both directions go through window points, and a null view stands for those.
  const Point mine = OriginInWindow(*this);
  const Point inWindow{point.x + mine.x, point.y + mine.y};
  if (view == nullptr) return inWindow;
  const Point theirs = OriginInWindow(*view);
  return {inWindow.x - theirs.x, inWindow.y - theirs.y};
}

Point View::ConvertPointFrom(Point point, const View* view) const {
  const Point inWindow = view == nullptr ? point : view->ConvertPointTo(point, nullptr);
  const Point mine = OriginInWindow(*this);
  return {inWindow.x - mine.x, inWindow.y - mine.y};
}

Rect View::ConvertRectTo(Rect rect, const View* view) const {
  // The conversion is a pure offset, so the size carries over unchanged.
  const Point at = ConvertPointTo(rect.Origin(), view);
  return {at.x, at.y, rect.width, rect.height};
}

Rect View::ConvertRectFrom(Rect rect, const View* view) const {
  const Point at = ConvertPointFrom(rect.Origin(), view);
  return {at.x, at.y, rect.width, rect.height};
}

void View::AddGestureTracker(const std::shared_ptr<GestureTracker>& tracker) {
  PLATFORM_ASSERT_MAIN("View::AddGestureTracker");
  if (!tracker) throw std::invalid_argument("View::AddGestureTracker: the tracker is null");
  // A tracker serves one view at a time. The old view must let go first, since its removal
  // detaches the tracker that is attached to this view below.
  if (auto old = tracker->GetView(); old && old.get() != this) old->RemoveGestureTracker(tracker);
  if (std::find(trackers_.begin(), trackers_.end(), tracker) == trackers_.end()) trackers_.push_back(tracker);
  tracker->AttachTo(Self());
}

void View::RemoveGestureTracker(const std::shared_ptr<GestureTracker>& tracker) {
  PLATFORM_ASSERT_MAIN("View::RemoveGestureTracker");
  auto it = std::find(trackers_.begin(), trackers_.end(), tracker);
  if (it == trackers_.end()) return;
  trackers_.erase(it);
  tracker->AttachTo(nullptr);
}

bool View::EndEditing(bool force) {
  PLATFORM_ASSERT_MAIN("View::EndEditing");
  (void)force;
  auto window = GetWindow();
  if (!window) return false;
  auto first = window->FirstResponder();
  if (!first || !first->IsDescendantOf(*this)) return false;
  return first->ResignFirstResponder();
}

Responder* View::NextResponder() const {
  // The owner comes before the superview in the chain; with neither, the result is null and the
  // chain ends.
  if (auto owner = owner_.lock()) return owner.get();
  return superview_.lock().get();
}

bool View::BecomeFirstResponder() {
  PLATFORM_ASSERT_MAIN("View::BecomeFirstResponder");
  if (!CanBecomeFirstResponder()) return false;
  auto window = GetWindow();
  if (!window) return false;
  auto old = window->FirstResponderObject();
  if (old.get() == this) return true;
  // The old responder may refuse, and the focus then stays where it is.
  if (old && !old->ResignFirstResponder()) return false;
  window->SetFirstResponder(Self());
  return true;
}

bool View::ResignFirstResponder() {
  PLATFORM_ASSERT_MAIN("View::ResignFirstResponder");
  if (auto window = GetWindow(); window && window->FirstResponder().get() == this) window->SetFirstResponder(nullptr);
  // True even without the focus, so a caller that needs to know must ask beforehand, as TextInput
  // does.
  return true;
}

bool View::IsFirstResponder() const {
  auto window = GetWindow();
  return window && window->FirstResponder().get() == this;
}

// Window.

std::shared_ptr<Window> Window::Create() {
  auto window = std::make_shared<Window>(Screen::Main().Bounds());
  // A window is its own window, which is how views added to it find one. This needs the shared
  // pointer, so it cannot happen in the constructor.
  window->SetWindowRecursive(window);
  return window;
}

Window::Window(Rect frame) : View(frame) { SetClassName("Window"); }

Window::~Window() = default;

void Window::SetRootView(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN("Window::SetRootView");
  if (root_) root_->RemoveFromSuperview();
  root_ = view;
  if (view) {
    view->SetFrame(Bounds());
    // Index 0 puts the root view behind any other subviews of the window.
    InsertSubview(view, 0);
  }
}

void Window::LayoutSubviews() {
  if (root_) root_->SetFrame(Bounds());
}

void Window::PressesBegan(const PressSet& presses) {
  PLATFORM_ASSERT_MAIN("Window::PressesBegan");
  // The chain stops here. The count includes presses that a text input has already acted on,
  // because it forwards them all.
  droppedPresses_ += presses.size();
}

void Window::MakeKeyAndVisible() {
  PLATFORM_ASSERT_MAIN("Window::MakeKeyAndVisible");
  auto& list = detail::WindowList();
  for (const auto& w : list) w->key_ = false;
  auto self = std::static_pointer_cast<Window>(Self());
  // Tested before the flag is set, so showing a window twice lists it once.
  if (!visible_) list.push_back(self);
  visible_ = true;
  key_ = true;
  SetWindowRecursive(self);
  SetNeedsLayout();
}

Insets Window::SafeAreaInsets() const { return Screen::Main().SafeAreaInsets(); }

void Window::Post(Action action) const { Runtime::Main()->Post(std::move(action)); }

void Window::Invoke(const Action& action) const { Runtime::Main()->Invoke(action); }

std::vector<std::shared_ptr<Window>> Window::VisibleWindows() {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& w : detail::WindowList())
    if (w->visible_) out.push_back(w);
  return out;
}

std::shared_ptr<Window> Window::KeyWindow() {
  for (const auto& w : VisibleWindows())
    if (w->key_) return w;
  return nullptr;
}

void InstallViewHooks() {
  Application::Shared().SetResignFirstResponderHook([] {
    for (const auto& w : Window::VisibleWindows())
      if (auto first = w->FirstResponder()) first->ResignFirstResponder();
  });
  Traits::SetStyleChangeHook([](InterfaceStyle, InterfaceStyle) {
    // The current traits are read once, so that every window gets the same set.
    const Traits traits = Traits::Current();
    for (const auto& w : Window::VisibleWindows()) WalkTraits(*w, traits);
  });
}

void RemoveViewHooks() {
  Application::Shared().SetResignFirstResponderHook({});
  Traits::SetStyleChangeHook({});
  detail::WindowList().clear();
}

}  // namespace platform
