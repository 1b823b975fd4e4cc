// SymbolIcons: the small load symbols drawn at the end of value labels: a vertical force, a
// horizontal force and a moment, each in a square icon box, 2 points in from its sides, with a
// 1-point pen in the label's text colour. The sign of the direction factor gives the sense.
//
// The routines take what a text label hands its icon painter (the target, the label's style, the
// icon box's corner and size), plus the factor; a caller binds the factor into a painter. The
// icon box is square: its side is the size's height.
#pragma once

namespace geometry {
class IDrawingTarget;
struct TextLabelStyle;
}  // namespace geometry

namespace numeric {
class DoubleVector;
}

namespace ui::symbols {

struct SymbolIcons {
  // An arrow of length side - 4 centred in the box, pointing up for a positive factor.
  static void DrawVerticalForce(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                                const numeric::DoubleVector& position, const numeric::DoubleVector& size,
                                double factor);
  // An arrow of length side - 4 centred in the box, pointing right for a positive factor.
  static void DrawHorizontalForce(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                                  const numeric::DoubleVector& position, const numeric::DoubleVector& size,
                                  double factor);
  // Three quarters of a circle of diameter side - 4 about the box centre, from the top, with its
  // head at the start for a factor that is not negative and at the end otherwise.
  static void DrawMoment(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                         const numeric::DoubleVector& position, const numeric::DoubleVector& size, double factor);
};

}  // namespace ui::symbols
