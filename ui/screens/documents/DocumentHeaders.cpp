// The documents screen's header bars: their buttons, styles, handlers and layout.
#include "ui/screens/documents/DocumentHeaders.h"

#include <optional>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/settings/DisplaySettingsPage.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

// The caption is set before the refresh; the theme style comes later, from the header's
// ApplyStyle.
std::shared_ptr<framework::LabeledControl> MakeHeaderButton(std::string_view caption) {
  auto button = std::make_shared<framework::LabeledControl>();
  button->SetText(caption);
  button->Refresh();
  return button;
}

geometry::Box2D ButtonBox(double x, double y) {
  return geometry::Box2D::Init(x, y, DocumentHeaderBase::kButtonSize, DocumentHeaderBase::kButtonSize);
}

}  // namespace

// --- DocumentHeaderBase ---

numeric::DoubleVector DocumentHeaderBase::Measure() const {
  // The width is reported as 0 and the height follows the window's inset: an inset of 47 gives 47
  // + 52 = 99.
  return numeric::DoubleVector::CreateXY(0.0, TitledScreen::TopInset() + kBarHeight);
}

framework::ControlStyle DocumentHeaderBase::DefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the document headers need a current theme");
  return theme->DefaultStyle();
}

framework::ControlStyle DocumentHeaderBase::EntryStyle() {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the document headers need the application's theme");
  return theme->CreateEntryStyle();
}

double DocumentHeaderBase::ButtonTop(double height, double topInset) {
  // With height 99 and inset 47 this is 47 + (99 - 47 - 44) * 0.5 = 51, which leaves 4 points free
  // above and below the button.
  return topInset + (height - topInset - kButtonSize) * 0.5;
}

// Handlers are attached here as well as in BuildContent, because OnDetached drops them and a
// header that comes back needs them again. Both hooks return early in the subclasses while the
// content is not built, so either order of building and attaching works.
void DocumentHeaderBase::OnAttached() {
  Element::OnAttached();
  AttachHandlers();
  ApplyStyle();
}

void DocumentHeaderBase::OnDetached() {
  DetachHandlers();
  Element::OnDetached();
}

// The styles are read from the current themes on each call, so a change of the tree picks up a
// theme that has changed since.
void DocumentHeaderBase::OnTreeChanged() {
  Element::OnTreeChanged();
  ApplyStyle();
}

// --- DocumentListHeader ---

void DocumentListHeader::BuildContent() {
  Element::BuildContent();
  primaryButton_ = MakeHeaderButton(kPrimaryCaption);
  secondaryButton_ = MakeHeaderButton(kSecondaryCaption);
  leadingButton_ = MakeHeaderButton(kLeadingCaption);
  AddChildren({primaryButton_, secondaryButton_, leadingButton_});
  AttachHandlers();
}

void DocumentListHeader::ApplyStyle() {
  // The three buttons are made together in BuildContent, so a null first button stands for all of
  // them.
  if (!primaryButton_) return;
  const framework::ControlStyle style = DefaultStyle();
  const auto theme = symbols::AppTheme::Current();
  // Without an application theme the bar falls back to the default style's background, whereas a
  // missing framework theme has already thrown in DefaultStyle.
  SetBackgroundColor(theme && theme->IsWideLayout() ? theme->SecondaryBackground() : style.Background);
  for (const auto& button : {primaryButton_, secondaryButton_, leadingButton_}) {
    button->ApplyThemeStyles(style, std::nullopt);
    button->Refresh();
  }
}

void DocumentListHeader::AttachHandlers() {
  if (!primaryButton_) return;
  // The header owns the button and the button owns the callback, so a strong reference here would
  // keep the header alive in a cycle.
  const std::weak_ptr<Element> weak = weak_from_this();
  primaryButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<DocumentListHeader>(weak.lock())) self->OpenTarget();
  });
  // Stateless: one callback serves every list header.
  static const framework::Element::TapCallback runService = [](framework::Element&) {
    // With no current dispatcher, or one that is not an application host, the tap does nothing.
    if (const auto host = framework::DispatcherAccess::Current()) {
      if (auto* application = dynamic_cast<framework::IApplicationHost*>(host.get())) {
        application->RunService(kServiceArgument);
      }
    }
  };
  secondaryButton_->SetTapAction(runService);
}

// The leading button's action is neither set nor cleared here, so whoever wires it also has to
// release it.
void DocumentListHeader::DetachHandlers() {
  if (!primaryButton_) return;
  primaryButton_->SetTapAction(nullptr);
  secondaryButton_->SetTapAction(nullptr);
}

void DocumentListHeader::OpenTarget() {
  (void)framework::PageNavigation::Open(DisplaySettingsArgument{Route(), {}, {}});
}

