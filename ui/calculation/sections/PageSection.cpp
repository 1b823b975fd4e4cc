/*
 * Runs a page made of a diagram body and, for list pages, a list of formula rows under it.
 * BuildContent must come first: it creates the body, touch controller and drag source that the
 * Show methods use, and several of those throw without it. A result goes into the content object,
 * whose ordered layers ReplaceLayers then passes to the chart. Pieces go through the virtual
 * CreateRow into list entries. Layout and measuring both walk the same stacked children, so these
 * must list whatever the page shows.
 */
#include "ui/calculation/sections/PageSection.h"

#include "engine/records/AnalysisPieces.h"

#include <utility>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/calculation/sections/RotatedFigureSection.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/sketch/diagrams/DiagramChartArea.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace ui::calculation {

// The label is either plain text or a shared layout; a null layout reads as empty text.
std::string PageRow::LabelText() const {
  if (const auto* text = std::get_if<std::string>(&Label)) return *text;
  const auto& layout = std::get<std::shared_ptr<geometry::LabelLayout>>(Label);
  return layout ? layout->ToString() : std::string();
}

// --- PageSection

PageSection::PageSection(std::shared_ptr<results::SectionContent> content) : content_(std::move(content)) {}

PageSection::~PageSection() = default;

navigation::PageController& PageSection::RequiredPage() const {
  if (!pageController_) throw services::NullReferenceError("a page section has no page controller");
  return *pageController_;
}

results::SectionContent& PageSection::RequiredContent() const {
  if (!content_) throw services::NullReferenceError("a page section has no content");
  return *content_;
}

// A unit context without text is formatted with an empty string, so the missing text is not an
// error. A missing page controller is one, and throws through RequiredPage.
results::FigureFormat PageSection::PageFormat() const {
  const navigation::PageController& page = RequiredPage();
  const navigation::PageUnitContext& context = page.PageUnitContext();
  return {page.PageUnits(), context.Text.value_or(std::string()), context.Code};
}

void PageSection::BuildContent() {
  body_ = std::make_shared<DiagramSectionBase>();
  body_->SetPageController(pageController_);
  auto controller = std::make_shared<ui::sketch::DrawingTouchController>();
  controller->SetPage(diagramPage_);
  auto drawing = std::make_shared<ui::sketch::DiagramSection>();
  drawing->SetContent(content_);
  // The page's diagram shows the span it runs over in a row of its own below the chart.
  drawing->SpanStrip().SetVisible(true);
  controller->SetSection(drawing);
  dragSource_ = std::make_shared<MarkerDragSource>();
  controller->SetHandle(dragSource_);
  body_->SetTouchController(controller);
  body_->SetShowsSeparator(true);
  framework::Margins padding;
  padding.Top = kBodyTopPadding;
  body_->SetPadding(padding);
  body_->SetExtraHeight(kBodyExtraHeight);
  controller->CreateLayers();
  // Adding the body as a child does not place it. LayoutChildren and Measure look at stacked_
  // alone, so a child left out of it would get no position and no height.
  AddChildrenInOrder({body_});
  stacked_ = {body_};
}

// May run before the build: the padding is set regardless, while the styling waits until there is
// a body whose touch controller holds the section.
void PageSection::OnTreeChanged() {
  framework::Element::OnTreeChanged();
  framework::Margins padding;
  padding.Bottom = kBottomPadding;
  SetPadding(padding);
  if (!body_) return;
  body_->TouchController()->Section()->SetStyle(symbols::DrawingStyleSet::CreateStandard());
  if (content_) content_->ApplyResultStyle();
}

void PageSection::LayoutChildren() {
  const geometry::Box2D box = DrawingBox();
  framework::StackLayout::ArrangeItems(stacked_, numeric::DoubleVector::CreateXY(box.X(), box.Y()), box.Width(), 0.0);
}

// Must measure the same items at the same width as LayoutChildren arranges, or the reported height
// will not match what is placed. With box.Y() at 0, items 300 high, top padding 0 and bottom
// padding 20, the height is 320.
numeric::DoubleVector PageSection::Measure() const {
  const geometry::Box2D box = DrawingBox();
  const framework::Margins& padding = Padding();
  const double stacked = framework::StackLayout::MeasureItems(stacked_, box.Width(), 0.0);
  return numeric::DoubleVector::CreateXY(Bounds().Width(), box.Y() + stacked + padding.Top + padding.Bottom);
}

