/*
 * Turns a result entry into labelled strength and demand rows. BuildContent makes the rows with
 * fixed figures and captions; Apply then changes only value texts and hidden states. An entry
 * applied before the rows exist is dropped, so Apply must run after building. Strengths of
 * compression, shear and tension come from the check results and their demands from a separate
 * evaluation, so one can be present without the other; flexure takes both from the evaluation.
 */
#include "ui/results/panels/ResultValueSections.h"

#include <utility>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/CheckResults.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/InputPanel.h"

namespace ui::results {

namespace {

using numeric::BoundedDouble;
using numeric::QuantityKind;

std::shared_ptr<geometry::LabelLayout> Symbol(const char* text, const char* subscript) {
  auto layout = geometry::LabelLayout::InitWithContent(text);
  layout->SetSubscript(subscript);
  return layout;
}

// The demand of a governing entry; absent when the entry was not made.
template <class T>
std::optional<BoundedDouble> DemandOf(const engine::analysis::CheckEntry<T>& entry) {
  if (!entry.Value) return std::nullopt;
  return entry.Value->Demand;
}

// The pointer looks into the entry's block and is null without check results. Callers use it
// within Apply and do not keep it.
const engine::checks::CheckRunResults* ChecksOf(const ResultEntry& entry) {
  const auto& checks = entry.Block().Checks();
  return checks ? &*checks : nullptr;
}

const engine::analysis::CheckEvaluation* DemandsOf(const ResultEntry& entry) {
  const auto& demands = entry.Block().Demands();
  return demands ? &*demands : nullptr;
}

// The tension strengths are plain doubles, while FormatValue takes bounded ones. An absent value
// stays absent instead of becoming zero, which section D needs for its hide rules.
std::optional<BoundedDouble> FromPlain(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  return BoundedDouble::FromDouble(*value);
}

}  // namespace

// --- ResultValueRow

ResultValueRow::ResultValueRow() : rowHeight_(framework::Theme::RowHeight) {}

numeric::DoubleVector ResultValueRow::Measure() const { return numeric::DoubleVector::CreateXY(0.0, rowHeight_); }

void ResultValueRow::DrawContent(geometry::IDrawingTarget& target) {
  TallLabeledControl::DrawContent(target);
  // The figure is optional and needs a text colour; without either, the row keeps what the base
  // class has drawn.
  if (!figure_) return;
  const util::VisualStyle style = GetEffectiveStyle();
  if (!style.TextColor) return;
  const geometry::SolidBrush brush(*style.TextColor);
  const geometry::FontSpec font = framework::Theme::Current()->Font12();
  const numeric::DoubleVector size = figure_->Measure(target, font);
  const double margin = framework::Theme::RowThirdSplit();
  // Right-aligns the figure one margin before the end of the leading column. With a leading width
  // of 60, a margin of 10 and a figure 20 wide, x is 30 and the figure ends at 50. In a row 40
  // high a figure 12 high gets y = 20 + 6 = 26, which centres it when y is its lower edge.
  figure_->Draw(target, font, &brush, LeadingWidth() - margin - size.X(), Bounds().Height() / 2.0 + size.Y() / 2.0);
}

// --- ResultValueSection

std::string ResultValueSection::FormatValue(const std::optional<BoundedDouble>& value, QuantityKind kind) const {
  const std::string_view tag = numeric::QuantityKindTags::TagOf(kind);
  // Without a controller there are no page units to convert to, so even a present value is
  // replaced by an empty one.
  if (!controller_) return ResultFormatter::FormatQuantity(NumberFormatContext{}, std::nullopt, tag);
  const auto& format = controller_->PageUnitContext();
  const NumberFormatContext context{controller_->PageUnits(), format.Text.value_or(std::string()), format.Code};
  return ResultFormatter::FormatQuantity(context, value, tag);
}

std::shared_ptr<geometry::ILabelContent> ResultValueSection::StrengthFigure(const char* action,
                                                                             const char* subscript) const {
  std::vector<std::shared_ptr<geometry::ILabelContent>> parts;
  // For the action P and the subscript c this gives P_n / Ω_c under allowable stress and φ_c P_n
  // otherwise. The choice is fixed in the figure when the row is made, so changing the flag later
  // leaves existing rows as they are.
  if (allowableStress_) {
    parts = {Symbol(action, kStrengthMark), geometry::LabelLayout::InitWithContent("/"), Symbol(kSafetyFactor, subscript)};
  } else {
    parts = {Symbol(kResistanceFactor, subscript), Symbol(action, kStrengthMark)};
  }
  return std::make_shared<geometry::InlineGroup>(std::move(parts));
}

std::shared_ptr<geometry::ILabelContent> ResultValueSection::DemandFigure(const char* action) {
  return Symbol(action, kDemandMark);
}

std::shared_ptr<ResultValueRow> ResultValueSection::MakeRow(std::shared_ptr<geometry::ILabelContent> figure,
                                                            const std::string& caption) const {
  auto row = std::make_shared<ResultValueRow>();
  row->SetDelayRelease(false);
  row->SetFigure(std::move(figure));
  row->SetCaption(caption);
  row->SetRowHeight(RowHeight());
  return row;
}

void ResultValueSection::ApplyDemandHidden(ResultValueRow& row, const std::optional<BoundedDouble>& demand) {
  // An unset override differs from false: it withdraws the state left by an earlier entry instead
  // of forcing the row to show.
  row.SetHiddenOverride(demand ? std::optional<bool>(demand->IsZero()) : std::nullopt);
}

void ResultValueSection::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  for (const auto& child : Children()) {
    // Children of other types are passed over, so a subclass may add some without breaking this
    // loop.
    if (auto* row = dynamic_cast<screens::TallLabeledControl*>(child.get())) {
      row->TakeThemeColors();
      row->Refresh();
    }
  }
}

