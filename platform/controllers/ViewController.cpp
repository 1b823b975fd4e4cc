/*
 * Implements the base controller: a lazily loaded view, a tree of children, appearance state,
 * first-responder status and modal presentation. A change of appearance is a pair of calls, Begin
 * then End, that pass from a controller to its shown children; between them the state is Appearing
 * or Disappearing. A window's root controller starts that pair itself when its view moves to a
 * window, while containers and presenters start it for the others. The free functions find
 * controllers from a window through the owner of its root view and keep the one interface
 * orientation.
 */
#include "platform/controllers/ViewController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/controllers/BarButton.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/Popover.h"
#include "platform/kit/Device.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"

namespace platform {
namespace {

Orientation& InterfaceOrientationSlot() {
  // One value for the whole process; it reads Portrait until SetCurrentInterfaceOrientation is
  // first called.
  static Orientation orientation = Orientation::Portrait;
  return orientation;
}

std::string QuotedController(const ViewController& controller) { return "\"" + controller.Title() + "\""; }

}  // namespace

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::GetView() {
  PLATFORM_ASSERT_MAIN("ViewController::GetView");
  if (!view_) {
    // An override of LoadView must call SetView, and must not call GetView before that, or it
    // would recurse. After a failure view_ is still null, so the next call tries again.
    LoadView();
    if (!view_) throw std::logic_error("ViewController::GetView: LoadView of the controller " + QuotedController(*this) + " set no view");
  }
  return view_;
}

void ViewController::LoadView() { SetView(std::make_shared<View>(Screen::Main().Bounds())); }

void ViewController::SetView(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN("ViewController::SetView");
  if (view_ == view) return;
  // The old view loses its owner so that it no longer leads back to this controller, as
  // RootViewController would follow it.
  if (view_) view_->SetOwner(nullptr);
  view_ = view;
  if (view_) view_->SetOwner(std::static_pointer_cast<ViewOwner>(Self()));
}

std::shared_ptr<NavigationStack> ViewController::GetNavigationStack() const {
  // Starts at the parent, so a stack does not answer itself, and the nearest enclosing stack wins.
  for (auto at = Parent(); at; at = at->Parent())
    if (auto stack = std::dynamic_pointer_cast<NavigationStack>(at)) return stack;
  return nullptr;
}

NavigationItem& ViewController::GetNavigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>();
  return *navigationItem_;
}

void ViewController::AddChild(const std::shared_ptr<ViewController>& child) {
  PLATFORM_ASSERT_MAIN("ViewController::AddChild");
  // The walk includes this controller and runs before any change, so the tree cannot gain a cycle
  // and a throw leaves it as it was.
  for (auto at = Self(); at; at = at->Parent())
    if (at == child)
      throw std::logic_error("ViewController::AddChild: the controller " + QuotedController(*child) +
                             " is the parent itself or one of its ancestors");
  // An existing child keeps its place in the list; one with another parent is taken from there
  // first, so it sits in one list at a time.
  if (child->Parent().get() == this) return;
  child->RemoveFromParent();
  children_.push_back(child);
  child->parent_ = Self();
}

void ViewController::RemoveFromParent() {
  PLATFORM_ASSERT_MAIN("ViewController::RemoveFromParent");
  auto parent = Parent();
  if (!parent) return;
  // The parent's list may hold the last reference to this controller; without this one, the erase
  // could destroy it before parent_ is reset.
  auto keep = Self();
  auto& list = parent->children_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  parent_.reset();
}

// Reads view_ directly so that asking loads nothing. The result is a copy, which lets callers
// change the children or their views while looping over it.
std::vector<std::shared_ptr<ViewController>> ViewController::ShownChildren() const {
  std::vector<std::shared_ptr<ViewController>> out;
  if (!view_) return out;
  for (const auto& child : children_)
    if (child->view_ && child->view_->IsDescendantOf(*view_)) out.push_back(child);
  return out;
}

void ViewController::TraitCollectionDidChange(const std::optional<Traits>& previous) { (void)previous; }

void ViewController::ApplyOwnerTraits(const Traits& traits) {
  if (traits_ && *traits_ == traits) return;
  const auto previous = traits_;
  // Stored before the hook runs, so an override sees the new traits in place. On the first call
  // the previous value is empty.
  traits_ = traits;
  TraitCollectionDidChange(previous);
}

