// SymbolEditorView: the element of the main calculation screen that shows the page's interactive
// symbol drawing (the scene of the page's SymbolSceneEditor). It draws the scene into a square as
// wide as the view, centred on the view's centre, hands every touch to the editor, places a small
// value label (52 x 52) on the drawing's handle row, opens the page's keypad beside the value the
// editor asks for, and passes a member length the editor's span row changed to the page's value
// binding. Read-only, it draws no separator and ignores touches (the editor is disabled too).
//
// The view owns no editing logic: selection, hit tests and dragging live in the editor. The page
// hands the view its controller and its editor (the controller reaches the editor only through
// its page-editor adapter); both must be set before layout, drawing or touches reach the view.
//
// Geometry (θ the scene's rotation, a half the available width): the label's centre is the view's
// centre plus (0, -154) turned by -θ; the preferred height is the height of the box around the
// eight points (±(a - 44), ±198) and (±a, ±154) turned by θ, plus 44 (440 unturned), the width the
// screen gives.
//
// While attached the view fills the editor's view callbacks (primary and secondary view changed,
// interaction changed, value requested, span length edited); detached, they are shared do-nothing
// actions again. The page's own callbacks (edits, elements, selection) stay the page's. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::navigation {
class PageController;
}
namespace ui::symbols {
class SymbolSceneEditor;
}

namespace ui::results {

class SymbolEditorView : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  static constexpr std::string_view kLabelCaption = "+";
  static constexpr double kLabelSide = 52.0;
  // The handle row's offset from the drawing's centre line, and the measured frame's extents.
  static constexpr double kLabelOffset = 154.0;
  static constexpr double kFrameReach = 198.0;
  static constexpr double kFrameInset = 44.0;

  SymbolEditorView() = default;

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const std::shared_ptr<symbols::SymbolSceneEditor>& Editor() const { return editor_; }
  void SetEditor(std::shared_ptr<symbols::SymbolSceneEditor> editor) { editor_ = std::move(editor); }
  [[nodiscard]] bool IsReadOnly() const { return isReadOnly_; }
  void SetReadOnly(bool value) { isReadOnly_ = value; }
  // The width the screen's layout offers; absent counts as 0.
  [[nodiscard]] const std::optional<double>& AvailableWidth() const { return availableWidth_; }
  void SetAvailableWidth(std::optional<double> width) { availableWidth_ = width; }
  // The calculation page's overlay surface, refreshed when the editor's secondary view changes
  // (the scene lays itself out in the box it is drawn into). None until the page sets it.
  [[nodiscard]] const std::shared_ptr<framework::Element>& Companion() const { return companion_; }
  void SetCompanion(std::shared_ptr<framework::Element> companion) { companion_ = std::move(companion); }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ValueLabel() const { return valueLabel_; }

  // The label's frame in a view of the size for a scene turned by the angle (radians).
  [[nodiscard]] static geometry::Box2D LabelFrame(double width, double height, double angle);
  // The preferred height for the available width and the scene's angle (radians).
  [[nodiscard]] static double MeasuredHeight(double availableWidth, double angle);

  // Whether the editor takes a touch at the point instead of the page scrolling.
  [[nodiscard]] std::optional<bool> ShouldReceiveTouch(const numeric::DoubleVector& point) const;
  // Hides the label while the editor shows its palette, while it drags, and in the page's
  // alternate style variant; then tells the page its layout changed (CallbackH).
  void UpdateValueLabel();
  // The scene's frame and selected element, drawn into another target (the page's surface).
  void DrawSelectionLayer(geometry::IDrawingTarget& target);

  // (0, MeasuredHeight): the view takes the width it is given.
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  // The element's own refresh, then the editor's.
  void Refresh() override;

  void OnPointerPressedCore(framework::PointerInput& input) override;
  void OnPointerMovedCore(framework::PointerInput& input) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;
  void OnPointerCancelledCore(framework::PointerInput& input) override;

  void OnAttached() override;
  void OnDetached() override;

 protected:
  void BuildContent() override;
  void OnTreeChanged() override;

 private:
  [[nodiscard]] bool TakesTouches() const { return editor_ && !isReadOnly_; }

  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<framework::Element> companion_;
  std::shared_ptr<framework::LabeledControl> valueLabel_;
  std::optional<double> availableWidth_;
  bool isReadOnly_ = false;
};

}  // namespace ui::results
