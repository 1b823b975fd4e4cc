/*
 * Connects a page controller to a calculation screen and two step buttons for as long as the
 * element is attached. BuildContent creates the children, OnAttached fills the controller's slots
 * and channels, and OnDetached empties the same ones, so a handler added to one must be added to
 * the other. Results travel from the controller through these handlers to the screen; taps travel
 * the other way, to the controller's host or the symbol editor. The controller is a raw pointer
 * that OnDetached still uses, so it must outlive the attachment.
 */
#include "ui/screens/designpages/DesignDetail.h"

#include <any>
#include <optional>
#include <string>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "geometry/drawing/Box2D.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace ui::screens {
namespace {

// The theme's title look, so the caption stands out over the screen below it.
std::shared_ptr<framework::LabeledControl> MakeStepButton(std::string_view caption) {
  return framework::LabeledControl::CreateDefault(caption);
}

// Wraps a handler so that it holds the detail weakly: the controller and the child controls store
// these handlers, and a strong reference from a child would form a cycle. The lock keeps the
// detail alive during the call, and a call after its end does nothing. The detail must already be
// owned by a shared_ptr, so this can't be used in a constructor.
template <class F>
auto WeakDetail(DesignDetail& detail, F f) {
  return [weak = std::weak_ptr<framework::Element>(detail.shared_from_this()), f](auto&&... args) {
    if (const auto self = std::static_pointer_cast<DesignDetail>(weak.lock())) f(*self, args...);
  };
}

// The selection of the presentation's result, which the diagrams mark; none without a result.
std::optional<results::DiagramSelection> PresentedSelection(const navigation::PageController& page) {
  const auto& presentation = page.Presentation();
  if (!presentation || !presentation->Result) return std::nullopt;
  return presentation->Result->Selection;
}

// The ratios of the record's calculation; none when the record carries no calculated result.
std::optional<engine::analysis::ResultSummary> RecordRatios(const navigation::ChannelValue& value) {
  // The cast is unchecked, so the value must come from a channel that carries a CheckRecord. A
  // null value passes the cast and is caught by the test below.
  const auto record = std::static_pointer_cast<const navigation::CheckRecord>(value);
  if (!record || !record->Result || !record->Result->Run) return std::nullopt;
  const auto& run = *record->Result->Run;
  if (!run.Result || !run.Result->Summary) return std::nullopt;
  return *run.Result->Summary;
}

}  // namespace

framework::ControlStyle DesignDetail::DefaultStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the design detail needs a current theme");
  return theme->DefaultStyle();
}

void DesignDetail::BuildContent() {
  // Throwing before any child exists leaves screen_ null, the state that LayoutChildren,
  // OnTreeChanged and RefreshPanels test for.
  if (!controller_) throw services::NullReferenceError("the design detail has no page controller");
  // The route is read once, here. A later SetRoute changes the member but doesn't reach the
  // controller, just as a later SetSymbolEditor doesn't reach the screen.
  controller_->SetDocumentKey(route_);
  controller_->SetStyleVariant(1);
  screen_ = std::make_shared<calculation::MainCalculationScreen>();
  screen_->SetController(controller_);
  screen_->SetSymbolEditor(editor_);
  previous_ = MakeStepButton(kPreviousCaption);
  next_ = MakeStepButton(kNextCaption);
  previous_->SetHidden(true);
  next_->SetHidden(true);
  // The detail's notices carry the member page's title.
  hostLink_.Attach(calculation::PageText(calculation::ControllerCaptionId::Default));
  hostLinked_ = true;
  // Above the screen: the buttons are added after it.
  AddChildrenInOrder({screen_, previous_, next_});
}

// Must follow a completed BuildContent, because the controller, the screen and both buttons are
// used here without a null test.
void DesignDetail::OnAttached() {
  auto& page = *controller_;
  page.SetCallbackA(WeakDetail(*this, [](DesignDetail& d) { d.screen_->RefreshSummary(); }));
  page.SetCallbackB(WeakDetail(*this, [](DesignDetail& d, const std::shared_ptr<const navigation::PresentationResult>& r) {
    d.screen_->ShowResultObject(r);
  }));
  page.Keypad().Replaced = WeakDetail(*this, [](DesignDetail& d, const std::any&) { d.EndEditing(true); });
  page.SetCallbackD(WeakDetail(*this, [](DesignDetail& d) {
    d.screen_->RefreshPanels(nullptr, d.controller_->Presenter().Source());
  }));
  page.SetCallbackF(WeakDetail(*this, [](DesignDetail& d) { d.RefreshPanels(); }));
  page.SetCallbackK(WeakDetail(*this, [](DesignDetail& d) { d.UpdateStepButtons(); }));
  page.NotifyK.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::ChannelValue&) { d.screen_->BindLists(); }));
  // The section in the argument is ignored; the selection is read from the controller's current
  // presentation, as for NotifyM, so both channels mark the same thing.
  page.NotifyD.SetHandler(WeakDetail(*this, [](DesignDetail& d, const std::optional<navigation::SectionSelection>&) {
    d.screen_->ShowPackedResult(PresentedSelection(*d.controller_));
  }));
  page.NotifyC.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::ChannelValue& value) {
    if (const auto entry = std::static_pointer_cast<const results::ResultEntry>(value)) d.screen_->ApplyResult(*entry);
  }));
  page.NotifyM.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::PackedResult&) {
    d.screen_->ShowPackedResult(PresentedSelection(*d.controller_));
  }));
  // The record carries the calculation's ratios; the figures' curves and limits travel with no
  // channel yet, so those two parts are none.
  page.NotifyB.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::ChannelValue& value) {
    d.screen_->ShowResultParts(std::nullopt, std::nullopt, RecordRatios(value));
  }));
  // A tap on the detail or the screen closes what is presented over them (the keypad).
  const auto closeContent = WeakDetail(*this, [](DesignDetail& d, framework::Element&) {
    d.controller_->Host().ReplaceContent(nullptr);
  });
  SetTapAction(closeContent);
  screen_->SetTapAction(closeContent);
  previous_->SetTapAction(WeakDetail(*this, [](DesignDetail& d, framework::Element&) { d.SelectPrevious(); }));
  next_->SetTapAction(WeakDetail(*this, [](DesignDetail& d, framework::Element&) { d.SelectNext(); }));
  if (hostLinked_) hostLink_.Activate();
  // The editor's selection may have changed while CallbackK was unbound, so the visibility is
  // worked out afresh on each attach.
  UpdateStepButtons();
}

