// The views of the point symbols: the force arrow, the moment, the fixed support's wall and the
// supports made of triangles, rings and lines. Each draws its symbol at Position (the touch box's
// coordinates) and gives its box in scene coordinates; s below is the view's SymbolSize, e its
// BandOffset and k its arrow's Scale.
#pragma once

#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

// A straight arrow into the element's point, of length (s + e) k, turned to the arrow's angle; the
// arrow's StartValue gives its sense and the shape's LengthFactor how far it is pulled back to be
// centred on the point.
class ForceSymbolView final : public SymbolView {
 public:
  // (s + e) k.
  [[nodiscard]] double FullLength() const;
  // The arrow's length for its foot: 0 while the labels are hidden, else FullLength times the
  // length factor.
  [[nodiscard]] double ArrowLength() const;
  // 7 k beyond the arrow's tail, on its line: where the value label hangs.
  [[nodiscard]] numeric::DoubleVector LabelAnchor() const;
  // The tail end of the arrow before it is turned, for the outline.
  [[nodiscard]] double OutlineTailY() const;
  // The base layout, then the outline's start moves to the arrow's tail.
  void Layout() override;
  [[nodiscard]] numeric::DoubleVector StartPoint() const override;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// Two arc arrows of radius 0.7 s k about the point; a radius of 0 draws nothing.
class MomentSymbolView final : public SymbolView {
 public:
  [[nodiscard]] double Radius() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// A ring of radius 0.12 s k and the triangle of circumradius 0.75 s k about the point (apex up),
// each stroked on its own.
class TriangleSupportSymbolView : public SymbolView {
 public:
  [[nodiscard]] double TriangleRadius() const;
  [[nodiscard]] double RingRadius() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// The triangle with two rings (0.12 s k and 2.5 times that), stroked as one figure.
class RingedTriangleSupportSymbolView final : public TriangleSupportSymbolView {
 public:
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// Three rings of radius 0.1, 0.25 and 0.6 s k; the box is s k square, so the outer ring reaches
// beyond it.
class RingsSymbolView final : public SymbolView {
 public:
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// Two lines 2 w long (w = (e + s) k / 2) at 2 t above and below the point (t = 0.1 s k) and a ring
// of radius t between them.
class TwoLineSupportSymbolView final : public SymbolView {
 public:
  [[nodiscard]] double HalfWidth() const;
  [[nodiscard]] double Thickness() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// A wall 2 h long across the member (h = 0.75 (s + e) k) with seven hatch strokes: one wall with
// its strokes outward at either end of the member (the start side wins for a member of no
// length), two walls 2 h / 7 apart with strokes crossing them in between.
class FixedSupportView final : public SymbolView {
 public:
  [[nodiscard]] double HalfHeight() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

}  // namespace ui::symbols
