// SymbolIcons: force and moment icons of value labels.
#include "ui/symbols/scene/SymbolIcons.h"

#include <functional>
#include <numbers>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/SymbolGeometry.h"

namespace ui::symbols {

namespace {

constexpr double kIconPi = std::numbers::pi;
// The icon's inset from its box, on both sides together.
constexpr double kIconInset = 4.0;

// Runs the drawing with the origin at the icon box's centre and strokes what it left pending with
// one pen of width 1 in the style's text colour. L = side - 4 is handed to the drawing.
void DrawIcon(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
              const numeric::DoubleVector& position, const numeric::DoubleVector& size,
              const std::function<void(const geometry::Pen&, double)>& draw) {
  const double side = size.Y();
  const geometry::Pen pen(style.TextColor, 1.0);
  target.SaveState();
  try {
    target.Translate(position.X() + 0.5 * side, position.Y() + 0.5 * side);
    draw(pen, side - kIconInset);
    target.StrokePending(&pen);
  } catch (...) {
    target.RestoreState();
    throw;
  }
  target.RestoreState();
}

}  // namespace

void SymbolIcons::DrawVerticalForce(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                                    const numeric::DoubleVector& position, const numeric::DoubleVector& size,
                                    double factor) {
  DrawIcon(target, style, position, size, [&](const geometry::Pen& pen, double length) {
    SymbolGeometry::DrawArrow(target, &pen, 0.0, -0.5 * factor * length, factor, length, kIconPi / 2.0);
  });
}

void SymbolIcons::DrawHorizontalForce(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                                      const numeric::DoubleVector& position, const numeric::DoubleVector& size,
                                      double factor) {
  DrawIcon(target, style, position, size, [&](const geometry::Pen& pen, double length) {
    SymbolGeometry::DrawArrow(target, &pen, 0.5 * factor * length, 0.0, factor, length, 0.0);
  });
}

void SymbolIcons::DrawMoment(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                             const numeric::DoubleVector& position, const numeric::DoubleVector& size, double factor) {
  DrawIcon(target, style, position, size, [&](const geometry::Pen&, double length) {
    SymbolGeometry::DrawArcArrow(target, nullptr, !(factor < 0.0), 0.0, 0.0, 0.5 * length, -kIconPi / 2.0,
                                 1.5 * kIconPi);
  });
}

}  // namespace ui::symbols
