/*
 * Supplies the shared machinery of the design-factor panels: making, binding, refreshing and
 * styling rows, and reading the last result. A derived panel makes its rows while building, binds
 * them when attached, and passes overrides and used values to RefreshPair on each refresh. The
 * stored design code decides there which row of a pair is visible, while both rows are kept up to
 * date. Setting a code or a result only stores it, so a refresh must follow before the rows
 * change. Row styles apply at once, but heading fonts and colours are posted to the main loop.
 */
#include "ui/results/panels/FactorPanel.h"

#include <utility>

#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/strengths/DesignCode.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

using numeric::Quantity;
using numeric::QuantityKind;

// The missing code is tested first, which also makes the dereferences after it valid. An
// unrecognised key gives None, so both rows of a pair are hidden and no factor is shown under a
// code it may not belong to.
FactorRowKind FactorRowKindOf(const std::optional<std::string>& designCode) {
  using engine::checks::DesignCodeKey;
  if (!designCode || *designCode == DesignCodeKey::AllowableStress) return FactorRowKind::Safety;
  if (*designCode == DesignCodeKey::StrengthDesign || *designCode == DesignCodeKey::PartialFactor) {
    return FactorRowKind::Resistance;
  }
  return FactorRowKind::None;
}

// Shares ownership of the result and touches no row; the next refresh reads it.
void FactorPanel::SetLastResult(std::shared_ptr<const engine::calculation::CalculationResult> result) {
  lastResult_ = std::move(result);
}

// The pointer is borrowed from the stored result, so use it within one refresh and do not keep it
// across SetLastResult, which may release the object behind it. Null means there is no result or
// that the result carries no check set.
const engine::checks::DesignCheckSet* FactorPanel::CheckSet() const {
  return lastResult_ && lastResult_->Checks ? lastResult_->Checks.get() : nullptr;
}

const engine::checks::CheckRunResults* FactorPanel::Outcomes() const {
  return lastResult_ && lastResult_->CheckResults ? lastResult_->CheckResults.get() : nullptr;
}

void FactorPanel::MakeTitle(const std::string& text) { title_ = MakeHeading(text); }

// The lock and the read-only state are read while the rows are made, so the creator has to set
// them before the panel is built. Either one is enough to disable both rows.
FactorRowPair FactorPanel::MakePair(const char* subscript) const {
  const bool locked = IsReadOnly() || factorsLocked_;
  const auto makeRow = [&](const char* symbol) {
    auto row = MakeInputRow(numeric::QuantityKindTags::Dimensionless);
    auto caption = geometry::LabelLayout::InitWithContent(symbol);
    caption->SetSubscript(subscript);
    row->SetCaption(std::move(caption));
    // Replaces the state MakeInputRow has just set from the read-only flag alone, adding the
    // factor lock. Other input rows, such as the unbraced length, are not affected by the lock.
    row->SetDisabled(locked);
    return row;
  };
  FactorRowPair pair;
  pair.SafetyCaption = MakeHeading(PanelText(FactorPanelText::SafetyCaption));
  pair.SafetyRow = makeRow(kSafetySymbol);
  pair.ResistanceCaption = MakeHeading(PanelText(FactorPanelText::ResistanceCaption));
  pair.ResistanceRow = makeRow(kResistanceSymbol);
  return pair;
}

std::shared_ptr<sketch::ResultRow> FactorPanel::MakeInputRow(std::string_view tag) const {
  auto row = MakeRow();
  row->SetUnitKind(std::string(tag));
  // Optional entry lets the row stand without a value of its own, which is the state in which its
  // default, the value in force, is shown.
  row->SetOptionalEntry(true);
  row->SetDisabled(IsReadOnly());
  return row;
}

// Always disabled, whatever the panel's read-only state, because the row presents a calculated
// result. A null caption is accepted here so that a derived panel can set the real one later, as
// the moment rows do.
std::shared_ptr<sketch::ResultRow> FactorPanel::MakeDisplayRow(std::shared_ptr<geometry::ILabelContent> caption) const {
  auto row = MakeRow();
  row->SetCaption(std::move(caption));
  row->SetFixedDigits(false);
  row->SetDisabled(true);
  return row;
}

