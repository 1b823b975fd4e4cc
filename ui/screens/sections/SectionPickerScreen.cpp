// The section picker screen: the overlays, the shape button, the row outcomes and the choice.
#include "ui/screens/sections/SectionPickerScreen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/calculation/driver/CalculationResult.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "numeric/Rotation.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/base/PanelTransitions.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/RowCalculations.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

// The snapshot the workers calculate with and the outcomes kept for it; one lock guards both.
struct SectionPickerScreen::OutcomeState {
  // Held for short reads and writes only. RowOutcome releases it while calculating, so workers do
  // not wait for each other's calculations.
  std::mutex Lock;
  // Its pointer also tells whether the design was replaced while a calculation ran.
  std::shared_ptr<const engine::records::DesignInput> Design;
  // The project's frame of a member design, which gives the member its length; none for a design
  // stored on its own.
  std::shared_ptr<const engine::calculation::FrameInput> Structure;
  // The opposite of the screen's modelOnly_, repeated here so that workers can read it under the
  // lock.
  bool FullCheck = true;
  // Keyed by section name and design revision. The key does not contain the check mode, so
  // SetModelOnly has to clear the map when the mode changes.
  std::map<std::string, SectionUtilisation> Kept;
  // Counts completed calculations, including those whose outcome was not kept; setting a new
  // design does not reset it.
  int Calculations = 0;
};

namespace {

// What the outcomes of a design are kept under: its identity and revision.
std::string RevisionOf(const engine::records::DesignInput& design) {
  // An Id of "d1" with a Text1 of "7" gives "d1@7"; when both are missing the result is just "@".
  return design.Id.value_or(std::string()) + "@" + design.Text1.value_or(std::string());
}

// A calculation needs both the summary and the model, so a design lacking either counts as empty.
// The null test must come first.
bool IsEmptyDesign(const std::shared_ptr<const engine::records::DesignInput>& design) {
  return !design || !design->Summary || !design->Model;
}

}  // namespace

// The state exists from construction on, so the other methods lock it without a null check.
SectionPickerScreen::SectionPickerScreen() : outcomes_(std::make_shared<OutcomeState>()) {}

// Replaces design, frame, mode and kept outcomes under one lock, so a worker cannot pair the new
// design with the old frame. The outcomes go even if the same design is set again.
void SectionPickerScreen::SetFallback(Fallback fallback) {
  fallback_ = std::move(fallback);
  const std::lock_guard hold(outcomes_->Lock);
  outcomes_->Design = fallback_.Subject;
  outcomes_->Structure = FrameOfView(fallback_.Selection);
  outcomes_->FullCheck = !modelOnly_;
  outcomes_->Kept.clear();
}

// Kept outcomes are dropped only on a real change. For example, with FullCheck true, setting
// model-only compares true with false and clears them; setting it again compares false with false
// and keeps them.
void SectionPickerScreen::SetModelOnly(bool modelOnly) {
  modelOnly_ = modelOnly;
  const std::lock_guard hold(outcomes_->Lock);
  if (outcomes_->FullCheck != !modelOnly_) outcomes_->Kept.clear();
  outcomes_->FullCheck = !modelOnly_;
}

int SectionPickerScreen::Calculations() const {
  const std::lock_guard hold(outcomes_->Lock);
  return outcomes_->Calculations;
}

