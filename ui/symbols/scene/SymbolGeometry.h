// SymbolGeometry: the drawing primitives every load and support symbol is made of: the straight
// force arrow, the arc arrow, the moment symbol of two arc arrows, and the corners of the
// triangle of support symbols. The calculation sketch, the symbol views and the symbol icons
// share them.
//
// The routines hold no state. Given a pen, an outline is stroked at once; given none, it joins the
// target's pending figure, so a symbol is drawn as several pen-less outlines and then stroked once
// (IDrawingTarget::StrokePending), which joins its parts cleanly under one pen. Angles are
// radians in the drawing's y-down coordinates.
#pragma once

#include <array>
#include <utility>

#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"

namespace geometry {
class IDrawingTarget;
class Pen;
}  // namespace geometry

namespace ui::symbols {

struct SymbolGeometry {
  // The force arrow of length L whose head is at the foot point (x, y). Laid out along y from the
  // foot (the tail at y + d L) and turned about the foot by pi / 2 - a, so that with d = +1 it
  // points along (cos a, -sin a) into the foot and with d = -1 the other way. The shaft starts
  // half the pen's width inside the foot, so the stroked tip ends on it; the open head's corners
  // lie 0.15 L to either side, a quarter of the length back. Shaft and head are added pen-less and
  // stroked together with the pen. Returns the shaft's two ends (near the foot, at the tail).
  // services::NullReferenceError without a pen, before anything is drawn.
  static std::pair<geometry::Vector2D, geometry::Vector2D> DrawArrow(geometry::IDrawingTarget& target,
                                                                     const geometry::Pen* pen, double x, double y,
                                                                     double d, double length, double a);
  // The arc of radius r about (x, y) from a - 0.4 over the sweep s (toward increasing angles), with
  // an open head at the arc's start (headAtStart) or end: its tip on the arc, its base 0.4 rad back
  // inside the arc, one corner pushed out along the tip's radius and one pulled in along the base's
  // by 0.3 r (so the head is not quite symmetric). Stroked at once with a pen, pending without.
  // A radius that is not a positive finite number draws nothing.
  static void DrawArcArrow(geometry::IDrawingTarget& target, const geometry::Pen* pen, bool headAtStart, double x,
                           double y, double r, double a, double s);
  // The moment symbol: two arc arrows of sweep 0.9 pi half a turn apart about (x, y), starting
  // from -0.3 pi (v >= 0, heads at the arcs' starts) or -0.1 pi (v < 0, heads at their ends),
  // each less the arc arrow's 0.4. NaN counts as negative.
  static void DrawMoment(geometry::IDrawingTarget& target, const geometry::Pen* pen, double x, double y, double r,
                         double v);
  // The corners of the equilateral triangle of circumradius r about the origin, at the angles
  // k 2 pi / 3 - pi / 2 for k = 1, 2, 3: one corner at (0, -r), the opposite side along y = r / 2.
  // Three new two-component vectors.
  [[nodiscard]] static std::array<numeric::DoubleVector, 3> TriangleCorners(double r);
};

}  // namespace ui::symbols
