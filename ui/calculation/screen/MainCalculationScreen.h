// MainCalculationScreen: the one scrolling screen on which a member design is edited and its
// results are read. It builds every section once, when the framework first puts it into the
// tree, and afterwards only shows, places and feeds them:
//   - the input panels (material, shape, length and angle, and the inputs of each check), the
//     drawing of the cross-section, the two compact result figures, the load and support lists,
//     the interactive symbol drawing, the combination strip, the design code and the design's
//     name and description at the top;
//   - ten result diagrams (shear, tension, compression, flexure, slope, deflection, the length
//     formula and three stresses) and four result value sections (compression, flexure, shear,
//     tension), each fed the same result entry by ApplyResult;
//   - the page's own notes and one fixed info text at the end.
//
// How a creator makes one:
//   auto screen = std::make_shared<MainCalculationScreen>();
//   screen->SetController(&controller);       // required before the screen is attached
//   screen->SetSymbolEditor(editor);          // the page's symbol scene editor
//   screen->SetIsReadOnly(...), SetPanelOption(...), SetOmitInfoTextSection(...), ...
//   ... attach it to the tree: BuildContent makes the sections ...
//   screen->ApplyResult(entry);               // for every result the page takes
//
// The child list is the drawing and hit-test order, fixed at build; it is not the order on the
// screen. The sections hold the screen's controller as it was at build. No section is replaced
// later.
//
// Failures: a build without a controller ends in services::NullReferenceError; ApplyResult
// catches nothing, so a section's failure stops the walk and goes to whoever delivered the
// result.
//
// Main thread only.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/calculation/screen/DesignCodeSection.h"
#include "ui/calculation/screen/PageSectionKeys.h"
#include "ui/calculation/screen/ResultFigurePanel.h"
#include "ui/calculation/screen/SectionShapeView.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/calculation/screen/TextSections.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/lists/CombinationStrip.h"
#include "ui/results/lists/DesignHeader.h"
#include "ui/results/lists/LoadList.h"
#include "ui/results/lists/SupportList.h"
#include "ui/results/lists/SymbolEditorView.h"
#include "ui/results/panels/AnglePanel.h"
#include "ui/results/panels/DetailPanel.h"
#include "ui/results/panels/KindRowsPanel.h"
#include "ui/results/panels/MaterialPanel.h"
#include "ui/results/panels/PositiveValuesPanel.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/results/panels/ShapePanel.h"
#include "ui/results/panels/SingleValuePanel.h"
#include "ui/results/panels/WideKindRowsPanel.h"
#include "ui/sketch/sections/ResultDiagramSection.h"

namespace ui::navigation {
class PageController;
struct PresentationResult;
}
namespace ui::sketch {
class IDiagramPage;
}
namespace ui::symbols {
class SymbolSceneEditor;
}

namespace ui::calculation {

// The sections whose hidden flag follows the page state, the result and the screen's options.
enum class ScreenPart : std::uint8_t {
  SectionShapeView,
  FirstResultFigurePanel,
  SecondResultFigurePanel,
  DesignCodeSection,
  ShearDiagram,
  PositiveValuesPanel,
  FlexureDiagram,
  DetailPanel,
  TensionDiagram,
  WideKindRowsPanel,
  CompressionDiagram,
  KindRowsPanel,
  SlopeDiagram,
  DeflectionDiagram,
  SingleValuePanel,
  LengthFormulaDiagram,
  StressDiagramC,
  StressDiagramA,
  StressDiagramB,
  SummarySection,
  PageTextSection,
  FirstList,
  SecondList,
  Count,
};

// The shown set: a part is shown when its bit is set.
using ScreenVisibility = std::bitset<static_cast<std::size_t>(ScreenPart::Count)>;

[[nodiscard]] constexpr std::size_t PartBit(ScreenPart part) { return static_cast<std::size_t>(part); }

// What the shown set is computed from, read off the page controller, its bound design and the
// screen's options. Without a state the display flags count as clear.
struct VisibilityInput {
  struct DisplayFlags {
    bool Stress = false;
    bool Shear = false;
    bool Axial = false;
    bool Flexure = false;
    bool Deflection = false;
    bool Slope = false;
    bool LengthFormula = false;

