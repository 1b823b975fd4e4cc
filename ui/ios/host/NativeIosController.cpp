/*
 * Runs one framework page inside the platform's navigation. Content handed over beforehand becomes
 * the controller's view in LoadView, and the appearance, rotation, shake and key callbacks then go
 * on to page_ when there is one. Close takes the controller off the stack and delivers the result,
 * while ReleasePage lets the page go, either at once or from ViewDidDisappear, which reads closed_
 * to tell a closed page from one that is merely covered.
 */
#include "ui/ios/host/NativeIosController.h"

#include <algorithm>
#include <atomic>

#include "platform/controllers/NavigationStack.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "util/base/Guid.h"
#include "util/base/GuidText.h"

namespace ui::ios {

namespace {

// One value shared by all page controllers, held as the enum's integer. Setting it stores the
// number and does not itself ask the platform to redraw the bar.
std::atomic<int> statusBarStyle{0};

std::shared_ptr<platform::NavigationStack> RequiredStack(const platform::ViewController& controller) {
  auto stack = controller.GetNavigationStack();
  if (!stack) throw services::NullReferenceError("the page controller is in no navigation stack");
  return stack;
}

}  // namespace

NativeIosController::NativeIosController() : id_(util::GuidText::ToShortId(util::GuidText::NewGuid())) {
  SetTitle(std::string());
}

NativeIosController::~NativeIosController() = default;

platform::StatusBarStyle NativeIosController::StatusBarStyle() {
  return static_cast<platform::StatusBarStyle>(statusBarStyle.load());
}

void NativeIosController::SetStatusBarStyle(platform::StatusBarStyle style) {
  statusBarStyle.store(static_cast<int>(style));
}

// Only remembers the content's native view; LoadView is what installs it, so content has to be set
// before the view loads. Null, a non-element or a peer that is no platform view leaves nothing
// pending, and the base's own view stays.
void NativeIosController::SetContent(const std::shared_ptr<framework::FrameworkObject>& content) {
  pendingView_.reset();
  if (auto element = std::dynamic_pointer_cast<framework::Element>(content)) {
    pendingView_ = std::dynamic_pointer_cast<platform::View>(element->NativePeer());
  }
}

void NativeIosController::LoadView() {
  ViewController::LoadView();
  if (pendingView_) {
    SetView(pendingView_);
    pendingView_.reset();
  }
  // The page hears this after the view is in place, so it can already rely on it.
  if (page_) page_->ViewLoaded();
}

bool NativeIosController::PrefersStatusBarHidden() const { return page_ ? !page_->ShowsStatusBar() : false; }

void NativeIosController::ViewWillAppear(bool animated) {
  ViewController::ViewWillAppear(animated);
  // The stack is required even when there is no page: appearing outside a navigation stack throws.
  RequiredStack(*this)->SetBarHidden(true, false);
  if (!page_) return;
  page_->WillAppearStep1();
  page_->WillAppearStep2();
  page_->WillAppearStep3();
}

void NativeIosController::ViewDidAppear(bool animated) {
  // The controller takes the first responder role and then offers it to its view.
  BecomeFirstResponder();
  ViewController::ViewDidAppear(animated);
  auto view = GetView();
  if (!view) throw services::NullReferenceError("the page controller has no view");
  view->BecomeFirstResponder();
}

void NativeIosController::ViewWillDisappear(bool animated) {
  ResignFirstResponder();
  ViewController::ViewWillDisappear(animated);
}

void NativeIosController::ViewDidDisappear(bool animated) {
  ViewController::ViewDidDisappear(animated);
  if (page_) page_->DidDisappear();
  // A page covered by another one disappears too but must survive, so it is released only once
  // Close has run.
  if (closed_) ReleasePage();
}

void NativeIosController::ReleasePage() {
  if (page_) page_->Closed();
  page_.reset();
  pendingView_.reset();
  SetContent(nullptr);
  resultCallback_ = nullptr;
}

// With a stack of A, B, C, closing C pops it with animation and leaves the release to
// ViewDidDisappear; closing B sets the stack to A, C without animation and releases B here.
void NativeIosController::Close(const std::any& result) {
  auto stack = RequiredStack(*this);
  const bool onTop = stack->TopController().get() == this;
  if (onTop) {
    stack->Pop(true);
  } else {
    // The platform's pop takes the top controller; a lower page leaves the stack by itself.
    auto controllers = stack->Controllers();
    std::erase_if(controllers, [this](const auto& controller) { return controller.get() == this; });
    stack->SetControllers(std::move(controllers), false);
  }
  // The callback runs before closed_ is set and before any release, so the page is still held
  // while it executes.
  if (resultCallback_) resultCallback_(result);
  closed_ = true;
  if (!onTop) ReleasePage();
}

void NativeIosController::MotionEnded(platform::MotionSubtype subtype) {
  if (subtype == platform::MotionSubtype::Shake && page_) page_->Shaken();
}

void NativeIosController::WillRotate(platform::Orientation orientation, double durationSeconds) {
  ViewController::WillRotate(orientation, durationSeconds);
  if (page_) page_->WillRotate();
}

void NativeIosController::DidRotate(platform::Orientation previous) {
  ViewController::DidRotate(previous);
  if (page_) page_->DidRotate();
}

void NativeIosController::TraitCollectionDidChange(const std::optional<platform::Traits>& previous) {
  ViewController::TraitCollectionDidChange(previous);
  const auto& traits = TraitCollection();
  IosDisplayMetrics::SetFlag(static_cast<std::int32_t>(traits ? traits->Style() : platform::InterfaceStyle::Unspecified));
}

std::optional<framework::KeyKind> NativeIosController::MapKey(const platform::KeyInfo& key) {
  using framework::KeyKind;
  // The modifiers are compared as a whole and before the key itself: Command with Return gives
  // Command, while Shift with Tab matches no case here and gives Tab below.
  switch (key.Modifiers) {
    case platform::modifier::kCommand | platform::modifier::kShift:
      return KeyKind::CommandShift;
    case platform::modifier::kCommand:
    case platform::modifier::kControl:
      return KeyKind::Command;
    default:
      break;
  }
  switch (key.Usage) {
    case platform::usage::kReturn:
    case platform::usage::kReturnAlternate:
    case platform::usage::kKeypadEnter:
      return KeyKind::Return;
    case platform::usage::kEscape:
      return KeyKind::Escape;
    case platform::usage::kBackspace:
      return KeyKind::Backspace;
    case platform::usage::kTab:
      return KeyKind::Tab;
    case platform::usage::kRightArrow:
      return KeyKind::RightArrow;
    case platform::usage::kLeftArrow:
      return KeyKind::LeftArrow;
    default:
      return std::nullopt;
  }
}

std::optional<framework::KeyKind> NativeIosController::KeyKindOf(const std::vector<platform::KeyInfo>& keys) {
  for (const auto& key : keys) {
    if (auto kind = MapKey(key)) return kind;
  }
  return std::nullopt;
}

std::shared_ptr<platform::View> NativeIosController::FindFirstResponder(const std::shared_ptr<platform::View>& view) {
  if (!view) return nullptr;
  if (view->IsFirstResponder()) return view;
  for (const auto& subview : view->Subviews()) {
    if (auto found = FindFirstResponder(subview)) return found;
  }
  return nullptr;
}

void NativeIosController::PressesBegan(const platform::PressSet& presses) {
  std::vector<platform::KeyInfo> keys;
  keys.reserve(presses.size());
  for (const auto& press : presses) keys.push_back(press.Key);
  const auto view = IsViewLoaded() ? GetView() : nullptr;
  // When something inside the view has the focus, such as a text field, the press belongs to it
  // and the page is not asked. The root view itself does not count as such a responder.
  if (const auto responder = FindFirstResponder(view); responder && responder != view) {
    ViewController::PressesBegan(presses);
    return;
  }
  // The characters arrive composed (UTF-8) already, so the joined text needs no normalisation.
  std::string keyText;
  for (const auto& key : keys) keyText += key.Characters;
  // The platform handles the press only when there is no page or the page declines it.
  if (!page_ || !page_->KeyPressed(keyText, KeyKindOf(keys))) ViewController::PressesBegan(presses);
}

}  // namespace ui::ios
