/*
 * Builds a title and three tappable rows, one per design code key, and keeps the selected key as
 * an optional string. BuildContent creates the children and their texts, OnTreeChanged takes the
 * style from the current theme, and OnAttached connects the taps. A tap ends in Select, which
 * changes the key, runs the owner's callback and then highlights the rows from that same key. The
 * child pointers stay null until BuildContent has run, so the tree, attach, detach and layout
 * hooks test them before use.
 */
#include "ui/calculation/pages/DesignCodeChoicePanel.h"

#include "engine/checks/strengths/DesignCode.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/calculation/screen/DesignCodeSection.h"
#include "ui/calculation/screen/ScreenTexts.h"
#include "ui/framework/controls/StyledControl.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

using engine::checks::DesignCodeKey;

// Sets what depends on neither theme nor selection, so once per row at build is enough;
// StyleChoice does the rest. Badge width and colour come from DesignCodeSection, so a change there
// reaches these rows too.
void FillChoice(screens::TallValueControl& choice, DesignCodeTitle title, DesignCodeName name, DesignCodeBadge badge) {
  choice.BoldCaption = true;
  choice.SetCaption(ScreenText(title));
  choice.SetSubtitle(ScreenText(name));
  choice.SetValueText(ScreenText(badge));
  choice.SetMaxValueWidth(DesignCodeSection::kBadgeWidth);
  choice.SetBadgeColor(geometry::figures::ThemePalette::ForName(DesignCodeSection::kBadgePalette).Base);
}

// Runs again on every theme or selection change. DesignCodeChoice::Measure returns the requested
// size as it is, so the size set here makes the row 44 high whatever its texts would need.
void StyleChoice(screens::TallValueControl& choice, const framework::ControlStyle& style, bool selected) {
  framework::ThemeStyleOptions options;
  options.Selected = selected;
  options.AsItem = true;
  choice.ApplyTheme(style, options);
  choice.SetContentHeight(DesignCodeChoicePanel::kChoiceHeight);
  choice.SetCornerRadius(DesignCodeChoicePanel::kChoiceCornerRadius);
  choice.SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, DesignCodeChoicePanel::kChoiceHeight));
  choice.Refresh();
}

}  // namespace

// Tests presence, not content: an empty string held by either argument is returned as it is, and
// the fallback applies only when both are absent.
std::string DesignCodeChoicePanel::StoredCode(const std::optional<std::string>& selected,
                                              const std::optional<std::string>& current) {
  if (selected) return *selected;
  if (current) return *current;
  return std::string(DesignCodeKey::AllowableStress);
}

double DesignCodeChoicePanel::SideMargin() { return framework::LayoutMetrics::Snap(framework::Theme::RowHeight / 3.0); }

// With a margin of 15, a panel 280 wide gives rows of 250, while one 320 wide gives 290, cut to
// 264. LayoutChildren starts a cut row at the side margin as well, so the spare width stays on the
// right.
double DesignCodeChoicePanel::RowWidthFor(double width) {
  double row = width - 2.0 * SideMargin();
  // Written so that a width that is not a number fails the test and stays so.
  if (row >= kMaximumRowWidth) row = kMaximumRowWidth;
  return row;
}

void DesignCodeChoicePanel::BuildContent() {
  title_ = std::make_shared<framework::PeerControlC>();
  title_->ForwardObject(PageText(ChoicePanelTextId::Title));
  title_->ForwardFlag(true);
  allowable_ = std::make_shared<DesignCodeChoice>();
  // The first two codes show the same badge text; only the partial-factor row has its own.
  FillChoice(*allowable_, DesignCodeTitle::AllowableStress, DesignCodeName::AllowableStress, DesignCodeBadge::Shared);
  strength_ = std::make_shared<DesignCodeChoice>();
  FillChoice(*strength_, DesignCodeTitle::StrengthDesign, DesignCodeName::StrengthDesign, DesignCodeBadge::Shared);
  partial_ = std::make_shared<DesignCodeChoice>();
  FillChoice(*partial_, DesignCodeTitle::PartialFactor, DesignCodeName::PartialFactor, DesignCodeBadge::PartialFactor);
  AddChildrenInOrder({title_, allowable_, strength_, partial_});
}