// Works in three steps: copy the snapshot under the lock, calculate without it, store the result
// under it again. Two workers asking for the same row may therefore both calculate; emplace then
// keeps the first result.
SectionUtilisation SectionPickerScreen::RowOutcome(const SectionItem& section) {
  std::shared_ptr<const engine::records::DesignInput> design;
  std::shared_ptr<const engine::calculation::FrameInput> structure;
  bool fullCheck = true;
  {
    const std::lock_guard hold(outcomes_->Lock);
    design = outcomes_->Design;
    structure = outcomes_->Structure;
    fullCheck = outcomes_->FullCheck;
  }
  if (!section || IsEmptyDesign(design)) return {};
  // A section named "S1" in the design "d1@7" is kept under "S1|d1@7". An unnamed section falls
  // back to its ToString text.
  const std::string key = section->Name().value_or(section->ToString()) + "|" + RevisionOf(*design);
  {
    const std::lock_guard hold(outcomes_->Lock);
    // The lock was released since the snapshot was taken. If the design changed in between, there
    // is no point in starting a calculation for the old one.
    if (outcomes_->Design != design) return {};
    if (const auto kept = outcomes_->Kept.find(key); kept != outcomes_->Kept.end()) return kept->second;
  }
  SectionUtilisation outcome;
  const bool ran = services::SafeInvoke::TryRun(
      services::ErrorSink::Default(),
      [&] {
        // The frame is copied into the optional; a design without a project frame passes an empty
        // one.
        const auto summary = DesignServices::RunScreenCalculation(
            *section, design, structure ? std::optional(*structure) : std::nullopt, fullCheck);
        outcome.Computed = true;
        // In model-only mode the outcome is marked as computed but carries no ratio.
        outcome.Ratio = fullCheck ? GoverningRatio(summary) : std::nullopt;
      },
      kOutcomeSource, kOutcomeDetail);
  // A failed run is neither counted nor kept, so the next request for this row tries again.
  if (!ran) return {};
  const std::lock_guard hold(outcomes_->Lock);
  ++outcomes_->Calculations;
  // A design replaced meanwhile keeps no outcome of the old one.
  if (outcomes_->Design == design) outcomes_->Kept.emplace(key, outcome);
  return outcome;
}

// Creates the shape button and the two overlays. Until this has run they are null, which is why
// other methods test properties_ or editorPanel_ before using them.
void SectionPickerScreen::BuildContent() {
  SectionBrowserScreen::BuildContent();
  properties_ = std::make_shared<SectionPropertiesScreen>();
  properties_->SetOptions(options_);
  properties_->SetIncludeBottomInset(!Embedded());
  shapeButton_ = std::make_shared<framework::LabeledControl>();
  shapeButton_->SetText(kShapeButtonText);
  shapeButton_->Refresh();
  editorPanel_ = std::make_shared<ShapeEditorPanel>();
  AddChildrenInOrder({shapeButton_, editorPanel_, properties_});
}

// May do no more than the base's part: without built content or a current app theme the overlays
// keep their colours.
void SectionPickerScreen::ApplyTheme() {
  SectionBrowserScreen::ApplyTheme();
  if (!properties_) return;
  const auto theme = symbols::AppTheme::Current();
  if (!theme) return;
  SetBackgroundColor(theme->SecondaryBackground());
  properties_->SetBackgroundColor(BackgroundColor());
  editorPanel_->SetBackgroundColor(BackgroundColor());
  shapeButton_->ApplyThemeStylesScaled(Style(), theme->CreateMutedEntryStyle());
}

void SectionPickerScreen::AttachHandlers() {
  SectionBrowserScreen::AttachHandlers();
  const std::weak_ptr<Element> weak = weak_from_this();
  // Wraps an action on the screen as a callback that accepts and drops whatever arguments the
  // control passes. It holds the screen weakly, because the controls storing these callbacks
  // belong to the screen.
  const auto with = [weak](auto action) {
    return [weak, action](auto&&...) {
      if (const auto self = std::static_pointer_cast<SectionPickerScreen>(weak.lock())) action(*self);
    };
  };
  // The provider runs on the list's workers: it holds the outcome state, never the screen.
  const std::weak_ptr<SectionPickerScreen> screen = std::static_pointer_cast<SectionPickerScreen>(shared_from_this());
  // A screen that no longer exists answers with an empty outcome.
  SetUtilisationProvider([screen](const SectionItem& section) {
    const auto self = screen.lock();
    return self ? self->RowOutcome(section) : SectionUtilisation{};
  });
  properties_->Footer()->SetTapAction(with([](SectionPickerScreen& s) { s.ChooseSection(); }));
  properties_->Header()->SetLeftAction(with([](SectionPickerScreen& s) { s.HideProperties(); }));
  editorPanel_->SetCloseAction(with([](SectionPickerScreen& s) { s.HidePanel(); }));
  shapeButton_->SetTapAction(with([](SectionPickerScreen& s) { s.ShowPanelAnimated(); }));
  List()->SetItemSelected([weak](const std::shared_ptr<framework::PeerControlA>&, const SectionItem& section) {
    if (const auto self = std::static_pointer_cast<SectionPickerScreen>(weak.lock())) self->ShowSection(section);
  });
  // The header may have no right button, so it is tested here and again when detaching.
  if (Header()->RightButton()) {
    Header()->RightButton()->SetTapAction(with([](SectionPickerScreen& s) { s.OnTrailingButton(); }));
  }
}