// Call after the content has changed: the order is computed from the content's current style, and
// the chart keeps the earlier tracks until SetTracks runs.
void PageSection::ReplaceLayers() {
  layers_ = results::ResultLayout::OrderLayers(RequiredContent().Style(), 0);
  body_->TouchController()->Section()->ChartArea().SetTracks(layers_);
}

// A result's range starts at 0 and runs for the entry's value. The content is rebuilt before
// ReplaceLayers, since the layers are taken from it.
void PageSection::ShowResult(const results::ResultEntry& entry) {
  if (!body_) throw services::NullReferenceError("a page section shows a result before it is built");
  ui::sketch::DrawingTouchController& controller = *body_->TouchController();
  controller.SetMemberRange(0.0, entry.Value());
  if (!diagramPage_) throw services::NullReferenceError("a page section has no diagram page");
  dragSource_->SetValueHolder(diagramPage_->PositionValue());
  RequiredContent().RebuildFromEntry(entry);
  ReplaceLayers();
}

void PageSection::ShowPackedResult(const std::optional<results::DiagramSelection>& selection) {
  if (!body_) throw services::NullReferenceError("a page section shows a result before it is built");
  RequiredContent().ApplyEntryValue(selection);
  ReplaceLayers();
  body_->Refresh();
}

// A plain page section has no list, so pieces change nothing here.
void PageSection::ShowPieces(const PiecesValue& /*pieces*/) {}

void PageSection::ShowSource(const PageSectionAxis& source) {
  if (!body_) throw services::NullReferenceError("a page section shows a source before it is built");
  ui::sketch::DrawingTouchController& controller = *body_->TouchController();
  controller.SetMemberRange(source.Start, source.Span);
  const navigation::PageController& page = RequiredPage();
  const navigation::PageUnitContext& context = page.PageUnitContext();
  const results::NumberFormatContext format{page.PageUnits(), context.Text.value_or(std::string()), context.Code};
  const double start = source.Start;
  // The start is a plain number added to the span's base value, so it has to be in base units too.
  // A start of 2 with a span of 3 gives the labels 2 and 5, each then formatted in the page's
  // length units.
  const double end = source.Start + source.Span.BaseValue();
  const std::string_view length = numeric::QuantityKindTags::Length;
  ui::sketch::SpanLabels labels;
  labels.StartText = results::ResultFormatter::FormatQuantity(format, numeric::BoundedDouble::Exact(start), length);
  labels.EndText = results::ResultFormatter::FormatQuantity(format, numeric::BoundedDouble::Exact(end), length);
  labels.Start = start;
  labels.End = end;
  controller.Section()->SpanStrip().SetLabels(std::move(labels));
  body_->Refresh();
}

// The braces follow the member order of PageSectionAxis, span first and start second, the same as
// the parameters.
void PageSection::SetSpan(numeric::Quantity span, double start) { ShowSource({std::move(span), start}); }

RotatedFigureSection* PageSection::ShownFigure() const { return figure_.get(); }

// Does nothing on a page without a figure. With one, the drag source is pointed at the figure
// page's position value before drawing, if both exist; a figure lacking its presenter throws.
void PageSection::ShowFigure(const PageSectionResult& figure) {
  RotatedFigureSection* shown = ShownFigure();
  if (!shown) return;
  if (shown->DragSource() && figurePage_) shown->DragSource()->SetValueHolder(figurePage_->PositionValue());
  if (!shown->Presenter()) throw services::NullReferenceError("a page section's figure shows before it is built");
  shown->Presenter()->ShowFigure(figure.Shapes, figure.CurveShapes, figure.Limits, figure.Ratios, PageFormat());
  shown->Refresh();
}

// Follows the same steps as ShowFigure but passes a single value, which may be absent, to the
// presenter.
void PageSection::ShowValues(const std::optional<numeric::BoundedDouble>& value) {
  RotatedFigureSection* shown = ShownFigure();
  if (!shown) return;
  if (shown->DragSource() && figurePage_) shown->DragSource()->SetValueHolder(figurePage_->PositionValue());
  if (!shown->Presenter()) throw services::NullReferenceError("a page section's figure shows before it is built");
  shown->Presenter()->ShowValues(value, PageFormat());
  shown->Refresh();
}

