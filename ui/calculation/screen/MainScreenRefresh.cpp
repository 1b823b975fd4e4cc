// The main calculation screen after its build: the panels' refresh, the diagrams' selection and
// emphasis, and the binding of the two item lists.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/SectionProperties.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/SectionPresentation.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::calculation {

namespace {

// The design code of the bound design; none without a design or a code.
std::optional<std::string> BoundDesignCode(const navigation::PageController& controller) {
  // The cast gives null both for no source and for a source that is not a BoundDesign, so the two
  // cases end alike.
  const auto* design = dynamic_cast<const navigation::BoundDesign*>(controller.Presenter().Source().get());
  if (design == nullptr) return std::nullopt;
  return design->DesignCodeKey;
}

// A panel refresh from the given design, or from the controller's bound one when none is given.
template <class Panel>
void RefreshFrom(Panel& panel, const std::shared_ptr<screens::DesignSource>& source) {
  if (source) {
    panel.Refresh(source);
  } else {
    panel.Refresh();
  }
}

// The section properties of the bound design's member; none without a design, a member or a
// section that resolves.
std::optional<engine::records::SectionProperties> BoundSectionProperties(const navigation::PageController& controller) {
  const auto& source = controller.Presenter().Source();
  if (!source) return std::nullopt;
  const auto model = source->GetMemberModel();
  const auto summary = source->GetMemberSummary();
  if (!model || !summary) return std::nullopt;
  return screens::DesignServices::GetSectionProperties(*model, *summary, controller.Presenter().Companion());
}

// What the combination strip draws for a result: the bound design's member and loads, and the
// result's combinations in their order. Without a result or a design there are no cards.
results::CombinationSubject StripSubjectFor(const navigation::PageController& controller,
                                            const navigation::PresentationResult* object) {
  results::CombinationSubject subject;
  const auto& source = controller.Presenter().Source();
  // Without a design the subject goes back empty, even if there is a result.
  if (!source) return subject;
  if (const auto length = source->GetMemberLength()) subject.Request.MemberLength = *length;
  subject.Request.Inclination = source->GetAngleInput();
  subject.Request.MemberSummary = source->GetMemberSummary();
  subject.Request.MemberModel = source->GetMemberModel();
  subject.Request.DesignParameters = source->GetDesignParameters();
  if (const auto points = source->GetElements1()) {
    for (const auto& load : *points->Snapshot()) subject.PointLoads.push_back(load);
  }
  if (const auto ranges = source->GetElements2()) {
    for (const auto& load : *ranges->Snapshot()) subject.DistributedLoads.push_back(load);
  }
  // The member and the loads are filled in by now, so a design without a result still gives a
  // subject, just one with no combinations.
  const engine::analysis::PageRun* run = object != nullptr ? object->Run.get() : nullptr;
  if (run != nullptr && run->Result && run->Result->Combinations) {
    for (const auto& setup : *run->Result->Combinations) {
      // Each combination gets an object of its own, so the cards built later do not depend on the
      // run still being there.
      subject.Combinations.emplace_back(std::make_shared<const engine::codes::LoadCombination>(setup.Combination),
                                        results::CombinationSource{});
    }
  }
  return subject;
}

}  // namespace

// A null object clears: the shape panel loses its section properties and the strip gets a subject
// without combinations. The properties come from the bound design, not from the object, whose
// presence just decides whether they are shown.
void MainCalculationScreen::ShowResultObject(const std::shared_ptr<const navigation::PresentationResult>& object) {
  const navigation::PageController& controller = RequiredController();
  if (shapePanel_) {
    shapePanel_->ShowSectionProperties(object ? BoundSectionProperties(controller) : std::nullopt);
  }
  // The strip rebuilds its cards later on the main thread, with the subject of this moment.
  if (resultStrip_) results::CombinationStrip::Post(resultStrip_, StripSubjectFor(controller, object.get()));
  InvalidateLayout();
}

// Both figures take the same values and the page's units, and each has its new values before
// either refreshes. An absent unit text becomes an empty string.
void MainCalculationScreen::ShowResultParts(const std::optional<results::FigureSeries>& series,
                                            const std::optional<results::FigureLimits>& limits,
                                            const std::optional<engine::analysis::ResultSummary>& ratios) {
  const navigation::PageController& controller = RequiredController();
  const navigation::PageUnitContext& context = controller.PageUnitContext();
  const results::FigureFormat format{controller.PageUnits(), context.Text.value_or(std::string()), context.Code};
  if (firstFigure_) firstFigure_->ShowValues(series, limits, ratios, format);
  if (secondFigure_) secondFigure_->ShowValues(series, limits, ratios, format);
  if (firstFigure_) firstFigure_->Refresh();
  if (secondFigure_) secondFigure_->Refresh();
}

// The key is the display flags alone, so two results with the same flags share a key. No
// presentation means no key.
std::optional<VisibilityInput::DisplayFlags> MainCalculationScreen::CurrentSummaryKey() const {
  const VisibilityInput input = ReadVisibilityInput();
  if (!input.State) return std::nullopt;
  return input.State->Flags;
}

// Without a key or a formatter the text is cleared, and the next layout hides the section, since
// visibility asks whether a text is set. The key is remembered even if there is no summary
// section, so RefreshSummary can tell later whether it changed.
void MainCalculationScreen::BuildSummary(const std::optional<VisibilityInput::DisplayFlags>& key) {
  std::optional<std::string> text;
  if (key && summaryFormatter_) text = summaryFormatter_(RequiredController(), *key);
  if (summary_) summary_->SetText(std::move(text));
  lastSummaryKey_ = key;
}

