/*
 * Builds and refreshes the flexure section of the design parameters: a factor row pair, an
 * unbraced length entry and two display-only lines that pair a limiting length with a moment.
 * BuildContent creates the elements once, and attaching and detaching bind and unbind the editable
 * rows. Each refresh combines two inputs, the overrides stored in the design source and the last
 * calculation result handed to the base panel, and turns them into edit states, defaults and
 * visibility. A new result or design code therefore reaches the rows only through a refresh. The
 * tree-change and refresh steps leave early while the rows do not exist yet.
 */
#include "ui/results/panels/DetailPanel.h"

#include <string>
#include <vector>

#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/DesignParameters.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/FieldBinder.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/panels/MarginSections.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::results {

namespace {

using numeric::QuantityKind;

// The subscript goes into the layout as a part of its own, so "L" with "p" is drawn as L with a
// lowered p and not as the text "Lp".
std::shared_ptr<geometry::LabelLayout> FlexureSymbol(const char* text, const char* subscript) {
  auto layout = geometry::LabelLayout::InitWithContent(text);
  layout->SetSubscript(subscript);
  return layout;
}

// The filter is built on the first call and lives until the program ends, so the returned
// reference stays valid for every panel. It picks the label by whether the value was entered: the
// text "3 m" becomes "Lb = 3 m" for an entry and "Lb used = 3 m" for the default of the last
// check.
const InputPanel::TextFilter& UnbracedDecorator() {
  static const InputPanel::TextFilter kDecorator = [](const std::string& text,
                                                     bool entered) -> std::optional<std::string> {
    return std::string(entered ? DetailPanel::kEnteredLabel : DetailPanel::kUsedLabel) + text;
  };
  return kDecorator;
}

// Mp/Ωb or φb Mp; 0.7FySx/Ωb or φb 0.7FySx.
std::shared_ptr<geometry::ILabelContent> MomentFigure(bool allowableStress,
                                                      std::vector<std::shared_ptr<geometry::ILabelContent>> moment) {
  // The order of the parts differs by code: dividing puts the moment first, then "/" and Ω, while
  // multiplying puts φ in front. For the parts {0.7Fy, Sx} the first gives 0.7Fy Sx / Ωb and the
  // second φb 0.7Fy Sx.
  std::vector<std::shared_ptr<geometry::ILabelContent>> parts;
  if (allowableStress) {
    parts = std::move(moment);
    parts.push_back(geometry::LabelLayout::InitWithContent("/"));
    parts.push_back(FlexureSymbol(FactorPanel::kSafetySymbol, DetailPanel::kFlexureSubscript));
  } else {
    parts.push_back(FlexureSymbol(FactorPanel::kResistanceSymbol, DetailPanel::kFlexureSubscript));
    parts.insert(parts.end(), moment.begin(), moment.end());
  }
  return std::make_shared<geometry::InlineGroup>(std::move(parts));
}

}  // namespace

// --- PanelLine

PanelLine::PanelLine(std::shared_ptr<framework::Element> first, std::shared_ptr<framework::Element> second)
    : first_(std::move(first)), second_(std::move(second)) {}

// The second start is width - (width - gap) / 2, which equals (width + gap) / 2. For a width of
// 300 and a gap of 20 the halves are 140 wide and the second starts at 160, so it ends at 300.
// Both numbers are snapped separately, after the exact division.
PanelLine::Halves PanelLine::HalvesOf(double width, double gap) {
  using framework::LayoutMetrics;
  return {LayoutMetrics::Snap((width - gap) * 0.5), LayoutMetrics::Snap(width - (width - gap) * 0.5)};
}

void PanelLine::BuildContent() { AddChildrenInOrder({first_, second_}); }

// Only the first element decides the height, and it is measured at the full line width, not at its
// half. The second gets the same height in LayoutChildren, so it must fit into what the first one
// needs.
double PanelLine::MeasureHeight(double width) const { return first_ ? first_->MeasureHeight(width) : 0.0; }

// Both elements are required: with either one null neither gets a frame. The gap is 44/3, about
// 14.67 points, before snapping.
void PanelLine::LayoutChildren() {
  if (!first_ || !second_) return;
  const double height = Bounds().Height();
  const Halves halves = HalvesOf(Bounds().Width(), framework::LayoutMetrics::Snap(44.0 / 3.0));
  first_->SetFrame(geometry::Box2D::Init(0.0, 0.0, halves.Width, height));
  second_->SetFrame(geometry::Box2D::Init(halves.SecondX, 0.0, halves.Width, height));
}

// --- DetailPanel

