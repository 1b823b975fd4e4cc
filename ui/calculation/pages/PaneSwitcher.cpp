#include "ui/calculation/pages/PaneSwitcher.h"

#include <cmath>
#include <utility>

#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/calculation/pages/PageTexts.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/base/ScreenSection.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

// The subject pane's title among the shared texts.
constexpr auto kSubjectTitle = static_cast<CommonTextId>(7);

geometry::ColorRgba WithInnerAlpha(geometry::ColorRgba colour) {
  colour.A = static_cast<decltype(colour.A)>(std::trunc(colour.A * PaneSwitcher::kInnerAlpha));
  return colour;
}

}  // namespace

framework::ControlStyle PaneSwitcher::Style() { return framework::Theme::Current()->DefaultStyle(); }

std::shared_ptr<ShapePane> PaneSwitcher::CreateShapePane() const { return std::make_shared<ShapePane>(); }
std::shared_ptr<MaterialPane> PaneSwitcher::CreateMaterialPane() const { return std::make_shared<MaterialPane>(); }
std::shared_ptr<SubjectPane> PaneSwitcher::CreateSubjectPane() const { return std::make_shared<SubjectPane>(); }

void PaneSwitcher::BuildContent() {
  services::Guard::NotNull(services::Guard::Strict(), lockSection_,
                           "the pane switcher needs its page's lock section before it is built");
  shape_ = CreateShapePane();
  shape_->SetLockSection(lockSection_);
  shape_->SetFlag(true);
  shape_->SetController(controller_);
  shape_->SetHidden(true);

  material_ = CreateMaterialPane();
  material_->SetRoute(route_);
  material_->SetLockSection(lockSection_);
  material_->SetControllerHolder(std::make_shared<navigation::PageController*>(controller_));
  material_->SetFlag(true);
  material_->SetHidden(true);

  subject_ = CreateSubjectPane();
  subject_->SetFlag(true);
  subject_->SetTitleText(PageText(kSubjectTitle));
  subject_->SetHidden(true);

  AddChildrenInOrder({shape_, material_, subject_});
  // A child view may be built after its attach step ran; its handlers are bound here then.
  if (!attached_) AttachHandlers();
}

void PaneSwitcher::OnTreeChanged() {
  Element::OnTreeChanged();
  if (!shape_) return;
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("the pane switcher needs a current theme");
  const geometry::ColorRgba background = theme->SecondaryBackground();
  SetBackgroundColor(background);
  material_->SetListBackground(WithInnerAlpha(background));
  material_->SetBackgroundColor(background);
  shape_->SetBackgroundColor(background);
  shape_->SetInnerBackground(WithInnerAlpha(background));
  subject_->InnerView()->SetStyle(Style());
}

void PaneSwitcher::OnAttached() {
  Element::OnAttached();
  if (shape_ && !attached_) AttachHandlers();
}

void PaneSwitcher::OnDetached() {
  if (attached_) DetachHandlers();
  Element::OnDetached();
}

void PaneSwitcher::RunDone() const {
  if (doneAction_) doneAction_();
}

void PaneSwitcher::AttachHandlers() {
  // The panes live as long as the switcher that owns them; the handlers hold it
  // weakly anyway, so a tap that arrives while it is torn down reaches nothing.
  const std::weak_ptr<Element> weak = weak_from_this();
  const auto done = [weak] {
    if (const auto self = std::static_pointer_cast<PaneSwitcher>(weak.lock())) {
      screens::ScreenSection::ClosePresented();
      self->RunDone();
    }
  };
  shape_->SetDoneAction(done);
  material_->SetDoneAction(done);
  subject_->SetDoneAction(done);
  attached_ = true;
}

void PaneSwitcher::DetachHandlers() {
  attached_ = false;
  shape_->SetDoneAction({});
  material_->SetDoneAction({});
  subject_->SetDoneAction({});
}

void PaneSwitcher::LayoutChildren() {
  if (!shape_) return;
  // Every pane gets the content box itself, so switching never changes sizes.
  const geometry::Box2D box = DrawingBox();
  const double top = box.Y();
  const geometry::Box2D frame = geometry::Box2D::Init(box.X(), top, box.Width(), box.Bottom() - top);
  shape_->SetFrame(frame);
  material_->SetFrame(frame);
  subject_->SetFrame(frame);
}

void PaneSwitcher::UpdateVisibility() {
  shape_->SetHidden(current_ != shape_.get());
  material_->SetHidden(current_ != material_.get());
  subject_->SetHidden(current_ != subject_.get());
}

void PaneSwitcher::ShowShapePane() {
  current_ = shape_.get();
  shape_->ActivatePane();
  UpdateVisibility();
  if (shapePending_) {
    shapePending_ = false;
    RefreshShapePane();
  }
}

void PaneSwitcher::ShowMaterialPane() {
  current_ = material_.get();
  UpdateVisibility();
  if (materialPending_) {
    materialPending_ = false;
    RefreshMaterialPane();
  }
  material_->ActivatePane();
}

void PaneSwitcher::ShowSubjectPane() {
  current_ = subject_.get();
  UpdateVisibility();
  if (subjectPending_) {
    subjectPending_ = false;
    RefreshSubjectPane();
  }
}

void PaneSwitcher::RefreshShapePane() {
  if (current_ == shape_.get()) {
    shape_->RefreshPane();
  } else {
    shapePending_ = true;
  }
}

void PaneSwitcher::RefreshMaterialPane() {
  if (current_ == material_.get()) {
    material_->RefreshList(0);
  } else {
    materialPending_ = true;
  }
}

void PaneSwitcher::RefreshSubjectPane() {
  if (current_ == subject_.get()) {
    subject_->InnerView()->Apply();
  } else {
    subjectPending_ = true;
  }
}

void PaneSwitcher::SetSubject() {
  if (!controller_) throw services::NullReferenceError("the pane switcher has no page controller");
  subject_->InnerView()->SetSubject(controller_->GetSubject());
  RefreshSubjectPane();
}

}  // namespace ui::calculation
