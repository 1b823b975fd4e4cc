// The symbol views of the spring support (a zigzag coil between the member and the support point)
// and of the vertical guide (a square block between two vertical rails): the symbol's box and its
// drawing. k below is the arrow's Scale, s the view's SymbolSize and e its BandOffset.
#pragma once

#include <string>

#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

class SpringSymbolView final : public SymbolView {
 public:
  // The vertical (layer 6) and horizontal (layer 5) reaction labels with force icons, the angle
  // label (layer 9) and a label without icon (layer 8); the last two only show values and take no
  // touches, since a support carries no angle to edit.
  SpringSymbolView();
  // The kind's name in the user's language.
  [[nodiscard]] std::string Caption() const override { return KindCaption(7); }
  // k (s + e) 0.375.
  [[nodiscard]] double CoilSize() const;
  // Zero wide, 2 CoilSize high about the point.
  [[nodiscard]] geometry::Box2D Bounds() const override;
  // Shown slots 3, 1 and 2 (layers 8, 6 and 5) while edited, at the support label height.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  // Entry slot 3, the angle (layer 9), while edited, at the support label height.
  void DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  // Four coil turns with a bar at each end, stretched from the point to the member axis while the
  // element lies on the member; centred on the point otherwise.
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

class VerticalGuideSymbolView final : public SymbolView {
 public:
  // The horizontal reaction label (layer 5, with a force icon).
  VerticalGuideSymbolView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(8); }
  // Shown slot 2 while edited, at the support label height.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  // Half the block's side, k s 0.1.
  [[nodiscard]] double BlockHalfSide() const;
  // Half the rails' length, k (s + e) 0.5.
  [[nodiscard]] double HalfLength() const;
  // The distance from the point to each rail, 2 BlockHalfSide.
  [[nodiscard]] double RailOffset() const { return 2.0 * BlockHalfSide(); }
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

}  // namespace ui::symbols
