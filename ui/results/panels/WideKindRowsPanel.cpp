/*
 * Shows the tension factors of the design parameters as editable rows, with the factors of the
 * last check as defaults beside the stored values. BuildContent creates the rows, OnAttached ties
 * their commits to FieldBinder setters, and RefreshFrom fills them again from the design source
 * and the check outcomes. RefreshFrom also decides which parts are visible, so it ends by asking
 * for a new layout. OnTreeChanged gathers the same rows for styling and, like RefreshFrom, copes
 * with being called before the rows exist.
 */
#include "ui/results/panels/WideKindRowsPanel.h"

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

// The filter is a function-local static, so the returned reference stays valid for any row that
// holds it. It ignores the flag it is given and puts the area label on each text.
const InputPanel::TextFilter& AreaFactorDecorator() {
  static const InputPanel::TextFilter kDecorator = [](const std::string& text, bool) -> std::optional<std::string> {
    return FactorPanel::Labelled(WideKindRowsPanel::kAreaLabel, text);
  };
  return kDecorator;
}

}  // namespace

void WideKindRowsPanel::BuildContent() {
  ScreenSection::BuildContent();
  MakeTitle(PanelText(FactorPanelText::TensionTitle));
  yielding_ = MakePair(kYieldingSubscript);
  ruptureHeading_ = MakeHeading(PanelText(FactorPanelText::RuptureHeading));
  rupture_ = MakePair(kRuptureSubscript);
  areaHeading_ = MakeHeading(PanelText(FactorPanelText::AreaFactorHeading));
  areaRow_ = MakeInputRow(numeric::QuantityKindTags::Dimensionless);
  areaRow_->SetTextFilter(AreaFactorDecorator());
  // Title() and all the rows must exist by now, because the list takes the pointers as they are at
  // this moment.
  AddChildrenInOrder({Title(), yielding_.SafetyCaption, yielding_.SafetyRow, yielding_.ResistanceCaption,
                      yielding_.ResistanceRow, ruptureHeading_, rupture_.SafetyCaption, rupture_.SafetyRow,
                      rupture_.ResistanceCaption, rupture_.ResistanceRow, areaHeading_, areaRow_});
}

void WideKindRowsPanel::OnAttached() {
  ScreenSection::OnAttached();
  using navigation::FieldBinder;
  BindPair(yielding_, &FieldBinder::SetTensionYieldOmega, &FieldBinder::SetTensionYieldPhi);
  BindPair(rupture_, &FieldBinder::SetTensionRuptureOmega, &FieldBinder::SetTensionRupturePhi);
  // The area factor has a single setter, so it is bound on its own and not through BindPair, which
  // takes an omega and a phi setter.
  BindRow(areaRow_.get(), RowCommitClosure::HandlerSetter(&FieldBinder::SetTensionFactor));
}

// Undoes OnAttached row by row before the base class detaches. A row bound there needs its
// matching unbind here.
void WideKindRowsPanel::OnDetached() {
  UnbindPair(yielding_);
  UnbindPair(rupture_);
  UnbindRow(areaRow_.get());
  ScreenSection::OnDetached();
}

void WideKindRowsPanel::RefreshFrom(screens::DesignSource& source) {
  // The area row is the last one BuildContent makes, so its presence stands for all the others.
  if (!areaRow_) return;
  const auto parameters = source.GetDesignParameters();
  const engine::records::DesignParameters none;
  // Without design parameters the default-constructed record is read instead, so the code below
  // needs no null checks. The reference points either into parameters or at the local none, and
  // both live until the method ends.
  const engine::records::DesignParameters& p = parameters ? *parameters : none;
  const auto* checks = CheckSet();
  const auto* outcomes = Outcomes();
  const engine::records::TensionFactorSet* factors = checks && checks->Tension ? &*checks->Tension : nullptr;
  // Gives the factor the last check used, or nullopt when no tension factors are present, so a row
  // then gets no default.
  const auto used = [&](double engine::records::TensionFactorSet::*field) {
    return factors ? std::optional<double>(factors->*field) : std::nullopt;
  };
  const auto* tension = outcomes && outcomes->Tension ? &*outcomes->Tension : nullptr;
  const bool yielding = tension && tension->YieldingStrength.has_value();
  const bool rupture = tension && tension->RuptureStrength.has_value();
  using T = engine::records::TensionFactorSet;
  RefreshPair(yielding_, p.TensionYieldSafetyFactor, p.TensionYieldResistanceFactor, used(&T::OmegaYielding),
              used(&T::PhiYielding), yielding);
  RefreshPair(rupture_, p.TensionRuptureSafetyFactor, p.TensionRuptureResistanceFactor, used(&T::OmegaRupture),
              used(&T::PhiRupture), rupture);

  // The stored ratio is the edit state, limited to the range from 0 to kAreaFactorMaximum, while
  // the ratio the check used is only the default.
  areaRow_->SetEditState(LimitedState(*areaRow_, FactorValue(p.EffectiveAreaRatio), numeric::QuantityKind::Dimensionless,
                                      0.0, true, kAreaFactorMaximum));
  areaRow_->SetDefaultValue(FactorValue(used(&T::EffectiveAreaRatio)));
  // The area factor belongs to rupture, so its heading and row hide together with the rupture
  // heading.
  ruptureHeading_->SetHiddenOverride(!rupture);
  areaHeading_->SetHiddenOverride(!rupture);
  areaRow_->SetHiddenOverride(!rupture);
  areaRow_->Refresh();
  InvalidateLayout();
}

void WideKindRowsPanel::LayoutChildren() { StackChildren(); }

void WideKindRowsPanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  // A tree change can arrive before BuildContent has run; then only the theme is applied, since
  // the rows below would be null.
  if (!areaRow_) {
    ApplyTheme();
    return;
  }
  std::vector<std::shared_ptr<framework::PeerControlC>> captions;
  std::vector<std::shared_ptr<sketch::ResultRow>> rows;
  StylePairInto(yielding_, captions, rows);
  StylePairInto(rupture_, captions, rows);
  // The rupture heading is not added to this list, since it gets its own size and font below.
  captions.push_back(areaHeading_);
  rows.push_back(areaRow_);
  StylePanel(std::move(captions), rows, {});
  // The rupture heading in the bold 12-point font and the heading colours, 33 high.
  ruptureHeading_->SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, 33.0));
  PostBoldHeading(ruptureHeading_, false);
}

}  // namespace ui::results
