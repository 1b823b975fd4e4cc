// SectionShapeView: the member's cross-section on the calculation pages. It reads the shape and
// its stored turn from the page's shape slot, draws the outline with its dimensions through the
// section figure renderer, lets the user tap a dimension label to type a new value on the keypad,
// and turns the shape by quarter turns through the rotate button in its middle, with a short
// animation.
//
// Data flows one way: an edit goes to the page (the shape slot), and the view takes the model's
// shape again on the next refresh. The one exception is the view's own commit: the refresh that
// follows it names the view as its origin and is skipped, so the view adopts the shape it pushed
// (a copy it made for the commit: the shape the model or a running calculation holds is never
// changed in place).
//
// The turn animation runs on the frame ticker for the framework's base delay; each of its frames
// is taken onto the main loop, where the view shows the angle reached so far. Turns are stored in
// [0, 360); only the animation may run past 360, so that a turn always runs forward the short way.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/codes/sections/DimensionDescriptor.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace engine::codes {
class ParametricShape;
}
namespace services {
class TimedAnimation;
}
namespace ui::framework {
class LabeledControl;
}
namespace ui::symbols {
class DrawingLayer;
}

namespace ui::calculation {

class DimensionItem;
class IShapePage;

class SectionShapeView : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  using DescriptorList = std::vector<std::shared_ptr<const engine::codes::DimensionDescriptor>>;
  using ItemList = std::vector<std::shared_ptr<DimensionItem>>;

  // The height of the drawing without an explicit size, before the padding.
  static constexpr double kDrawingHeight = 264.0;
  // The rotate button's side, and how far a label's keypad anchor reaches around the label.
  static constexpr double kButtonSide = 44.0;
  static constexpr double kAnchorGrowth = 22.0;
  // Segments per quarter circle of the drawn outline.
  static constexpr int kOutlineResolution = 32;
  // The caption of the rotate button.
  static constexpr const char* kRotateCaption = "90\u00B0";

  // The room the figure keeps around itself for its dimensions: 1.1 rows (44 × 1.1 in double
  // arithmetic). services::NullReferenceError without a current theme.
  [[nodiscard]] static double ScaledRowHeight();
  // The current theme's default control style (services::NullReferenceError without one).
  [[nodiscard]] static framework::ControlStyle ControlStyle();
  // The key that finds a descriptor's item and the item of a drawn label.
  [[nodiscard]] static engine::codes::MeasureKey DimensionKey(const engine::codes::DimensionDescriptor& descriptor);

  // No page, shape, items or outline; the centroid at (0, 0).
  SectionShapeView();
  ~SectionShapeView() override;

  // The page the view belongs to; it outlives the view. Set by the creator before the view is
  // attached; a view without one fails (services::NullReferenceError) when it needs it.
  [[nodiscard]] IShapePage* Page() const { return page_; }
  void SetPage(IShapePage* page) { page_ = page; }
  [[nodiscard]] const std::shared_ptr<DimensionItem>& SelectedItem() const { return selected_; }
  void SetSelectedItem(std::shared_ptr<DimensionItem> item) { selected_ = std::move(item); }
  // No editing, no turning (the button hidden), the alternate label style.
  [[nodiscard]] bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& RotateButton() const { return rotateButton_; }
  [[nodiscard]] const std::shared_ptr<const engine::codes::ParametricShape>& Shape() const { return shape_; }
  [[nodiscard]] const DescriptorList& Descriptors() const { return descriptors_; }
  // The items in descriptor order; empty before the first refresh.
  [[nodiscard]] ItemList DimensionItems() const;
  // The outline turned by the displayed angle; none without a shape.
  [[nodiscard]] const std::optional<geometry::MarkedOutline>& Outline() const { return outline_; }
  // Of the last outline; kept while there is no shape.
  [[nodiscard]] const numeric::DoubleVector& Centroid() const { return centroid_; }
  // The stored turn, in [0, 360).
  [[nodiscard]] std::int32_t Rotation() const { return rotation_; }
  // Set only while a turn animates.
  [[nodiscard]] const std::optional<std::int32_t>& DisplayedAngle() const { return displayedAngle_; }
  // The ends of the last turn animation (the end past 360 where the turn crosses it).
  [[nodiscard]] double AnimationFrom() const { return animationFrom_; }
  [[nodiscard]] double AnimationTo() const { return animationTo_; }