void DocumentListHeader::LayoutChildren() {
  if (!primaryButton_) return;
  const geometry::Box2D bounds = Bounds();
  const double w = bounds.Width();
  const double y = ButtonTop(bounds.Height(), TitledScreen::TopInset());
  // At a width of 400 the primary button spans 351 to 395 and the secondary one 302 to 346, which
  // leaves 5 points between them and at the right edge.
  primaryButton_->SetFrame(ButtonBox(w - kStep, y));
  secondaryButton_->SetFrame(ButtonBox(w - 2.0 * kStep, y));
  leadingButton_->SetFrame(ButtonBox(kMargin, y));
}

// --- DocumentDetailHeader ---

void DocumentDetailHeader::BuildContent() {
  Element::BuildContent();
  titleButton_ = std::make_shared<framework::ToolButton>();
  titleButton_->SetText(kTitleCaption);
  titleButton_->Refresh();
  actionButton_ = std::make_shared<PageActionControl>();
  // The action buttons get the route once, at this point, so SetRoute has to come before the
  // content is built; a later SetRoute changes only the header's own copy.
  actionButton_->SetDocumentKey(Route());
  actionButton_->Setup();
  secondActionButton_ = std::make_shared<PageActionControlB>();
  secondActionButton_->SetDocumentKey(Route());
  secondActionButton_->Setup();
  AddChildren({actionButton_, secondActionButton_, titleButton_});
  AttachHandlers();
}

void DocumentDetailHeader::ApplyStyle() {
  if (!titleButton_) return;
  // Works on a copy of the style's colour, so only the alpha differs from the theme's background.
  geometry::ColorRgba background = DefaultStyle().Background;
  background.A = kBackgroundAlpha;
  SetBackgroundColor(background);
  titleButton_->ApplyThemeStylesB(EntryStyle(), std::nullopt);
  titleButton_->Refresh();
  actionButton_->ApplyStyle();
  actionButton_->Refresh();
  secondActionButton_->ApplyStyle();
  secondActionButton_->Refresh();
}

void DocumentDetailHeader::AttachHandlers() {
  if (!titleButton_) return;
  const std::weak_ptr<Element> weak = weak_from_this();
  // The controller is looked up when the handlers are attached, not when an action fails. One
  // given to the header later is used for failures only after the next attach.
  const std::weak_ptr<navigation::PageController> controller = Controller();
  const PageActionControlBase::FailureHandler forward = [controller](const std::string& title,
                                                                     const std::string& message) {
    // The controller's callback takes no arguments, so the title and message are passed on only on
    // the platform host path below.
    const auto page = controller.lock();
    if (page && page->CallbackL()) {
      page->CallbackL()();
      return;
    }
    const auto platform = ios::IosPlatform::Current();
    if (platform && platform->Host()) (void)platform->Host()->ShowMessage(title, std::nullopt, message, nullptr);
  };
  actionButton_->SetFailureHandler(forward);
  secondActionButton_->SetFailureHandler(forward);
  actionButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<DocumentDetailHeader>(weak.lock())) (void)self->RunFirstAction();
  });
  secondActionButton_->SetTapAction([weak](framework::Element&) {
    if (const auto self = std::static_pointer_cast<DocumentDetailHeader>(weak.lock())) (void)self->RunSecondAction();
  });
}

// The title button keeps its action, since this class does not set it.
void DocumentDetailHeader::DetachHandlers() {
  if (!titleButton_) return;
  // The two buttons have different types, so both are cast to their common base to share one loop.
  for (PageActionControlBase* button : {static_cast<PageActionControlBase*>(actionButton_.get()),
                                        static_cast<PageActionControlBase*>(secondActionButton_.get())}) {
    button->SetFailureHandler(nullptr);
    button->SetTapAction(nullptr);
  }
}

platform::AsyncTask<void> DocumentDetailHeader::RunFirstAction() {
  // This action is also handed its button's native peer, while the second one gets the summary
  // alone. Both use the summary held at the moment of the tap.
  return actionButton_->RunAsync(summary_, actionButton_->NativePeer());
}

platform::AsyncTask<void> DocumentDetailHeader::RunSecondAction() { return secondActionButton_->RunAsync(summary_); }

void DocumentDetailHeader::LayoutChildren() {
  if (!titleButton_) return;
  const geometry::Box2D bounds = Bounds();
  const double w = bounds.Width();
  const double h = bounds.Height();
  const double t = TitledScreen::TopInset();
  // At a width of 400 the title button spans 304 to 356, the first action button 255 to 299 and
  // the second 206 to 250, so the 5 point gap is kept to the left of the title.
  const double titleX = w - kTitleOffset;
  // Centred by its own formula, because ButtonTop is fixed to the 44 point size. In a bar of the
  // measured height the 52 point button fills the part below the inset exactly.
  titleButton_->SetFrame(geometry::Box2D::Init(titleX, t + (h - t - kTitleSize) * 0.5, kTitleSize, kTitleSize));
  titleButton_->SetNumber(kTitleNumber);
  const double y = ButtonTop(h, t);
  actionButton_->SetFrame(ButtonBox(titleX - kStep, y));
  secondActionButton_->SetFrame(ButtonBox(titleX - 2.0 * kStep, y));
}

}  // namespace ui::screens
