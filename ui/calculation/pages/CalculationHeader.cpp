// CalculationHeader: building, styling, wiring and laying out the calculation page's header bar.
#include "ui/calculation/pages/CalculationHeader.h"

#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/screens/routing/PageHistory.h"
#include "ui/screens/routing/RouteContext.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/Platform.h"

namespace ui::calculation {

namespace {

using framework::Element;
using framework::LabeledControl;

constexpr geometry::ColorRgba kClearColor{0, 0, 0, 0};

// Only the caption and the feedback are fixed here; colours follow in ApplyStyle and the tap
// action in AttachHandlers.
std::shared_ptr<LabeledControl> HeaderButton(std::string_view caption, std::int32_t feedback) {
  auto button = std::make_shared<LabeledControl>();
  button->SetText(caption);
  button->SetHapticKind(feedback);
  button->Refresh();
  return button;
}

// The one tap handler of every header's own area: a tap beside the buttons closes what the
// platform presents over the page.
const Element::TapCallback& CloseContentHandler() {
  // The handler captures nothing, so one instance can serve every header without keeping any of
  // them alive.
  static const Element::TapCallback handler = [](Element&) { screens::ScreenSection::ClosePresented(); };
  return handler;
}

// The display's capability flag; false before the platform is published.
bool DisplayFlag() {
  // A missing platform and missing metrics both read as false, which leaves the compact choice in
  // Layout to the width alone.
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  return metrics && metrics->SecondaryFlag();
}

// Turns a task with a value into one without. The unused result is still read, so that a failure
// surfacing there is not lost before the guarded runner in RunDeferredAsync can see it.
template <class T>
platform::AsyncTask<void> Discarded(const platform::AsyncTask<T>& task) {
  return task.Then([](const platform::AsyncTask<T>& done) { (void)done.Result(); });
}

}  // namespace

double CalculationHeader::RightMargin(bool wide) {
  return wide ? framework::LayoutMetrics::Snap(kRowHeight / 3.0) : kMargin;
}

// Build creates all seven controls in one pass, so the back button stands for the whole set.
void CalculationHeader::RequireBuilt() const {
  if (!backButton_) throw services::NullReferenceError("the calculation header is not built");
}

navigation::PageController& CalculationHeader::RequireController() const {
  if (controller_ == nullptr) throw services::NullReferenceError("the calculation header has no page controller");
  return *controller_;
}

// The left button is switched on once here, while the right button is left to Layout, which
// decides it again on every pass.
void CalculationHeader::Build() {
  BuildHeader();
  SetShowLeftButton(true);
  actionA_ = std::make_shared<screens::PageActionControl>();
  actionA_->Setup();
  actionB_ = std::make_shared<screens::PageActionControlB>();
  actionB_->Setup();
  deferredButton_ = HeaderButton(kDeferredCaption, 0);
  backButton_ = HeaderButton(kBackCaption, kTapFeedback);
  forwardButton_ = HeaderButton(kForwardCaption, kTapFeedback);
  moreButton_ = HeaderButton(kMoreCaption, 0);
  runButton_ = HeaderButton(kRunCaption, kTapFeedback);
  AddChildrenInOrder({backButton_, forwardButton_, actionA_, actionB_, deferredButton_, moreButton_, runButton_});
}

framework::ControlStyle CalculationHeader::EntryStyle() { return symbols::AppTheme::Current()->CreateEntryStyle(); }

// Needs the controller as well as the built controls, because the run button's dimming depends on
// the controller's route.
void CalculationHeader::ApplyStyle() {
  RequireBuilt();
  TitledScreen::ApplyStyle();
  SetBackgroundColor(Style().Background);
  // The pair is dimmed from the stored flags, not from the history itself, so RefreshHistoryState
  // has to update them before it calls this method.
  StyleHistoryPair(*backButton_, *forwardButton_, canGoBack_, canGoForward_);
  moreButton_->ApplyThemeStyles(Style(), kClearColor);
  moreButton_->RefreshIfStyleChanged();
  deferredButton_->ApplyThemeStyles(Style(), kClearColor);
  deferredButton_->RefreshIfStyleChanged();
  actionA_->ApplyStyle();
  actionB_->ApplyStyle();
  framework::ThemeStyleOptions run;
  // Dimming asks whether the target resolves, while Layout hides the button by HasTarget. A target
  // that is present but does not resolve therefore leaves the button visible and dimmed.
  run.Disabled = !RequireController().Route()->TryResolveTarget();
  run.UseBaseStyle = true;
  runButton_->ApplyTheme(EntryStyle(), run);
}

void CalculationHeader::AttachHandlers() {
  RequireBuilt();
  AttachHandler();
  // The header owns the buttons and the buttons own these closures, so a strong capture would form
  // a cycle and the header would never be freed. The header must itself be owned by a shared_ptr;
  // otherwise the weak pointer is empty and the handlers do nothing.
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<CalculationHeader>(weak.lock()); };
  // An async tap must return a task even when the header is gone; this one is already complete.
  const auto idle = [] { return platform::AsyncTask<void>::FromResult(); };

