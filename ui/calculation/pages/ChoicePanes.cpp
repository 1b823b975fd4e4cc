/*
 * Adapts picker screens and a settings panel to panes that size themselves by their own bounds. A
 * pane owns its inner screen and passes calls through to it. Parts inside a screen may appear only
 * when that screen is built, so a setter stores its handler in the pane first and applies it only
 * if the part exists; a later layout pass applies the stored one. The subject view treats its
 * values the same way, holding them until the panel's sections are there to load them.
 */
#include "ui/calculation/pages/ChoicePanes.h"

#include <algorithm>
#include <utility>

#include "ui/framework/theme/Theme.h"
#include "ui/screens/services/PageSubject.h"

namespace ui::calculation {

namespace {

// The screen a pane wraps fills the pane.
void FillWith(framework::Element& pane, framework::Element& screen) {
  // The frame is in the pane's own coordinates, so it starts at 0, 0 wherever the pane stands: a
  // pane 275 wide placed at x 493 still gives its screen x 0 and width 275.
  screen.SetFrame(geometry::Box2D::Init(0.0, 0.0, pane.Bounds().Width(), pane.Bounds().Height()));
}

}  // namespace

// --- ShapePane ---

ShapePane::ShapePane() : screen_(std::make_shared<screens::SectionPickerScreen>()) {}

void ShapePane::SetLockSection(std::shared_ptr<services::LockedSection> section) {
  lockSection_ = std::move(section);
  // The parameter has been moved from by now, so the screen gets its share from the member.
  screen_->SetContext(lockSection_);
}

void ShapePane::SetDoneAction(Action action) {
  doneAction_ = std::move(action);
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
}

void ShapePane::ActivatePane() { screen_->RefreshPanelState(); }

void ShapePane::RefreshPane() { screen_->RefreshLists(); }

// Null until the screen has its editor panel, so callers must test the result. The pointer does
// not own the editor and should be fetched again for each use, not kept.
screens::ParametricShapeEditor* ShapePane::SubView() const {
  const auto& panel = screen_->EditorPanel();
  return panel ? panel->Editor().get() : nullptr;
}

void ShapePane::SetParametricChosen(ParametricChosenCallback callback) {
  parametricChosen_ = std::move(callback);
  if (auto* editor = SubView()) editor->SetShapeChosen(parametricChosen_);
}

void ShapePane::BuildContent() { AddChildren({screen_}); }

void ShapePane::LayoutChildren() {
  // The header and the shape editor exist from the screen's build on; the
  // handlers set before reach them here.
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
  if (auto* editor = SubView()) editor->SetShapeChosen(parametricChosen_);
  FillWith(*this, *screen_);
}

// --- MaterialPane ---

MaterialPane::MaterialPane() : screen_(std::make_shared<screens::MaterialSelectionScreen>()) {}

void MaterialPane::SetDoneAction(Action action) {
  doneAction_ = std::move(action);
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
}

void MaterialPane::ActivatePane() { screen_->SyncToSelection(); }

// Mode 0 requests the filter with true; every other value, negative ones included, requests it
// with false.
void MaterialPane::RefreshList(std::int32_t mode) { screen_->RequestFilter(mode == 0); }

// Works on a copy of the screen's selection and replaces only the key, so the argument's other
// fields survive. The key is also passed by itself once the new source is set; without a key, both
// places receive the empty optional.
void MaterialPane::Update(screens::CalculationSource source, const std::optional<std::string>& selectedKey) {
  screens::MaterialPageArgument selection = screen_->Selection();
  selection.SelectedKey = selectedKey;
  screen_->SetSelection(std::move(selection));
  screen_->SetSource(std::move(source));
  screen_->SetSelectionKey(selectedKey);
}

void MaterialPane::BuildContent() { AddChildren({screen_}); }

void MaterialPane::LayoutChildren() {
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
  FillWith(*this, *screen_);
}

// --- SubjectView ---

SubjectView::SubjectView()
    : name_(std::make_shared<framework::PeerControlC>()), settings_(std::make_shared<screens::DisplaySettingsPanel>()) {
  style_ = framework::Theme::Current()->DefaultStyle();
  settings_->SetStyle(style_);
  settings_->SetEmbedded(true);
  name_->ForwardObject(std::string());
  name_->ForwardInt(1);
  name_->ForwardFlag(true);
  AddChildren({name_, settings_});
}

// Restyles only the settings panel at once; the name row takes its colours from the stored style
// when Apply runs.
void SubjectView::SetStyle(const framework::ControlStyle& style) {
  style_ = style;
  settings_->SetStyle(style_);
  settings_->ApplyStyle();
}

// Loads nothing itself: the values wait for the next SyncSections, which Apply, a layout or a
// handler setter runs. Of two calls made before that, only the second one's values are loaded.
void SubjectView::SetValues(const screens::DisplayValues& values) {
  values_ = values;
  valuesPending_ = true;
}

void SubjectView::SetUnitsChanged(UnitsCallback callback) {
  unitsChanged_ = std::move(callback);
  SyncSections();
}
void SubjectView::SetFormatChanged(FormatCallback callback) {
  formatChanged_ = std::move(callback);
  SyncSections();
}
void SubjectView::SetFlagChanged(FlagCallback callback) {
  flagChanged_ = std::move(callback);
  SyncSections();
}
void SubjectView::SetGroupsChanged(GroupsCallback callback) {
  groupsChanged_ = std::move(callback);
  SyncSections();
}

// The units section stands for all four: once it exists the others are used without a test.
// Handlers are set again on every pass, before any pending values are loaded.
void SubjectView::SyncSections() {
  // The sections are made by the panel's own build, after the view's handlers
  // and values may already have been set.
  if (!settings_->Units()) return;
  settings_->Units()->SetPreferencesChanged(unitsChanged_);
  settings_->NumberFormat()->SetChanged(formatChanged_);
  settings_->Flag()->SetFlagChanged(flagChanged_);
  settings_->GroupPicker()->SetSelectionChanged(groupsChanged_);
  if (valuesPending_ && values_) {
    // Loaded once per new value: a choice the user makes in a section stays
    // shown until the page hands the view its values again.
    valuesPending_ = false;
    // The pending mark is already cleared here, so a handler that leads back into this method
    // during the load does not load the values a second time.
    settings_->LoadValues(*values_);
    settings_->RefreshSections();
  }
}

// Without a subject the name row shows an empty text. Sections are synchronised before they are
// refreshed, so the refresh already works with newly set values.
void SubjectView::Apply() {
  name_->ForwardObject(subject_ ? subject_->Name : std::string());
  name_->ForwardPair(style_.Normal.Main);
  name_->ForwardObjectB(framework::Theme::Current()->Font16());
  SyncSections();
  if (settings_->Units()) settings_->RefreshSections();
  InvalidateLayout();
}

void SubjectView::LayoutChildren() {
  SyncSections();
  const double margin = framework::Theme::RowThird();
  const double width = Bounds().Width();
  const double row = screens::TitledScreen::kRowHeight;
  name_->SetFrame(geometry::Box2D::Init(margin, 0.0, std::max(0.0, width - 2.0 * margin), row));
  // The floor at 0 matters while the view is shorter than the name row: a height of 30 under a row
  // of 44 would otherwise give -14.
  settings_->SetFrame(geometry::Box2D::Init(0.0, row, width, std::max(0.0, Bounds().Height() - row)));
}

// --- SubjectPane ---

SubjectPane::SubjectPane()
    : header_(std::make_shared<screens::TitledScreen>()), inner_(std::make_shared<SubjectView>()) {}

void SubjectPane::BuildContent() {
  header_->BuildHeader();
  // A pane is built after its owner attached it, so its own attach step has
  // passed already.
  header_->AttachHandler();
  AddChildrenInOrder({header_, inner_});
}

void SubjectPane::OnTreeChanged() {
  Element::OnTreeChanged();
  // A tree change can come before the header is built; the left button's presence is the test for
  // that, here and in the detach step.
  if (header_->LeftButton()) header_->ApplyStyle();
}

void SubjectPane::OnDetached() {
  if (header_->LeftButton()) header_->DetachHandler();
  Element::OnDetached();
}

void SubjectPane::LayoutChildren() {
  const double width = Bounds().Width();
  const double top = screens::TitledScreen::ContentTop().Y();
  header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, width, top));
  inner_->SetFrame(geometry::Box2D::Init(0.0, top, width, std::max(0.0, Bounds().Height() - top)));
}

}  // namespace ui::calculation