void SectionPickerScreen::DetachHandlers() {
  SectionBrowserScreen::DetachHandlers();
  SetUtilisationProvider(nullptr);
  properties_->Footer()->SetTapAction(nullptr);
  properties_->Header()->SetLeftAction(nullptr);
  editorPanel_->SetCloseAction(nullptr);
  shapeButton_->SetTapAction(nullptr);
  if (Header()->RightButton()) Header()->RightButton()->SetTapAction(nullptr);
}

// Narrows the bounds at the left and right only. With a width of 800 and side insets of 50 each,
// the content starts 50 further in and is 700 wide; the height stays full, and the width cannot
// fall below 0.
geometry::Box2D SectionPickerScreen::InsetContent() const {
  const geometry::Box2D bounds = Bounds();
  const auto insets = SafeInsets();
  return geometry::Box2D::Init(bounds.X() + insets[2], bounds.Y(),
                               std::max(0.0, bounds.Width() - insets[2] - insets[3]), bounds.Height());
}

void SectionPickerScreen::LayoutChildren() {
  SectionBrowserScreen::LayoutChildren();
  if (!properties_) return;
  const geometry::Box2D c = InsetContent();
  const double b = SafeInsets()[1];
  // The frame is given by its top left corner. Subtracting margin and size leaves exactly the
  // margin at the right. The lift is measured to the button's top edge, so it includes the
  // button's own height, and the bottom inset is added to it.
  shapeButton_->SetFrame(geometry::Box2D::Init(c.Right() - (kShapeButtonMargin + kShapeButtonSize),
                                               c.Bottom() - (b + kShapeButtonLift), kShapeButtonSize,
                                               kShapeButtonSize));
  // Both overlays are placed according to their current flags, so a layout pass, such as after a
  // change of size, leaves a hidden one hidden.
  LayoutPanel();
  LayoutProperties();
}

// The hidden frame keeps its size and moves down by its full height plus the offset: a box at 0
// with a height of 800 goes to 800 plus kHiddenOffset.
void SectionPickerScreen::SetShown(bool shown, framework::Element& element, const geometry::Box2D& box) {
  // A hidden overlay lies below the screen, out of view and out of reach of touches.
  if (shown) {
    element.SetFrame(box);
  } else {
    element.SetFrame(geometry::Box2D::Init(box.X(), box.Y() + box.Height() + PanelTransitions::kHiddenOffset,
                                           box.Width(), box.Height()));
  }
  element.SetHidden(!shown);
}

void SectionPickerScreen::LayoutProperties() {
  // The overlay brings its own header with the back action, so it covers the picker's header.
  SetShown(detailShown_, *properties_, InsetContent());
}

void SectionPickerScreen::LayoutPanel() { SetShown(panelShown_, *editorPanel_, InsetContent()); }

// The flag must be set first, since LayoutProperties reads it to choose the frame.
void SectionPickerScreen::ShowProperties() {
  detailShown_ = true;
  LayoutProperties();
  properties_->Refresh();
}

// Only the flag and the frame change; the selected section and the subject of the properties stay
// set.
void SectionPickerScreen::HideProperties() {
  detailShown_ = false;
  LayoutProperties();
}

void SectionPickerScreen::ShowPanel() {
  panelShown_ = true;
  LayoutPanel();
}

void SectionPickerScreen::HidePanel() {
  panelShown_ = false;
  LayoutPanel();
}

// The panel is shown from the second callback of the transition. The weak reference covers a
// screen that is gone by the time it runs.
void SectionPickerScreen::ShowPanelAnimated() {
  const std::weak_ptr<Element> weak = weak_from_this();
  PanelTransitions::Run([] {}, [weak] {
    if (const auto self = std::static_pointer_cast<SectionPickerScreen>(weak.lock())) self->ShowPanel();
  });
}

