// DocumentHeaderScreen: building, styling, wiring and laying out the document header bar.
#include "ui/navigation/sketch/DocumentHeaderScreen.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/screens/base/MainLoopAction.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/routing/RouteContext.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::navigation {

namespace {

using framework::Element;
using framework::LabeledControl;
using framework::Theme;

// Alpha is zero as well as the three colours, so this is fully transparent, not black.
constexpr geometry::ColorRgba kZeroColor{0, 0, 0, 0};
// The backdrop's alpha: half transparent.
constexpr std::int32_t kBackdropAlpha = 127;
// The factor of the save button's title font.
constexpr double kSaveFontFactor = 1.1;
// The element's integer option of the back, forward and save buttons: a light tap feedback.
constexpr std::int32_t kTapFeedback = 1;

std::shared_ptr<LabeledControl> CaptionedButton(std::string_view caption, std::int32_t feedback) {
  auto button = std::make_shared<LabeledControl>();
  button->SetText(caption);
  button->SetHapticKind(feedback);
  return button;
}

// The task of an operation whose answer nobody needs.
template <class T>
platform::AsyncTask<void> Discarding(const platform::AsyncTask<T>& task) {
  // The value is dropped, but Result() is still read so that a failed task fails the returned one
  // too instead of vanishing here.
  return task.Then([](const platform::AsyncTask<T>& done) { (void)done.Result(); });
}

// The one tap handler of every header's backdrop: close what the platform presents.
const Element::TapCallback& CloseHandler() {
  // Built on the first call and shared from then on. It captures nothing, so it holds no header
  // alive and needs no weak pointer.
  static const Element::TapCallback handler = [](Element&) { screens::ScreenSection::ClosePresented(); };
  return handler;
}

// An exception_ptr can only be read by rethrowing it. The text is copied out before the exception
// goes; a null pointer, or something thrown that is not a std::exception, gives an empty text.
std::string FailureText(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return {};
}

}  // namespace

// A phone in landscape is compact whatever its width. Otherwise the limit itself still counts as
// compact: with a large width of 1000, a bar of 1000 is compact and one of 1001 is not.
bool DocumentHeaderScreen::IsCompactWidth(double width) {
  return symbols::AppTheme::Current()->IsPhoneLandscape() || width <= Theme::Current()->LargeWidth();
}

void DocumentHeaderScreen::RequireHost() const {
  if (!host_) throw services::NullReferenceError("the document header has no navigation host");
}

// Needs no host yet. built_ is set only after every control exists, because OnTreeChanged,
// DetachHandlers and RefreshBackForward take it as leave to dereference them; keep any new control
// above that line.
void DocumentHeaderScreen::Build() {
  BuildHeader();
  SetShowLeftButton(true);
  backButton_ = CaptionedButton(kBackCaption, kTapFeedback);
  forwardButton_ = CaptionedButton(kForwardCaption, kTapFeedback);
  shareButton_ = std::make_shared<framework::OutlinedLabeledControl>();
  shareButton_->Refresh();
  saveButton_ = CaptionedButton(kSaveCaption, kTapFeedback);
  reportControl_ = std::make_shared<screens::PageActionControl>();
  reportControl_->Setup();
  reportControl_->SetDocumentKey(documentKey_);
  exportControl_ = std::make_shared<screens::PageActionControlB>();
  exportControl_->Setup();
  exportControl_->SetDocumentKey(documentKey_);
  compactButton_ = CaptionedButton(kCompactCaption, 0);
  AddChildrenInOrder(
      {backButton_, forwardButton_, shareButton_, saveButton_, reportControl_, exportControl_, compactButton_});
  built_ = true;
  RegisterCommands();
}

// Throws without a host, since the save button's look depends on the host's route. The background
// is changed in a local copy, so the style passed to the buttons further down keeps its own alpha.
void DocumentHeaderScreen::ApplyStyle() {
  RequireHost();
  TitledScreen::ApplyStyle();
  geometry::ColorRgba backdrop = Style().Background;
  backdrop.A = kBackdropAlpha;
  SetBackgroundColor(backdrop);
  StyleBackForward();
  StyleSaveButton();
  // The share button has no caption: its look is the outlined disc in the button fill.
  framework::ThemeStyleOptions share;
  share.AsButton = true;
  shareButton_->ApplyTheme(Style(), share);
  reportControl_->ApplyStyle();
  exportControl_->ApplyStyle();
  compactButton_->ApplyThemeStyles(Style(), kZeroColor);
  compactButton_->RefreshIfStyleChanged();
}