void ResultValueSection::LayoutChildren() {
  // Both side paddings come off the width, but just the left one shifts the start: 320 with 16 on
  // each side gives rows 288 wide from x = 16.
  const double width = Bounds().Width() - Padding().Left - Padding().Right;
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(Padding().Left, Padding().Top), width, 0.0);
}

// --- The two-row twins

void TwoRowSection::BuildContent() {
  ScreenSection::BuildContent();
  // A virtual call answered by the concrete section. It belongs here and not in the constructor,
  // where the derived override would not yet be in effect.
  const RowLabels labels = Labels();
  strengthRow_ = MakeRow(StrengthFigure(labels.Action, labels.Subscript), labels.StrengthCaption);
  demandRow_ = MakeRow(DemandFigure(labels.Action), labels.DemandCaption);
  // The order of the children is the order of the stack, so the demand comes first although it is
  // made second.
  AddChildrenInOrder({demandRow_, strengthRow_});
}

void TwoRowSection::Show(const std::optional<BoundedDouble>& strength, const std::optional<BoundedDouble>& demand,
                         QuantityKind kind, bool hidden) {
  // Both rows are made in the same call, so testing one covers the other.
  if (!strengthRow_) return;
  demandRow_->SetValueText(FormatValue(demand, kind));
  strengthRow_->SetValueText(FormatValue(strength, kind));
  // The texts are written even when the section is hidden, so no value of an earlier entry is left
  // behind.
  SetHiddenOverride(hidden);
  ApplyDemandHidden(*demandRow_, demand);
  strengthRow_->Refresh();
  demandRow_->Refresh();
  InvalidateLayout();
}

TwoRowSection::RowLabels ResultValueSectionA::Labels() const {
  return {kAxialSymbol, "c", PanelText(AxialResultText::CompressionStrength),
          PanelText(AxialResultText::CompressionDemand)};
}

void ResultValueSectionA::Apply(const ResultEntry& entry) {
  const auto* checks = ChecksOf(entry);
  const auto* outcome = checks && checks->Compression ? &*checks->Compression : nullptr;
  const auto* demands = DemandsOf(entry);
  // A missing demand does not hide the section; it shows the strength with the formatter's fixed
  // text for the demand. A missing outcome or missing limits does hide it.
  Show(outcome ? outcome->DesignStrength : std::nullopt, demands ? DemandOf(demands->Compression) : std::nullopt,
       QuantityKind::Force, !outcome || !outcome->Limits);
}