// Fills the properties completely before the transition starts, so the overlay already has its
// section, angle and units when ShowProperties places it.
void SectionPickerScreen::ShowSection(const SectionItem& section) {
  if (!section || !properties_) return;
  State()->SetSelectedSection(section);
  properties_->SetSubject(section);
  // The design's own section opens in the orientation it is stored in; any other one upright.
  std::int32_t angle = 0;
  const auto& design = fallback_.Subject;
  if (design && design->Summary && design->Summary->Section &&
      design->Summary->Section->Reference1 == section->Name()) {
    angle = numeric::Rotation::NormalizeDegrees(DesignServices::PlacementAngle(design->Summary->Section));
  }
  properties_->Present(units_, true);
  if (angle != 0) {
    // SetAngle only stores the angle and the drawn figure follows at the next bind, hence the
    // second Present. For a section stored at 90 the figure is first presented upright and then at
    // 90; at 0 the first call is enough.
    properties_->FigureControl()->SetAngle(angle);
    properties_->Present(units_, false);
  }
  const std::weak_ptr<Element> weak = weak_from_this();
  PanelTransitions::Run([] {}, [weak] {
    if (const auto self = std::static_pointer_cast<SectionPickerScreen>(weak.lock())) self->ShowProperties();
  });
}

// The units are also stored, because ShowSection presents each newly opened section with them.
// List and properties are updated only where they exist.
void SectionPickerScreen::SetUnitContext(const UnitContext& units) {
  units_ = units;
  if (List()) {
    List()->SetUnits(units.Preferences);
    List()->SetNumberFormat(services::TextRecord(units.Text.value_or(std::string()), units.Code));
  }
  if (properties_) properties_->Present(units_, false);
}

// The section key is always passed on. A shape that is already selected is not selected again;
// otherwise the shape key is chosen or, without one, the section key, which may be empty too.
void SectionPickerScreen::ShowShapeKey(const std::optional<std::string>& shapeKey,
                                       const std::optional<std::string>& sectionKey) {
  if (!editorPanel_) return;
  const auto& editor = editorPanel_->Editor();
  editor->SetSectionKey(sectionKey);
  if (shapeKey && editor->SelectedKind() == shapeKey) return;
  editor->SelectKind(shapeKey ? shapeKey : sectionKey);
}

void SectionPickerScreen::ReloadList() { State()->Load(); }

void SectionPickerScreen::RefreshLists() {
  RefreshList(false);
  if (editorPanel_) editorPanel_->Editor()->Refresh();
}

// Posts the layout to the main loop instead of running it at once. LayoutPanel reads the flag
// again when it runs, so a panel closed in the meantime stays hidden.
void SectionPickerScreen::RefreshPanelState() {
  if (!panelShown_) return;
  const std::weak_ptr<Element> weak = weak_from_this();
  if (const auto host = framework::DispatcherAccess::Current()) {
    host->RunOnMainThread([weak] {
      if (const auto self = std::static_pointer_cast<SectionPickerScreen>(weak.lock())) self->LayoutPanel();
    });
  }
}

// Passes on CurrentAngle, not the drawn angle, which may run past the range during a turn: from
// 270 the figure animates to 360 while the stored angle is already 0.
void SectionPickerScreen::ChooseSection() {
  if (!chosen_ || !properties_ || !properties_->Subject()) return;
  chosen_(properties_->Subject(), properties_->FigureControl()->CurrentAngle());
}

// Collects the source, the design's current section and the context for the trailing page. Without
// a stored section the reference stays unset.
void SectionPickerScreen::OnTrailingButton() {
  SectionTrailingArgument argument;
  argument.Source = fallback_.Source;
  const auto& design = fallback_.Subject;
  if (design && design->Summary && design->Summary->Section) argument.Reference = design->Summary->Section->Reference1;
  argument.Context = context_;
  // The target is a function, so the host is looked up when it is called rather than now; without
  // an application host it returns an empty value.
  argument.Target = [] {
    const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
    return host ? host->TrailingTarget() : std::any();
  };
  const std::any wrapped = std::move(argument);
  // Without a page registered for this argument a tap does nothing.
  if (!framework::PageNavigation::IsRegistered(wrapped)) return;
  services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { (void)framework::PageNavigation::Open(wrapped); }, kOutcomeSource,
      "trailing page");
}

}  // namespace ui::screens
