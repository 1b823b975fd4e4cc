// The point symbol views.
#include "ui/symbols/scene/SymbolViews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/values/Vector2D.h"
#include "ui/symbols/scene/SymbolGeometry.h"

namespace ui::symbols {

namespace {

// Normalizing puts the corners in order even if a negative scale makes the half sizes negative. A
// half size of 0 is allowed and gives a flat box, as for the fixed support.
geometry::Box2D BoxAbout(const numeric::DoubleVector& centre, double halfWidth, double halfHeight) {
  return geometry::Box2D::FromCorners(centre.X() - halfWidth, centre.Y() - halfHeight, centre.X() + halfWidth,
                                      centre.Y() + halfHeight)
      .Normalized();
}

// A circle of radius r about (x, y): stroked with a pen, joining the pending figure without.
void RingAbout(geometry::IDrawingTarget& target, const geometry::Pen* pen, const numeric::DoubleVector& centre,
               double r) {
  // The target takes the corner and the full size: centre (10, 10) with radius 4 becomes 6, 6, 8,
  // 8.
  target.DrawEllipse(pen, centre.X() - r, centre.Y() - r, 2.0 * r, 2.0 * r);
}

// The closed triangle of circumradius r about the point.
void TriangleAbout(geometry::IDrawingTarget& target, const geometry::Pen* pen, const numeric::DoubleVector& centre,
                   double r) {
  const auto corners = SymbolGeometry::TriangleCorners(r);
  std::array<geometry::Vector2D, 4> points{};
  for (std::size_t i = 0; i < 4; ++i) {
    // The indices run 0, 1, 2, 0: the first corner is repeated to close the figure.
    const numeric::DoubleVector& c = corners[i % 3];
    points[i] = geometry::Vector2D::Init(centre.X() + c.X(), centre.Y() + c.Y());
  }
  target.DrawFigure(pen, points);
}

void LineBetween(geometry::IDrawingTarget& target, double x1, double y1, double x2, double y2) {
  // Without a pen the line only joins the pending figure; nothing is stroked until the caller ends
  // with StrokePending.
  target.DrawLine(nullptr, x1, y1, x2, y2);
}

}  // namespace

// --- Force ---

double ForceSymbolView::FullLength() const { return (SymbolSize() + BandOffset()) * Arrow().Scale; }

// This length sets how far the arrow is shifted, not how long it is drawn. At size 44, band offset
// 7.5, scale 1 and a length factor of 0.5 it is 51.5 * 0.5 = 25.75; hidden, or without a shape, it
// is 0.
double ForceSymbolView::ArrowLength() const {
  if (Hidden()) return 0.0;
  const double f = Arrow().Shape ? Arrow().Shape->LengthFactor : 0.0;
  return FullLength() * f;
}

numeric::DoubleVector ForceSymbolView::StartPoint() const {
  const numeric::DoubleVector& s = Arrow().Start;
  // The foot moves by half that length against the sign of StartValue: from y = 100 with 25.75 it
  // goes to 87.125 for 1 and to 112.875 for -1.
  return numeric::DoubleVector::CreateXY(s.X(), s.Y() - 0.5 * Arrow().StartValue * ArrowLength());
}

double ForceSymbolView::OutlineTailY() const {
  const double v = Arrow().StartValue;
  const double length = FullLength();
  const double f = Arrow().Shape ? Arrow().Shape->LengthFactor : 0.0;
  // The factor is read directly instead of through ArrowLength, so hiding the labels does not move
  // the outline. With the same numbers and StartValue 1 the tail is at 100 + 51.5 - 12.875 =
  // 138.625.
  return Arrow().Start.Y() + v * length - 0.5 * v * length * f;
}

void ForceSymbolView::Layout() {
  // The base has to run first: it sets the sizes used for the tail and writes OutlineStart itself,
  // which would undo the line below.
  SymbolView::Layout();
  Arrow().OutlineStart = numeric::DoubleVector::CreateXY(Arrow().OutlineStart.X(), OutlineTailY());
}

numeric::DoubleVector ForceSymbolView::LabelAnchor() const {
  const numeric::DoubleVector foot = StartPoint();
  // The anchor lies 7 units, times the scale, beyond the arrow's full length: 58.5 from the foot
  // at size 44 and scale 1. At an angle of pi / 2 that is straight below the foot for StartValue
  // 1.
  const double reach = Arrow().StartValue * Arrow().Scale * (SymbolSize() + BandOffset() + 7.0);
  return numeric::DoubleVector::CreateXY(foot.X() - reach * std::cos(Arrow().Angle),
                                         foot.Y() + reach * std::sin(Arrow().Angle));
}

geometry::Box2D ForceSymbolView::Bounds() const {
  const double v = Arrow().StartValue;
  const double a = Arrow().Angle;
  const double length = FullLength();
  // Mirroring the angle flips only the cosine, since sin(pi - a) equals sin(a). The box therefore
  // leans to the same side as LabelAnchor: for a = pi / 3, StartValue 1 and length 51.5, dx is
  // -25.75 and dy about 44.6.
  const double theta = v < 0.0 ? a : std::numbers::pi - a;
  const double dx = length * std::cos(theta);
  const double dy = length * std::sin(theta) * v;
  const numeric::DoubleVector foot = StartPoint();
  // One of min and max is 0, so the foot lies on a vertical side of the box. A negative dy puts
  // the corners in the wrong order, which Normalized corrects.
  return geometry::Box2D::FromCorners(foot.X() + std::min(dx, 0.0), foot.Y() + dy, foot.X() + std::max(dx, 0.0),
                                      foot.Y())
      .Normalized();
}

void ForceSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  // The full length is drawn even when the length factor is small; the factor has already gone
  // into Position through StartPoint.
  SymbolGeometry::DrawArrow(target, &pen, p.X(), p.Y(), Arrow().StartValue, FullLength(), Arrow().Angle);
}