// Uses the flags last stored by RefreshBackForward and does not ask the host, so a mere restyle
// shows the last known state.
void DocumentHeaderScreen::StyleBackForward() {
  StyleHistoryPair(*backButton_, *forwardButton_, canGoBack_, canGoForward_);
}

// Dimming and hiding are separate decisions: here the button is dimmed when the route's target
// does not resolve, while Layout hides it when the route has no target. It can therefore be
// visible and dimmed.
void DocumentHeaderScreen::StyleSaveButton() {
  framework::ControlStyle entry = symbols::AppTheme::Current()->CreateEntryStyle();
  entry.Title.Font = Theme::Current()->TitleFont22().Scaled(kSaveFontFactor);
  framework::ThemeStyleOptions options;
  options.Disabled = !host_->Route().TryResolveTarget();
  options.UseBaseStyle = true;
  saveButton_->ApplyTheme(entry, options);
}

void DocumentHeaderScreen::OnAttached() {
  ApplyStyle();
  AttachHandlers();
}

// The tree can change before Build has made the controls or before a host is set; ApplyStyle would
// dereference null controls in the first case and throw in the second.
void DocumentHeaderScreen::OnTreeChanged() {
  if (built_ && host_) ApplyStyle();
}

// The handlers are stored in controls this header owns, so they capture a weak pointer: a strong
// one would form a cycle and keep the header alive. Each handler locks it when it runs and skips
// the header's work if the header is gone.
void DocumentHeaderScreen::AttachHandlers() {
  RequireHost();
  AttachHandler();
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<DocumentHeaderScreen>(weak.lock()); };

  backButton_->SetTapAction([self](Element&) {
    // Presented content is closed before the header is looked up, so that happens even when the
    // header is gone. The history state is read after the move, otherwise the pair would show the
    // state of the page just left.
    screens::ScreenSection::ClosePresented();
    if (const auto screen = self()) {
      screen->host_->GoBack();
      screen->RefreshBackForward();
    }
  });
  forwardButton_->SetTapAction([self](Element&) {
    screens::ScreenSection::ClosePresented();
    if (const auto screen = self()) {
      screen->host_->GoForward();
      screen->RefreshBackForward();
    }
  });
  // The right header button offers the owner's further actions; the compact button shares the
  // route's target, as the share button of the wide row does.
  RightButton()->SetTapAction([self](Element&) {
    screens::ScreenSection::ClosePresented();
    if (const auto screen = self(); screen && screen->moreAction_) screen->moreAction_();
  });
  compactButton_->SetAsyncTapAction([self](Element& button) {
    const auto screen = self();
    if (!screen) return platform::AsyncTask<void>::FromResult();
    const auto route = screen->host_->SharedRoute();
    const auto anchor = button.NativePeer();
    // The operation captures the route and the anchor taken at the tap, not the header, so a
    // pending share does not hold the header.
    return screen->RunGuardedAsync(
        [route, anchor] { return Discarding(screens::RouteContext::RunDeferredAsync(route, anchor)); });
  });

  // The host's link action is looked up at the time of the failure, so one set after the handlers
  // were attached is used; without one the message is dropped.
  const auto linkAction = [self](const std::string& title, const std::string& message) {
    const auto screen = self();
    if (screen && screen->host_->LinkAction()) screen->host_->LinkAction()(title, message);
  };
  reportControl_->SetFailureHandler(linkAction);
  exportControl_->SetFailureHandler(linkAction);
  reportControl_->SetAsyncTapAction([self](Element&) {
    const auto screen = self();
    if (!screen) return platform::AsyncTask<void>::FromResult();
    return screen->RunGuardedAsync([screen] {
      return screen->reportControl_->RunAsync(screen->host_->GetCurrentRoute(), screen->reportControl_->NativePeer());
    });
  });
  exportControl_->SetAsyncTapAction([self](Element&) {
    const auto screen = self();
    if (!screen) return platform::AsyncTask<void>::FromResult();
    return screen->RunGuardedAsync(
        [screen] { return screen->exportControl_->RunAsync(screen->host_->GetCurrentRoute()); });
  });

  // Runs the same deferred action as the compact button but not through RunGuardedAsync, so a
  // failure stays in the returned task instead of becoming a notice.
  shareButton_->SetAsyncTapAction([self](Element& button) {
    const auto screen = self();
    if (!screen) return platform::AsyncTask<void>::FromResult();
    return Discarding(screens::RouteContext::RunDeferredAsync(screen->host_->SharedRoute(), button.NativePeer()));
  });
  // The save button dims once the target is saved, and stays as it is when the user closed the
  // menu without saving.
  saveButton_->SetAsyncTapAction([self](Element& button) {
    const auto screen = self();
    if (!screen) return platform::AsyncTask<void>::FromResult();
    return screens::RouteContext::RunOnTargetAsync(screen->host_->SharedRoute(), button.NativePeer())
        .Then([self](const platform::AsyncTask<void>& saved) {
          // The continuation may run off the main loop, so the restyling is posted there and the
          // header looked up again, as it may have gone meanwhile. Result() comes after the post:
          // the button is restyled after a failed save too, and the failure still reaches the
          // returned task.
          screens::RunOnMainLoop([self] {
            if (const auto current = self(); current && current->host_) current->StyleSaveButton();
          });
          saved.Result();
        });
  });
  SetTapAction(CloseHandler());
}