  // A page opened without a history (a design shown on its own) has nowhere to step to: the
  // buttons then do nothing rather than step through a history that is not there.
  backButton_->SetTapAction([self](Element&) {
    if (const auto header = self()) {
      if (const auto& history = header->RequireController().History()) history->GoBack();
      // Runs even without a history, in which case it clears both flags and dims the pair.
      header->RefreshHistoryState();
    }
  });
  forwardButton_->SetTapAction([self](Element&) {
    if (const auto header = self()) {
      if (const auto& history = header->RequireController().History()) history->GoForward();
      header->RefreshHistoryState();
    }
  });
  // The action is looked up at tap time, so one set or replaced after attaching still takes
  // effect.
  RightButton()->SetTapAction([self](Element&) {
    if (const auto header = self(); header && header->extraAction_) header->extraAction_();
  });
  const auto report = [self](const std::string& title, const std::string& message) {
    if (const auto header = self(); header && header->report_) header->report_(title, message);
  };
  actionA_->SetFailureHandler(report);
  actionA_->SetAsyncTapAction([self, idle](Element&) {
    const auto header = self();
    if (!header) return idle();
    return header->actionA_->RunAsync(header->route_, header->actionA_->NativePeer());
  });
  actionB_->SetFailureHandler(report);
  actionB_->SetAsyncTapAction([self, idle](Element&) {
    const auto header = self();
    return header ? header->actionB_->RunAsync(header->route_) : idle();
  });
  deferredButton_->SetAsyncTapAction([self, idle](Element&) {
    const auto header = self();
    return header ? header->RunDeferredAsync() : idle();
  });
  moreButton_->SetTapAction([self](Element&) {
    if (const auto header = self()) header->ShowMoreMenu();
  });
  runButton_->SetAsyncTapAction([self, idle](Element& button) {
    const auto header = self();
    if (!header) return idle();
    // Takes the route from the page controller, whereas the two action controls run for the
    // address stored by SetRoute.
    return screens::RouteContext::RunOnTargetAsync(header->RequireController().Route(), button.NativePeer());
  });
  SetTapAction(CloseContentHandler());
}

void CalculationHeader::DetachHandlers() {
  RequireBuilt();
  DetachHandler();
  // The casts give the list a single element type, which its deduction requires. These three have
  // plain tap actions; the controls with async ones are cleared separately below.
  for (Element* control : {static_cast<Element*>(backButton_.get()), static_cast<Element*>(forwardButton_.get()),
                           static_cast<Element*>(RightButton().get())}) {
    control->SetTapAction({});
  }
  actionA_->SetFailureHandler({});
  actionA_->SetAsyncTapAction({});
  actionB_->SetFailureHandler({});
  actionB_->SetAsyncTapAction({});
  deferredButton_->SetAsyncTapAction({});
  runButton_->SetAsyncTapAction({});
  moreButton_->SetTapAction({});
  SetTapAction({});
}