TwoRowSection::RowLabels ResultValueSectionB::Labels() const {
  return {kMomentSymbol, "b", PanelText(FlexureResultText::Strength), PanelText(FlexureResultText::Demand)};
}

// Unlike its twins it does not read the check results: capacity and demand come from the same
// governing entry, so the two belong together.
void ResultValueSectionB::Apply(const ResultEntry& entry) {
  const auto* demands = DemandsOf(entry);
  const auto* flexure = demands && demands->Flexure.Value ? &*demands->Flexure.Value : nullptr;
  const auto capacity = flexure ? flexure->Capacity : std::nullopt;
  Show(capacity, flexure ? std::optional<BoundedDouble>(flexure->Demand) : std::nullopt, QuantityKind::Moment,
       !flexure || !capacity);
}

TwoRowSection::RowLabels ResultValueSectionC::Labels() const {
  return {kShearSymbol, "v", PanelText(ShearResultText::Strength), PanelText(ShearResultText::Demand)};
}

void ResultValueSectionC::Apply(const ResultEntry& entry) {
  const auto* checks = ChecksOf(entry);
  const auto* outcome = checks && checks->Shear ? &*checks->Shear : nullptr;
  const auto* demands = DemandsOf(entry);
  // The same rule as for compression: the outcome and its limits decide whether the section shows,
  // whatever the demand is.
  Show(outcome ? outcome->DesignStrength : std::nullopt, demands ? DemandOf(demands->Shear) : std::nullopt,
       QuantityKind::Force, !outcome || !outcome->Limits);
}

// --- D: tension

void ResultValueSectionD::BuildContent() {
  ScreenSection::BuildContent();
  // Both strengths carry the symbol P_n, so the subscripts t,y and t,r on the factor tell the two
  // figures apart.
  yieldingRow_ = MakeRow(StrengthFigure(kAxialSymbol, "t,y"), PanelText(AxialResultText::TensionYielding));
  ruptureRow_ = MakeRow(StrengthFigure(kAxialSymbol, "t,r"), PanelText(AxialResultText::TensionRupture));
  demandRow_ = MakeRow(DemandFigure(kAxialSymbol), PanelText(AxialResultText::TensionDemand));
  AddChildrenInOrder({demandRow_, yieldingRow_, ruptureRow_});
}

void ResultValueSectionD::Apply(const ResultEntry& entry) {
  if (!yieldingRow_) return;
  const auto* checks = ChecksOf(entry);
  const auto* outcome = checks && checks->Tension ? &*checks->Tension : nullptr;
  const auto yielding = outcome ? FromPlain(outcome->YieldingStrength) : std::nullopt;
  const auto rupture = outcome ? FromPlain(outcome->RuptureStrength) : std::nullopt;
  const auto* demands = DemandsOf(entry);
  const auto demand = demands ? DemandOf(demands->Tension) : std::nullopt;
  yieldingRow_->SetValueText(FormatValue(yielding, QuantityKind::Force));
  ruptureRow_->SetValueText(FormatValue(rupture, QuantityKind::Force));
  demandRow_->SetValueText(FormatValue(demand, QuantityKind::Force));
  // One strength is enough to show the section. With a yielding strength of 250 and no rupture
  // strength, the section and the yielding row show and the rupture row is hidden.
  SetHiddenOverride(!outcome || (!yielding && !rupture));
  ApplyDemandHidden(*demandRow_, demand);
  yieldingRow_->SetHiddenOverride(!yielding);
  ruptureRow_->SetHiddenOverride(!rupture);
  // Refreshed after the texts and hidden states are set; the layout follows last because hidden
  // rows change the stack.
  for (const auto& row : {yieldingRow_, ruptureRow_, demandRow_}) row->Refresh();
  InvalidateLayout();
}

}  // namespace ui::results