void DesignCodeChoicePanel::OnTreeChanged() {
  TypedElement::OnTreeChanged();
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the design code choice needs a current theme");
  // Stored before the test for content, because StyleChoices reads style_ and not the theme when a
  // later selection restyles the rows. This also replaces a style given through SetStyle.
  style_ = theme->DefaultStyle();
  if (!title_) return;
  title_->ForwardObjectB(symbols::AppTheme::SmallFont());
  title_->ForwardPair(style_.Text.Main);
  title_->SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, kTitleHeight));
  StyleChoices();
}

// Restyles all three rows because a new selection changes two of them, the old row and the new
// one. An empty selectedKey_ equals none of the keys, so no row is highlighted. Testing one
// pointer is enough, since BuildContent creates the three together.
void DesignCodeChoicePanel::StyleChoices() {
  if (!allowable_) return;
  StyleChoice(*allowable_, style_, selectedKey_ == DesignCodeKey::AllowableStress);
  StyleChoice(*strength_, style_, selectedKey_ == DesignCodeKey::StrengthDesign);
  StyleChoice(*partial_, style_, selectedKey_ == DesignCodeKey::PartialFactor);
}

void DesignCodeChoicePanel::OnAttached() {
  TypedElement::OnAttached();
  if (!allowable_) return;
  // The actions hold a bare this, and the rows are shared through the accessors, so OnDetached
  // must clear them or a row could call a panel that is gone.
  allowable_->SetTapAction([this](framework::Element&) { SelectAllowableStress(); });
  strength_->SetTapAction([this](framework::Element&) { SelectStrengthDesign(); });
  partial_->SetTapAction([this](framework::Element&) { SelectPartialFactor(); });
}

void DesignCodeChoicePanel::OnDetached() {
  if (allowable_) {
    allowable_->SetTapAction({});
    strength_->SetTapAction({});
    partial_->SetTapAction({});
  }
  TypedElement::OnDetached();
}

void DesignCodeChoicePanel::Select(std::optional<std::string_view> key) {
  // With strength design selected, a second strength design key is dropped here and the next line
  // clears the selection. An empty key clears it too.
  if (key && selectedKey_ && *key == *selectedKey_) key.reset();
  selectedKey_ = key ? std::optional<std::string>(std::string(*key)) : std::nullopt;
  // The callback already sees the new selectedKey_, but the rows still carry the old highlight
  // until StyleChoices runs. It is called even when an empty selection is cleared again.
  if (changed_) changed_();
  StyleChoices();
}

void DesignCodeChoicePanel::SelectAllowableStress() { Select(DesignCodeKey::AllowableStress); }
void DesignCodeChoicePanel::SelectStrengthDesign() { Select(DesignCodeKey::StrengthDesign); }
void DesignCodeChoicePanel::SelectPartialFactor() { Select(DesignCodeKey::PartialFactor); }

double DesignCodeChoicePanel::MeasureHeight(double width) const {
  return Padding().Top + Padding().Bottom + framework::StackLayout::Measure(*this, width, kSpacing);
}

void DesignCodeChoicePanel::LayoutChildren() {
  if (!title_) return;
  const double s = SideMargin();
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(s, Padding().Top),
                                  RowWidthFor(Bounds().Width()), kSpacing);
  // Badges are laid out after Arrange has placed the rows. Without a graphics platform there is
  // nothing to measure text with, so the rows are placed and the badges left alone.
  if (const auto graphics = geometry::GraphicsPlatform::Current()) {
    for (const auto& choice : {allowable_, strength_, partial_}) choice->LayoutBadge(*graphics->MeasuringTarget());
  }
}

}  // namespace ui::calculation