void PageSection::RefreshSection() { InvalidateLayout(); }

void PageSection::ClearTouchUnless(const framework::Element* sender) {
  if (!body_) throw services::NullReferenceError("a page section clears its touch before it is built");
  // Compares by identity: the body is passed on when it is the sender itself, and any other sender
  // reaches it as null.
  body_->ClearTouchUnless(sender == body_.get() ? body_.get() : nullptr);
}

// No value before the build or without a touch controller; unlike the Show methods, asking early
// does not throw.
std::optional<numeric::Quantity> PageSection::GetKeypadValue() const {
  return body_ && body_->TouchController() ? body_->TouchController()->KeypadValue() : std::nullopt;
}

// --- ListPageSection

ListPageSection::ListPageSection(std::shared_ptr<results::SectionContent> content) : PageSection(std::move(content)) {}

std::string_view ListPageSection::VariableText(engine::analysis::FormulaPositions positions) {
  return positions == engine::analysis::FormulaPositions::Global ? results::SpanFigureRows::AbsoluteCaption
                                                                 : results::SpanFigureRows::RelativeCaption;
}

void ListPageSection::BuildContent() {
  // The base build has to run first, because Body() is needed for the stack below. That stack then
  // names both children again, body first, so the list is arranged under the diagram.
  PageSection::BuildContent();
  list_ = std::make_shared<results::SpanFigureSection>();
  list_->SetController(PageController());
  framework::Margins inset;
  inset.Top = kListTopPadding;
  list_->SetPadding(inset);
  AddChildrenInOrder({list_});
  SetStackedChildren({Body(), list_});
}

// Replaces the whole list. Null pieces, or pieces that all give no row, leave it empty and clear
// hasRows_, which UpdateListVisibility reads later.
void ListPageSection::SetRows(const PiecesValue& pieces) {
  if (!list_) throw services::NullReferenceError("a list page section takes rows before it is built");
  const navigation::PageController& page = RequiredPage();
  const numeric::UnitPreferences& units = page.PageUnits();
  const navigation::PageUnitContext& context = page.PageUnitContext();
  const services::TextRecord format(context.Text.value_or(std::string()), context.Code);
  const std::string_view variable = VariableText(pieces.Positions);
  // Every row is made before anything is shown, so a piece that cannot be written leaves the
  // list as it was.
  std::vector<results::SpanFigureEntry> rows;
  if (pieces.Pieces) {
    rows.reserve(pieces.Pieces->size());
    for (const auto& piece : *pieces.Pieces) {
      std::optional<PageRow> row = CreateRow(piece, pieces.Positions, units, format, variable, pieces);
      // A piece without a row is left out and the remaining ones keep their order: three pieces
      // with the second skipped give two entries.
      if (!row) continue;
      results::SpanFigureEntry entry;
      entry.Marker = row->LabelText();
      entry.Figure = row->Formula;
      if (row->Piece) {
        entry.Start = row->Piece->Start();
        entry.End = row->Piece->End();
      }
      // Moves the row into the entry's tag, so the label, formula and piece positions must be read
      // from it before this line.
      entry.Tag = std::make_shared<const PageRow>(std::move(*row));
      rows.push_back(std::move(entry));
    }
  }
  // Taken before the rows are moved into the list, after which the vector can no longer be relied
  // on to tell.
  hasRows_ = !rows.empty();
  list_->SetSpans(std::move(rows), pieces.Positions == engine::analysis::FormulaPositions::Global);
  InvalidateLayout();
}

void ListPageSection::UpdateListVisibility() {
  if (!list_) throw services::NullReferenceError("a list page section is refreshed before it is built");
  const navigation::PageController& page = RequiredPage();
  bool shown = true;
  // The list stays shown unless the page passes TestResultLists and has rows; only then does the
  // positive count decide. With no rows the count is never asked and the list remains shown.
  if (navigation::PageController::TestResultLists(page) && hasRows_) shown = navigation::ScreenState::HasPositiveCount(page);
  // The override takes the hidden state, hence the negation.
  list_->SetHiddenOverride(!shown);
  InvalidateLayout();
}

}  // namespace ui::calculation
