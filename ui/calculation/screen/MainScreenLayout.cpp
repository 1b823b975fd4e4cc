// The main calculation screen's layout: which sections are shown, the one-column form and the wide
// form with its three-column check table, the content size and the steady view.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/ItemSet.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::calculation {

namespace {

using framework::LayoutMetrics;
using numeric::DoubleVector;

// "Cut to a whole number": toward zero, so a negative length is not pushed further out.
double WholePart(double value) { return std::trunc(value); }

// The lower bound is applied first, so if the bounds ever cross, the upper one wins. A NaN value
// comes out as NaN.
double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// A measured height that counts only while the element takes space.
double ShownHeight(const framework::Element* element) {
  if (element == nullptr || !framework::StackLayout::TakesSpace(*element)) return 0.0;
  // The width is the one the last arrangement framed, so this gives the current height only after
  // the pass has placed the element.
  return element->MeasureHeight(element->Frame().Width());
}

// A cell over the present elements, in order; it stays out of the tree.
std::shared_ptr<framework::Element> LayoutCell(std::initializer_list<std::shared_ptr<framework::Element>> elements) {
  auto cell = std::make_shared<framework::PlainView>();
  framework::Element::ElementList present;
  for (const auto& element : elements) {
    if (element) present.push_back(element);
  }
  cell->AddChildrenInOrder(std::move(present));
  return cell;
}

std::size_t CountOrZero(const auto& set) { return set ? set->Count() : 0; }

framework::Theme& LayoutTheme() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the main calculation screen needs a current theme to lay out");
  return *theme;
}

}  // namespace

// Works from the input alone and touches no element. A check's diagram and its panel share one
// condition, so they appear and vanish together. The second list counts two sets as one:
// SecondCount 0 and ThirdCount 2 still show it. The page text shows even when empty, unless the
// screen is read-only.
ScreenVisibility MainCalculationScreen::ComputeVisibility(const VisibilityInput& input) {
  ScreenVisibility shown;
  const auto set = [&](ScreenPart part, bool value) { shown.set(PartBit(part), value); };
  const VisibilityInput::DisplayFlags flags = input.State ? input.State->Flags : VisibilityInput::DisplayFlags{};
  // Each level may be missing, so the pointers step down one at a time; they aim into the input
  // and hold only for this call.
  const VisibilityInput::ResultParts* result = input.State && input.State->Result ? &*input.State->Result : nullptr;
  const VisibilityInput::CheckBlock* checks = result != nullptr && result->Checks ? &*result->Checks : nullptr;

  set(ScreenPart::SectionShapeView, input.HasInput);
  set(ScreenPart::FirstResultFigurePanel, input.HasInput);
  set(ScreenPart::SecondResultFigurePanel, input.HasInput);
  set(ScreenPart::DesignCodeSection, input.HasSubject);

  const bool shear = flags.Shear || (checks != nullptr && checks->Shear);
  const bool flexure = flags.Flexure || (checks != nullptr && checks->Flexure);
  // One Axial flag opens both directions. Without it each follows its own check: with Tension
  // present and Compression absent, the tension diagram and its panel show and the compression
  // pair stays hidden.
  const bool tension = flags.Axial || (checks != nullptr && checks->Tension);
  const bool compression = flags.Axial || (checks != nullptr && checks->Compression);
  set(ScreenPart::ShearDiagram, shear);
  set(ScreenPart::PositiveValuesPanel, shear);
  set(ScreenPart::FlexureDiagram, flexure);
  set(ScreenPart::DetailPanel, flexure);
  set(ScreenPart::TensionDiagram, tension);
  set(ScreenPart::WideKindRowsPanel, tension);
  set(ScreenPart::CompressionDiagram, compression);
  set(ScreenPart::KindRowsPanel, compression);
  set(ScreenPart::SlopeDiagram, flags.Slope);
  set(ScreenPart::DeflectionDiagram, flags.Deflection);
  set(ScreenPart::SingleValuePanel, flags.Deflection);
  set(ScreenPart::LengthFormulaDiagram, flags.Deflection && flags.LengthFormula);
  set(ScreenPart::StressDiagramC, flags.Stress && result != nullptr && result->StressC);
  set(ScreenPart::StressDiagramA, flags.Stress && result != nullptr && result->StressA);
  set(ScreenPart::StressDiagramB, flags.Stress && result != nullptr && result->StressB);

  set(ScreenPart::SummarySection, input.HasSummaryText);
  set(ScreenPart::PageTextSection, !input.IsReadOnly || input.HasPageText);
  set(ScreenPart::FirstList, !input.PanelOption && input.FirstCount > 0);
  set(ScreenPart::SecondList, input.SecondCount + input.ThirdCount > 0);
  return shown;
}