void ViewController::BeginAppearanceTransition(bool appearing, bool animated) {
  PLATFORM_ASSERT_MAIN("ViewController::BeginAppearanceTransition");
  // A repeat in the same direction is ignored, but a reversal is not: a controller that is
  // Appearing can turn to Disappearing, and then gets will-disappear without having had
  // did-appear.
  const bool goingThere = appearing ? (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared)
                                    : (appearance_ == AppearanceState::Disappearing || appearance_ == AppearanceState::Disappeared);
  if (goingThere) return;
  appearance_ = appearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
  // Remembered for EndAppearanceTransition, which takes no argument but passes the same flag to
  // the did-callback.
  transitionAnimated_ = animated;
  if (appearing)
    ViewWillAppear(animated);
  else
    ViewWillDisappear(animated);
  for (const auto& child : ShownChildren()) child->BeginAppearanceTransition(appearing, animated);
}

void ViewController::EndAppearanceTransition() {
  PLATFORM_ASSERT_MAIN("ViewController::EndAppearanceTransition");
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    ViewDidAppear(transitionAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    appearance_ = AppearanceState::Disappeared;
    ViewDidDisappear(transitionAnimated_);
  } else {
    // Not in a transition, so a surplus End sends nothing, here or to the children.
    return;
  }
  for (const auto& child : ShownChildren()) child->EndAppearanceTransition();
}

void ViewController::ViewWillAppear(bool animated) { (void)animated; }
void ViewController::ViewDidAppear(bool animated) { (void)animated; }
void ViewController::ViewWillDisappear(bool animated) { (void)animated; }
void ViewController::ViewDidDisappear(bool animated) { (void)animated; }

void ViewController::WillRotate(Orientation orientation, double durationSeconds) {
  (void)orientation;
  (void)durationSeconds;
}

void ViewController::DidRotate(Orientation previous) { (void)previous; }

bool ViewController::ShouldAutorotate(Orientation orientation) const {
  (void)orientation;
  return true;
}

std::uint32_t ViewController::SupportedOrientations() const {
  // On the pad the mask is 30, which includes upside-down (4); elsewhere it is 26, and 26 & 4 is
  // 0, so RotateInterface refuses that turn.
  return Device::Current().InterfaceIdiom() == Idiom::Pad ? orientation_mask::kAll : orientation_mask::kAllButUpsideDown;
}

Orientation ViewController::InterfaceOrientation() const { return CurrentInterfaceOrientation(); }

// The chain continues at the view's superview. The pointer owns nothing, so it should not be kept.
Responder* ViewController::NextResponder() const {
  if (view_)
    if (auto super = view_->Superview()) return super.get();
  return nullptr;
}

bool ViewController::BecomeFirstResponder() {
  PLATFORM_ASSERT_MAIN("ViewController::BecomeFirstResponder");
  if (!CanBecomeFirstResponder()) return false;
  auto window = view_ ? view_->GetWindow() : nullptr;
  if (!window) return false;
  auto old = window->FirstResponderObject();
  if (old.get() == this) return true;
  // The old responder must agree to resign first; if it refuses, it keeps its place and nothing
  // here changes.
  if (old && !old->ResignFirstResponder()) return false;
  window->SetFirstResponderObject(Self());
  // Remembered weakly so that resigning still finds this window after the view has left it.
  responderWindow_ = window;
  return true;
}

bool ViewController::ResignFirstResponder() {
  PLATFORM_ASSERT_MAIN("ViewController::ResignFirstResponder");
  // Clears the window's record just when it still names this controller, so a successor is not
  // thrown out.
  if (auto window = responderWindow_.lock(); window && window->FirstResponderObject().get() == this)
    window->SetFirstResponderObject(nullptr);
  responderWindow_.reset();
  return true;
}

bool ViewController::IsFirstResponder() const {
  auto window = responderWindow_.lock();
  return window && window->FirstResponderObject().get() == this;
}

void ViewController::OwnedViewMovedToWindow(const std::shared_ptr<Window>& window) {
  // A first responder whose view leaves its window, for another or for none, gives up the status
  // there.
  if (auto held = responderWindow_.lock(); held && held != window) ResignFirstResponder();
  // Only a window's root controller shows itself; containers and presenters show the others.
  if (Parent() || PresentingController()) return;
  if (window) {
    // A root view in a window that is not visible gets no appearance from this call. If the
    // controller has appeared already, Begin and End both return without a callback.
    if (window->IsVisible() && window->RootView() == view_) {
      BeginAppearanceTransition(true, false);
      EndAppearanceTransition();
    }
  } else if (appearance_ != AppearanceState::Disappeared) {
    BeginAppearanceTransition(false, false);
    EndAppearanceTransition();
  }
}

