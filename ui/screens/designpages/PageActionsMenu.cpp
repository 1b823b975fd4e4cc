// The page actions menu: its rows, their style and stacking, and the hand-over
// of a choice.
#include "ui/screens/designpages/PageActionsMenu.h"

#include <any>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/PageActionControls.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {

namespace {

// The label is looked up once, here, so a row keeps the wording it was built with; later style
// passes change only its looks.
std::shared_ptr<framework::PaddedStyledControl> MakeActionRow(std::string_view glyph, std::string_view labelKey) {
  auto row = std::make_shared<framework::PaddedStyledControl>();
  row->SetLeadingText(std::string(glyph));
  row->SetMeasureSideTexts(true);
  row->SetSideTextExtra(framework::Theme::RowThird());
  row->SetCaption(util::TextRegistry::Default().GetText(std::string(labelKey)));
  return row;
}

}  // namespace

framework::ControlStyle PageActionsScreen::DefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the page actions need a current theme");
  return theme->DefaultStyle();
}

// Only the height is requested as a real size; the width is left at 0 because the row's width
// comes from the stack that LayoutChildren arranges.
void PageActionsScreen::StyleRow(framework::PaddedStyledControl& row, const PageActionRowStyle& style) {
  row.SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, kRowHeight));
  framework::ThemeStyleOptions options;
  options.Override = style.Text;
  options.Accent = geometry::ColorRgba{0, 0, 0, 0};
  options.AsButton = true;
  options.AsItem = true;
  row.ApplyTheme(style.Style, options);
}

// Taps are bound here as well as in OnAttached, so rows answer from the moment they exist. Share
// (rowD_) is added ahead of upload (rowC_), the same order that Rows() reports.
void PageActionsScreen::BuildContent() {
  Element::BuildContent();
  header_ = std::make_shared<TitledScreen>();
  header_->BuildHeader();
  rowA_ = MakeActionRow(TitledScreen::kRightCaption, kSettingsLabelKey);
  rowB_ = MakeActionRow(kDuplicateGlyph, kDuplicateLabelKey);
  rowD_ = MakeActionRow(PageActionControlB::kCaption, kShareLabelKey);
  rowC_ = MakeActionRow(PageActionControl::kCaption, kUploadLabelKey);
  AddChildren({header_, rowA_, rowB_, rowD_, rowC_});
  AttachRowHandlers();
}

// Returns early before BuildContent has run, because a tree change can ask for styling while there
// are no rows yet. One row style is computed per pass and shared by the four rows.
void PageActionsScreen::ApplyStyle() {
  if (!header_) return;
  PageActionRowStyle style;
  style.Style = DefaultStyle();
  util::VisualStyle font;
  // This dereference relies on DefaultStyle having run just before: it throws when no theme is
  // current.
  font.Font = framework::Theme::Current()->Font16();
  style.Text = util::VisualStyle::Merge(font, style.Style.Base);
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the page actions need the application's theme");
  SetBackgroundColor(theme->SecondaryBackground());
  header_->ApplyStyle();
  for (const auto& row : Rows()) {
    StyleRow(*row, style);
    row->Refresh();
  }
}

// The handlers hold the screen weakly, since the screen owns the rows and a strong capture would
// keep both alive in a cycle. Binding again simply sets each row's tap action anew, which a screen
// attached after a detach needs.
void PageActionsScreen::AttachRowHandlers() {
  const std::weak_ptr<Element> weak = weak_from_this();
  // Turns a choose method into a tap handler: a tap on rowD_ runs ChooseAction3, which passes
  // "PageAction.Share" to Choose.
  const auto bind = [weak](void (PageActionsScreen::*choose)()) {
    return [weak, choose](framework::Element&) {
      if (const auto self = std::static_pointer_cast<PageActionsScreen>(weak.lock())) ((*self).*choose)();
    };
  };
  rowA_->SetTapAction(bind(&PageActionsScreen::ChooseAction1));
  rowB_->SetTapAction(bind(&PageActionsScreen::ChooseAction2));
  rowD_->SetTapAction(bind(&PageActionsScreen::ChooseAction3));
  rowC_->SetTapAction(bind(&PageActionsScreen::ChooseAction4));
}