// The null tests let this run on a detail that was never built or whose build threw.
void DesignDetail::OnDetached() {
  if (controller_) {
    auto& page = *controller_;
    // The no-op slots get their do-nothing defaults back; the others and the channels are
    // unbound.
    page.SetCallbackA([] {});
    page.SetCallbackB({});
    page.Keypad().Replaced = [](const std::any&) {};
    page.SetCallbackD([] {});
    page.SetCallbackF([] {});
    page.SetCallbackK([] {});
    page.NotifyK.SetHandler({});
    page.NotifyD.SetHandler({});
    page.NotifyC.SetHandler({});
    page.NotifyM.SetHandler({});
    page.NotifyB.SetHandler({});
  }
  SetTapAction({});
  if (screen_) screen_->SetTapAction({});
  if (previous_) previous_->SetTapAction({});
  if (next_) next_->SetTapAction({});
  if (hostLinked_) hostLink_.Detach();
}

void DesignDetail::OnTreeChanged() {
  TypedElement::OnTreeChanged();
  // Before the build there is nothing to restyle, and skipping it also avoids DefaultStyle's
  // exception when no theme is current.
  if (screen_) ApplyStyle();
}

void DesignDetail::ApplyStyle() {
  SetBackgroundColor(DefaultStyle().Background);
  if (controller_) controller_->ApplyStyleSet();
}

void DesignDetail::RefreshPanels() {
  if (!screen_) return;
  // This first step is all that CallbackD does; the two sections below are refreshed as well when
  // the input was reset.
  screen_->RefreshPanels(nullptr, controller_->Presenter().Source());
  if (const auto& top = screen_->TopSection()) top->Refresh();
  if (const auto& notes = screen_->PageTextSection()) notes->Refresh();
}

void DesignDetail::Forward(const std::string& title, const std::string& message) {
  // Before the build the notice is dropped silently.
  if (hostLinked_) hostLink_.Forward(title, message);
}

void DesignDetail::LayoutChildren() {
  if (!screen_) return;
  const double w = Bounds().Width(), h = Bounds().Height();
  // The detail's margins (its owner keeps them clear of the header over it) are the screen's: its
  // content starts below the header and scrolls under it.
  screen_->SetPadding(Padding());
  screen_->SetFrame(geometry::Box2D::Init(0.0, 0.0, w, h));
  // With w = 400 and h = 800, y is 800 - 110 = 690, so the buttons span 690 to 756 and leave 44
  // below. The next button starts at 400 - 15 - 66 = 319 and ends 15 short of the right edge.
  const double y = h - kStepBottom;
  previous_->SetFrame(geometry::Box2D::Init(kStepMargin, y, kStepSide, kStepSide));
  next_->SetFrame(geometry::Box2D::Init(w - kStepMargin - kStepSide, y, kStepSide, kStepSide));
}

void DesignDetail::UpdateStepButtons() {
  // Both buttons are made in the same build, so testing one covers the other. Without an editor
  // they stay hidden.
  if (!previous_) return;
  const bool shown = editor_ && editor_->SelectedByKey();
  previous_->SetHidden(!shown);
  next_->SetHidden(!shown);
}

void DesignDetail::SelectPrevious() {
  if (editor_) editor_->SelectPrevious();
}

void DesignDetail::SelectNext() {
  if (editor_) editor_->SelectNext();
}

void DesignDetail::ReleaseInteractions(const void* sender) {
  // The sender is compared by address and never dereferenced. A null sender therefore cancels the
  // interaction too, and the editor must pass its own SymbolSceneEditor pointer to be recognised.
  if (editor_ && sender != editor_.get()) editor_->CancelInteraction();
}

void DesignDetail::ReleaseInteractionsAndKeypad(const void* sender) {
  ReleaseInteractions(sender);
  // The keypad closes even when the editor is the sender; that exemption covers just the editor's
  // interaction.
  if (controller_) controller_->Keypad().CloseIfOpen();
}

}  // namespace ui::screens
