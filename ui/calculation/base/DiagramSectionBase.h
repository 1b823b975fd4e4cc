// DiagramSectionBase: the element every result diagram section derives from. It shows the diagram
// content of its touch controller and supplies what all diagram sections share: binding the
// controller's callbacks while the section is attached, the two layout passes over the content, a
// separator line along its top edge, its height rule, and handing its touches to the controller.
//
// A detached section is never called back: detaching puts do-nothing handlers on all five of the
// controller's callbacks, and the handlers bound on attach hold the section weakly, so a closure
// that outlives the section (a queued page-controller notification, a keypad still open) reaches
// nothing.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::navigation {
class PageController;
}

namespace ui::sketch {
class DiagramValueLayer;
class DrawingTouchController;
}  // namespace ui::sketch

namespace ui::calculation {

class DiagramSectionBase : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // The width the separator keeps clear at either end unless it runs the full width: a third of a
  // standard row.
  static constexpr double kSeparatorInset = 44.0 / 3.0;
  // The content's strips: the marker strip on top, always there.
  static constexpr double kMarkerRowHeight = 44.0;

  // ExtraHeight is the theme's half row.
  DiagramSectionBase();

  // The diagram's touch controller with its drag source and content; set by the owner's build.
  [[nodiscard]] const std::shared_ptr<ui::sketch::DrawingTouchController>& TouchController() const {
    return touchController_;
  }
  void SetTouchController(std::shared_ptr<ui::sketch::DrawingTouchController> controller) {
    touchController_ = std::move(controller);
  }
  // The controller of the page the section belongs to; it outlives the section's attached life.
  [[nodiscard]] navigation::PageController* PageController() const { return pageController_; }
  void SetPageController(navigation::PageController* controller) { pageController_ = controller; }
  // When set, the top separator line runs across the whole width.
  [[nodiscard]] bool FullWidthSeparator() const { return fullWidthSeparator_; }
  void SetFullWidthSeparator(bool value) { fullWidthSeparator_ = value; }
  // When set, the section draws the top separator line.
  [[nodiscard]] bool ShowsSeparator() const { return showsSeparator_; }
  void SetShowsSeparator(bool value) { showsSeparator_ = value; }
  // Added to the content's own height when the section is measured.
  [[nodiscard]] double ExtraHeight() const { return extraHeight_; }
  void SetExtraHeight(double value) { extraHeight_ = value; }

  // A pan is the section's when it runs more across than down.
  [[nodiscard]] static bool IsHorizontalMove(const numeric::DoubleVector& movement);
  [[nodiscard]] bool ShouldBeginPan(const numeric::DoubleVector& position,
                                    const numeric::DoubleVector& velocity) override;
  // (0, ExtraHeight + the marker row + the content's span row when shown + top and bottom padding).
  // services::NullReferenceError without a touch controller or content.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // Nothing for this section itself; for any other, clears the press state and, when something
  // was pressed, under the finger, hovered or selected, reports the change. Screens call it on
  // every diagram but the touched one, so that at most one keeps a selection.
  void ClearTouchUnless(const DiagramSectionBase* other);
  // The top separator over a section of the width, when shown: the group fill's line, inset by a
  // third of a row at either end unless it runs the full width, half its own width down so that
  // the whole line lies inside the top edge.
  void DrawSeparator(geometry::IDrawingTarget& target, double width) const;

  // The handlers bound on attach.
  // Makes the native view the first responder.
  void RequestFocus();
  // Opens the page's keypad on the layer, placed where the presenter puts it; closing it commits
  // through CommitEdit. Nothing when the page has no keypad presenter.
  void EditValue(const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer, const geometry::Box2D& anchor);
  // Stores the page's design under the page lock.
  void CommitEdit();
  // Binds the page's design again, so that the typed position takes effect; nothing while the page
  // has no design.
  void CommitEditB(const numeric::Quantity& position);

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerMovedCore(framework::PointerInput& input) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;
  void OnPointerCancelledCore(framework::PointerInput& input) override;
  // The first layout pass: the content's frames over the section's box.
  void LayoutChildren() override;
  // The second pass (the content placed and drawn), then the separator when shown.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  [[nodiscard]] ui::sketch::DrawingTouchController& RequiredController() const;
  [[nodiscard]] navigation::PageController& RequiredPage() const;

  std::shared_ptr<ui::sketch::DrawingTouchController> touchController_;
  navigation::PageController* pageController_ = nullptr;
  bool fullWidthSeparator_ = false;
  bool showsSeparator_ = false;
  double extraHeight_;
};

}  // namespace ui::calculation