VisibilityInput MainCalculationScreen::ReadVisibilityInput() const {
  navigation::PageController& controller = RequiredController();
  VisibilityInput input;
  // Without a presentation State stays empty, which differs from a state with no flags set: the
  // summary key is then absent too.
  if (const auto& presentation = controller.Presentation()) {
    VisibilityInput::PageState state;
    state.Flags.Stress = presentation->DisplayOptions.Stress;
    state.Flags.Slope = presentation->DisplayOptions.Slope;
    state.Flags.LengthFormula = presentation->DisplayOptions.LengthFormula;
    const auto& shown = presentation->Result;
    const engine::analysis::PageRun* run = shown ? shown->Run.get() : nullptr;
    if (run != nullptr) {
      // The run's check selection says which checks the page evaluates; the page shows their
      // diagrams whether or not the checks came out.
      const engine::analysis::CheckSelection& selection = run->Status;
      state.Flags.Shear = selection.Has(engine::analysis::CheckSelection::kShear);
      state.Flags.Axial = selection.Has(engine::analysis::CheckSelection::kAxial);
      state.Flags.Flexure = selection.Has(engine::analysis::CheckSelection::kFlexure);
      state.Flags.Deflection = selection.Has(engine::analysis::CheckSelection::kDeflection);
    }
    // A run may have no result. The selected diagrams then still show from the flags, but Result
    // stays empty and the stress diagrams stay hidden.
    if (run != nullptr && run->Result) {
      VisibilityInput::ResultParts result;
      if (const auto& checks = run->Result->CheckResults) {
        result.Checks = VisibilityInput::CheckBlock{checks->Shear.has_value(), checks->Flexure.has_value(),
                                                    checks->Tension.has_value(), checks->Compression.has_value()};
      }
      // The section curves: the shear curve is drawn by stress diagram C, the two moment curves by
      // A and B.
      const bool hasCurves = run->Result->SectionValues != nullptr;
      result.StressC = hasCurves;
      result.StressA = hasCurves;
      result.StressB = hasCurves;
      state.Result = result;
    }
    input.State = state;
  }
  input.HasInput = controller.HasInput();
  input.HasSubject = controller.GetSubject() != nullptr;
  // Presence decides, not length: a set but empty summary text still counts. BuildSummary sets
  // this text, so it has to run before a layout that should show the section.
  input.HasSummaryText = summary_ && summary_->Text().has_value();
  input.IsReadOnly = isReadOnly_;
  input.PanelOption = panelOption_;
  if (const auto& source = controller.Presenter().Source()) {
    const std::optional<std::string> text = source->GetText3();
    input.HasPageText = text && !text->empty();
    input.FirstCount = CountOrZero(source->GetElements1());
    input.SecondCount = CountOrZero(source->GetElements2());
    input.ThirdCount = CountOrZero(source->GetElements3());
  }
  return input;
}

// A width equal to the theme's limit still gets the narrow form. The theme is read only if the
// wide form is allowed.
bool MainCalculationScreen::IsWide(double width) const { return allowsWideLayout_ && width > LayoutTheme().WideWidth(); }

void MainCalculationScreen::ApplyVisibility(const ScreenVisibility& shown) {
  const auto apply = [&](const std::shared_ptr<framework::Element>& element, ScreenPart part) {
    if (element) element->SetHidden(!shown.test(PartBit(part)));
  };
  apply(shapeView_, ScreenPart::SectionShapeView);
  apply(firstFigure_, ScreenPart::FirstResultFigurePanel);
  apply(secondFigure_, ScreenPart::SecondResultFigurePanel);
  apply(designCode_, ScreenPart::DesignCodeSection);
  apply(shear_, ScreenPart::ShearDiagram);
  apply(positivePanel_, ScreenPart::PositiveValuesPanel);
  apply(flexure_, ScreenPart::FlexureDiagram);
  apply(detailPanel_, ScreenPart::DetailPanel);
  apply(tension_, ScreenPart::TensionDiagram);
  apply(wideKindPanel_, ScreenPart::WideKindRowsPanel);
  apply(compression_, ScreenPart::CompressionDiagram);
  apply(kindPanel_, ScreenPart::KindRowsPanel);
  apply(slope_, ScreenPart::SlopeDiagram);
  apply(deflection_, ScreenPart::DeflectionDiagram);
  apply(singlePanel_, ScreenPart::SingleValuePanel);
  apply(lengthFormula_, ScreenPart::LengthFormulaDiagram);
  apply(stressC_, ScreenPart::StressDiagramC);
  apply(stressA_, ScreenPart::StressDiagramA);
  apply(stressB_, ScreenPart::StressDiagramB);
  apply(summary_, ScreenPart::SummarySection);
  apply(pageText_, ScreenPart::PageTextSection);
  apply(firstList_, ScreenPart::FirstList);
  apply(secondList_, ScreenPart::SecondList);
}

