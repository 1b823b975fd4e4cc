// The page sections: full-height views of one group of results, of which the page-section
// controller shows one at a time. A section stacks a large result diagram (its body), for some
// groups value cells above it, a list of formula rows or a quarter-turned result figure below it.
//
// PageSection holds the body, the optional figure and the content that draws the body's diagram,
// and takes every value the controller forwards (IPageSection). ListPageSection adds the list of
// formula rows, one row per analysis piece, made by the derived page's CreateRow.
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/analysis/member/PieceFormula.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "numeric/BoundedDouble.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "services/core/TextRecord.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/results/entry/DiagramSelection.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/figures/FigureContent.h"
#include "ui/results/figures/ISectionSpanTarget.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/ResultSectionPresenter.h"

namespace engine::records {
class ResolvedPiece;
}

namespace geometry {
class FormulaLayout;
class LabelLayout;
}  // namespace geometry

namespace numeric {
class UnitPreferences;
}

namespace ui::navigation {
class PageController;
}

namespace ui::results {
class SectionContent;
class SpanFigureSection;
}  // namespace ui::results

namespace ui::sketch {
class IDiagramPage;
}

namespace ui::calculation {

class DiagramSectionBase;
class MarkerDragSource;
class RotatedFigureSection;

// The analysis pieces the controller hands a list section: the pieces (none before a result),
// where their formulas count positions from, and the page's eighteen option flags.
struct PiecesValue {
  using PieceList = std::vector<std::shared_ptr<const engine::records::ResolvedPiece>>;
  static constexpr std::size_t kOptionCount = 18;

  std::optional<PieceList> Pieces;
  engine::analysis::FormulaPositions Positions = engine::analysis::FormulaPositions::Global;
  std::array<bool, kOptionCount> Options{};
};

// What the body's diagram runs over: the span (in the user's length unit) and where it starts
// (metres along the member).
struct PageSectionAxis {
  numeric::Quantity Span;
  double Start = 0.0;
};

// The figure of a page with a result figure: the series of its two figures, the guide curves, the
// limits and the ratios, each possibly absent.
struct PageSectionResult {
  std::optional<results::PresenterShapes> Shapes;
  std::optional<results::FigureSeries> CurveShapes;
  std::optional<results::FigureLimits> Limits;
  std::optional<engine::analysis::ResultSummary> Ratios;
};

// One formula row: the label naming the quantity (a layout, or a plain text), the kind tag and
// formula of the piece's polynomial, and the piece.
struct PageRow {
  std::variant<std::shared_ptr<geometry::LabelLayout>, std::string> Label;
  std::string KindTag;
  std::shared_ptr<geometry::FormulaLayout> Formula;
  std::shared_ptr<const engine::records::ResolvedPiece> Piece;

  // The label's text: the plain text, or the layout's text form.
  [[nodiscard]] std::string LabelText() const;
};

// How the page-section controller drives the section it shows.
class IPageSection {
 public:
  virtual ~IPageSection() = default;

  [[nodiscard]] virtual std::string Title() const = 0;
  virtual void ShowResult(const results::ResultEntry& entry) = 0;
  virtual void ShowPackedResult(const std::optional<results::DiagramSelection>& selection) = 0;
  virtual void ShowPieces(const PiecesValue& pieces) = 0;
  virtual void ShowSource(const PageSectionAxis& source) = 0;
  virtual void ShowFigure(const PageSectionResult& figure) = 0;
  virtual void ShowValues(const std::optional<numeric::BoundedDouble>& value) = 0;
  // The section's refresh after the controller's values arrived (not the framework's redraw).
  virtual void RefreshSection() = 0;
  // Clears the pressed state of every drawing of the section but the sender.
  virtual void ClearTouchUnless(const framework::Element* sender) = 0;

