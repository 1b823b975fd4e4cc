// MemberInputView: the scrolling body of the controller page. It stacks, from the top, the angle
// panel (collapsed to its rows), the material panel, the shape panel and the section shape view
// of the member being edited, and keeps them in step with the page controller: each update
// refreshes every panel from the page's design, fills the shape panel's section properties from
// the current design and lays the view out again.
//
// The section shape view takes no room while the page controller has no input. The content
// size includes the top and bottom padding (the header's height and the bottom inset, set by the
// page), so the last panel scrolls clear of both.
//
// Main thread only.
#pragma once

#include <memory>

#include "ui/calculation/screen/SectionShapeView.h"
#include "ui/calculation/screen/ShapePage.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/results/panels/AnglePanel.h"
#include "ui/results/panels/MaterialPanel.h"
#include "ui/results/panels/ShapePanel.h"

namespace ui::screens {
class DesignSource;
}

namespace ui::calculation {

class MemberInputView : public framework::PeerControlG {
 public:
  MemberInputView() = default;

  // Set by the page before the view is built; every panel is given it. Not owned.
  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }

  // Null before the build.
  [[nodiscard]] const std::shared_ptr<results::MaterialPanel>& MaterialPanel() const { return materialPanel_; }
  void SetMaterialPanel(std::shared_ptr<results::MaterialPanel> v) { materialPanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::ShapePanel>& ShapePanel() const { return shapePanel_; }
  void SetShapePanel(std::shared_ptr<results::ShapePanel> v) { shapePanel_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<calculation::SectionShapeView>& SectionShapeView() const { return shapeView_; }
  void SetSectionShapeView(std::shared_ptr<calculation::SectionShapeView> v) { shapeView_ = std::move(v); }
  [[nodiscard]] const std::shared_ptr<results::AnglePanel>& AnglePanel() const { return anglePanel_; }
  void SetAnglePanel(std::shared_ptr<results::AnglePanel> v) { anglePanel_ = std::move(v); }

  // The page controller's update: the material, angle and shape panels refreshed from the design,
  // the section shape view unless it caused the update (origin), the section properties of the
  // current design to the shape panel, then a new layout.
  void Refresh(const std::shared_ptr<const void>& origin, const std::shared_ptr<screens::DesignSource>& subject);
  using framework::Element::Refresh;

  void OnLayout() override { LayoutChildren(); }

 protected:
  // services::NullReferenceError without a controller.
  void BuildContent() override;
  void LayoutChildren() override;

 private:
  navigation::PageController* controller_ = nullptr;
  std::unique_ptr<PageShapeSlot> shapeSlot_;
  std::shared_ptr<results::MaterialPanel> materialPanel_;
  std::shared_ptr<results::ShapePanel> shapePanel_;
  std::shared_ptr<calculation::SectionShapeView> shapeView_;
  std::shared_ptr<results::AnglePanel> anglePanel_;
};

}  // namespace ui::calculation