void DetailPanel::BuildContent() {
  ScreenSection::BuildContent();
  MakeTitle(PanelText(FactorPanelText::FlexureTitle));
  factors_ = MakePair(kFlexureSubscript);
  unbracedHeading_ = MakeHeading(PanelText(FactorPanelText::UnbracedLengthHeading));
  lpHeading_ = MakeHeading(PanelText(FactorPanelText::LpHeading));
  lrHeading_ = MakeHeading(PanelText(FactorPanelText::LrHeading));
  // The filter and the empty text cover the three states of this row: an entered length, the
  // length the check used, and neither of them.
  unbracedRow_ = MakeInputRow(numeric::QuantityKindTags::Length);
  unbracedRow_->SetTextFilter(UnbracedDecorator());
  unbracedRow_->SetEmptyText(kEmptyText);
  lpRow_ = MakeDisplayRow(FlexureSymbol(kLengthSymbol, "p"));
  plasticRow_ = MakeDisplayRow(nullptr);
  lrRow_ = MakeDisplayRow(FlexureSymbol(kLengthSymbol, "r"));
  limitingRow_ = MakeDisplayRow(nullptr);
  // These tags must be set before the first refresh, because RefreshFrom copies each row's unit
  // kind into the edit state it creates.
  for (const auto& row : {lpRow_, lrRow_}) row->SetUnitKind(std::string(numeric::QuantityKindTags::Length));
  for (const auto& row : {plasticRow_, limitingRow_}) row->SetUnitKind(std::string(numeric::QuantityKindTags::Moment));
  UpdateMomentSymbols();
  // The four display rows become children of the two lines, not of the panel, so the stack below
  // places each line as one element and the line places its rows.
  lpLine_ = std::make_shared<PanelLine>(lpRow_, plasticRow_);
  lrLine_ = std::make_shared<PanelLine>(lrRow_, limitingRow_);
  AddChildrenInOrder({Title(), factors_.SafetyCaption, factors_.SafetyRow, factors_.ResistanceCaption,
                      factors_.ResistanceRow, unbracedHeading_, unbracedRow_, lpHeading_, lpLine_, lrHeading_,
                      lrLine_});
}

// Runs at the end of row creation and again on each refresh, since the design code can be set in
// between. No code counts as allowable stress and gives the Ω form; every other code, even an
// unknown one, gives the φ form.
void DetailPanel::UpdateMomentSymbols() {
  if (!plasticRow_) return;
  const bool allowableStress = FactorRowKindOf(DesignCode()) == FactorRowKind::Safety;
  plasticRow_->SetCaption(MomentFigure(allowableStress, {FlexureSymbol(kMomentSymbol, "p")}));
  limitingRow_->SetCaption(MomentFigure(allowableStress, {FlexureSymbol("0.7F", "y"), FlexureSymbol("S", "x")}));
}

// The pair and the unbraced length are the only rows bound to a setter; the limit rows show
// results and have nothing to commit. The base attaches first, and OnDetached runs the reverse
// order, unbinding before the base detaches.
void DetailPanel::OnAttached() {
  ScreenSection::OnAttached();
  using navigation::FieldBinder;
  BindPair(factors_, &FieldBinder::SetFlexureOmega, &FieldBinder::SetFlexurePhi);
  BindRow(unbracedRow_.get(), RowCommitClosure::HandlerSetter(&FieldBinder::SetParameterQuantityA));
}

void DetailPanel::OnDetached() {
  UnbindPair(factors_);
  UnbindRow(unbracedRow_.get());
  ScreenSection::OnDetached();
}

