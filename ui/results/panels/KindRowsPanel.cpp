/*
 * Shows and edits the compression factors of a design: a safety and resistance pair, then three
 * effective-length factors. BuildContent creates the rows in three groups, OnAttached connects
 * them to FieldBinder setters, and RefreshFrom fills them from two places: the stored parameters
 * supply the entered values, and the last check supplies the factors it used and decides what is
 * visible. Layout puts the main group in a centred column with the other two side by side beneath
 * it. Refresh, layout and styling can run before the content exists, so each tests a member that
 * BuildContent sets.
 */
#include "ui/results/panels/KindRowsPanel.h"

#include <string>

#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/DesignParameters.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/MarginSections.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

void KindRowsPanel::BuildContent() {
  ScreenSection::BuildContent();
  MakeTitle(PanelText(FactorPanelText::CompressionTitle));
  factors_ = MakePair(kCompressionSubscript);
  lengthHeading_ = MakeHeading(PanelText(FactorPanelText::LengthFactorHeading));
  // Each call makes its own caption, because the subscript is set on the caption object and a
  // shared one would show the same letter on all three rows.
  const auto lengthRow = [this](const char* subscript) {
    auto row = MakeInputRow(numeric::QuantityKindTags::Dimensionless);
    auto caption = geometry::LabelLayout::InitWithContent(kLengthFactorSymbol);
    caption->SetSubscript(subscript);
    row->SetCaption(std::move(caption));
    return row;
  };
  lengthRowA_ = lengthRow("x");
  lengthRowB_ = lengthRow("y");
  lengthRowC_ = lengthRow("z");
  lengthRowA_->SetHiddenOverride(true);
  // RefreshFrom switches the overrides of the x and y rows but leaves this one alone, so the z row
  // takes no part in the visible layout.
  lengthRowC_->SetHiddenOverride(true);
  mainGroup_ = std::make_shared<PanelColumn>();
  mainGroup_->AddChildrenInOrder({Title(), factors_.SafetyCaption, factors_.SafetyRow, factors_.ResistanceCaption,
                                  factors_.ResistanceRow, lengthHeading_});
  leftGroup_ = std::make_shared<PanelColumn>();
  leftGroup_->AddChildrenInOrder({lengthRowA_, lengthRowC_});
  rightGroup_ = std::make_shared<PanelColumn>();
  rightGroup_->AddChildrenInOrder({lengthRowB_});
  AddChildrenInOrder({mainGroup_, leftGroup_, rightGroup_});
}

void KindRowsPanel::OnAttached() {
  ScreenSection::OnAttached();
  using navigation::FieldBinder;
  using Setter = RowCommitClosure::HandlerSetter;
  BindPair(factors_, &FieldBinder::SetCompressionOmega, &FieldBinder::SetCompressionPhi);
  // Naming the handler form picks the BindRow overload whose closure passes the panel, the
  // controller and the value to the binder.
  BindRow(lengthRowA_.get(), Setter(&FieldBinder::SetCompressionFactorA));
  BindRow(lengthRowB_.get(), Setter(&FieldBinder::SetCompressionFactorB));
  BindRow(lengthRowC_.get(), Setter(&FieldBinder::SetCompressionFactorC));
}

// Rows are released before the base class detaches, the reverse of OnAttached. UnbindRow accepts
// null, so length rows that were never built pass through.
void KindRowsPanel::OnDetached() {
  UnbindPair(factors_);
  for (const auto& row : {lengthRowA_, lengthRowB_, lengthRowC_}) UnbindRow(row.get());
  ScreenSection::OnDetached();
}