void ViewController::Present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
  PLATFORM_ASSERT_MAIN("ViewController::Present");
  // The three checks come before the links are set, so a throw leaves both controllers unlinked
  // and no view added.
  if (presented_)
    throw std::logic_error("ViewController::Present: the controller " + QuotedController(*this) + " already presents " +
                           QuotedController(*presented_) + "; it cannot present " + QuotedController(*controller) + " as well");
  auto window = view_ ? view_->GetWindow() : nullptr;
  if (!window)
    throw std::logic_error("ViewController::Present: the controller " + QuotedController(*this) + " is in no window; it cannot present " +
                           QuotedController(*controller));
  if (auto* popover = controller->GetPopover(); popover && !popover->SourceView())
    throw std::invalid_argument("ViewController::Present: the controller " + QuotedController(*controller) +
                                " is shown in a popover on the pad and has no source view");
  presented_ = controller;
  controller->presenting_ = Self();
  // Loads the view if needed and lays it over the whole window; the presenter's view stays beneath
  // and gets no disappearance callbacks.
  auto view = controller->GetView();
  view->SetFrame(window->Bounds());
  window->AddSubview(view);
  controller->BeginAppearanceTransition(true, animated);
  // Holds the controller strongly until the did-appear and the completion have run, even if it is
  // dismissed earlier.
  auto finish = [controller, completion = std::move(completion)] {
    controller->EndAppearanceTransition();
    if (completion) completion();
  };
  if (animated)
    Runtime::Main()->PostAfter(Milliseconds{kPresentTransitionMs}, finish);
  else
    finish();
}

Popover* ViewController::GetPopover() {
  if (!PresentsInPopoverOnPad() || Device::Current().InterfaceIdiom() != Idiom::Pad) return nullptr;
  // Made on the first request and then reused, so a source view set before Present is the one
  // Present checks.
  if (!popover_) popover_ = std::make_shared<Popover>();
  return popover_.get();
}

void ViewController::Dismiss(bool animated, std::function<void()> completion) {
  PLATFORM_ASSERT_MAIN("ViewController::Dismiss");
  // Works from either side: if A presents B, both A.Dismiss and B.Dismiss remove B. When B itself
  // presents C, B.Dismiss removes C and leaves B.
  auto presenter = presented_ ? Self() : PresentingController();
  auto shown = presenter ? presenter->presented_ : nullptr;
  if (!shown) {
    // With nothing to dismiss the completion still runs, at once, so a caller waiting for it is
    // not left hanging.
    if (completion) completion();
    return;
  }
  // Cleared at once, so the presenter can present again while the old view is still animating
  // away; finish keeps the dismissed controller alive meanwhile.
  presenter->presented_.reset();
  shown->BeginAppearanceTransition(false, animated);
  auto finish = [shown, completion = std::move(completion)] {
    // The view is removed while presenting_ is still set, so OwnedViewMovedToWindow leaves the
    // appearance alone and the End below sends did-disappear.
    if (shown->view_) shown->view_->RemoveFromSuperview();
    shown->presenting_.reset();
    shown->EndAppearanceTransition();
    if (completion) completion();
  };
  if (animated)
    Runtime::Main()->PostAfter(Milliseconds{kPresentTransitionMs}, finish);
  else
    finish();
}

void SetRootViewController(Window& window, const std::shared_ptr<ViewController>& controller) {
  PLATFORM_ASSERT_MAIN("SetRootViewController");
  window.SetRootView(controller ? controller->GetView() : nullptr);
}

std::shared_ptr<ViewController> RootViewController(const Window& window) {
  auto root = window.RootView();
  if (!root) return nullptr;
  // Null when the root view has no owner or its owner is not a controller.
  return std::dynamic_pointer_cast<ViewController>(root->Owner());
}

std::shared_ptr<ViewController> TopmostController(const Window& window) {
  auto at = RootViewController(window);
  while (at) {
    // The controller's own presentation comes before one made by a stack's top. If a root stack's
    // top presents B and B presents C, the loop goes root, B, C and answers C.
    if (auto presented = at->PresentedController()) {
      at = presented;
      continue;
    }
    auto stack = std::dynamic_pointer_cast<NavigationStack>(at);
    auto top = stack ? stack->TopController() : nullptr;
    if (top && top->PresentedController()) {
      at = top->PresentedController();
      continue;
    }
    break;
  }
  return at;
}

Orientation CurrentInterfaceOrientation() {
  PLATFORM_ASSERT_MAIN("CurrentInterfaceOrientation");
  return InterfaceOrientationSlot();
}

// Records the value and tells nobody; RotateInterface does the turning and the callbacks around
// it.
void SetCurrentInterfaceOrientation(Orientation orientation) {
  PLATFORM_ASSERT_MAIN("SetCurrentInterfaceOrientation");
  InterfaceOrientationSlot() = orientation;
}

}  // namespace platform