  // --- What the page calls ---

  // Nothing when the origin is this view (it caused the change). Otherwise takes the model's shape
  // and turn, rebuilds the outline, the descriptors and the items, and redraws.
  void Refresh(const std::shared_ptr<const void>& origin);
  using framework::Element::Refresh;
  // Drops the selection (and redraws) unless the origin is this view.
  void CancelSelection(const std::shared_ptr<const void>& origin);

  // --- Steps ---

  // The outline of the shape turned by the displayed angle (else the stored turn), with the cut
  // marks the member's material asks for, and its centroid. Without a shape: no outline, the
  // centroid kept.
  void RecomputeOutline();
  // Refreshes the appearance, which redraws.
  void Redraw();
  // The next quarter turn: stored, pushed to the page, animated from where the shape stands now;
  // presented content closes.
  void RotateQuarterTurn();
  // Animates the shown angle from `from` to `to` (plus 360 when below `from`) over the framework's
  // base delay. Without a frame ticker the view jumps to the end at once.
  void AnimateRotation(double from, double to);
  // One frame at progress t (0 to 1): the nearest whole degree of the way, ties to even.
  void AnimationStep(double t);
  // The end of the animation: no displayed angle, the outline at the stored turn.
  void AnimationDone();
  // The rotate button hidden while read-only or while the page does not allow turning.
  void UpdateRotateButton();
  // A tap at a point of the view: a dimension label opens the keypad for it; anywhere else closes
  // presented content. Nothing while read-only.
  void Tap(const numeric::DoubleVector& point);
  // The keypad's close for the item: its typed value goes through the gate; the selection goes
  // when it is still this item's.
  void EndEdit(const std::shared_ptr<DimensionItem>& item);

  // --- What the items call ---

  [[nodiscard]] std::shared_ptr<DimensionItem> CreateDimensionItem(
      std::shared_ptr<const engine::codes::DimensionDescriptor> descriptor);
  // A copy of the current shape and the stored turn; a null shape without one.
  [[nodiscard]] std::pair<std::unique_ptr<engine::codes::ParametricShape>, std::int32_t> ShapeAndRotation() const;
  // A value that passed the gate: set on a copy of the shape, the copy pushed with the view as
  // origin, then adopted by the view and its items, the outline rebuilt.
  void CommitDimension(const engine::codes::DimensionDescriptor& descriptor, const numeric::Quantity& value);

  // --- Drawing ---

  // What the renderer draws: the outline at the displayed angle, the stored turn, the dimensions
  // (the selected one highlighted), the palette of the member's material and the label style.
  [[nodiscard]] geometry::figures::SectionFigureData FigureModel() const;
  // The view of the figure over the box.
  [[nodiscard]] static geometry::figures::FigureView FigureFrame(const geometry::Box2D& box);

  // The desired size: (0, the explicit height) or (0, 264 + top and bottom padding).
  [[nodiscard]] numeric::DoubleVector Measure() const override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;
  void OnPointerReleasedCore(framework::PointerInput& input) override;

 private:
  [[nodiscard]] IShapePage& RequiredPage() const;
  [[nodiscard]] const void* OriginKey() const { return static_cast<const framework::Element*>(this); }
  void ApplyStyle();
  void RequestFocus();

  IShapePage* page_ = nullptr;
  std::shared_ptr<framework::LabeledControl> rotateButton_;
  std::optional<ItemList> items_;
  std::shared_ptr<DimensionItem> selected_;
  std::shared_ptr<const engine::codes::ParametricShape> shape_;
  DescriptorList descriptors_;
  std::optional<geometry::MarkedOutline> outline_;
  numeric::DoubleVector centroid_ = numeric::DoubleVector::Zero2();
  std::int32_t rotation_ = 0;
  std::optional<std::int32_t> displayedAngle_;
  bool readOnly_ = false;
  // The running turn: its animation, its two ends, and a number that frames of an earlier turn no
  // longer match.
  std::shared_ptr<services::TimedAnimation> animation_;
  double animationFrom_ = 0.0;
  double animationTo_ = 0.0;
  std::uint64_t animationGeneration_ = 0;
};

}  // namespace ui::calculation
