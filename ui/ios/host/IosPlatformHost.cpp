/*
 * Carries out the framework's requests on the platform: main-thread runs, native views, page
 * pushes, shown content, animations and links. Pushing a page, showing content and offering
 * choices start from VisibleController, so the root controller must have been set and must be
 * showing something. What ShowContent puts on screen is remembered in one of two fields, from
 * which CloseContent takes it down. The link methods assemble an address with its query and hand
 * it to OpenUrl, which applies the scheme rule.
 */
#include "ui/ios/host/IosPlatformHost.h"

#include <stdexcept>
#include <string>

#include "platform/controllers/BarButton.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Application.h"
#include "platform/kit/Url.h"
#include "platform/kit/UserInfo.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/View.h"
#include "services/app/PromptCheck.h"
#include "services/core/ErrorSink.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/usage/EventTracker.h"
#include "services/usage/LinkRequest.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PagedContainer.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PageHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/Links.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/ios/host/NativeIosDialog.h"
#include "ui/ios/host/NativeIosLabel.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/ios/host/NativeIosScrollView.h"
#include "ui/ios/host/NativeIosSearchBar.h"
#include "ui/ios/host/NativeIosTextBox.h"
#include "ui/ios/host/NativeIosTextView.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/ios/host/NativeIosViewStrongReference.h"
#include "ui/ios/host/NativePageControl.h"
#include "util/base/TextMap.h"