void PageActionsScreen::OnAttached() {
  Element::OnAttached();
  if (!header_) return;
  header_->AttachHandler();
  AttachRowHandlers();
  ApplyStyle();
}

void PageActionsScreen::OnDetached() {
  if (header_) {
    header_->DetachHandler();
    // OnAttached puts these handlers back, so a detached screen can be shown again.
    for (const auto& row : {rowA_, rowB_, rowD_, rowC_}) row->SetTapAction(nullptr);
  }
  Element::OnDetached();
}

void PageActionsScreen::OnTreeChanged() {
  Element::OnTreeChanged();
  ApplyStyle();
}

// Sizes and margins must be set before the stack is arranged, and the header lays out its own
// content last, once the stack has given it its box.
void PageActionsScreen::LayoutChildren() {
  if (!header_) return;
  // With side insets of 44 each on a screen 800 wide, the stack starts at 44 and is 712 wide.
  const framework::SafeInsets insets = TitledScreen::HostInsets();
  // Clear of the side safe areas only: the header reaches under the top inset
  // itself.
  const geometry::Box2D content = Bounds().DeflateByMargins(0.0, 0.0, insets.Left, insets.Right);
  const double gap = framework::Theme::RowThird();
  header_->SetRequestedSize(TitledScreen::ContentTop());
  header_->SetMargins(framework::Margins(0.0, gap, 0.0, 0.0));
  rowA_->SetMargins(framework::Margins(0.0, gap, 0.0, 0.0));
  (void)framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(content.X(), 0.0), content.Width(), 0.0);
  header_->LayoutHeader();
}

void PageActionsScreen::Choose(std::string_view id) const {
  if (!actionChosen_) throw services::NullReferenceError("the page actions menu has no receiver for its choice");
  actionChosen_(std::string(id));
}

// --- PageActionsPage ---

void PageActionsPage::Register() {
  // The factory ignores the argument; the page reads it through Argument() when a choice is made.
  framework::PageNavigation::Register<PageActionsArgument>(
      [](const std::any&) { return std::make_shared<PageActionsPage>(); });
}

std::shared_ptr<framework::Element> PageActionsPage::CreateScreen() {
  view_ = std::make_shared<PageActionsScreen>();
  return view_;
}

// The view's callbacks refer to the page weakly, because the page owns the view.
void PageActionsPage::OnAttach() {
  SectionPageBase::OnAttach();
  if (!view_) return;
  const std::weak_ptr<PageActionsPage> weak = std::static_pointer_cast<PageActionsPage>(shared_from_this());
  view_->SetActionChosen([weak](const std::string& id) {
    if (const auto self = weak.lock()) self->ActionChosen(id);
  });
  // The header exists only once the screen's content has been built.
  if (view_->Header()) {
    view_->Header()->SetLeftAction([weak] {
      if (const auto self = weak.lock()) self->Finish();
    });
  }
}

void PageActionsPage::OnDetach() {
  SectionPageBase::OnDetach();
  if (!view_) return;
  view_->SetActionChosen(nullptr);
  if (view_->Header()) view_->Header()->SetLeftAction(nullptr);
}

// The flag is set before the receiver runs, so a choice arriving from within that call is dropped
// too. It is never cleared, so a page object delivers at most one choice.
void PageActionsPage::ActionChosen(const std::string& id) {
  if (chosen_) return;
  chosen_ = true;
  // The pointer form of any_cast yields null for an argument of another type; the menu then closes
  // without reporting a choice.
  const auto* argument = std::any_cast<PageActionsArgument>(&Argument());
  if (argument != nullptr && argument->Chosen) argument->Chosen(id);
  Finish();
}

}  // namespace ui::screens
