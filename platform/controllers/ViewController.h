// View controllers of the platform stand-in: a controller owns a root view, loaded when first
// asked for, is told when that view appears and disappears, rotates, and sits in the responder
// chain between its root view and the view's superview.
//
// Controllers are held by std::shared_ptr (make them with std::make_shared); the parent is weak.
// Every member runs on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/Orientation.h"
#include "platform/kit/Traits.h"
#include "platform/views/View.h"

namespace platform {

class NavigationItem;
class NavigationStack;
class Popover;

enum class StatusBarStyle : int { Default = 0, LightContent = 1, DarkContent = 3 };

// Where a controller's root view is in its appearance: the will-callbacks start a transition,
// the did-callbacks end it.
enum class AppearanceState : int { Disappeared = 0, Appearing = 1, Appeared = 2, Disappearing = 3 };

class ViewController : public ViewOwner {
 public:
  ViewController() = default;
  ~ViewController() override;

  [[nodiscard]] std::shared_ptr<ViewController> Self() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }

  // The root view, made by LoadView when first asked for. A LoadView that sets no view is a
  // std::logic_error naming the controller.
  [[nodiscard]] std::shared_ptr<View> GetView();
  [[nodiscard]] bool IsViewLoaded() const { return view_ != nullptr; }
  // Makes `view` the root view (none unloads it); the previous root view loses its owner.
  void SetView(const std::shared_ptr<View>& view);

  [[nodiscard]] const std::string& Title() const { return title_; }
  virtual void SetTitle(std::string title) { title_ = std::move(title); }

  // The nearest navigation stack among the ancestors; none outside one.
  [[nodiscard]] std::shared_ptr<NavigationStack> GetNavigationStack() const;
  // What the bar shows while this controller is the top of a stack; made when first asked for.
  [[nodiscard]] NavigationItem& GetNavigationItem();

  // Parent and children. Adding the controller itself or one of its ancestors is a
  // std::logic_error; a child that has another parent leaves it first. Neither moves views.
  [[nodiscard]] std::shared_ptr<ViewController> Parent() const { return parent_.lock(); }
  [[nodiscard]] const std::vector<std::shared_ptr<ViewController>>& Children() const { return children_; }
  void AddChild(const std::shared_ptr<ViewController>& child);
  void RemoveFromParent();
  // The children whose root views are in this controller's view tree: those that appear,
  // disappear and rotate with it.
  [[nodiscard]] std::vector<std::shared_ptr<ViewController>> ShownChildren() const;

  // Traits: none until the root view first enters a window; a change reaches the controller
  // before its view.
  [[nodiscard]] const std::optional<Traits>& TraitCollection() const { return traits_; }
  virtual void TraitCollectionDidChange(const std::optional<Traits>& previous);

  // Appearance. A transition sends its will-callback at its beginning and its did-callback at
  // its end; beginning the way the controller already goes, or ending with no transition begun,
  // sends nothing. Both pass on to the shown children.
  [[nodiscard]] AppearanceState Appearance() const { return appearance_; }
  void BeginAppearanceTransition(bool appearing, bool animated);
  void EndAppearanceTransition();
  virtual void ViewWillAppear(bool animated);
  virtual void ViewDidAppear(bool animated);
  virtual void ViewWillDisappear(bool animated);
  virtual void ViewDidDisappear(bool animated);

  // Rotation. The defaults: every orientation is acceptable, and the supported ones are all four
  // on the pad and all but upside down on other idioms.
  virtual void WillRotate(Orientation orientation, double durationSeconds);
  virtual void DidRotate(Orientation previous);
  [[nodiscard]] virtual bool ShouldAutorotate(Orientation orientation) const;
  [[nodiscard]] virtual std::uint32_t SupportedOrientations() const;
  [[nodiscard]] Orientation InterfaceOrientation() const;

  // Presentation. A controller presents one controller at a time, over everything in its
  // window, with the presented controller's own appearance callbacks; presenting a second is a
  // std::logic_error naming both, and presenting from a controller outside a window is one too.
  // The completion runs after the transition (kPresentTransition when animated, at once
  // otherwise). Dismissing, from the presenter or the presented controller, ends the
  // presentation the same way; with nothing presented it runs the completion only.
  static constexpr std::int64_t kPresentTransitionMs = 350;
  void Present(const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion = {});
  void Dismiss(bool animated, std::function<void()> completion = {});
  // The popover the controller is presented in: on the pad idiom, for a controller that asks for
  // one (made when first asked for); none otherwise. Presenting a controller that has one without
  // a source view is a std::invalid_argument naming it, as on the platform.
  [[nodiscard]] Popover* GetPopover();
  [[nodiscard]] virtual bool PresentsInPopoverOnPad() const { return false; }
  [[nodiscard]] std::shared_ptr<ViewController> PresentedController() const { return presented_; }
  [[nodiscard]] std::shared_ptr<ViewController> PresentingController() const { return presenting_.lock(); }

  [[nodiscard]] virtual bool PrefersStatusBarHidden() const { return false; }
  [[nodiscard]] virtual StatusBarStyle PreferredStatusBarStyle() const { return StatusBarStyle::Default; }

  // Responder: the root view's superview (for a window's root controller, the window).
  [[nodiscard]] Responder* NextResponder() const override;
  // A controller that can become first responder (none by default) takes its window's first
  // responder while its root view is in a window; it gives it up when the view leaves the window.
  bool BecomeFirstResponder() override;
  bool ResignFirstResponder() override;
  [[nodiscard]] bool IsFirstResponder() const override;

  // ViewOwner.
  void ApplyOwnerTraits(const Traits& traits) override;
  void OwnedViewMovedToWindow(const std::shared_ptr<Window>& window) override;

 protected:
  // Makes the root view; the base makes a plain view over the screen.
  virtual void LoadView();

 private:
  std::shared_ptr<View> view_;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::optional<Traits> traits_;
  std::shared_ptr<ViewController> presented_;
  std::shared_ptr<Popover> popover_;
  std::weak_ptr<ViewController> presenting_;
  std::weak_ptr<Window> responderWindow_;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool transitionAnimated_ = false;
};

// The window's root controller: its root view becomes the window's root view. A root controller
// appears (will-appear, did-appear, once) when its window is visible: at make-key-and-visible, or
// at once when the window is visible already; it disappears when another replaces it.
void SetRootViewController(Window& window, const std::shared_ptr<ViewController>& controller);
[[nodiscard]] std::shared_ptr<ViewController> RootViewController(const Window& window);
// The controller a new presentation goes over: from the root controller on, the one each
// presents (or the one a navigation stack's top presents); none without a root controller.
[[nodiscard]] std::shared_ptr<ViewController> TopmostController(const Window& window);

// The orientation the interface is shown in (portrait until rotated).
[[nodiscard]] Orientation CurrentInterfaceOrientation();
void SetCurrentInterfaceOrientation(Orientation orientation);

}  // namespace platform