namespace ui::ios {

namespace {

// Throws for text that does not parse and for a foreign scheme, so a caller gets a usable link or
// an exception. An http link is refused here even if the device could open it.
platform::Url OpenableUrl(const std::string& text) {
  auto url = platform::Url::Parse(text);
  if (!url) throw std::invalid_argument("\"" + text + "\" is not a link");
  if (url->Scheme() != "https" && url->Scheme() != IosPlatformHost::kApplicationScheme) {
    throw std::invalid_argument("the link \"" + text + "\" is neither https nor the application's own scheme");
  }
  return *url;
}

// WillTerminate shares the last return with values outside the listed cases.
framework::LifecycleChange ToChange(platform::LifecycleEvent event) {
  switch (event) {
    case platform::LifecycleEvent::BecameActive:
      return framework::LifecycleChange::BecameActive;
    case platform::LifecycleEvent::WillResignActive:
      return framework::LifecycleChange::WillResignActive;
    case platform::LifecycleEvent::EnteredBackground:
      return framework::LifecycleChange::EnteredBackground;
    case platform::LifecycleEvent::WillEnterForeground:
      return framework::LifecycleChange::WillEnterForeground;
    case platform::LifecycleEvent::WillTerminate:
      break;
  }
  return framework::LifecycleChange::WillTerminate;
}

}  // namespace

IosPlatformHost::IosPlatformHost(std::shared_ptr<platform::Window> window) : window_(std::move(window)) {}

IosPlatformHost::~IosPlatformHost() = default;

// Asks the platform at each call and does not use the window given to the constructor. The result
// is null when no window is visible, which callers have to check.
std::shared_ptr<platform::Window> IosPlatformHost::CurrentWindow() {
  if (auto key = platform::Window::KeyWindow()) return key;
  const auto windows = platform::Window::VisibleWindows();
  return windows.empty() ? nullptr : windows.front();
}

// Posts even when called on the main thread and does not wait, so the closure has to own the
// action. An empty action is accepted and does nothing.
void IosPlatformHost::RunOnMainThread(Action action) {
  platform::Runtime::Main()->Post([action = std::move(action)] {
    if (action) action();
  });
}

// Runs inline on the main thread, since waiting there for the main loop would block the thread
// that must do the work. Elsewhere the call waits, which is why the closure may hold the action by
// reference.
void IosPlatformHost::InvokeOnMainThread(const Action& action) {
  const auto run = [&action] { services::Scheduler::InvokeReported(action, true); };
  if (platform::Runtime::IsMainThread()) {
    run();
  } else {
    platform::Runtime::Main()->Invoke(run);
  }
}

std::shared_ptr<framework::INativeView> IosPlatformHost::CreateNativeView(const framework::PeerRequest& request) {
  // One ordered table: the first row the requested type is (or derives from) decides.
  using framework::PeerKind;
  if (request.Is(PeerKind::Label)) return std::make_shared<NativeIosLabel>();
  if (request.Is(PeerKind::TextBox)) return std::make_shared<NativeIosTextBox>();
  if (request.Is(PeerKind::TextView)) return std::make_shared<NativeIosTextView>();
  if (request.Is(PeerKind::Scroll) || request.Is(PeerKind::ScreenScroll)) return std::make_shared<NativeIosScrollView>();
  if (request.Is(PeerKind::Search)) return std::make_shared<NativeIosSearchBar>();
  if (request.Is(PeerKind::Paged)) return std::make_shared<framework::PagedContainer>();
  if (request.Is(PeerKind::PageIndicator)) return std::make_shared<NativePageControl>();
  // The list view is made for the element's section and item types; a generic request of another
  // arity goes on to the later rows.
  if (request.Is(PeerKind::List) && request.TypeArguments().size() == 2) {
    return NativeIosListView::Create(request.TypeArguments()[0].Type(), request.TypeArguments()[1].Type());
  }
  if (request.Is(PeerKind::PlainView) || request.Is(PeerKind::DrawnView)) return std::make_shared<NativeIosView>();
  if (request.Is(PeerKind::Cell)) return std::make_shared<NativeIosCellView>(std::string(framework::kSharedDefaultText));
  if (request.Is(PeerKind::StrongView)) return std::make_shared<NativeIosViewStrongReference>();
  // The throw after this line ends the method even when the guard's failure call returns, so an
  // unserved peer does not yield a null view.
  services::Guard::Fail(services::Guard::Strict(), "no native view serves the peer " + request.Name());
  throw services::NotImplementedError("no native view serves the peer " + request.Name());
}

void IosPlatformHost::DismissKeyboard() { platform::Application::Shared().SendResignFirstResponder(); }

double IosPlatformHost::DisplayScale() const { return ios::DisplayScale::Current(); }

void IosPlatformHost::ShowChoices(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                  const std::vector<std::string>& titles, framework::ChoiceCancel cancel,
                                  const std::shared_ptr<framework::INativeView>& anchor, ChoiceCallback chosen) {
  NativeIosDialog::ShowChoices(VisibleController(), title, message, titles, cancel, anchor, chosen);
}

// Turns both absences into exceptions, so callers can use the result without a null check.
std::shared_ptr<platform::ViewController> IosPlatformHost::VisibleController() const {
  if (!rootController_) throw services::NullReferenceError("the host has no root controller");
  auto visible = rootController_->VisibleController();
  if (!visible) throw services::NullReferenceError("the root controller shows no controller");
  return visible;
}

// Attaches a new controller to the page, pushes it with animation, then adds the back button and
// the callback. The checks precede the push, so a failing one leaves the navigation stack as it
// was, although the page may already be attached.
void IosPlatformHost::PushPage(const std::shared_ptr<framework::PageBase>& page, const std::any& route,
                               const std::optional<std::string>& parameterText, std::uint8_t flag,
                               ResultCallback onResult) {
  if (!page) throw services::NullReferenceError("PushPage needs a page");
  auto controller = std::make_shared<NativeIosController>();
  framework::PageHost::AttachPage(route, parameterText, *page, nullptr, controller, flag);
  // The class is checked before the push, so that no pushed page is left without its callback.
  auto pageController = std::dynamic_pointer_cast<NativeIosController>(page->Controller());
  if (!pageController) throw services::InvalidCastError("the page's controller is not a NativeIosController");
  auto stack = VisibleController()->GetNavigationStack();
  if (!stack) throw services::NullReferenceError("the visible controller is in no navigation stack");
  stack->Push(pageController, true);
  AddBackButton(*pageController);
  pageController->SetResultCallback(std::move(onResult));
}

void IosPlatformHost::AddBackButton(platform::ViewController& controller) {
  // The controller's navigation item owns the button, so a strong reference from the button's
  // action would form a cycle and keep the controller alive. With the weak one, a tap after the
  // controller is gone does nothing.
  auto button = std::make_shared<platform::BarButton>(
      std::string(kBackTitle), platform::BarButtonStyle::Bordered,
      [weak = std::weak_ptr<platform::ViewController>(controller.Self())](platform::BarButton& /*button*/) {
        // The class is tested at the tap: on a controller of another class the button shows but
        // has no effect.
        auto held = std::dynamic_pointer_cast<NativeIosController>(weak.lock());
        if (!held) return;
        if (auto page = held->Page()) page->GoBack();
      });
  platform::TitleTextAttributes attributes;
  // Without a theme the attributes keep their defaults and are still applied.
  if (auto theme = framework::Theme::Current()) {
    attributes.color = ToUiColor(theme->AccentColor());
    attributes.font = ToNativeFont(theme->TitleFont22());
  }
  button->SetTitleTextAttributes(attributes, platform::ControlState::Normal);
  controller.GetNavigationItem().SetLeftBarButton(std::move(button));
}

// Shows one thing at a time: earlier content is closed first, so null content amounts to a plain
// close. A controller is presented, while an element's native view is laid over the visible
// controller's view. When a later check throws, the earlier content is already gone.
void IosPlatformHost::ShowContent(const std::shared_ptr<framework::FrameworkObject>& content) {
  CloseContent();
  if (!content) return;
  if (auto controller = std::dynamic_pointer_cast<platform::ViewController>(content)) {
    VisibleController()->Present(controller, true);
    // Remembered after the presenting call, so if finding the visible controller throws,
    // CloseContent has nothing to undo.
    shownController_ = std::move(controller);
    return;
  }
  auto element = std::dynamic_pointer_cast<framework::Element>(content);
  // An object that is no element and an element whose peer is no platform view both end as null
  // and share the exception below.
  auto view = element ? std::dynamic_pointer_cast<platform::View>(element->NativePeer()) : nullptr;
  if (!view) throw services::InvalidCastError("ShowContent takes an element with a native view, or a controller");
  auto over = VisibleController()->GetView();
  if (!over) throw services::NullReferenceError("the visible controller has no view");
  over->AddSubview(view);
  shownView_ = std::move(view);
}

void IosPlatformHost::CloseContent() {
  // The exchange empties the field before the view is touched, so a repeated close, even one made
  // during the removal, finds nothing left to do.
  if (auto view = std::exchange(shownView_, nullptr)) view->RemoveFromSuperview();
  if (auto controller = std::exchange(shownController_, nullptr)) {
    // Dismissal is asked of the presenter. A controller that no longer has one is just forgotten.
    if (auto presenter = controller->PresentingController()) presenter->Dismiss(true);
  }
}

// Wraps the handler to translate the platform's event type. The closure holds the handler and no
// pointer to the host, so it does not depend on the host's lifetime.
void IosPlatformHost::AddLifecycleHandler(LifecycleHandler handler) {
  platform::Application::Shared().AddLifecycleHandler(
      [handler = std::move(handler)](platform::LifecycleEvent event) { handler(ToChange(event)); });
}

// The run is queued even from the main thread, so on that thread the animation starts after this
// call has returned. An empty animation is replaced by one that does nothing, which keeps the
// timing and the completion working.
void IosPlatformHost::Animate(Action animation, Action completion, double seconds) {
  RunOnMainThread([animation = std::move(animation), completion = std::move(completion), seconds] {
    platform::ViewAnimation::Run(seconds, 0, platform::AnimationOptions(platform::AnimationOptions::kCurveEaseOut),
                                 animation ? animation : Action([] {}), [completion](bool /*finished*/) {
                                   // The finished flag is ignored, so the completion also runs for
                                   // an animation that was cut short.
                                   if (completion) completion();
                                 });
  });
}

void IosPlatformHost::PresentTimed(const std::any& content, std::function<void()> completion,
                                   const std::any& /*argument*/, double seconds) {
  Action animation;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The held type
  // must be exactly Action: a lambda stored directly does not match, and then an empty animation
  // runs with the same duration and completion.
  if (const auto* action = std::any_cast<Action>(&content)) animation = *action;
  Animate(std::move(animation), std::move(completion), seconds);
}

framework::SafeInsets IosPlatformHost::SafeAreaInsets() const {
  const auto window = CurrentWindow();
  if (!window) throw services::NullReferenceError("there is no window to read the safe area of");
  const auto insets = window->SafeAreaInsets();
  // Filled by position in the order top, bottom, left, right, so it has to stay in step with the
  // fields of SafeInsets.
  return {insets.top, insets.bottom, insets.left, insets.right};
}

void IosPlatformHost::OpenUrl(const std::string& text) {
  // The outcome of opening is dropped: a caller learns of a refused link through the exception,
  // but not of one the system failed to open.
  static const platform::Application::OpenCompletion ignore = [](bool /*opened*/) {};
  platform::Application::Shared().OpenUrl(OpenableUrl(text), platform::UserInfo{}, ignore);
}

// Does not apply the scheme rule of OpenUrl, so true for an http link does not mean that OpenUrl
// accepts it. Text that does not parse answers false.
bool IosPlatformHost::CanOpenUrl(const std::string& text) const {
  const auto url = platform::Url::Parse(text);
  return url && platform::Application::Shared().CanOpenUrl(*url);
}

// The lookup of the visible controller lies inside the guarded run, so its exceptions are covered
// too. A controller that is no page controller, or has no page, ends the run normally, so the
// result does not tell whether a page received the value.
bool IosPlatformHost::InvokeGuarded(const std::any& value) {
  return services::SafeInvoke::TryRun(services::ErrorSink::Application(), [this, &value] {
    auto page = std::dynamic_pointer_cast<framework::INativePageController>(VisibleController());
    if (!page) return;
    if (auto shown = page->Page()) shown->HandleValue(value);
  });
}

void IosPlatformHost::RunAfterPause() {
  (void)services::PromptCheck::RunAfter2000([] { services::Log::Level1(kPauseActionLine); });
}

std::any IosPlatformHost::TrailingTarget() const {
  // Gives an any without a value. Wrapping the null pointer instead would give one that has a
  // value, and a has_value test would mislead.
  if (!rootController_) return {};
  return rootController_;
}

}  // namespace ui::ios