// --- Moment ---

double MomentSymbolView::Radius() const { return SymbolSize() * 0.7 * Arrow().Scale; }

geometry::Box2D MomentSymbolView::Bounds() const { return BoxAbout(Arrow().Start, Radius(), Radius()); }

void MomentSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  // Both arcs join one figure, stroked once; a radius of 0 leaves the figure empty.
  SymbolGeometry::DrawMoment(target, nullptr, p.X(), p.Y(), Radius(), Arrow().StartValue);
  target.StrokePending(&pen);
}

// --- Triangle supports ---

double TriangleSupportSymbolView::TriangleRadius() const { return SymbolSize() * 0.75 * Arrow().Scale; }

double TriangleSupportSymbolView::RingRadius() const { return SymbolSize() * 0.12 * Arrow().Scale; }

geometry::Box2D TriangleSupportSymbolView::Bounds() const {
  // The box is built from the corners, because a triangle does not reach equally far to all sides
  // of its centre; BoxAbout would not fit it.
  const auto corners = SymbolGeometry::TriangleCorners(TriangleRadius());
  const numeric::DoubleVector& s = Arrow().Start;
  std::array<geometry::Vector2D, 3> points{};
  for (std::size_t i = 0; i < 3; ++i) points[i] = geometry::Vector2D::Init(s.X() + corners[i].X(), s.Y() + corners[i].Y());
  return geometry::Box2D::BoundsOf(points);
}

void TriangleSupportSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  RingAbout(target, &pen, p, RingRadius());
  TriangleAbout(target, &pen, p, TriangleRadius());
}

void RingedTriangleSupportSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  // Unlike the plain triangle support, which strokes ring and triangle one by one, this view
  // gathers all three shapes without a pen and strokes them as one figure.
  RingAbout(target, nullptr, p, RingRadius());
  RingAbout(target, nullptr, p, 2.5 * RingRadius());
  TriangleAbout(target, nullptr, p, TriangleRadius());
  target.StrokePending(&pen);
}