void KindRowsPanel::RefreshFrom(screens::DesignSource& source) {
  if (!lengthRowA_) return;
  const auto parameters = source.GetDesignParameters();
  const engine::records::DesignParameters none;
  // A source without parameters is read as a default record. The local record is declared outside
  // the conditional so that this reference stays valid for the whole method.
  const engine::records::DesignParameters& p = parameters ? *parameters : none;
  const auto* checks = CheckSet();
  const auto* outcomes = Outcomes();
  // Points into the check set and is null when compression was not checked. It is separate from
  // the show flag, which comes from the outcomes, so hidden rows are still given their values.
  const engine::records::ResistanceFactorSet* used = checks && checks->Compression ? &*checks->Compression : nullptr;
  const bool show = outcomes && outcomes->Compression.has_value();
  RefreshPair(factors_, p.CompressionSafetyFactor, p.CompressionResistanceFactor,
              used ? std::optional<double>(used->Omega) : std::nullopt,
              used ? std::optional<double>(used->Phi) : std::nullopt, show);

  // An unset K shows the factor the check used, so a cleared row never reads blank while the
  // check had one.
  struct LengthRow {
    sketch::ResultRow* Row;
    // A reference into the parameters or the default record, so these entries must not outlive
    // this method.
    const std::optional<numeric::Decimal>& Override;
    std::optional<double> Used;
  };
  const LengthRow rows[] = {
      {lengthRowA_.get(), p.EffectiveLengthFactorX, used ? used->EffectiveLengthFactorX : std::nullopt},
      {lengthRowB_.get(), p.EffectiveLengthFactorY, used ? used->EffectiveLengthFactorY : std::nullopt},
      {lengthRowC_.get(), p.EffectiveLengthFactorZ,
       used ? std::optional<double>(used->EffectiveLengthFactorZ) : std::nullopt},
  };
  const double limit = navigation::FieldBinder::FactorLimit().BaseValue();
  for (const LengthRow& row : rows) {
    // The entered factor goes into the edit state and the used one into the default value, which
    // keeps them apart. With nothing entered and a used factor of 1.0, the state is empty and the
    // default is 1.0; an entered 2.0 sets the state to 2.0 and leaves the default at 1.0.
    row.Row->SetEditState(LimitedState(*row.Row, FactorValue(row.Override), numeric::QuantityKind::Dimensionless, 0.0,
                                       true, limit));
    row.Row->SetDefaultValue(FactorValue(row.Used));
    row.Row->Refresh();
  }
  lengthHeading_->SetHiddenOverride(!show);
  lengthRowA_->SetHiddenOverride(!show);
  lengthRowB_->SetHiddenOverride(!show);
  // Changed visibility changes the stacked heights, so the panel and the groups holding the rows
  // all need a new layout.
  InvalidateLayout();
  for (const auto& group : {mainGroup_, leftGroup_, rightGroup_}) group->InvalidateLayout();
}

// With padding of 15, a main group of 200 and columns of 50 and 40, the height is 200 + 45 + 50 =
// 295. Before the content is built only the 45 of padding is reported.
double KindRowsPanel::MeasureHeight(double width) const {
  // The length-factor columns start one top padding below the main group, as laid out.
  const double vertical = 2.0 * Padding().Top + Padding().Bottom;
  if (!mainGroup_) return vertical;
  return mainGroup_->MeasureHeight(width) + vertical +
         OrderedMax(leftGroup_->MeasureHeight(width), rightGroup_->MeasureHeight(width));
}

void KindRowsPanel::LayoutChildren() {
  if (!mainGroup_) return;
  using framework::LayoutMetrics;
  // At width 375 without a full-width separator, 132 is kept free: the column is 243 wide and
  // starts at 66. Each half is (243 - 15) / 2 = 114, so the right group starts at 66 + 114 + 15 =
  // 195 and ends at 309, the column's right edge.
  const MarginColumn column = MarginColumnOf(Bounds().Width(), kReserve, FullWidthSeparator());
  const double top = Padding().Top;
  const double mainHeight = mainGroup_->MeasureHeight(column.Width);
  mainGroup_->SetFrame(geometry::Box2D::Init(column.Left, top, column.Width, mainHeight));
  const double pad = LayoutMetrics::Snap(44.0 / 3.0);
  const double half = LayoutMetrics::Snap((column.Width - pad) * 0.5);
  const double y = top + mainHeight + top;
  leftGroup_->SetFrame(geometry::Box2D::Init(column.Left, y, half, leftGroup_->MeasureHeight(half)));
  rightGroup_->SetFrame(geometry::Box2D::Init(column.Left + half + pad, y, half, rightGroup_->MeasureHeight(half)));
  // The groups only receive frames here; invalidating them makes them stack their own rows again
  // at the new widths.
  for (const auto& group : {mainGroup_, leftGroup_, rightGroup_}) group->InvalidateLayout();
}

void KindRowsPanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  if (!lengthRowA_) {
    ApplyTheme();
    return;
  }
  // The pair's captions and rows are gathered with the length heading and rows, so one StylePanel
  // call treats them alike. Before the content exists only the padding is applied.
  std::vector<std::shared_ptr<framework::PeerControlC>> captions;
  std::vector<std::shared_ptr<sketch::ResultRow>> rows;
  StylePairInto(factors_, captions, rows);
  captions.push_back(lengthHeading_);
  rows.insert(rows.end(), {lengthRowA_, lengthRowB_, lengthRowC_});
  StylePanel(std::move(captions), rows, {});
}

}  // namespace ui::results