void MainCalculationScreen::ApplySeparators(bool wide) {
  // Wide, the check table's rows are ruled across the diagram column; the diagrams that open a
  // row (shear, flexure, deflection, tension, compression) draw the rule, the ones stacked under
  // them in the same row keep theirs.
  for (const auto* diagram : {&shear_, &tension_, &compression_, &flexure_, &slope_, &deflection_, &lengthFormula_,
                              &stressC_, &stressA_, &stressB_}) {
    if (*diagram) (*diagram)->SetFullWidthSeparator(wide);
  }
  for (const auto* diagram : {&shear_, &flexure_, &deflection_, &tension_, &compression_}) {
    if (*diagram) (*diagram)->SetShowsSeparator(wide);
  }
}

void MainCalculationScreen::ApplyModeMargins(bool wide) {
  const double third = LayoutMetrics::Snap(framework::Theme::RowHeight / 3.0);
  const double row = framework::Theme::RowHeight;
  if (pageText_) pageText_->SetMargins(framework::Margins(row, 0.0, 0.0, 0.0));
  if (infoText_) infoText_->SetMargins(framework::Margins(row, row, 0.0, 0.0));
  // Stacked in one column, a panel gets half a row above it; in the wide table it sits beside its
  // diagram and needs none.
  const double panelTop = wide ? 0.0 : row * 0.5;
  for (framework::Element* panel : {static_cast<framework::Element*>(singlePanel_.get()),
                                    static_cast<framework::Element*>(wideKindPanel_.get()),
                                    static_cast<framework::Element*>(kindPanel_.get()),
                                    static_cast<framework::Element*>(detailPanel_.get())}) {
    if (panel != nullptr) panel->SetMargins(framework::Margins(panelTop, 0.0, 0.0, 0.0));
  }
  for (framework::Element* list :
       {static_cast<framework::Element*>(firstList_.get()), static_cast<framework::Element*>(secondList_.get())}) {
    if (list != nullptr) list->SetPadding(framework::Margins(third, third, 0.0, 0.0));
  }
  if (summary_) summary_->SetMargins(framework::Margins(0.0, third, 0.0, 0.0));
}

// Visibility goes first, since list heights count just the elements that take space. Separators
// and margins follow, so that the arrangement at the end works with settled values.
void MainCalculationScreen::Layout() {
  const bool wide = IsWide(Bounds().Width());
  ApplyVisibility(ComputeVisibility(ReadVisibilityInput()));
  if (resultStrip_) resultStrip_->SetHasNoCombinationEntries(!navigation::ScreenState::HasPositiveCount(RequiredController()));
  ApplySeparators(wide);
  ApplyModeMargins(wide);
  if (wide) {
    ArrangeWide();
  } else {
    ArrangeNarrow();
  }
}

// The second list's height comes first in the pair. The callers unpack and remember it in that
// order, so a swap here has to be made in them too.
std::pair<double, double> MainCalculationScreen::ListHeights() const {
  return {ShownHeight(secondList_.get()), ShownHeight(firstList_.get())};
}

// Heights are remembered only from lists that have been filled, so the first filled pass sets the
// baseline instead of being taken for a change.
bool MainCalculationScreen::ListsReady() const {
  return firstList_ && secondList_ && firstList_->IsPopulated() && secondList_->IsPopulated();
}

double MainCalculationScreen::SymbolTop() const { return symbolScene_ ? symbolScene_->Frame().Y() : 0.0; }