    friend bool operator==(const DisplayFlags&, const DisplayFlags&) = default;
  };
  // The member checks of a result; a check counts only inside a present block.
  struct CheckBlock {
    bool Shear = false;
    bool Flexure = false;
    bool Tension = false;
    bool Compression = false;
  };
  struct ResultParts {
    std::optional<CheckBlock> Checks;
    // The parts the stress diagrams C, A and B show.
    bool StressC = false;
    bool StressA = false;
    bool StressB = false;
  };
  struct PageState {
    DisplayFlags Flags;
    std::optional<ResultParts> Result;
  };

  std::optional<PageState> State;
  bool HasInput = false;
  bool HasSubject = false;
  bool HasSummaryText = false;
  bool IsReadOnly = false;
  // The page source's own notes have at least one character.
  bool HasPageText = false;
  bool PanelOption = false;
  // The counts of the page source's three item collections.
  std::size_t FirstCount = 0;
  std::size_t SecondCount = 0;
  std::size_t ThirdCount = 0;
};

// The summary line of the screen: one text value, drawn in the body font; nothing without one.
class SummarySection : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  SummarySection() = default;

  [[nodiscard]] const std::optional<std::string>& Text() const { return text_; }
  void SetText(std::optional<std::string> text) { text_ = std::move(text); }

  // One row high.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::optional<std::string> text_;
};

class MainCalculationScreen : public framework::PeerControlG {
 public:
  using ResultDiagram = sketch::ResultDiagramSection;

  MainCalculationScreen() = default;

  // --- Set by the creator before the screen is attached.

  // The hosting page's controller; every section receives it. Not owned.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  // The page's symbol scene editor, handed to the symbol drawing and the two lists.
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& SymbolEditor() const { return symbolEditor_; }
  void SetSymbolEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { symbolEditor_ = std::move(editor); }
  // The page as its diagrams read it. When none is set at build, the screen makes one over the
  // controller: its keypad, a position of its own shared by the ten diagrams, and no details.
  [[nodiscard]] const std::shared_ptr<sketch::IDiagramPage>& DiagramPage() const { return diagramPage_; }
  void SetDiagramPage(std::shared_ptr<sketch::IDiagramPage> page) { diagramPage_ = std::move(page); }
  // The screen only shows a design: every input panel, the shape view and both lists are
  // read-only.
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetIsReadOnly(bool value) { isReadOnly_ = value; }
  // Permits the wide layout; true at first.
  [[nodiscard]] bool AllowsWideLayout() const { return allowsWideLayout_; }
  void SetAllowsWideLayout(bool value) { allowsWideLayout_ = value; }
  // The input panels' second option: the angle panel's lock and the value panels' factor lock.
  [[nodiscard]] bool PanelOption() const { return panelOption_; }
  void SetPanelOption(bool value) { panelOption_ = value; }
  // Builds the summary line's text from the page's controller and display options; none is a
  // summary without text (hidden). Unset at first.
  using SummaryFormatter = std::function<std::optional<std::string>(const navigation::PageController&,
                                                                    const VisibilityInput::DisplayFlags&)>;
  [[nodiscard]] const SummaryFormatter& SummaryTextFormatter() const { return summaryFormatter_; }
  void SetSummaryTextFormatter(SummaryFormatter formatter) { summaryFormatter_ = std::move(formatter); }
  // Builds no info text section; also handed to the combination strip.
  [[nodiscard]] bool OmitInfoTextSection() const { return omitInfoTextSection_; }
  void SetOmitInfoTextSection(bool value) { omitInfoTextSection_ = value; }

  // --- State kept for the layout and the refresh.