void MainCalculationScreen::FillSummary() { BuildSummary(CurrentSummaryKey()); }

void MainCalculationScreen::RefreshSummary() {
  const std::optional<VisibilityInput::DisplayFlags> key = CurrentSummaryKey();
  // Two absent keys compare equal, so repeated calls without a presentation stop here as well.
  if (key == lastSummaryKey_) return;
  BuildSummary(key);
  if (summary_) summary_->Refresh();
}

void MainCalculationScreen::OnTreeChanged() {
  framework::PeerControlG::OnTreeChanged();
  FillSummary();
}

// Spreads the design code first, then refreshes the panels, and asks for a layout last, since
// refreshed panels may need other heights. The material, shape and single-value panels take the
// given design, the shape view gets the origin, and the others refresh without an argument.
void MainCalculationScreen::RefreshPanels(const std::shared_ptr<const void>& origin,
                                          const std::shared_ptr<screens::DesignSource>& panelArgument) {
  const navigation::PageController& controller = RequiredController();
  const std::optional<std::string> code = BoundDesignCode(controller);
  // The string view points into the local code, which lives until this method returns.
  if (designCode_) designCode_->ShowDesignCode(code ? std::optional<std::string_view>(*code) : std::nullopt);
  // The factor rows and the value sections read their factors and captions by the design code, so
  // they take it before they refresh.
  for (results::FactorPanel* panel : {static_cast<results::FactorPanel*>(positivePanel_.get()),
                                      static_cast<results::FactorPanel*>(detailPanel_.get()),
                                      static_cast<results::FactorPanel*>(wideKindPanel_.get()),
                                      static_cast<results::FactorPanel*>(kindPanel_.get())}) {
    if (panel != nullptr) panel->SetDesignCode(code);
  }
  // A design without a code is treated as allowable stress: no code gives true, the
  // AllowableStress key gives true, another key gives false.
  const bool allowableStress = !code || *code == engine::checks::DesignCodeKey::AllowableStress;
  for (results::ResultValueSection* section : {static_cast<results::ResultValueSection*>(valueC_.get()),
                                               static_cast<results::ResultValueSection*>(valueB_.get()),
                                               static_cast<results::ResultValueSection*>(valueD_.get()),
                                               static_cast<results::ResultValueSection*>(valueA_.get())}) {
    if (section != nullptr) section->SetAllowableStress(allowableStress);
  }

  if (materialPanel_) RefreshFrom(*materialPanel_, panelArgument);
  if (shapePanel_) RefreshFrom(*shapePanel_, panelArgument);
  if (shapeView_) shapeView_->Refresh(origin);
  if (anglePanel_) anglePanel_->Refresh();
  if (singlePanel_) RefreshFrom(*singlePanel_, panelArgument);
  if (positivePanel_) positivePanel_->Refresh();
  if (detailPanel_) detailPanel_->Refresh();
  if (wideKindPanel_) wideKindPanel_->Refresh();
  if (kindPanel_) kindPanel_->Refresh();
  InvalidateLayout();
}

// The ten diagrams get the same selection, hidden ones included, so a diagram that is shown later
// already has it.
void MainCalculationScreen::ShowPackedResult(const std::optional<results::DiagramSelection>& selection) {
  for (const auto* diagram : {&shear_, &stressC_, &flexure_, &stressA_, &stressB_, &slope_, &deflection_, &tension_,
                              &compression_, &lengthFormula_}) {
    if (*diagram) (*diagram)->ShowPackedResult(selection);
  }
}

// Sets each diagram on or off in one pass, so the previous emphasis goes away without being
// remembered. No key, or one that matches none of the page keys, turns them all off. The
// comparison is by exact text, with upper and lower case distinct.
void MainCalculationScreen::SetEmphasis(const std::optional<std::string>& key) {
  const std::pair<const std::shared_ptr<ResultDiagram>*, std::string_view> diagrams[] = {
      {&shear_, kShearPageKey},           {&stressC_, kStressPageKeyC},       {&flexure_, kFlexurePageKey},
      {&stressA_, kStressPageKeyA},       {&stressB_, kStressPageKeyB},       {&slope_, kSlopePageKey},
      {&deflection_, kDeflectionPageKey}, {&lengthFormula_, kLengthFormulaPageKey}, {&tension_, kTensionPageKey},
      {&compression_, kCompressionPageKey}};
  for (const auto& [diagram, pageKey] : diagrams) {
    if (*diagram) (*diagram)->SetEmphasis(key.has_value() && *key == pageKey);
  }
}

void MainCalculationScreen::BindLists() {
  // The handlers hold the screen weakly: a list may report after the screen is gone.
  const std::weak_ptr<MainCalculationScreen> weak = std::static_pointer_cast<MainCalculationScreen>(shared_from_this());
  if (firstList_) {
    firstList_->Bind([weak](bool countChanged) {
      // The lock keeps the screen alive for the length of the handler; once the screen is gone it
      // yields null and the report is dropped.
      if (const auto self = weak.lock()) self->OnFirstListChanged(countChanged);
    });
  }
  if (secondList_) {
    secondList_->Bind([weak](bool countChanged) {
      if (const auto self = weak.lock()) self->OnSecondListChanged(countChanged);
    });
  }
}

// A changed count can show or hide the list or alter its height, so the page is laid out again; a
// report without a count change leaves the layout as it is.
void MainCalculationScreen::OnFirstListChanged(bool countChanged) {
  if (countChanged) InvalidateLayout();
}

void MainCalculationScreen::OnSecondListChanged(bool countChanged) {
  if (countChanged) InvalidateLayout();
}

}  // namespace ui::calculation
