/*
 * Edits the shear factors and the stiffener spacing, and shows beside them what the last check
 * used. BuildContent creates the rows, OnAttached binds them to field binder setters and
 * OnDetached unbinds them. RefreshFrom combines two sources: the design parameters hold the user's
 * entries, while the check results supply defaults and decide what is visible.
 */
#include "ui/results/panels/PositiveValuesPanel.h"

#include <string>

#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/DesignParameters.h"
#include "numeric/QuantityKindTags.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

// It captures nothing, so one static filter can serve the spacing row of every panel.
const InputPanel::TextFilter& SpacingDecorator() {
  static const InputPanel::TextFilter kDecorator = [](const std::string& text, bool) -> std::optional<std::string> {
    return FactorPanel::Labelled(PositiveValuesPanel::kSpacingLabel, text);
  };
  return kDecorator;
}

}  // namespace

void PositiveValuesPanel::BuildContent() {
  ScreenSection::BuildContent();
  MakeTitle(PanelText(FactorPanelText::ShearTitle));
  factors_ = MakePair(kShearSubscript);
  spacingHeading_ = MakeHeading(PanelText(FactorPanelText::SpacingHeading));
  spacingRow_ = MakeInputRow(numeric::QuantityKindTags::Length);
  spacingRow_->SetTextFilter(SpacingDecorator());
  AddChildrenInOrder({Title(), factors_.SafetyCaption, factors_.SafetyRow, factors_.ResistanceCaption,
                      factors_.ResistanceRow, spacingHeading_, spacingRow_});
}

void PositiveValuesPanel::OnAttached() {
  ScreenSection::OnAttached();
  using navigation::FieldBinder;
  // The setters follow the order of the pair: omega for the safety factor, phi for the resistance
  // factor.
  BindPair(factors_, &FieldBinder::SetShearOmega, &FieldBinder::SetShearPhi);
  BindRow(spacingRow_.get(), RowCommitClosure::HandlerSetter(&FieldBinder::SetParameterQuantityB));
}

void PositiveValuesPanel::OnDetached() {
  UnbindPair(factors_);
  UnbindRow(spacingRow_.get());
  ScreenSection::OnDetached();
}

void PositiveValuesPanel::RefreshFrom(screens::DesignSource& source) {
  if (!spacingRow_) return;
  const auto parameters = source.GetDesignParameters();
  // Stands in when the source has no parameters. It must be declared before p, which may refer to
  // it for the rest of the method.
  const engine::records::DesignParameters none;
  const engine::records::DesignParameters& p = parameters ? *parameters : none;
  const auto* checks = CheckSet();
  const auto* outcomes = Outcomes();
  // The conditional yields a temporary optional, and binding it to a const reference keeps it
  // alive to the end of the method.
  const auto& shear = checks ? checks->Shear : std::nullopt;
  RefreshPair(factors_, p.ShearSafetyFactor, p.ShearResistanceFactor,
              shear ? std::optional<double>(shear->Omega) : std::nullopt,
              shear ? std::optional<double>(shear->Phi) : std::nullopt, outcomes && outcomes->Shear.has_value());

  spacingRow_->SetEditState(LimitedState(*spacingRow_, p.StiffenerSpacing, numeric::QuantityKind::Length, 0.0, true,
                                         std::nullopt));
  // The check's spacing becomes the default value and the user's own entry stays in the edit
  // state, so the two are not mixed.
  spacingRow_->SetDefaultValue(InPageUnit(shear ? shear->StiffenerSpacing : std::nullopt, numeric::QuantityKind::Length));
  const bool spacingShown = shear && shear->StiffenersApply;
  spacingHeading_->SetHiddenOverride(!spacingShown);
  spacingRow_->SetHiddenOverride(!spacingShown);
  spacingRow_->Refresh();
  InvalidateLayout();
}

void PositiveValuesPanel::LayoutChildren() { StackChildren(); }

void PositiveValuesPanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  // Before BuildContent there are no rows to collect, so just the theme is applied.
  if (!spacingRow_) {
    ApplyTheme();
    return;
  }
  std::vector<std::shared_ptr<framework::PeerControlC>> captions;
  std::vector<std::shared_ptr<sketch::ResultRow>> rows;
  // Adds the pair's captions and rows to both lists; the spacing heading and row follow, so one
  // StylePanel call covers them together.
  StylePairInto(factors_, captions, rows);
  captions.push_back(spacingHeading_);
  rows.push_back(spacingRow_);
  StylePanel(std::move(captions), rows, {});
}

}  // namespace ui::results