// Both rows are bound even though at most one is visible, so a change of design code needs only a
// refresh and no new binding.
void FactorPanel::BindPair(const FactorRowPair& pair, RowCommitClosure::HandlerSetter safety,
                           RowCommitClosure::HandlerSetter resistance) {
  BindRow(pair.SafetyRow.get(), std::move(safety));
  BindRow(pair.ResistanceRow.get(), std::move(resistance));
}

void FactorPanel::UnbindPair(const FactorRowPair& pair) {
  UnbindRow(pair.SafetyRow.get());
  UnbindRow(pair.ResistanceRow.get());
}

void FactorPanel::RefreshPair(const FactorRowPair& pair, const std::optional<numeric::Decimal>& safety,
                              const std::optional<numeric::Decimal>& resistance, std::optional<double> usedSafety,
                              std::optional<double> usedResistance, bool show) const {
  // One row stands for the whole pair: MakePair fills all four members together, so a null here
  // means the pair has not been made.
  if (!pair.SafetyRow) return;
  // Ω includes its lower limit and φ excludes it: an Ω of 1 is within range, a φ of 0 is not, and
  // a φ of 1 is. The override goes into the edit state and the used factor into the default, which
  // keeps an entered value distinct from one the check chose.
  pair.SafetyRow->SetEditState(LimitedState(*pair.SafetyRow, FactorValue(safety), QuantityKind::Dimensionless,
                                            FactorRowPair::kSafetyMinimum, false, FactorRowPair::kSafetyMaximum));
  pair.SafetyRow->SetDefaultValue(FactorValue(usedSafety));
  pair.ResistanceRow->SetEditState(LimitedState(*pair.ResistanceRow, FactorValue(resistance),
                                                QuantityKind::Dimensionless, 0.0, true,
                                                FactorRowPair::kResistanceMaximum));
  pair.ResistanceRow->SetDefaultValue(FactorValue(usedResistance));
  // `show` and the code must both agree. Under allowable stress with `show` true the Ω row and its
  // caption appear and the φ row and caption are hidden; with `show` false all four are hidden.
  const FactorRowKind kind = FactorRowKindOf(designCode_);
  const bool safetyShown = show && kind == FactorRowKind::Safety;
  const bool resistanceShown = show && kind == FactorRowKind::Resistance;
  pair.SafetyCaption->SetHiddenOverride(!safetyShown);
  pair.SafetyRow->SetHiddenOverride(!safetyShown);
  pair.ResistanceCaption->SetHiddenOverride(!resistanceShown);
  pair.ResistanceRow->SetHiddenOverride(!resistanceShown);
  pair.SafetyRow->Refresh();
  pair.ResistanceRow->Refresh();
}

// The limits are given in the kind's base unit, not in the unit the row displays, so callers pass
// them unconverted. Without an upper value no upper limit is set: an unbraced length before the
// first result is bounded only from below.
std::shared_ptr<sketch::ValueEditState> FactorPanel::LimitedState(const sketch::ResultRow& row, const Value& value,
                                                                 QuantityKind kind, double lower, bool lowerExclusive,
                                                                 std::optional<double> upper) {
  auto state = NewEditState(row, value, kind);
  state->SetLowerLimit(Quantity::FromBaseValue(kind, lower));
  state->SetIsLowerLimitExclusive(lowerExclusive);
  if (upper) state->SetUpperLimit(Quantity::FromBaseValue(kind, *upper));
  return state;
}

// An unset factor stays unset and does not become 0, so the row can fall back to its default. The
// decimal is converted to double only here, for display and editing; the stored override is not
// changed.
InputPanel::Value FactorPanel::FactorValue(const std::optional<numeric::Decimal>& factor) {
  if (!factor) return std::nullopt;
  return Quantity::Create(numeric::UnitDefinitions::Unitless(), factor->ToDouble());
}