// Undoes AttachHandlers, and returns early before Build because the controls are still null. Plain
// and asynchronous taps are set through different methods, hence the two loops; a control added to
// AttachHandlers belongs in the matching one. The command handler from Build is left in place.
void DocumentHeaderScreen::DetachHandlers() {
  if (!built_) return;
  DetachHandler();
  for (const auto& control : {std::static_pointer_cast<Element>(backButton_), std::static_pointer_cast<Element>(forwardButton_),
                              std::static_pointer_cast<Element>(RightButton())}) {
    control->SetTapAction({});
  }
  for (const auto& control : {std::static_pointer_cast<Element>(compactButton_), std::static_pointer_cast<Element>(shareButton_),
                              std::static_pointer_cast<Element>(saveButton_), std::static_pointer_cast<Element>(reportControl_),
                              std::static_pointer_cast<Element>(exportControl_)}) {
    control->SetAsyncTapAction({});
  }
  reportControl_->SetFailureHandler({});
  exportControl_->SetFailureHandler({});
  SetTapAction({});
}

// Places the row from right to left: x is the left edge of what is already placed, and each
// visible control moves it further left. The right button's visibility is set before LayoutHeader
// and is read again below.
void DocumentHeaderScreen::Layout() {
  RequireHost();
  const geometry::Box2D bounds = Bounds();
  const double width = bounds.Width();
  const double height = bounds.Height();
  const double top = TopInset();
  const double y0 = RowTop(height, top);
  const double margin = host_->Flag() ? Theme::RowThird() : kMargin;
  const bool compact = IsCompactWidth(width);
  SetShowRightButton(!compact);
  LayoutHeader();

  const auto place = [y0](Element& control, double x, bool hidden) {
    control.SetFrame(geometry::Box2D::Init(x, y0, kRowHeight, kRowHeight));
    control.SetHidden(hidden);
  };
  double x = width;
  place(*compactButton_, width - (margin + kRowHeight), !compact);
  // Only the compact layout gives the compact button room; in the wide one it is hidden and the
  // row starts at the full width.
  if (compact) x = width - kStep;

  const bool noTarget = !host_->Route().HasTarget();
  // Centred in the space below the top inset: with height 100, inset 20 and a side of 40, the top
  // is 20 + 40 * 0.5 = 40, leaving 20 above and below. Without a target x does not move, so the
  // neighbours take the room.
  saveButton_->SetFrame(
      geometry::Box2D::Init(x - (margin + kSaveSide), top + (height - top - kSaveSide) * 0.5, kSaveSide, kSaveSide));
  saveButton_->SetHidden(noTarget);
  if (!noTarget) x -= margin + kSaveSide;

  if (ShowRightButton()) {
    place(*RightButton(), x - kStep, false);
    x -= kStep;
  }
  // From right to left: report, export, share. In the compact layout all three are hidden at the
  // same x and use no room.
  for (Element* control : {static_cast<Element*>(reportControl_.get()), static_cast<Element*>(exportControl_.get()),
                           static_cast<Element*>(shareButton_.get())}) {
    place(*control, x - kStep, compact);
    if (!compact) x -= kStep;
  }

  // The pair 93 wide (44 + 5 + 44) centred between the left button and the rightmost control.
  const double centre = (x + LeftButton()->Frame().Right()) / 2.0;
  // With x at 500 and the left button ending at 100, the centre is 300 and half the pair 46.5:
  // back spans 253.5 to 297.5 and forward 302.5 to 346.5. LayoutHeader must have run, as the left
  // button's frame is read here.
  const double pairHalf = (2.0 * kRowHeight + kPairGap) / 2.0;
  place(*backButton_, centre - pairHalf, false);
  place(*forwardButton_, centre - pairHalf + kRowHeight + kPairGap, false);
}