 protected:
  IPageSection() = default;
  IPageSection(const IPageSection&) = default;
  IPageSection& operator=(const IPageSection&) = default;
};

class PageSection : public framework::TypedElement<framework::IPlainViewPeer>,
                    public IPageSection,
                    public results::ISectionSpanTarget {
 public:
  // The section's own padding, and the body's: a row below the section, a third of a tall row
  // over the diagram, which is 220 higher than the content alone.
  static constexpr double kBottomPadding = 44.0;
  static constexpr double kBodyTopPadding = 33.0;
  static constexpr double kBodyExtraHeight = 220.0;

  ~PageSection() override;

  [[nodiscard]] const std::shared_ptr<DiagramSectionBase>& Body() const { return body_; }
  [[nodiscard]] const std::shared_ptr<MarkerDragSource>& DragSource() const { return dragSource_; }
  // The quarter-turned figure of the pages that show one; null on the others.
  [[nodiscard]] const std::shared_ptr<RotatedFigureSection>& Figure() const { return figure_; }
  [[nodiscard]] const std::shared_ptr<results::SectionContent>& Content() const { return content_; }
  // The page's controller (units, number format, keypad); set by the creator before the build.
  [[nodiscard]] navigation::PageController* PageController() const { return pageController_; }
  void SetPageController(navigation::PageController* controller) { pageController_ = controller; }
  // The page as the body's diagram reads it: its position value is the page's first diagram
  // value. Set by the creator before the build.
  [[nodiscard]] const std::shared_ptr<ui::sketch::IDiagramPage>& DiagramPage() const { return diagramPage_; }
  void SetDiagramPage(std::shared_ptr<ui::sketch::IDiagramPage> page) { diagramPage_ = std::move(page); }
  // The page as the figure reads it: its position value is the page's second diagram value.
  [[nodiscard]] const std::shared_ptr<ui::sketch::IDiagramPage>& FigurePage() const { return figurePage_; }
  void SetFigurePage(std::shared_ptr<ui::sketch::IDiagramPage> page) { figurePage_ = std::move(page); }
  // The controller's action while attached; none otherwise.
  [[nodiscard]] const std::function<void()>& SectionAction() const { return sectionAction_; }
  void SetSectionAction(std::function<void()> action) { sectionAction_ = std::move(action); }
  // The elements stacked from the top, in order; empty before the build.
  [[nodiscard]] const ElementList& StackedChildren() const { return stacked_; }
  // The layers of the body's diagram, as the content's style ordered them last.
  [[nodiscard]] const std::vector<results::LayerEntry>& Layers() const { return layers_; }

  // A new result: the member length from the entry with the marker at 0 on the page's first
  // value, the content's figure rebuilt from the entry and the diagram's layers ordered. Asks for
  // no redraw: the controller follows it with ShowPackedResult and RefreshSection.
  // services::NullReferenceError before the build.
  void ShowResult(const results::ResultEntry& entry) override;
  // Only the selection changed: the content's marker, the layers and the body's redraw.
  void ShowPackedResult(const std::optional<results::DiagramSelection>& selection) override;
  // Nothing: only list sections show pieces.
  void ShowPieces(const PiecesValue& pieces) override;
  // The diagram runs over the source's span from its start, shown on the content's span row.
  void ShowSource(const PageSectionAxis& source) override;
  // Nothing without a figure; else the figure's marker on the page's second value, the figure
  // presenter's new figure in the page's units and format, and the figure's redraw.
  void ShowFigure(const PageSectionResult& figure) override;
  // Nothing without a figure; else the figure presenter marks the value, and the figure redraws.
  void ShowValues(const std::optional<numeric::BoundedDouble>& value) override;
  // Asks the framework for a new layout pass.
  void RefreshSection() override;
  // The body clears its pressed state unless it is the sender.
  void ClearTouchUnless(const framework::Element* sender) override;
  // The presenter's span: as ShowSource.
  void SetSpan(numeric::Quantity span, double start) override;

  // The value the page's keypad shows now, or none.
  [[nodiscard]] std::optional<numeric::Quantity> GetKeypadValue() const;

  // (the bounds' width, the stacked height of the children + the padding).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // The stacked children from the top of the drawing box.
  void LayoutChildren() override;

 protected:
  // Children start empty; the content draws the body's diagram.
  explicit PageSection(std::shared_ptr<results::SectionContent> content);

  // The body: a diagram section over a new touch controller, content and drag source.
  void BuildContent() override;
  // The section's padding, the diagram's drawing style and the content's style.
  void OnTreeChanged() override;
  void SetFigure(std::shared_ptr<RotatedFigureSection> figure) { figure_ = std::move(figure); }
  void SetStackedChildren(ElementList children) { stacked_ = std::move(children); }
  [[nodiscard]] navigation::PageController& RequiredPage() const;
  [[nodiscard]] results::SectionContent& RequiredContent() const;
  // The page's units and number format, as the figures take them.
  [[nodiscard]] results::FigureFormat PageFormat() const;

 private:
  void ReplaceLayers();
  [[nodiscard]] RotatedFigureSection* ShownFigure() const;

  std::shared_ptr<DiagramSectionBase> body_;
  std::shared_ptr<RotatedFigureSection> figure_;
  std::shared_ptr<results::SectionContent> content_;
  std::shared_ptr<MarkerDragSource> dragSource_;
  navigation::PageController* pageController_ = nullptr;
  std::shared_ptr<ui::sketch::IDiagramPage> diagramPage_;
  std::shared_ptr<ui::sketch::IDiagramPage> figurePage_;
  ElementList stacked_;
  std::function<void()> sectionAction_;
  std::vector<results::LayerEntry> layers_;
};

class ListPageSection : public PageSection {
 public:
  // The list's top inset, as the body's.
  static constexpr double kListTopPadding = 33.0;

  [[nodiscard]] const std::shared_ptr<results::SpanFigureSection>& List() const { return list_; }
  // Whether the last row set had any row; true before the first.
  [[nodiscard]] bool HasRows() const { return hasRows_; }

  // Every piece turned into a row (CreateRow, in piece order; no rows without pieces), then the
  // list shows the rows with the coordinate flag and the section asks for a layout. A failing
  // row ends it before anything changed: the list keeps its rows and HasRows stays.
  void SetRows(const PiecesValue& pieces);
  void ShowPieces(const PiecesValue& pieces) override { SetRows(pieces); }
  // The list is shown unless the page's result lists are on and there are rows: then only while
  // the page's count is positive. Then the section asks for a layout.
  void UpdateListVisibility();
  void RefreshSection() override { UpdateListVisibility(); }

  // One piece as one optional row of the page's quantity.
  [[nodiscard]] virtual std::optional<PageRow> CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                         engine::analysis::FormulaPositions positions,
                                                         const numeric::UnitPreferences& units,
                                                         const services::TextRecord& format, std::string_view variable,
                                                         const PiecesValue& options) const = 0;

  // The variable of the rows: the span's own coordinate for piece-relative positions, the
  // member's for absolute ones (the list's two captions).
  [[nodiscard]] static std::string_view VariableText(engine::analysis::FormulaPositions positions);

 protected:
  explicit ListPageSection(std::shared_ptr<results::SectionContent> content);

  // The body, then the list below it.
  void BuildContent() override;

 private:
  std::shared_ptr<results::SpanFigureSection> list_;
  bool hasRows_ = true;
};

}  // namespace ui::calculation