void MainCalculationScreen::KeepViewSteady(double symbolTopBefore, bool listsChanged) {
  if (!listsChanged || !symbolScene_) return;
  const auto scroller = std::dynamic_pointer_cast<framework::IScrollPeer>(NativePeer());
  if (!scroller) return;
  const double offset = scroller->ContentOffset().Y();
  // Only while the symbol drawing starts above the visible part's bottom: the lists that changed
  // sit above it, and everything from the drawing down moved by their change. The offset follows
  // the drawing's top, so what the user looks at stays where it was. (The drawing's height does not
  // depend on the lists; following it would leave the view jumping by the lists' change.)
  if (symbolTopBefore - offset >= Bounds().Height()) return;
  const double moved = SymbolTop() - symbolTopBefore;
  if (moved == 0.0) return;
  scroller->SetContentOffset(DoubleVector::CreateXY(0.0, offset + moved), false, false);
}

void MainCalculationScreen::SetFigureHeight(double height) {
  for (framework::Element* element : {static_cast<framework::Element*>(shapeView_.get()),
                                      static_cast<framework::Element*>(secondFigure_.get()),
                                      static_cast<framework::Element*>(firstFigure_.get())}) {
    if (element != nullptr) element->SetRequestedSize(DoubleVector::CreateXY(0.0, height));
  }
}

// Stacks the top column, the row of three figures and the bottom column. Each arrangement returns
// the height it used, and the next block starts that far down.
void MainCalculationScreen::ArrangeNarrow() {
  const geometry::Box2D box = DrawingBox();
  const double x = box.X();
  const double y = box.Y();
  const double width = box.Width();
  if (symbolScene_) symbolScene_->SetAvailableWidth(width);
  // Has to be read before the arrangement moves the frames; afterwards the old position is gone.
  const double symbolTop = SymbolTop();

  // Three quarters of the width, held within 264 and 352: a width of 320 gives 240 and is raised
  // to 264, 400 gives 300, and 500 gives 375 and is cut to 352.
  const double figure = LayoutMetrics::Snap(Clamp(0.75 * width, 264.0, 352.0));
  SetFigureHeight(figure);
  if (resultStrip_) resultStrip_->SetMargins(framework::Margins(0.0, framework::Theme::RowHeight * 0.5, 0.0, 0.0));

  const double h1 = framework::StackLayout::Arrange(*cells_.NarrowTop, DoubleVector::CreateXY(x, y), width, 0.0).Y();

  // The side figures take 15 percent of the width, at least 55, and the middle one the rest, with
  // 2 kept free at each edge. For a width of 375 the side is 56.25, cut to 56, and the middle is
  // 375 - 112 - 4 = 259.
  const double side = WholePart(std::max(0.15 * width, 55.0));
  const double h2 = framework::StackLayout::ArrangeTriples(cells_.Figures, false, y + h1, x + 2.0, side, x + 2.0 + side,
                                                           width - 2.0 * side - 4.0, x + width - side - 2.0, side, 0.0);

  const double h3 = framework::StackLayout::Arrange(*cells_.NarrowBottom, DoubleVector::CreateXY(x, y + h1 + h2), width, 0.0).Y();

  ForwardObject(DoubleVector::CreateXY(Bounds().Width(), h1 + h2 + h3 + Padding().Top + Padding().Bottom));

  const auto [second, first] = ListHeights();
  // The lists are stacked here, so their sum is what pushes the drawing down. Whole parts are
  // compared, so 180.5 against 180.9 is no change. With nothing remembered, the view is left
  // alone.
  const bool changed = narrowListHeights_ &&
                       WholePart(narrowListHeights_->first + narrowListHeights_->second) != WholePart(first + second);
  KeepViewSteady(symbolTop, changed);
  // Stored after the comparison, which needs the previous heights. The two forms remember theirs
  // separately, because they give the lists different widths to be measured at.
  if (ListsReady()) narrowListHeights_ = std::pair{second, first};
}

