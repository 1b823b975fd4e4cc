// OutlinedLabeledControl and BoxLabeledControl: labelled controls that draw a shape behind their
// caption in the colours of their style in force (pressed looks included).
#pragma once

#include <optional>

#include "ui/framework/controls/LabeledControl.h"

namespace ui::framework {

// Fills the ellipse inscribed in its drawing box and strokes it with the style's pen.
class OutlinedLabeledControl : public LabeledControl {
 public:
  OutlinedLabeledControl() = default;

  // With a fill colour: the ellipse of the box inset by 0.9 of the pen's width (0 without a pen),
  // filled; with a pen: the ellipse of the box inset by half the pen's width, stroked. The
  // outline so covers the fill's edge.
  void DrawBackground(geometry::IDrawingTarget& target) override;
};

// Fills its drawing box as a rounded rectangle whose corner follows the control's size.
class BoxLabeledControl : public LabeledControl {
 public:
  BoxLabeledControl() = default;

  // The corner is this factor times the smaller side of the box; the theme's corner value (5)
  // when unset.
  [[nodiscard]] const std::optional<double>& CornerRadiusFactor() const { return cornerRadiusFactor_; }
  void SetCornerRadiusFactor(std::optional<double> factor) { cornerRadiusFactor_ = factor; }

  // Nothing without a fill colour. services::NullReferenceError without a current theme when no
  // factor is set.
  void DrawBackground(geometry::IDrawingTarget& target) override;

 private:
  std::optional<double> cornerRadiusFactor_;
};

}  // namespace ui::framework
