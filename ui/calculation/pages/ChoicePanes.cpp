#include "ui/calculation/pages/ChoicePanes.h"

#include <algorithm>
#include <utility>

#include "ui/framework/theme/Theme.h"
#include "ui/screens/services/PageSubject.h"

namespace ui::calculation {

namespace {

// The screen a pane wraps fills the pane.
void FillWith(framework::Element& pane, framework::Element& screen) {
  screen.SetFrame(geometry::Box2D::Init(0.0, 0.0, pane.Bounds().Width(), pane.Bounds().Height()));
}

}  // namespace

// --- ShapePane ---

ShapePane::ShapePane() : screen_(std::make_shared<screens::SectionPickerScreen>()) {}

void ShapePane::SetLockSection(std::shared_ptr<services::LockedSection> section) {
  lockSection_ = std::move(section);
  screen_->SetContext(lockSection_);
}

void ShapePane::SetDoneAction(Action action) {
  doneAction_ = std::move(action);
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
}

void ShapePane::ActivatePane() { screen_->RefreshPanelState(); }

void ShapePane::RefreshPane() { screen_->RefreshLists(); }

void ShapePane::BuildContent() { AddChildren({screen_}); }

void ShapePane::LayoutChildren() {
  // The header exists from the screen's build on; the done action set before
  // reaches it here.
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
  FillWith(*this, *screen_);
}

// --- MaterialPane ---

MaterialPane::MaterialPane() : screen_(std::make_shared<screens::MaterialSelectionScreen>()) {}

void MaterialPane::SetDoneAction(Action action) {
  doneAction_ = std::move(action);
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
}

void MaterialPane::ActivatePane() { screen_->SyncToSelection(); }

void MaterialPane::RefreshList(std::int32_t mode) { screen_->RequestFilter(mode == 0); }

void MaterialPane::BuildContent() { AddChildren({screen_}); }

void MaterialPane::LayoutChildren() {
  if (const auto& header = screen_->Header()) header->SetLeftAction(doneAction_);
  FillWith(*this, *screen_);
}

// --- SubjectView ---

SubjectView::SubjectView() : name_(std::make_shared<framework::PeerControlC>()) {
  style_ = framework::Theme::Current()->DefaultStyle();
  name_->ForwardObject(std::string());
  name_->ForwardInt(1);
  name_->ForwardFlag(true);
  AddChildren({name_});
}

void SubjectView::Apply() {
  name_->ForwardObject(subject_ ? subject_->Name : std::string());
  name_->ForwardPair(style_.Normal.Main);
  name_->ForwardObjectB(framework::Theme::Current()->Font16());
  InvalidateLayout();
}

void SubjectView::LayoutChildren() {
  const double margin = framework::Theme::RowThird();
  name_->SetFrame(geometry::Box2D::Init(margin, 0.0, std::max(0.0, Bounds().Width() - 2.0 * margin),
                                        screens::TitledScreen::kRowHeight));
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