InputPanel::Value FactorPanel::FactorValue(const std::optional<double>& factor) {
  if (!factor) return std::nullopt;
  return Quantity::FromBaseValue(QuantityKind::Dimensionless, *factor);
}

// The number is always read as a base-unit value and only its display unit changes: 3.048 m shows
// as 10 ft on a page that prefers feet. Without a controller, or when the page has no unit for the
// kind, the base unit stays.
InputPanel::Value FactorPanel::InPageUnit(std::optional<double> value, QuantityKind kind) const {
  if (!value) return std::nullopt;
  const Quantity quantity = Quantity::FromBaseValue(kind, *value);
  if (!Controller()) return quantity;
  const auto unit = Controller()->PageUnits().TryGetUnit(numeric::QuantityKindTags::TagOf(kind));
  return unit ? quantity.WithDisplayUnit(*unit) : quantity;
}

// Entry rows and display rows are styled differently: the first get the muted plain style and no
// rounded shape, the second the rounded style alone. The title's height is set immediately since
// layout depends on it, while its font and colour are posted.
void FactorPanel::StylePanel(std::vector<std::shared_ptr<framework::PeerControlC>> captions,
                             const std::vector<std::shared_ptr<sketch::ResultRow>>& rows,
                             const std::vector<std::shared_ptr<sketch::ResultRow>>& displayRows) {
  ApplyTheme();
  // A row without an entry shows the factor in force (or its empty text) in the muted colour, so
  // an entered override stands out.
  util::VisualStyle plain;
  plain.TextColor = GetDefaultStyle().Muted.Main;
  for (const auto& row : rows) {
    row->SetPlainStyle(plain);
    StyleRow(*row, IsReadOnly(), std::nullopt);
  }
  for (const auto& row : displayRows) StyleRow(*row, IsReadOnly(), RoundedRowStyle());
  if (title_) title_->SetRequestedSize(numeric::DoubleVector::CreateXY(0.0, 33.0));
  PostHeadingStyles(std::move(captions));
  PostBoldHeading(title_, true);
}

// The posted work holds only a weak reference, so a heading destroyed before the main loop runs it
// is skipped and not kept alive. The theme is looked up when the work runs, so a theme changed in
// the meantime is the one applied. Without a dispatcher nothing is posted.
void FactorPanel::PostBoldHeading(const std::shared_ptr<framework::PeerControlC>& heading, bool title) {
  const auto host = framework::DispatcherAccess::Current();
  if (!host || !heading) return;
  std::weak_ptr<framework::PeerControlC> weak = heading;
  host->RunOnMainThread([weak, title] {
    const auto label = weak.lock();
    const auto theme = framework::Theme::Current();
    if (!label || !theme) return;
    label->ForwardObjectB(title ? theme->FontB14() : theme->FontB12());
    label->ForwardPair(title ? theme->DefaultStyle().Text.Main : HeadingColors(theme->DefaultStyle()).Main);
  });
}

// Always returns a text; Labelled("K", "1.2") gives "K = 1.2". The optional return type matches
// what a row's text filter returns.
std::optional<std::string> FactorPanel::Labelled(const char* label, const std::string& text) {
  return std::string(label) + " = " + text;
}

// Adds both rows and both captions, hidden or not, so the row that appears after a change of
// design code already has its style. The caller's lists are appended to, not replaced.
void FactorPanel::StylePairInto(const FactorRowPair& pair,
                                std::vector<std::shared_ptr<framework::PeerControlC>>& captions,
                                std::vector<std::shared_ptr<sketch::ResultRow>>& rows) {
  captions.push_back(pair.SafetyCaption);
  captions.push_back(pair.ResistanceCaption);
  rows.push_back(pair.SafetyRow);
  rows.push_back(pair.ResistanceRow);
}

// Both side paddings come off the width: 320 points with 16 on each side leave 288, starting at x
// = 16.
void FactorPanel::StackChildren() {
  const double width = Bounds().Width() - Padding().Left - Padding().Right;
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(Padding().Left, Padding().Top), width, 0.0);
}

}  // namespace ui::results