namespace ui::ios {

// Answers false for a missing or empty link text, a foreign scheme or a link the device cannot
// open. These checks come before RecordDetail, so such a request records no detail.
bool IosPlatformHost::TryOpenUrl(const services::LinkRequest& request) {
  const auto base = request.Target ? request.Target->LinkText() : std::nullopt;
  if (!base || base->empty()) return false;
  // The suffix goes on before the checks, so the address tested is the one the query is added to.
  const auto probe = *base + std::string(kProbeSuffix);
  const auto url = platform::Url::Parse(probe);
  // The rule of OpenableUrl, answered with false here so that a foreign scheme does not reach its
  // exception.
  if (!url || (url->Scheme() != "https" && url->Scheme() != kApplicationScheme)) return false;
  if (!platform::Application::Shared().CanOpenUrl(*url)) return false;
  util::TextMap query;
  query.Set(std::string(kRequestKey), services::EventTracker::RecordDetail(request));
  OpenUrl(WithQuery(probe, query));
  return true;
}

// Throws where TryOpenUrl answers false. A null target and one of another class fail the same
// cast, and an absent path is sent as an empty value.
void IosPlatformHost::OpenLink(const services::LinkRequest& request) {
  const auto descriptor = std::dynamic_pointer_cast<const LinkDescriptor>(request.Target);
  if (!descriptor) throw services::InvalidCastError("a link to open needs a LinkDescriptor as its target");
  OpenUrl(BuildLink(*descriptor, request.Path.value_or("")));
}

// For base B and page P the address is B/P followed by a query of four entries, three fixed and
// one carrying the value. The slash is added unconditionally, so a base that ends in one gives
// two.
std::string IosPlatformHost::BuildLink(const LinkDescriptor& descriptor, std::string_view value) {
  util::TextMap query;
  query.Set(std::string(kSourceKey), std::string(kSourceValue));
  query.Set(std::string(kMediumKey), std::string(kMediumValue));
  query.Set(std::string(kFormatKey), std::string(kFormatValue));
  query.Set(std::string(kValueKey), std::string(value));
  return WithQuery(descriptor.BaseLink() + "/" + descriptor.Page(), query);
}

}  // namespace ui::ios