// The cells take the section pointers as they are at this moment, so this has to run after the
// sections are created and before the first arrangement, which dereferences the cells. Sections
// sit in both narrow and wide cells; a pass arranges one form's set, and the figures row serves
// both.
void MainCalculationScreen::BuildLayoutCells() {
  const auto none = [] { return LayoutCell({}); };
  cells_.NarrowTop = LayoutCell({topSection_, materialPanel_, shapePanel_});
  cells_.NarrowBottom = LayoutCell({designCode_,    anglePanel_,  firstList_,      secondList_, symbolScene_,
                                    summary_,       resultStrip_, positivePanel_,  shear_,      stressC_,
                                    valueC_,        detailPanel_, flexure_,        stressA_,    stressB_,
                                    valueB_,        slope_,       singlePanel_,    deflection_, lengthFormula_,
                                    wideKindPanel_, tension_,     valueD_,         kindPanel_,  compression_,
                                    valueA_,        pageText_,    infoText_});
  cells_.Strip = LayoutCell({resultStrip_});
  // The design code is in this cell and in CodeRow. This one is measured for the first row's
  // height, and CodeRow is the one that places it.
  cells_.CodeBeside = LayoutCell({designCode_});
  cells_.Top = {{LayoutCell({topSection_}), none(), none()},
               {LayoutCell({materialPanel_, shapePanel_}), none(), none()}};
  cells_.Figures = {{LayoutCell({secondFigure_}), LayoutCell({shapeView_}), LayoutCell({firstFigure_})}};
  cells_.CodeRow = {{LayoutCell({designCode_, anglePanel_}), none(), none()}};
  cells_.Lists = {{LayoutCell({firstList_}), LayoutCell({secondList_}), none()}};
  cells_.Symbol = {{LayoutCell({symbolScene_}), none(), none()}};
  // Each row lists the centre cell first, then the left and the right one, matching the column
  // positions ArrangeWide passes.
  cells_.Table = {{LayoutCell({summary_}), none(), none()},
                 {LayoutCell({shear_, stressC_}), LayoutCell({positivePanel_}), LayoutCell({valueC_})},
                 {LayoutCell({flexure_, stressA_, stressB_}), LayoutCell({detailPanel_}), LayoutCell({valueB_})},
                 {LayoutCell({slope_, deflection_, lengthFormula_}), LayoutCell({singlePanel_}), none()},
                 {LayoutCell({tension_}), LayoutCell({wideKindPanel_}), LayoutCell({valueD_})},
                 {LayoutCell({compression_}), LayoutCell({kindPanel_}), LayoutCell({valueA_})}};
  cells_.Last = {{LayoutCell({pageText_, infoText_}), none(), none()}};
}

