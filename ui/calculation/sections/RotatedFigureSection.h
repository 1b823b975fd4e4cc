// RotatedFigureSection: a result figure of the result section presenter turned a quarter turn, so
// that the figure runs down the section's height. The stress pages hold one below their diagram.
// It builds its own touch controller, content, marker drag source and presenter; the presenter
// puts its span into the section (the section is its span target) and writes its layers into the
// section's layer list, which the content draws.
//
// The figure is laid out in the turned box (as wide as the section is high) and drawn through one
// quarter-turn transform; touches come back through its inverse, built in the same place, so a
// finger lands on what is drawn under it.
//
// A detached section is never called back: detaching puts do-nothing handlers on every callback
// of the touch controller, and the handlers bound on attach hold the section weakly.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/TransformMatrix.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/results/figures/ISectionSpanTarget.h"
#include "ui/results/figures/ResultFigure.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::navigation {
class PageController;
}

namespace ui::results {
class ResultSectionPresenter;
}

namespace ui::sketch {
class DiagramValueLayer;
class DrawingTouchController;
class IDiagramPage;
}  // namespace ui::sketch

namespace ui::calculation {

class MarkerDragSource;

// The quarter turn between a section of width W and its content: content (cx, cy) is drawn at
// element (W − cy, cx), and element (ex, ey) is content (ey, W − ex).
struct QuarterTurn {
  numeric::TransformMatrix ToElement;
  numeric::TransformMatrix ToContent;
  double Width = 0.0;

  [[nodiscard]] static QuarterTurn For(double width);
  // Turns the target so that what is drawn after it in content coordinates lands as ToElement
  // maps it.
  void Apply(geometry::IDrawingTarget& target) const;
};

class RotatedFigureSection : public framework::TypedElement<framework::IDrawnViewPeer>,
                             public results::ISectionSpanTarget {
 public:
  // Always this high, whatever its content.
  static constexpr double kHeight = 360.0;

  RotatedFigureSection();
  ~RotatedFigureSection() override;

  // Built by Build; null before.
  [[nodiscard]] results::ResultSectionPresenter* Presenter() const { return presenter_.get(); }
  [[nodiscard]] const std::shared_ptr<ui::sketch::DrawingTouchController>& TouchController() const {
    return touchController_;
  }
  [[nodiscard]] const std::shared_ptr<MarkerDragSource>& DragSource() const { return dragSource_; }
  // The page's controller; set by the creator, outlives the section.
  [[nodiscard]] navigation::PageController* PageController() const { return pageController_; }
  void SetPageController(navigation::PageController* controller) { pageController_ = controller; }
  // The page as the figure's diagram reads it (its position, keypad and number format); set by the
  // creator before the section is built.
  [[nodiscard]] const std::shared_ptr<ui::sketch::IDiagramPage>& DiagramPage() const { return diagramPage_; }
  void SetDiagramPage(std::shared_ptr<ui::sketch::IDiagramPage> page) { diagramPage_ = std::move(page); }
  // The layers the presenter ordered last; the content draws exactly these.
  [[nodiscard]] const std::vector<results::LayerEntry>& Layers() const { return layers_; }

  // The section's bounds turned: at (0, 0), as wide as the section is high and as high as it is
  // wide.
  [[nodiscard]] geometry::Box2D ContentBox() const;
  // The presenter's series and guide styles from the current theme.
  void CreateStyles();
  // (0, 360).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  // A touch at the point (element coordinates) is the section's when the mapped point lies on an
  // element of the content (a value label or the marker).
  [[nodiscard]] bool AcceptsTouch(const numeric::DoubleVector& point) const;
  // The element point in content coordinates (see QuarterTurn).
  [[nodiscard]] numeric::DoubleVector ToContentPoint(const numeric::DoubleVector& point) const;
  // Nothing for this section itself; for any other, clears the press state and, when something
  // was pressed, reports the change.
  void ClearTouchUnless(const framework::Element* other);
  // The span the presenter sets: the figure's member range runs from the start over the span.
  void SetSpan(numeric::Quantity span, double start) override;

  // The handlers bound on attach.
  void RequestFocus();
  // Opens the page's keypad on the layer, placed at the layer's anchor turned back into the
  // section's coordinates; closing it commits through CommitEdit.
  void EditValue(const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer, const geometry::Box2D& anchor);
  void CommitEdit();
  // The value the page's keypad shows now, or none.
  [[nodiscard]] std::optional<numeric::Quantity> GetKeypadValue() const;

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerMovedCore(framework::PointerInput& input) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;
  void OnPointerCancelledCore(framework::PointerInput& input) override;
  void LayoutChildren() override;
  // The content laid out in the turned box and drawn through the quarter turn.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  [[nodiscard]] ui::sketch::DrawingTouchController& RequiredController() const;
  // The touch with its position (a point) and velocity (a direction) in content coordinates.
  [[nodiscard]] framework::PointerInput Mapped(const framework::PointerInput& input) const;

  std::unique_ptr<results::ResultSectionPresenter> presenter_;
  std::shared_ptr<ui::sketch::DrawingTouchController> touchController_;
  std::shared_ptr<MarkerDragSource> dragSource_;
  navigation::PageController* pageController_ = nullptr;
  std::shared_ptr<ui::sketch::IDiagramPage> diagramPage_;
  std::vector<results::LayerEntry> layers_;
};

}  // namespace ui::calculation
