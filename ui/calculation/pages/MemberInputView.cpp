/*
 * Stacks an angle, a material and a shape panel and a section shape view in one scrolling body,
 * all tied to the same page controller. The controller must be set before BuildContent, which
 * hands it to the panels. Refresh passes new data to the panels, works out the section properties
 * and asks for a new layout, in which LayoutChildren measures and places the visible panels again.
 */
#include "ui/calculation/pages/MemberInputView.h"

#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::calculation {

void MemberInputView::BuildContent() {
  if (controller_ == nullptr) throw services::NullReferenceError("the member input view has no page controller");
  // A scrolling body of text inputs: its content rises above the keyboard.
  ForwardValue(true);

  materialPanel_ = std::make_shared<results::MaterialPanel>();
  materialPanel_->SetController(controller_);
  shapePanel_ = std::make_shared<results::ShapePanel>();
  shapePanel_->SetController(controller_);
  // The shape view gets only a raw pointer, so shapeSlot_ has to keep the slot alive as long as
  // the view uses it.
  shapeSlot_ = std::make_unique<PageShapeSlot>(*controller_);
  shapeView_ = std::make_shared<calculation::SectionShapeView>();
  shapeView_->SetPage(shapeSlot_.get());
  anglePanel_ = std::make_shared<results::AnglePanel>();
  anglePanel_->SetController(controller_);
  // The page is narrow: the angle panel shows its rows without the weight details.
  anglePanel_->SetCollapsed(true);

  SetChildrenInOrder({materialPanel_, shapePanel_, anglePanel_, shapeView_});
}

void MemberInputView::LayoutChildren() {
  if (!materialPanel_) return;
  // Decided before the loop, which gives a hidden panel neither a frame nor any height.
  shapeView_->SetHidden(controller_ == nullptr || !controller_->HasInput());
  const geometry::Box2D bounds = Bounds();
  const framework::Margins& padding = Padding();
  const double width = bounds.Width() - padding.Left - padding.Right;
  // The order on the screen is not the child order.
  double y = padding.Top;
  // With a top padding of 8 and visible heights of 100, 60 and 40, the panels start at 8, 108 and
  // 168, and y ends at 208.
  for (const std::shared_ptr<framework::Element>& panel :
       {std::static_pointer_cast<framework::Element>(anglePanel_), std::static_pointer_cast<framework::Element>(materialPanel_),
        std::static_pointer_cast<framework::Element>(shapePanel_), std::static_pointer_cast<framework::Element>(shapeView_)}) {
    if (panel->Hidden()) continue;
    const double height = panel->MeasureHeight(width);
    panel->SetFrame(geometry::Box2D::Init(padding.Left, y, width, height));
    y += height;
  }
  ForwardObject(numeric::DoubleVector::CreateXY(bounds.Width(), y + padding.Bottom));
}

// Needs the panels that BuildContent makes. The shape view is refreshed from origin, the other
// three from subject.
void MemberInputView::Refresh(const std::shared_ptr<const void>& origin,
                              const std::shared_ptr<screens::DesignSource>& subject) {
  materialPanel_->Refresh(subject);
  if (anglePanel_) anglePanel_->Refresh(subject);
  shapePanel_->Refresh(subject);
  shapeView_->Refresh(origin);
  // Stays empty unless there is a subject, a controller, a member model and a summary. The shape
  // panel is given the result either way, so it also learns when there are no properties to show.
  std::optional<engine::records::SectionProperties> properties;
  if (subject && controller_ != nullptr) {
    const auto model = subject->GetMemberModel();
    const auto summary = subject->GetMemberSummary();
    if (model && summary) {
      properties = screens::DesignServices::GetSectionProperties(*model, *summary, controller_->Presenter().Companion());
    }
  }
  shapePanel_->ShowSectionProperties(properties);
  InvalidateLayout();
}

}  // namespace ui::calculation