// Works down the page with a running top, from the header rows to the last texts. Each step adds
// the height it used, and the same heights and gaps are summed again for the content size, so a
// gap added in one place must be added in the other.
void MainCalculationScreen::ArrangeWide() {
  using framework::StackLayout;
  const framework::Theme& theme = LayoutTheme();
  const double row = framework::Theme::RowHeight;
  const double width = Bounds().Width();
  const double height = Bounds().Height();
  const geometry::Box2D box = DrawingBox();
  const double x = box.X();
  const double y = box.Y();
  const double content = box.Width();
  const double x0 = LayoutMetrics::Snap(x);

  const double symbolTop = SymbolTop();
  const double main = LayoutMetrics::Snap(width < theme.LargeWidth() ? width : theme.LargeWidth());
  const double gap = LayoutMetrics::Snap((content - main) * 0.5);

  // 45 percent of the height, held within 264 and 396. With a wide enough column, a height of 500
  // gives 225 and is raised to 264, 700 gives 315, and 1000 gives 450 and is cut to 396.
  const double figure = LayoutMetrics::Snap(Clamp(std::min(0.45 * height, main), 264.0, 396.0));
  SetFigureHeight(figure);
  if (resultStrip_) resultStrip_->SetMargins(framework::Margins(0.0));

  // The design code beside the header only counts for the first row's height; the row below the
  // figures places it where it stays. It is measured there, not framed: a frame that changes
  // twice in every pass would mark the screen for another pass without end.
  const double codeHeight = StackLayout::Measure(*cells_.CodeBeside, gap, 0.0);
  const double topRow =
      StackLayout::ArrangeTriples({&cells_.Top.front(), 1}, false, y, x0 + gap, main, x0, gap, x0 + gap + main, gap, 0.0);
  // std::max(topRow, codeHeight) would answer a NaN height with topRow, since comparisons with NaN
  // are false; the test passes the NaN on instead.
  const double firstRow = std::isnan(codeHeight) ? codeHeight : std::max(topRow, codeHeight);
  const double h1 = firstRow + StackLayout::ArrangeTriples({&cells_.Top.back(), 1}, false, y + firstRow, x0 + gap, main,
                                                           x0, gap, x0 + gap + main, gap, 0.0);

  const double side = WholePart(Clamp(0.15 * content, 55.0, 220.0));
  // The middle figure is no wider than the figures are high, and the row is centred. With a
  // content width of 1000 and a figure height of 396, the sides are 150 each, the middle is 396
  // and the row starts 152 in, which leaves 152 at the right.
  const double middle = std::min(figure, content - 2.0 * side);
  const double rowX = x + (content - middle - 2.0 * side) * 0.5;
  const double h2 = StackLayout::ArrangeTriples(cells_.Figures, false, y + h1, rowX, side, rowX + side, middle,
                                                rowX + side + middle, side, 0.0);

  double top = y + h1 + h2 + row;
  const double h3 = StackLayout::ArrangeTriples(cells_.CodeRow, false, top, x0 + gap, main, x0, gap, x0 + gap + main,
                                                gap, 0.0);
  top += h3;

  const double block = std::min(std::max(height + 3.0 * row, 352.0), width);
  const double blockGap = LayoutMetrics::Snap((content - block) * 0.5);
  // The lists keep at least half a row from the content's edge. When blockGap is larger the inset
  // equals it and the lists fill the block: for a block of 800 in 1000 and a row of 44, each list
  // is (800 - 44) / 2 = 378 wide.
  const double inset = LayoutMetrics::Snap(std::max(blockGap, row * 0.5));
  const double listWidth = LayoutMetrics::Snap((block - 2.0 * (inset - blockGap) - row) * 0.5);
  const double hL = StackLayout::ArrangeTriples(cells_.Lists, false, top, x0 + inset, listWidth,
                                                x0 + inset + listWidth + row, listWidth, x0, 0.0, 0.0);
  top += hL;

  if (symbolScene_) symbolScene_->SetAvailableWidth(block);
  const double hR = StackLayout::ArrangeTriples(cells_.Symbol, false, top, x0 + blockGap, block, x0, 0.0, x0, 0.0, 0.0);
  top += hR;

  const double hS = StackLayout::Arrange(*cells_.Strip, DoubleVector::CreateXY(x0, top), content, 0.0).Y();
  top += hS + row;

  double margin = LayoutMetrics::Snap(0.05 * content);
  double panel = 0.0;
  // 350 is two panels at their smallest, 175 each. If the rest would leave the diagrams less than
  // the regular width, the margins become a third of a row and the panels stay at 175.
  if (width - 350.0 - 2.0 * margin < theme.RegularWidth()) {
    margin = LayoutMetrics::Snap(row / 3.0);
    panel = 175.0;
  } else {
    panel = LayoutMetrics::Snap(Clamp(0.22 * content, 175.0, 225.0));
  }
  // The centre column takes what is left. For a content width of 1000 with margins of 50, panels
  // of 220 and a row of 44, it is 1000 - 440 - 44 - 100 = 416 wide and starts 292 in, and the
  // right panel runs from 730 to 950.
  const double diagrams = LayoutMetrics::Snap(content - 2.0 * panel - row - 2.0 * margin);
  const double diagramX = x0 + margin + panel + row * 0.5;
  const double hT = StackLayout::ArrangeTriples(cells_.Table, false, top, diagramX, diagrams, x0 + margin, panel,
                                                diagramX + diagrams + row * 0.5, panel, 0.0);
  top += hT;

  const double hE = StackLayout::ArrangeTriples(cells_.Last, false, top, x0 + gap + row * 0.5, main, x0, 0.0, x0, 0.0,
                                                0.0);

  const double total = h1 + h2 + row + h3 + hL + hR + hS + row + hT + hE + Padding().Top + Padding().Bottom;
  // The content never shrinks in one pass: a list that loses rows while the user scrolls near the
  // end would otherwise pull the view up under the finger.
  ForwardObject(DoubleVector::CreateXY(width, std::max(total, lastWideContentHeight_)));
  // The plain total is remembered, not the larger value passed on, so a shrink arrives one pass
  // later: after 2000, a pass with 1800 still reports 2000 and the next one 1800.
  lastWideContentHeight_ = total;

  const auto [second, first] = ListHeights();
  // The lists stand side by side here, so the taller one decides where the drawing starts. If the
  // shorter grows from 120 to 160 beside one of 200, the offset is left alone.
  const bool changed = wideListHeights_ && WholePart(std::max(wideListHeights_->first, wideListHeights_->second)) !=
                                               WholePart(std::max(first, second));
  KeepViewSteady(symbolTop, changed);
  if (ListsReady()) wideListHeights_ = std::pair{second, first};
}

}  // namespace ui::calculation
