/*
 * Shows a heading, a caption and one editable ratio row for the deflection limit. A refresh reads
 * the ratio from the design parameters into a new edit state, and a commit sends the entered
 * number, or its absence, to the page controller's value binder. BuildContent must come before
 * attaching, since binding uses the row it creates.
 */
#include "ui/results/panels/SingleValuePanel.h"

#include <string>

#include "engine/records/DesignParameters.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/ValueBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

const InputPanel::TextFilter& RatioDecorator() {
  static const InputPanel::TextFilter kDecorator = [](const std::string& text, bool) -> std::optional<std::string> {
    return InputPanel::Decorate(PanelText(LabelText::LimitRatio), text);
  };
  return kDecorator;
}

}  // namespace

void SingleValuePanel::CommitRatio(const Value& value) {
  if (!Controller()) return;
  // Unlike a required entry, an absent value is passed on as none, so emptying the row reaches the
  // binder too.
  const std::optional<double> ratio = value ? std::optional<double>(value->BaseValue()) : std::nullopt;
  Controller()->Values().SetRatioValue(ratio, this);
}

void SingleValuePanel::BuildContent() {
  ScreenSection::BuildContent();
  title_ = MakeHeading(PanelText(SectionText::DeflectionTitle));
  caption_ = MakeHeading(PanelText(LimitRatioText::RatioCaption));
  // Locked factors hide the caption and the row together, leaving the title alone.
  caption_->SetHiddenOverride(factorsLocked_);
  ratioRow_ = MakeRow();
  ratioRow_->SetTextFilter(RatioDecorator());
  ratioRow_->SetUnitKind(std::string(numeric::QuantityKindTags::Dimensionless));
  ratioRow_->SetOptionalEntry(true);
  ratioRow_->SetDisabled(IsReadOnly());
  ratioRow_->SetHiddenOverride(factorsLocked_);
  AddChildrenInOrder({title_, caption_, ratioRow_});
}

void SingleValuePanel::OnAttached() {
  ScreenSection::OnAttached();
  BindRow(ratioRow_.get(), [this](const Value& value) { CommitRatio(value); });
}

void SingleValuePanel::OnDetached() {
  UnbindRow(ratioRow_.get());
  ScreenSection::OnDetached();
}

void SingleValuePanel::RefreshFrom(screens::DesignSource& source) {
  if (!ratioRow_) return;
  const auto parameters = source.GetDesignParameters();
  Value ratio;
  // Missing parameters and a missing ratio both leave the value empty, and the row is then shown
  // blank.
  if (parameters && parameters->SegmentRatio) {
    ratio = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, parameters->SegmentRatio->ToDouble());
  }
  auto state = NewEditState(*ratioRow_, ratio, numeric::QuantityKind::Dimensionless);
  // The limit belongs to the edit state, which is replaced on every refresh, so it has to be set
  // again each time.
  state->SetLowerLimit(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Dimensionless, kMinimumRatio));
  ratioRow_->SetEditState(std::move(state));
  ratioRow_->Refresh();
  InvalidateLayout();
}

void SingleValuePanel::LayoutChildren() {
  // A panel 300 wide with a padding of 10 on each side gives its children 280.
  const double width = Bounds().Width() - Padding().Left - Padding().Right;
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(Padding().Left, Padding().Top), width, 0.0);
}

void SingleValuePanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  ApplyTheme();
  // The tree can change before BuildContent has run; the row and both headings are still null
  // then.
  if (!ratioRow_) return;
  StyleRow(*ratioRow_, IsReadOnly(), std::nullopt);
  PostHeadingStyles({title_, caption_});
}

}  // namespace ui::results