// The handler answers true only for a command it knows. A value that does not hold exactly a
// std::string, such as a char pointer, gives false, as does a header that is gone. The more
// command counts as handled even when no action is set.
void DocumentHeaderScreen::RegisterCommands() {
  const std::weak_ptr<Element> weak = weak_from_this();
  commandHandler_ = [weak](const std::any& command) {
    const auto screen = std::static_pointer_cast<DocumentHeaderScreen>(weak.lock());
    const auto* text = std::any_cast<std::string>(&command);
    if (!screen || !text) return false;
    if (*text == kMoreCommand) {
      if (screen->moreAction_) screen->moreAction_();
    } else if (*text == kLayoutCommand) {
      screen->InvalidateLayout();
    } else if (*text == kExportCommand) {
      (void)screen->RunGuardedAsync(
          [screen] { return screen->exportControl_->RunAsync(screen->host_->GetCurrentRoute()); });
    } else if (*text == kReportCommand) {
      (void)screen->RunGuardedAsync([screen] {
        // The anchor is the compact button here, whereas a tap on the report control passes that
        // control's own peer.
        return screen->reportControl_->RunAsync(screen->host_->GetCurrentRoute(), screen->compactButton_->NativePeer());
      });
    } else {
      return false;
    }
    return true;
  };
}

// Before Build no handler is set, and every command is answered with false.
bool DocumentHeaderScreen::HandleCommand(const std::any& command) { return commandHandler_ && commandHandler_(command); }

// The flags are stored even before Build, so the first styling already shows them.
void DocumentHeaderScreen::RefreshBackForward() {
  RequireHost();
  const screens::BackForwardState state = host_->GetBackForwardState();
  canGoBack_ = state.canGoBack;
  canGoForward_ = state.canGoForward;
  if (built_) {
    StyleBackForward();
    // A navigation changes the page, so whether it has unsaved changes too.
    StyleSaveButton();
  }
  Refresh();
}

// Turns a failure of the operation into a notice through the host's link action instead of passing
// it to the caller. The text is taken from the exception before posting, so the main loop gets a
// string of its own; header, host and link action are checked there because they may be gone by
// then.
platform::AsyncTask<void> DocumentHeaderScreen::RunGuardedAsync(std::function<platform::AsyncTask<void>()> operation) {
  const std::weak_ptr<Element> weak = weak_from_this();
  const services::SafeInvoke::OnError onError = [weak](const std::exception_ptr& failure) {
    screens::RunOnMainLoop([weak, message = FailureText(failure)] {
      const auto screen = std::static_pointer_cast<DocumentHeaderScreen>(weak.lock());
      if (!screen || !screen->host_ || !screen->host_->LinkAction()) return;
      screen->host_->LinkAction()(util::GetLocalizedText(util::TextRegistry::Default(), std::string(kNoticeKey)), message);
    });
  };
  return services::SafeInvoke::TryRunAsync(services::ErrorSink::Application(), operation, kGuardedSource, onError,
                                           services::PostToReporter::Yes, services::Rethrow::No)
      .Then([](const platform::AsyncTask<bool>&) {});
}

}  // namespace ui::navigation
