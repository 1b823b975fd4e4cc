/*
 * Assembles the main calculation screen and passes results on to it. BuildContent creates the
 * sections, gives them the page controller, the read-only and lock flags and the symbol editor as
 * these stand at that moment, then fixes the child order and builds the layout cells. ApplyResult
 * later hands one result entry to the diagrams and the four value sections and asks for a new
 * layout. The summary section, also drawn here, is a single line of text that starts hidden.
 */
#include "ui/calculation/screen/MainCalculationScreen.h"

#include <utility>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/DiagramPageAdapter.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

// ---- SummarySection

numeric::DoubleVector SummarySection::Measure() const {
  // Asks for the height of one row and no width of its own.
  return numeric::DoubleVector::CreateXY(0.0, framework::Theme::RowHeight);
}

void SummarySection::DrawContent(geometry::IDrawingTarget& target) {
  // Without a text nothing is drawn, and no current theme is needed either.
  if (!text_) return;
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the summary needs a current theme");
  const framework::ControlStyle style = theme->DefaultStyle();
  const geometry::FontSpec font = theme->Font14();
  const numeric::DoubleVector size = target.MeasureText(*text_, font);
  const geometry::SolidBrush brush(style.Text.Main);
  const double inset = framework::Theme::RowThird();
  // The vertical position is the lower edge of a text box centred in the section: with a height of
  // 44 and a text 16 high it is (44 + 16) / 2 = 30, which leaves 14 above and 14 below.
  target.DrawText(*text_, font, &brush, inset, (Bounds().Height() + size.Y()) * 0.5);
}

// ---- MainCalculationScreen

navigation::PageController& MainCalculationScreen::RequiredController() const {
  // The controller is held as a plain pointer, so a screen that was never given one is caught here
  // instead of being dereferenced.
  if (controller_ == nullptr) throw services::NullReferenceError("the main calculation screen has no page controller");
  return *controller_;
}

// Gives the result diagrams their common setup; they differ in the content passed in. The diagram
// page must exist before the first call, because its current value is handed over here.
std::shared_ptr<MainCalculationScreen::ResultDiagram> MainCalculationScreen::NewDiagram(
    std::shared_ptr<results::SectionContent> content) const {
  auto diagram = std::make_shared<ResultDiagram>();
  diagram->SetPageController(controller_);
  diagram->SetDiagramPage(diagramPage_);
  diagram->SetContent(std::move(content));
  return diagram;
}