// --- Rings ---

geometry::Box2D RingsSymbolView::Bounds() const {
  const double half = 0.5 * SymbolSize() * Arrow().Scale;
  return BoxAbout(Arrow().Start, half, half);
}

void RingsSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  const double unit = SymbolSize() * Arrow().Scale;
  // At size 44 and scale 1 the radii are 4.4, 11 and 26.4.
  for (const double factor : {0.1, 0.25, 0.6}) RingAbout(target, nullptr, p, unit * factor);
  target.StrokePending(&pen);
}

// --- Two lines ---

double TwoLineSupportSymbolView::HalfWidth() const { return (BandOffset() + SymbolSize()) * 0.5 * Arrow().Scale; }

double TwoLineSupportSymbolView::Thickness() const { return 2.0 * SymbolSize() * 0.1 * Arrow().Scale; }

// Thickness goes in as the half height: 8.8 at size 44 and scale 1, so the box is 17.6 high and
// its edges lie on the two lines DrawSymbol makes at 2t from the centre.
geometry::Box2D TwoLineSupportSymbolView::Bounds() const { return BoxAbout(Arrow().Start, HalfWidth(), Thickness()); }

void TwoLineSupportSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  const double w = HalfWidth();
  // Half the thickness is the ring's radius, so the ring reaches halfway to each line.
  const double t = 0.5 * Thickness();
  LineBetween(target, p.X() - w, p.Y() - 2.0 * t, p.X() + w, p.Y() - 2.0 * t);
  LineBetween(target, p.X() - w, p.Y() + 2.0 * t, p.X() + w, p.Y() + 2.0 * t);
  RingAbout(target, nullptr, p, t);
  target.StrokePending(&pen);
}

// --- Fixed support ---

double FixedSupportView::HalfHeight() const { return 0.75 * (SymbolSize() + BandOffset()) * Arrow().Scale; }

// The box has no width although the hatching leaves the axis; TouchBounds widens it to at least
// 44.
geometry::Box2D FixedSupportView::Bounds() const { return BoxAbout(Arrow().Start, 0.0, HalfHeight()); }

void FixedSupportView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector p = Position();
  const double h = HalfHeight();
  // The height of 2h is 14m, which gives each of the seven hatch strokes a band of 2m.
  const double m = h / 7.0;
  const double top = p.Y() - h;
  const double bottom = p.Y() + h;
  const bool single = AtStart() || AtEnd();
  if (single) {
    LineBetween(target, p.X(), top, p.X(), bottom);
  } else {
    LineBetween(target, p.X() - m, top, p.X() - m, bottom);
    LineBetween(target, p.X() + m, top, p.X() + m, bottom);
  }
  for (int i = 0; i < 7; ++i) {
    // The stroke spacing is worked in single precision, as the hatching has always been placed.
    const double q = static_cast<double>(static_cast<float>(i) / 7.0F);
    const double bx = p.X();
    // The stroke stands in the middle of its band: m below the top for i = 0, and 13m below it, or
    // m above the bottom, for i = 6.
    const double by = top + 2.0 * h * q + m;
    // The start is tested first, so a support at both ends of a member without length is hatched
    // to the left. The stroke runs from the line away from the member, 1.5m across and 1.5m up.
    if (AtStart()) {
      LineBetween(target, bx, by + m / 2.0, bx - 1.5 * m, by - 1.5 * m + m / 2.0);
    } else if (AtEnd()) {
      // The same slant on the other side: 1.5m to the right and 1.5m down from the line.
      LineBetween(target, bx, by - m / 2.0, bx + 1.5 * m, by + 1.5 * m - m / 2.0);
    } else {
      // Between the ends the stroke spans the gap of 2m and touches both vertical lines.
      LineBetween(target, bx - m, by - m, bx + m, by + m);
    }
  }
  target.StrokePending(&pen);
}

}  // namespace ui::symbols
