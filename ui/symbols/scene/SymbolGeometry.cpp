// SymbolGeometry: arrows, arc arrows, moments and triangle corners.
#include "ui/symbols/scene/SymbolGeometry.h"

#include <cmath>
#include <numbers>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"

namespace ui::symbols {

namespace {

using geometry::Vector2D;

constexpr double kPi = std::numbers::pi;
// The arc begins this far before the given angle, and the head's base lies this far inside it.
constexpr double kArcHeadAngle = 0.4;

// The arrow's frame: points turned about the foot (x, y) by theta, as (x, y) -> (x cos - y sin,
// x sin + y cos) about the foot.
struct ArrowFrame {
  double x, y, c, s;
  [[nodiscard]] Vector2D Map(double px, double py) const {
    const double dx = px - x;
    const double dy = py - y;
    return {x + (dx * c - dy * s), y + (dx * s + dy * c)};
  }
};

Vector2D OnCircle(double cx, double cy, double r, double angle) {
  return {cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

}  // namespace

std::pair<Vector2D, Vector2D> SymbolGeometry::DrawArrow(geometry::IDrawingTarget& target, const geometry::Pen* pen,
                                                        double x, double y, double d, double length, double a) {
  if (pen == nullptr) throw services::NullReferenceError("an arrow needs a pen");
  const double theta = kPi / 2.0 - a;
  const ArrowFrame m{x, y, std::cos(theta), std::sin(theta)};
  // Half the pen's width, signed with the direction: the stroked tip ends at the foot.
  const double h = pen->Width() * d * 0.5;
  const Vector2D p1 = m.Map(x, y + h);
  const Vector2D p2 = m.Map(x, y + d * length);
  target.DrawLine(nullptr, p1.X, p1.Y, p2.X, p2.Y);
  const double o = length / 40.0;
  const double yb = y + h + 10.0 * o * d;
  const Vector2D head[] = {m.Map(x - 6.0 * o, yb), p1, m.Map(x + 6.0 * o, yb)};
  target.DrawFigure(nullptr, head);
  target.StrokePending(pen);
  return {p1, p2};
}

void SymbolGeometry::DrawArcArrow(geometry::IDrawingTarget& target, const geometry::Pen* pen, bool headAtStart,
                                  double x, double y, double r, double a, double s) {
  // A zero radius has no direction to push the head's corners along (and a moment drawn at scale
  // 0 must not fail the whole drawing): nothing to draw.
  if (!(r > 0.0) || !std::isfinite(r)) return;
  const double a0 = a - kArcHeadAngle;
  const double tipAngle = headAtStart ? a0 : a0 + s;
  const double baseAngle = tipAngle + (headAtStart ? kArcHeadAngle : -kArcHeadAngle);
  const Vector2D tip = OnCircle(x, y, r, tipAngle);
  const Vector2D base = OnCircle(x, y, r, baseAngle);
  const double push = 0.3 * r;
  const Vector2D head[] = {
      {base.X + push * std::cos(tipAngle), base.Y + push * std::sin(tipAngle)},
      tip,
      {base.X - push * std::cos(baseAngle), base.Y - push * std::sin(baseAngle)},
  };
  target.DrawArc(pen, x, y, r, a0, s, geometry::ArcDirection::Forward);
  target.DrawFigure(pen, head);
}

void SymbolGeometry::DrawMoment(geometry::IDrawingTarget& target, const geometry::Pen* pen, double x, double y,
                                double r, double v) {
  const bool positive = v >= 0.0;
  const double g = positive ? -0.3 * kPi : -0.1 * kPi;
  const double sweep = 0.9 * kPi;
  DrawArcArrow(target, pen, positive, x, y, r, g + 0.0, sweep);
  DrawArcArrow(target, pen, positive, x, y, r, g + kPi, sweep);
}

std::array<numeric::DoubleVector, 3> SymbolGeometry::TriangleCorners(double r) {
  std::array<numeric::DoubleVector, 3> corners;
  for (int k = 1; k <= 3; ++k) {
    const double angle = k * 2.0 * kPi / 3.0 - kPi / 2.0;
    corners[k - 1] = numeric::DoubleVector::CreateXY(r * std::cos(angle), r * std::sin(angle));
  }
  return corners;
}

}  // namespace ui::symbols