numeric::DoubleVector CalculationHeader::RequestedSize() const {
  static_cast<void>(framework::Theme::Current());
  return numeric::DoubleVector::CreateXY(0.0, TopInset() + kContentOffset);
}

// A layout pass may come before Build or before the controller is set. It is skipped then, because
// Layout would throw.
void CalculationHeader::LayoutChildren() {
  if (backButton_ && controller_ != nullptr) Layout();
}

// Places the right-hand controls from the right edge inwards, with x as the left end of the space
// already taken, then fits the history pair into what remains. The order matters: each placement
// depends on the x left by the one before.
void CalculationHeader::Layout() {
  RequireBuilt();
  const navigation::PageController& controller = RequireController();
  const geometry::Box2D bounds = Bounds();
  const double width = bounds.Width();
  const double height = bounds.Height();
  const double top = TopInset();

  // An owner entry that refuses the compact form keeps the wide one, without the right button.
  bool showRight = false;
  if (ownerTest_ && !ownerTest_(0)) {
    compact_ = false;
  } else {
    // The display flag forces the compact form at any width, and a width exactly equal to
    // LargeWidth still counts as narrow.
    compact_ = DisplayFlag() || width <= framework::Theme::Current()->LargeWidth();
    showRight = !compact_;
  }
  // Set before LayoutHeader so that the base class lays out its row with this pass's choice.
  SetShowRightButton(showRight);
  LayoutHeader();

  const double y = RowTop(height, top);
  const double margin = RightMargin(wideLayout_);
  const auto place = [y](Element& control, double x, bool hidden) {
    control.SetFrame(geometry::Box2D::Init(x, y, kRowHeight, kRowHeight));
    control.SetHidden(hidden);
  };

  place(*moreButton_, width - (margin + kRowHeight), !compact_);
  // The compact form gives up one step at the right edge to the more button, and everything else
  // shifts left by it.
  const double right = compact_ ? width - kStep : width;

  const bool noTarget = !controller.Route()->HasTarget();
  // The button is centred in the height below the inset: with an inset of 20 and a height of 92,
  // the free 72 less 52 leaves 10 above it, so its y is 30. With a right end of 1000 and a margin
  // of 5, its x is 943.
  runButton_->SetFrame(
      geometry::Box2D::Init(right - (margin + kRunSide), top + (height - top - kRunSide) * 0.5, kRunSide, kRunSide));
  runButton_->SetHidden(noTarget);
  double x = noTarget ? right : runButton_->Frame().X();

  if (showRight) {
    place(*RightButton(), x - kStep, false);
    x -= kStep;
  }
  const bool actionsHidden = compact_ || !actionsShown_;
  for (Element* control : {static_cast<Element*>(actionA_.get()), static_cast<Element*>(actionB_.get()),
                           static_cast<Element*>(deferredButton_.get())}) {
    // Hidden controls still get a frame, but x stays where it is, so their room goes to the
    // history pair. When shown, action A ends up rightmost and the deferred button leftmost.
    place(*control, x - kStep, actionsHidden);
    if (!actionsHidden) x -= kStep;
  }

  // The pair centred on the bar when the right-hand buttons leave room, else in the space left
  // of them. Written so that a NaN in x keeps x.
  const double left = LeftButton()->Frame().Right();
  // Width 1000, left 60 and x 950 give a limit of 940, a centre of 500 and a pair starting at
  // 453.5. With x at 700 the limit is 700, the centre moves to 380 and the pair starts at 333.5.
  const double limit = (width - left < x) ? width - left : x;
  const double x0 = (left + limit) * 0.5 - kPairHalf;
  place(*backButton_, x0, false);
  place(*forwardButton_, x0 + kPairGap + kRowHeight, false);
}