void MainCalculationScreen::BuildContent() {
  // Comes first so that a screen without a controller throws before any section is made.
  navigation::PageController& controller = RequiredController();
  // A scrolling screen of text inputs: its content rises above the keyboard.
  ForwardValue(true);

  topSection_ = std::make_shared<results::DesignHeader>();
  topSection_->SetController(&controller);

  designCode_ = std::make_shared<calculation::DesignCodeSection>();
  designCode_->SetController(&controller);

  materialPanel_ = std::make_shared<results::MaterialPanel>();
  materialPanel_->SetController(&controller);
  materialPanel_->SetReadOnly(isReadOnly_);
  shapePanel_ = std::make_shared<results::ShapePanel>();
  shapePanel_->SetController(&controller);
  shapePanel_->SetReadOnly(isReadOnly_);

  // The screen owns the slot and the shape view gets a plain pointer to it, so the slot has to
  // stay alive for as long as the view may use it.
  shapeSlot_ = std::make_unique<PageShapeSlot>(controller);
  shapeView_ = std::make_shared<calculation::SectionShapeView>();
  shapeView_->SetPage(shapeSlot_.get());
  shapeView_->SetReadOnly(isReadOnly_);

  firstFigure_ = std::make_shared<calculation::FirstResultFigurePanel>();
  secondFigure_ = std::make_shared<calculation::SecondResultFigurePanel>();

  anglePanel_ = std::make_shared<results::AnglePanel>();
  anglePanel_->SetController(&controller);
  anglePanel_->SetReadOnly(isReadOnly_);
  // The same option locks the angle here and the factors of the panels below.
  anglePanel_->SetLocked(panelOption_);

  positivePanel_ = std::make_shared<results::PositiveValuesPanel>();
  detailPanel_ = std::make_shared<results::DetailPanel>();
  wideKindPanel_ = std::make_shared<results::WideKindRowsPanel>();
  kindPanel_ = std::make_shared<results::KindRowsPanel>();
  // The casts give the list one element type, so the panels can share a loop although each keeps
  // its own typed member. A further factor panel has to be added here to get controller and flags.
  for (results::FactorPanel* panel : {static_cast<results::FactorPanel*>(positivePanel_.get()),
                                      static_cast<results::FactorPanel*>(detailPanel_.get()),
                                      static_cast<results::FactorPanel*>(wideKindPanel_.get()),
                                      static_cast<results::FactorPanel*>(kindPanel_.get())}) {
    panel->SetController(&controller);
    panel->SetReadOnly(isReadOnly_);
    panel->SetFactorsLocked(panelOption_);
  }
  // Set up outside the loop, but with the same controller, read-only flag and factor lock as the
  // panels in it.
  singlePanel_ = std::make_shared<results::SingleValuePanel>();
  singlePanel_->SetController(&controller);
  singlePanel_->SetReadOnly(isReadOnly_);
  singlePanel_->SetFactorsLocked(panelOption_);

  resultStrip_ = std::make_shared<results::CombinationStrip>();
  resultStrip_->SetController(&controller);
  // The flag that leaves out the info text section also chooses the strip's alternate background.
  resultStrip_->SetAlternateBackground(omitInfoTextSection_);

  valueC_ = std::make_shared<results::ResultValueSectionC>();
  valueB_ = std::make_shared<results::ResultValueSectionB>();
  valueD_ = std::make_shared<results::ResultValueSectionD>();
  valueA_ = std::make_shared<results::ResultValueSectionA>();
  for (results::ResultValueSection* section : {static_cast<results::ResultValueSection*>(valueC_.get()),
                                               static_cast<results::ResultValueSection*>(valueB_.get()),
                                               static_cast<results::ResultValueSection*>(valueD_.get()),
                                               static_cast<results::ResultValueSection*>(valueA_.get())}) {
    // The value sections take just the controller here; their content arrives through ApplyResult.
    section->SetController(&controller);
  }

  firstList_ = std::make_shared<results::LoadListView>();
  secondList_ = std::make_shared<results::SupportListView>();
  for (results::ItemListView* list : {static_cast<results::ItemListView*>(firstList_.get()),
                                      static_cast<results::ItemListView*>(secondList_.get())}) {
    list->SetController(&controller);
    // Both lists and the symbol scene below receive the same editor, so they work on one shared
    // editing state.
    list->SetEditor(symbolEditor_);
    list->SetReadOnly(isReadOnly_);
  }

  symbolScene_ = std::make_shared<results::SymbolEditorView>();
  symbolScene_->SetController(&controller);
  symbolScene_->SetEditor(symbolEditor_);
  symbolScene_->SetReadOnly(isReadOnly_);

  summary_ = std::make_shared<calculation::SummarySection>();
  // Starts hidden, yet is still added as a child below, so showing it later does not change the
  // child order.
  summary_->SetHidden(true);

  // A page that is already set is kept. Otherwise an adapter is made on the controller's shared
  // keypad, with a callback that ignores its text. This must stay above the NewDiagram calls,
  // which hand the page to each diagram.
  if (!diagramPage_) {
    diagramPage_ = std::make_shared<DiagramPageAdapter>(controller, std::make_shared<sketch::PositionValue>(),
                                                        controller.SharedKeypad(), [](const std::string&) {});
  }
  shear_ = NewDiagram(std::make_shared<results::ShearSeriesContent>());
  tension_ = NewDiagram(std::make_shared<results::TensionSeriesContent>());
  compression_ = NewDiagram(std::make_shared<results::CompressionSeriesContent>());
  flexure_ = NewDiagram(std::make_shared<results::MomentSeriesContent>());
  slope_ = NewDiagram(std::make_shared<results::AngleSeriesContent>());
  deflection_ = NewDiagram(std::make_shared<results::LimitedLengthSeriesContent>());
  lengthFormula_ = NewDiagram(std::make_shared<results::LengthSeriesContent>());
  stressC_ = NewDiagram(std::make_shared<results::StressSeriesContentC>());
  stressA_ = NewDiagram(std::make_shared<results::StressSeriesContentA>());
  stressB_ = NewDiagram(std::make_shared<results::StressSeriesContentB>());
  // The diagrams of the four checks and of the deflection are drawn tall; the others keep the
  // base's half row.
  for (const auto& diagram : {shear_, tension_, compression_, flexure_, deflection_}) {
    diagram->SetExtraHeight(symbols::AppTheme::ListHeight());
  }

  pageText_ = std::make_shared<calculation::PageTextSection>();
  pageText_->SetController(&controller);

  // When omitted, the pointer is not filled here, and the test further down keeps it out of the
  // children.
  if (!omitInfoTextSection_) infoText_ = std::make_shared<calculation::InfoTextSection>();

  // This list, not the order of creation above, fixes the order of the children. Each of the four
  // factor panels is followed directly by its value section: positive values by C, details by B,
  // wide kinds by D and kinds by A. A section created above but left off this list would not
  // become a child.
  ElementList children{topSection_,  designCode_,  materialPanel_, shapePanel_,  positivePanel_, valueC_,
                       detailPanel_, valueB_,      wideKindPanel_, valueD_,      kindPanel_,     valueA_,
                       anglePanel_,  singlePanel_, shapeView_,     firstFigure_, secondFigure_,  firstList_,
                       secondList_,  symbolScene_, summary_,       resultStrip_, shear_,         tension_,
                       compression_, flexure_,     slope_,         deflection_,  lengthFormula_, stressC_,
                       stressA_,     stressB_,     pageText_};
  // Appended after the page text, so the info text is the last child when present.
  if (infoText_) children.push_back(infoText_);
  SetChildrenInOrder(children);
  // Runs last, when the sections exist and the children are set.
  BuildLayoutCells();
}

// Each target is tested before use, so a result that arrives before the content is built passes
// over the sections without an error.
void MainCalculationScreen::ApplyResult(results::ResultEntry entry) {
  // The list holds the addresses of the members, which avoids copying the shared pointers and
  // explains the double dereference below. A new diagram must be added here as well as in
  // BuildContent, or it would show no results.
  for (const auto* diagram : {&shear_, &stressC_, &flexure_, &stressA_, &stressB_, &slope_, &deflection_, &tension_,
                              &compression_, &lengthFormula_}) {
    if (*diagram) (*diagram)->ShowResult(entry);
  }
  if (valueC_) valueC_->Apply(entry);
  if (valueB_) valueB_->Apply(entry);
  if (valueD_) valueD_->Apply(entry);
  if (valueA_) valueA_->Apply(entry);
  // Requested once, after the diagrams and value sections have taken the entry, so the next layout
  // works from their new content.
  InvalidateLayout();
}

}  // namespace ui::calculation
