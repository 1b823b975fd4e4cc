// The symbol views of the spring support (a zigzag coil between the member and the support point)
// and of the vertical guide (a square block between two vertical rails): the symbol's box and its
// drawing. k below is the arrow's Scale, s the view's SymbolSize and e its BandOffset.
#pragma once

#include <string>

#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

class SpringSymbolView final : public SymbolView {
 public:
  // The kind's name in the user's language.
  [[nodiscard]] std::string Caption() const override { return KindCaption(7); }
  // k (s + e) 0.375.
  [[nodiscard]] double CoilSize() const;
  // Zero wide, 2 CoilSize high about the point.
  [[nodiscard]] geometry::Box2D Bounds() const override;
  // Four coil turns with a bar at each end, stretched from the point to the member axis while the
  // element lies on the member; centred on the point otherwise.
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

class VerticalGuideSymbolView final : public SymbolView {
 public:
  [[nodiscard]] std::string Caption() const override { return KindCaption(8); }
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