void CalculationHeader::RefreshHistoryState() {
  const auto& history = RequireController().History();
  if (history) {
    const screens::BackForwardState state = history->GetBackForwardState();
    canGoBack_ = state.canGoBack;
    canGoForward_ = state.canGoForward;
  } else {
    canGoBack_ = false;
    canGoForward_ = false;
  }
  // Restyles the whole header, so the run button's dimming is brought up to date along with the
  // pair. The header must be built by then.
  ApplyStyle();
}

void CalculationHeader::ReportFailure(const std::exception_ptr& failure) {
  if (report_) report_(PageText(NoticeTextId::Notice), failure);
}

platform::AsyncTask<void> CalculationHeader::RunDeferredAsync() {
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto self = [weak] { return std::static_pointer_cast<CalculationHeader>(weak.lock()); };
  // Both closures look the header up again when they run. If it is gone, the work counts as
  // finished and no failure is reported to it.
  const services::SafeInvoke::AsyncAction work = [self]() -> platform::AsyncTask<void> {
    const auto header = self();
    if (!header) return platform::AsyncTask<void>::FromResult();
    return Discarded(
        screens::RouteContext::RunDeferredAsync(header->RequireController().Route(), header->deferredButton_->NativePeer()));
  };
  const services::SafeInvoke::OnError onError = [self](const std::exception_ptr& failure) {
    if (const auto header = self()) header->ReportFailure(failure);
  };
  // The runner's bool is dropped, so the returned task says when the run is over but not whether
  // it succeeded.
  return services::SafeInvoke::TryRunAsync(services::ErrorSink::Application(), work, kDeferredSource, onError,
                                           services::PostToReporter::Yes, services::Rethrow::No)
      .Then([](const platform::AsyncTask<bool>&) {});
}

// The menu answers with a position in this list, which ShowMoreMenu casts to HeaderChoiceText. The
// entries must therefore stay in step with the enumerator values, counted from 0.
std::vector<std::string> CalculationHeader::MoreChoices() {
  return {PageText(HeaderChoiceText::ExtraAction), PageText(HeaderChoiceText::DeferredRun),
          PageText(HeaderChoiceText::ActionB), PageText(HeaderChoiceText::ActionA)};
}

void CalculationHeader::ShowMoreMenu() {
  RequireBuilt();
  // What the choice acts on is taken now: the menu may answer after the header changed.
  const std::weak_ptr<Element> weak = weak_from_this();
  // The action controls are held strongly and the route and extra action by copy, so those choices
  // work even after the header is gone. The deferred run needs the header itself, which is held
  // weakly so that an open menu does not keep it alive.
  auto chosen = [weak, extra = extraAction_, actionB = actionB_, route = route_, actionA = actionA_,
                 anchor = moreButton_->NativePeer()](std::size_t index) {
    switch (static_cast<HeaderChoiceText>(index)) {
      case HeaderChoiceText::ExtraAction:
        // Calling an empty std::function throws, so an unset action is tested for and the choice
        // then does nothing.
        if (extra) extra();
        break;
      case HeaderChoiceText::DeferredRun:
        if (const auto header = std::static_pointer_cast<CalculationHeader>(weak.lock())) {
          (void)header->RunDeferredAsync();
        }
        break;
      case HeaderChoiceText::ActionB:
        (void)actionB->RunAsync(route);
        break;
      case HeaderChoiceText::ActionA:
        (void)actionA->RunAsync(route, anchor);
        break;
    }
  };
  framework::DispatcherAccess::Required()->ShowChoices(std::nullopt, std::nullopt, MoreChoices(),
                                                       framework::ChoiceCancel::Offer, moreButton_->NativePeer(),
                                                       std::move(chosen));
}

platform::AsyncTask<bool> CalculationHeader::RunWithMessageStep() const {
  if (!runWithMessage_) return platform::AsyncTask<bool>::FromResult(false);
  // The callback can throw before it has a task to return. Turning that into a failed task leaves
  // the caller a single place to handle failures.
  try {
    return runWithMessage_();
  } catch (...) {
    return platform::AsyncTask<bool>::FromFailure(std::current_exception());
  }
}

}  // namespace ui::calculation