// Overrides come from the source, while limits, used factors and moments come from the last
// result. Each pointer below may be null, before the first result or when flexure was not checked,
// and each use tests for it, so the rows then get empty values.
void DetailPanel::RefreshFrom(screens::DesignSource& source) {
  if (!unbracedRow_) return;
  const auto parameters = source.GetDesignParameters();
  const engine::records::DesignParameters none;
  // An empty default record stands in for absent parameters, so the code below reads one reference
  // without further null tests.
  const engine::records::DesignParameters& p = parameters ? *parameters : none;
  const auto* checks = CheckSet();
  const auto* outcomes = Outcomes();
  const engine::records::FlexureCheckSetup* flexure = checks && checks->Flexure ? &*checks->Flexure : nullptr;
  const engine::records::LateralBucklingLimits* limits = flexure ? flexure->LateralBucklingLimits.get() : nullptr;

  // The second flag includes the first, so the unbraced length never shows without the limit rows.
  // The first also guards the dereference of flexure in the second.
  showsBucklingLimits_ = flexure && flexure->HasLateralBucklingLimits;
  showsUnbracedLength_ = showsBucklingLimits_ && flexure->LateralBucklingApplies;
  // The last argument keeps the factor pair visible for a flexure outcome that has no buckling
  // limits; the limit rows are then hidden while the factors stay.
  RefreshPair(factors_, p.FlexureSafetyFactor, p.FlexureResistanceFactor,
              flexure ? std::optional<double>(flexure->Omega) : std::nullopt,
              flexure ? std::optional<double>(flexure->Phi) : std::nullopt,
              showsBucklingLimits_ || (outcomes && outcomes->Flexure.has_value()));

  // Lb above 0, at most the longest check segment (no upper limit without a last result).
  unbracedRow_->SetEditState(LimitedState(*unbracedRow_, p.UnbracedLength, QuantityKind::Length, 0.0, true,
                                          flexure ? flexure->MaxSegmentLength : std::nullopt));
  // The default shows only while nothing is entered. With no entry and a used length of 4 m the
  // row reads as used; with neither value it falls back to the empty text.
  unbracedRow_->SetDefaultValue(InPageUnit(flexure ? flexure->UnbracedLength : std::nullopt, QuantityKind::Length));

  UpdateMomentSymbols();
  // Creates a new state per row on each refresh, so a value missing from the new result clears the
  // old number and does not leave it standing.
  const auto display = [this](sketch::ResultRow& row, std::optional<double> value, QuantityKind kind) {
    auto state = std::make_shared<sketch::ValueEditState>();
    state->SetQuantity(InPageUnit(value, kind));
    state->SetKindTag(row.UnitKind());
    row.SetEditState(std::move(state));
  };
  display(*lpRow_, limits ? std::optional<double>(limits->Lp) : std::nullopt, QuantityKind::Length);
  display(*plasticRow_, limits && flexure ? flexure->DesignPlasticMoment : std::nullopt, QuantityKind::Moment);
  display(*lrRow_, limits ? std::optional<double>(limits->Lr) : std::nullopt, QuantityKind::Length);
  display(*limitingRow_, limits && flexure ? flexure->DesignLimitingMoment : std::nullopt, QuantityKind::Moment);

  const bool limitsHidden = !showsBucklingLimits_;
  // The rows are hidden along with the lines that hold them, so a row's own hidden state agrees
  // with its line's.
  for (const auto& element : std::vector<std::shared_ptr<framework::Element>>{
           lpHeading_, lpLine_, lpRow_, plasticRow_, lrHeading_, lrLine_, lrRow_, limitingRow_}) {
    element->SetHiddenOverride(limitsHidden);
  }
  unbracedHeading_->SetHiddenOverride(!showsUnbracedLength_);
  unbracedRow_->SetHiddenOverride(!showsUnbracedLength_);
  // Refreshed only after states, captions and visibility are all set, so the rows draw from the
  // complete new set. The factor pair was already refreshed in RefreshPair.
  for (const auto& row : {unbracedRow_, lpRow_, plasticRow_, lrRow_, limitingRow_}) row->Refresh();
  InvalidateLayout();
}

void DetailPanel::LayoutChildren() {
  // The column supplies the left edge and width in place of the side padding; only the top padding
  // is used here.
  const MarginColumn column = MarginColumnOf(Bounds().Width(), WideMarginSection::kReserve, FullWidthSeparator());
  framework::StackLayout::Arrange(*this, numeric::DoubleVector::CreateXY(column.Left, Padding().Top), column.Width,
                                  0.0);
  // The stack places the lines but not the rows inside them, so each line is asked to divide its
  // width again.
  if (lpLine_) lpLine_->InvalidateLayout();
  if (lrLine_) lrLine_->InvalidateLayout();
}

// Can run before BuildContent, when there are no rows to style; the theme is then applied alone.
// Otherwise StylePanel applies it as its first step. The display rows go in a separate list
// because they get the rounded style and no muted plain style.
void DetailPanel::OnTreeChanged() {
  ScreenSection::OnTreeChanged();
  if (!unbracedRow_) {
    ApplyTheme();
    return;
  }
  std::vector<std::shared_ptr<framework::PeerControlC>> captions;
  std::vector<std::shared_ptr<sketch::ResultRow>> rows;
  StylePairInto(factors_, captions, rows);
  captions.insert(captions.end(), {unbracedHeading_, lpHeading_, lrHeading_});
  rows.push_back(unbracedRow_);
  StylePanel(std::move(captions), rows, {lpRow_, plasticRow_, lrRow_, limitingRow_});
}

}  // namespace ui::results
