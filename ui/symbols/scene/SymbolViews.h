// The views of the point symbols: the force arrow, the moment, the fixed support's wall and the
// supports made of triangles, rings and lines. Each draws its symbol at Position (the touch box's
// coordinates) and gives its box in scene coordinates; s below is the view's SymbolSize, e its
// BandOffset and k its arrow's Scale.
#pragma once

#include <string>

#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

// The support labels stand this far above the centre of the scene's frame (1.35 x 44), whatever
// the support's own height.
inline constexpr double kSupportLabelRise = 59.400000000000006;

// A straight arrow into the element's point, of length (s + e) k, turned to the arrow's angle; the
// arrow's StartValue gives its sense and the shape's LengthFactor how far it is pulled back to be
// centred on the point.
class ForceSymbolView final : public SymbolView {
 public:
  // The value label (layer 1, with a force icon) and the angle label shown while edited (layer 4).
  ForceSymbolView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(0); }
  // The value of entry slot 1 at LabelAnchor.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  // Entry slot 3 at LabelAnchor while the element is edited in the scene.
  void DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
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
  // The value label (layer 2, with a moment icon).
  MomentSymbolView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(1); }
  // The value of entry slot 1 centred on the box's first corner, read diagonally up.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  [[nodiscard]] double Radius() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// A ring of radius 0.12 s k and the triangle of circumradius 0.75 s k about the point (apex up),
// each stroked on its own.
class TriangleSupportSymbolView : public SymbolView {
 public:
  // The vertical and horizontal reaction labels (layers 6 and 5, with force icons).
  TriangleSupportSymbolView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(4); }
  // Shown slots 1 and 2 while edited, at a fixed height above the scene's centre.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  [[nodiscard]] double TriangleRadius() const;
  [[nodiscard]] double RingRadius() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// The triangle with two rings (0.12 s k and 2.5 times that), stroked as one figure.
class RingedTriangleSupportSymbolView final : public TriangleSupportSymbolView {
 public:
  [[nodiscard]] std::string Caption() const override { return KindCaption(5); }
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// Three rings of radius 0.1, 0.25 and 0.6 s k; the box is s k square, so the outer ring reaches
// beyond it.
class RingsSymbolView final : public SymbolView {
 public:
  [[nodiscard]] std::string Caption() const override { return KindCaption(6); }
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

// Two lines 2 w long (w = (e + s) k / 2) at 2 t above and below the point (t = 0.1 s k) and a ring
// of radius t between them.
class TwoLineSupportSymbolView final : public SymbolView {
 public:
  // The vertical reaction label (layer 6, with a force icon).
  TwoLineSupportSymbolView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(9); }
  // Shown slot 1 while edited, at a fixed height above the scene's centre.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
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
  // The three reaction labels: vertical (layer 6), horizontal (layer 5) and moment (layer 7).
  FixedSupportView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(3); }
  // The moment, vertical and horizontal reactions side by side while edited, at a fixed height
  // above the scene's centre.
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  [[nodiscard]] double HalfHeight() const;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;
};

}  // namespace ui::symbols