  // The display options the summary's text was last built from; none before the first fill and
  // after a fill without a page state.
  [[nodiscard]] const std::optional<VisibilityInput::DisplayFlags>& LastSummaryKey() const { return lastSummaryKey_; }
  void SetLastSummaryKey(std::optional<VisibilityInput::DisplayFlags> key) { lastSummaryKey_ = key; }
  [[nodiscard]] const std::optional<std::pair<double, double>>& NarrowListHeights() const { return narrowListHeights_; }
  void SetNarrowListHeights(std::optional<std::pair<double, double>> heights) { narrowListHeights_ = heights; }
  [[nodiscard]] const std::optional<std::pair<double, double>>& WideListHeights() const { return wideListHeights_; }
  void SetWideListHeights(std::optional<std::pair<double, double>> heights) { wideListHeights_ = heights; }
  [[nodiscard]] double LastWideContentHeight() const { return lastWideContentHeight_; }
  void SetLastWideContentHeight(double height) { lastWideContentHeight_ = height; }

  // --- The sections; null before the build (the info text section stays null when omitted).

  [[nodiscard]] const std::shared_ptr<results::DesignHeader>& TopSection() const { return topSection_; }
  void SetTopSection(std::shared_ptr<results::DesignHeader> v) { topSection_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::DesignCodeSection>& DesignCodeSection() const { return designCode_; }
  void SetDesignCodeSection(std::shared_ptr<calculation::DesignCodeSection> v) { designCode_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::SummarySection>& SummarySection() const { return summary_; }
  void SetSummarySection(std::shared_ptr<calculation::SummarySection> v) { summary_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::MaterialPanel>& MaterialPanel() const { return materialPanel_; }
  void SetMaterialPanel(std::shared_ptr<results::MaterialPanel> v) { materialPanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ShapePanel>& ShapePanel() const { return shapePanel_; }
  void SetShapePanel(std::shared_ptr<results::ShapePanel> v) { shapePanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::SectionShapeView>& SectionShapeView() const { return shapeView_; }
  void SetSectionShapeView(std::shared_ptr<calculation::SectionShapeView> v) { shapeView_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::FirstResultFigurePanel>& FirstResultFigurePanel() const {
    return firstFigure_;
  }
  [[nodiscard]] const std::shared_ptr<calculation::SecondResultFigurePanel>& SecondResultFigurePanel() const {
    return secondFigure_;
  }
  [[nodiscard]] const std::shared_ptr<results::PositiveValuesPanel>& PositiveValuesPanel() const {
    return positivePanel_;
  }
  void SetPositiveValuesPanel(std::shared_ptr<results::PositiveValuesPanel> v) { positivePanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ResultValueSectionC>& ResultValueSectionC() const { return valueC_; }
  void SetResultValueSectionC(std::shared_ptr<results::ResultValueSectionC> v) { valueC_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::DetailPanel>& DetailPanel() const { return detailPanel_; }
  void SetDetailPanel(std::shared_ptr<results::DetailPanel> v) { detailPanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ResultValueSectionB>& ResultValueSectionB() const { return valueB_; }
  void SetResultValueSectionB(std::shared_ptr<results::ResultValueSectionB> v) { valueB_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::WideKindRowsPanel>& WideKindRowsPanel() const { return wideKindPanel_; }
  void SetWideKindRowsPanel(std::shared_ptr<results::WideKindRowsPanel> v) { wideKindPanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ResultValueSectionD>& ResultValueSectionD() const { return valueD_; }
  void SetResultValueSectionD(std::shared_ptr<results::ResultValueSectionD> v) { valueD_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::KindRowsPanel>& KindRowsPanel() const { return kindPanel_; }
  void SetKindRowsPanel(std::shared_ptr<results::KindRowsPanel> v) { kindPanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ResultValueSectionA>& ResultValueSectionA() const { return valueA_; }
  void SetResultValueSectionA(std::shared_ptr<results::ResultValueSectionA> v) { valueA_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::AnglePanel>& AnglePanel() const { return anglePanel_; }
  void SetAnglePanel(std::shared_ptr<results::AnglePanel> v) { anglePanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::SingleValuePanel>& SingleValuePanel() const { return singlePanel_; }
  void SetSingleValuePanel(std::shared_ptr<results::SingleValuePanel> v) { singlePanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::LoadListView>& FirstList() const { return firstList_; }
  void SetFirstList(std::shared_ptr<results::LoadListView> v) { firstList_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::SupportListView>& SecondList() const { return secondList_; }
  void SetSecondList(std::shared_ptr<results::SupportListView> v) { secondList_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::SymbolEditorView>& SymbolSceneSection() const { return symbolScene_; }
  void SetSymbolSceneSection(std::shared_ptr<results::SymbolEditorView> v) { symbolScene_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::CombinationStrip>& ResultStrip() const { return resultStrip_; }
  void SetResultStrip(std::shared_ptr<results::CombinationStrip> v) { resultStrip_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& ShearDiagram() const { return shear_; }
  void SetShearDiagram(std::shared_ptr<ResultDiagram> v) { shear_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& TensionDiagram() const { return tension_; }
  void SetTensionDiagram(std::shared_ptr<ResultDiagram> v) { tension_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& CompressionDiagram() const { return compression_; }
  void SetCompressionDiagram(std::shared_ptr<ResultDiagram> v) { compression_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& FlexureDiagram() const { return flexure_; }
  void SetFlexureDiagram(std::shared_ptr<ResultDiagram> v) { flexure_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& SlopeDiagram() const { return slope_; }
  void SetSlopeDiagram(std::shared_ptr<ResultDiagram> v) { slope_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& DeflectionDiagram() const { return deflection_; }
  void SetDeflectionDiagram(std::shared_ptr<ResultDiagram> v) { deflection_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& LengthFormulaDiagram() const { return lengthFormula_; }
  void SetLengthFormulaDiagram(std::shared_ptr<ResultDiagram> v) { lengthFormula_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& StressDiagramC() const { return stressC_; }
  void SetStressDiagramC(std::shared_ptr<ResultDiagram> v) { stressC_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& StressDiagramA() const { return stressA_; }
  void SetStressDiagramA(std::shared_ptr<ResultDiagram> v) { stressA_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<ResultDiagram>& StressDiagramB() const { return stressB_; }
  void SetStressDiagramB(std::shared_ptr<ResultDiagram> v) { stressB_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::PageTextSection>& PageTextSection() const { return pageText_; }
  void SetPageTextSection(std::shared_ptr<calculation::PageTextSection> v) { pageText_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::InfoTextSection>& InfoTextSection() const { return infoText_; }
  void SetInfoTextSection(std::shared_ptr<calculation::InfoTextSection> v) { infoText_ = std::move(v); }

  // --- Results.

  // Hands the same entry, unread, to every present diagram in the order shear, stress C,
  // flexure, stress A, stress B, slope, deflection, tension, compression, length formula, then to
  // the present value sections C, B, D and A, and asks for a new layout. An absent section is
  // passed over; a section's failure is not caught (the sections after it keep what they showed
  // and no layout is asked for).
  void ApplyResult(results::ResultEntry entry);

  // --- Layout.

  // The shown set for the input.
  [[nodiscard]] static ScreenVisibility ComputeVisibility(const VisibilityInput& input);
  // The input as the controller, its bound design and this screen give it now.
  [[nodiscard]] VisibilityInput ReadVisibilityInput() const;
  // The wide form: AllowsWideLayout and a bounds width above the theme's wide width (768 is
  // still one column).
  [[nodiscard]] bool IsWide(double width) const;

  // Sets the hidden flags, the strip's flag, the diagrams' separators, margins and wide flags, then
  // arranges the one-column or the wide form,
  // hands the content size to the peer and keeps the visible part steady when the lists changed
  // height.
  void Layout();

  // The scroll view's layout pass: the sections are arranged there.
  void OnLayout() override { LayoutChildren(); }

  // --- Refresh and lists.

  // Refreshes every input panel in a fixed order (the design code first, the factor panels last),
  // the shape view with the change's origin (so a change it made itself does not rebuild it) and
  // the others with the panel argument, then asks for a new layout.
  void RefreshPanels(const std::shared_ptr<const void>& origin, const std::shared_ptr<screens::DesignSource>& panelArgument);
  // A result was taken (none when a design is bound): the shape panel shows the bound design's
  // section properties (none without a result), the combination strip is posted the result's
  // combinations with the design's loads, so that it updates once the current work is done, and
  // a new layout is asked for.
  void ShowResultObject(const std::shared_ptr<const navigation::PresentationResult>& object);
  // The three parts of the compact figures go to the first and then the second figure panel, in
  // the page's units and number format; then both redraw, first then second.
  void ShowResultParts(const std::optional<results::FigureSeries>& series,
                       const std::optional<results::FigureLimits>& limits,
                       const std::optional<engine::analysis::ResultSummary>& ratios);
  // A result is about to be taken: the summary's text is built again only when the display
  // options differ from the ones it was last built from, and then redrawn.
  void RefreshSummary();
  // Builds the summary's text from the present display options (none without a page state) and
  // records them. Runs whenever the screen's style is applied.
  void FillSummary();
  // Hands the selection to every present diagram, in the order of ApplyResult; no new layout.
  void ShowPackedResult(const std::optional<results::DiagramSelection>& selection);
  // Emphasises the diagram whose detail page has the key; none (or a key of no page) clears all.
  void SetEmphasis(const std::optional<std::string>& key);
  // Binds both lists, each with a handler that asks for a new layout when its count changed.
  void BindLists();
  void OnFirstListChanged(bool countChanged);
  void OnSecondListChanged(bool countChanged);

  // The detail page keys, in the order SetEmphasis walks the diagrams: the page sections' own keys.
  static constexpr std::string_view kShearPageKey = PageSectionKeys::Shear;
  static constexpr std::string_view kStressPageKeyC = PageSectionKeys::StressC;
  static constexpr std::string_view kFlexurePageKey = PageSectionKeys::Flexure;
  static constexpr std::string_view kStressPageKeyA = PageSectionKeys::StressA;
  static constexpr std::string_view kStressPageKeyB = PageSectionKeys::StressB;
  static constexpr std::string_view kSlopePageKey = PageSectionKeys::Slope;
  static constexpr std::string_view kDeflectionPageKey = PageSectionKeys::Deflection;
  static constexpr std::string_view kLengthFormulaPageKey = PageSectionKeys::LengthFormula;
  static constexpr std::string_view kTensionPageKey = PageSectionKeys::Tension;
  static constexpr std::string_view kCompressionPageKey = PageSectionKeys::Compression;

 protected:
  // Creates every section once (see the file's comment) and sets the child list.
  // services::NullReferenceError without a controller.
  void BuildContent() override;
  void LayoutChildren() override { Layout(); }
  // The style pass, then the summary's text for the style's moment.
  void OnTreeChanged() override;

 private:
  [[nodiscard]] std::optional<VisibilityInput::DisplayFlags> CurrentSummaryKey() const;
  // The summary's text from the key, and the key recorded.
  void BuildSummary(const std::optional<VisibilityInput::DisplayFlags>& key);
  void ApplyVisibility(const ScreenVisibility& shown);
  // Every diagram's separator runs the full width in the wide form; the five that open a row of
  // the check table show it there.
  void ApplySeparators(bool wide);
  void ApplyModeMargins(bool wide);
  void ArrangeNarrow();
  void ArrangeWide();
  // The explicit height of the shape view and the two figures, which measure 0 without one.
  void SetFigureHeight(double height);
  // Moves the content offset by the symbol drawing's move when the lists above it changed height
  // while it started above the visible part's bottom; `listsChanged` compares the recorded heights
  // with the present ones.
  void KeepViewSteady(double symbolTopBefore, bool listsChanged);
  // The symbol drawing's top in the content, as last arranged (0 before).
  [[nodiscard]] double SymbolTop() const;
  // The two lists' measured heights (0 when hidden): (second, first).
  [[nodiscard]] std::pair<double, double> ListHeights() const;
  [[nodiscard]] bool ListsReady() const;
  // The cell containers of both forms, made once at the build.
  void BuildLayoutCells();

  [[nodiscard]] navigation::PageController& RequiredController() const;
  [[nodiscard]] std::shared_ptr<ResultDiagram> NewDiagram(std::shared_ptr<results::SectionContent> content) const;

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<symbols::SymbolSceneEditor> symbolEditor_;
  std::shared_ptr<sketch::IDiagramPage> diagramPage_;
  std::unique_ptr<PageShapeSlot> shapeSlot_;

  std::shared_ptr<results::DesignHeader> topSection_;
  std::shared_ptr<calculation::DesignCodeSection> designCode_;
  std::shared_ptr<calculation::SummarySection> summary_;
  std::shared_ptr<results::MaterialPanel> materialPanel_;
  std::shared_ptr<results::ShapePanel> shapePanel_;
  std::shared_ptr<calculation::SectionShapeView> shapeView_;
  std::shared_ptr<calculation::FirstResultFigurePanel> firstFigure_;
  std::shared_ptr<calculation::SecondResultFigurePanel> secondFigure_;
  std::shared_ptr<results::PositiveValuesPanel> positivePanel_;
  std::shared_ptr<results::ResultValueSectionC> valueC_;
  std::shared_ptr<results::DetailPanel> detailPanel_;
  std::shared_ptr<results::ResultValueSectionB> valueB_;
  std::shared_ptr<results::WideKindRowsPanel> wideKindPanel_;
  std::shared_ptr<results::ResultValueSectionD> valueD_;
  std::shared_ptr<results::KindRowsPanel> kindPanel_;
  std::shared_ptr<results::ResultValueSectionA> valueA_;
  std::shared_ptr<results::AnglePanel> anglePanel_;
  std::shared_ptr<results::SingleValuePanel> singlePanel_;
  std::shared_ptr<results::LoadListView> firstList_;
  std::shared_ptr<results::SupportListView> secondList_;
  std::shared_ptr<results::SymbolEditorView> symbolScene_;
  std::shared_ptr<results::CombinationStrip> resultStrip_;
  std::shared_ptr<ResultDiagram> shear_;
  std::shared_ptr<ResultDiagram> tension_;
  std::shared_ptr<ResultDiagram> compression_;
  std::shared_ptr<ResultDiagram> flexure_;
  std::shared_ptr<ResultDiagram> slope_;
  std::shared_ptr<ResultDiagram> deflection_;
  std::shared_ptr<ResultDiagram> lengthFormula_;
  std::shared_ptr<ResultDiagram> stressC_;
  std::shared_ptr<ResultDiagram> stressA_;
  std::shared_ptr<ResultDiagram> stressB_;
  std::shared_ptr<calculation::PageTextSection> pageText_;
  std::shared_ptr<calculation::InfoTextSection> infoText_;

  bool isReadOnly_ = false;
  bool allowsWideLayout_ = true;
  std::optional<VisibilityInput::DisplayFlags> lastSummaryKey_;
  SummaryFormatter summaryFormatter_;
  std::optional<std::pair<double, double>> narrowListHeights_;
  std::optional<std::pair<double, double>> wideListHeights_;
  double lastWideContentHeight_ = 0.0;
  bool panelOption_ = false;
  bool omitInfoTextSection_ = false;

  // The layout's cell containers: they list the screen's own children and are never put into the
  // tree, so the children keep the screen as their parent.
  struct LayoutCells {
    std::shared_ptr<framework::Element> NarrowTop;
    std::shared_ptr<framework::Element> NarrowBottom;
    std::shared_ptr<framework::Element> Strip;
    std::shared_ptr<framework::Element> CodeBeside;
    std::vector<framework::TripleRow> Top;
    std::vector<framework::TripleRow> Figures;
    std::vector<framework::TripleRow> CodeRow;
    std::vector<framework::TripleRow> Lists;
    std::vector<framework::TripleRow> Symbol;
    std::vector<framework::TripleRow> Table;
    std::vector<framework::TripleRow> Last;
  };
  LayoutCells cells_;
};

}  // namespace ui::calculation
