// SketchLayout: bounds, fit, point mapping and symbol sizes of the sketch.
#include "ui/sketch/frame/SketchLayout.h"

#include <cmath>
#include <vector>

#include "geometry/values/Vector2D.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using numeric::DoubleVector;
using numeric::TransformMatrix;

namespace {

// The model's widening of a box without width or height, in metres.
constexpr double kEmptyExtent = 5.0;
// The view length of 0.1 m beyond which symbols stop growing is half a row (22).
constexpr double kSymbolProbeLength = 0.1;

// The view distance between the model points (a, 0, 0) and the origin.
double ViewLengthAlongX(const TransformMatrix& t, double a) {
  // Subtracting the mapped origin cancels the transform's translation, so the length depends on
  // scale alone and panning the sketch leaves it unchanged.
  const DoubleVector origin = SketchLayout::ToView(t, DoubleVector::CreateXYZ(0.0, 0.0, 0.0));
  const DoubleVector p = SketchLayout::ToView(t, DoubleVector::CreateXYZ(a, 0.0, 0.0));
  return (p - origin).Length();
}

}  // namespace

// Collects the x and y of each node position and takes the box around them. A missing node list
// counts as an empty one. The two widening steps are independent, so a single node at (2, 3) grows
// in both directions, to (-3, -2) and (7, 8), while a vertical row of nodes grows only in x.
// Without extent in either direction, FitTransform would have no finite scale to fit.
geometry::Box2D SketchLayout::Bounds(const engine::records::ProjectDocument& geometry) {
  const auto& nodes = geometry.Nodes;
  if (!nodes || nodes->empty()) return geometry::Box2D::AroundPoint(DoubleVector::Zero2(), kEmptyExtent);
  std::vector<geometry::Vector2D> points;
  points.reserve(nodes->size());
  for (const auto& node : *nodes) points.push_back(node.Position.ToDoubleVector().ToVector2D());
  geometry::Box2D box = geometry::Box2D::BoundsOf(points);
  // The test is for exactly 0, so nodes that differ in x by even a tiny amount keep their narrow
  // box.
  if (box.Width() == 0.0) {
    box.SetStartX(box.Left() - kEmptyExtent);
    box.SetEnd(DoubleVector::CreateXY(box.Right() + kEmptyExtent, box.Bottom()));
  }
  if (box.Height() == 0.0) {
    box.SetStartY(box.Top() - kEmptyExtent);
    box.SetEnd(DoubleVector::CreateXY(box.Right(), box.Bottom() + kEmptyExtent));
  }
  return box;
}

// With row vectors the leftmost factor acts first: the model centre moves to the origin, is scaled
// and flipped there, then moves to the view centre. Another order would scale the offsets too. For
// a model box (0, 0) to (10, 5) in a 200 x 200 view, f is 20, and the model origin lands at (-5 x
// 20 + 100, 2.5 x 20 + 100) = (0, 150).
TransformMatrix SketchLayout::FitTransform(const geometry::Box2D& modelBox, const geometry::Box2D& viewBox) {
  const double f = viewBox.FitScale(modelBox);
  const DoubleVector modelCentre = ((modelBox.Start() + modelBox.End()) / 2.0).To3D();
  const DoubleVector viewCentre = ((viewBox.Start() + viewBox.End()) / 2.0).To3D();
  return TransformMatrix::Multiply(
      TransformMatrix::Multiply(TransformMatrix::Translation(modelCentre * -1.0),
                                TransformMatrix::Scaling(DoubleVector::CreateXYZ(f, -f, 1.0))),
      TransformMatrix::Translation(viewCentre));
}

DoubleVector SketchLayout::ToView(const TransformMatrix& transform, const DoubleVector& modelPoint) {
  return modelPoint.Transform(transform).To2D();
}

DoubleVector SketchLayout::PointToView(const TransformMatrix& transform,
                                       const engine::records::QuantityTriple& point) {
  return ToView(transform, point.ToDoubleVector());
}

// Nothing is inverted here: the caller passes the already inverted matrix, which does not exist
// for a view of scale 0. Only X and Y of the result are set. Both hold base values in metres, and
// the preferences affect just the unit they are shown in.
engine::records::QuantityTriple SketchLayout::ToModelPoint(const TransformMatrix& matrix,
                                                           const DoubleVector& viewPoint,
                                                           const numeric::UnitPreferences& preferences) {
  const DoubleVector p = viewPoint.Transform(matrix).To3D();
  engine::records::QuantityTriple point;
  point.X = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, p.X())
                .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, preferences);
  point.Y = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, p.Y())
                .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, preferences);
  return point;
}

// Measures a 0.1 m probe in the view and scales the symbol down by the share of the probe above
// the limit. With a limit of 22, at 100 units per metre the probe is 10, so 0.4 m gives its full
// 40. At 440 units per metre the probe is 44, and 176 x 22 / 44 = 88, the same as 0.4 x 220.
double SketchLayout::SymbolSize(const TransformMatrix& transform, double modelLength) {
  const double f = ViewLengthAlongX(transform, kSymbolProbeLength);
  const double limit = symbols::AppTheme::HalfRowHeight();
  // A view of scale 0 shows symbols at size 0, as a x min(s, 220) says; the ratio g / f below
  // would be 0 / 0 there.
  if (f == 0.0) return 0.0;
  const double g = f < limit || std::isnan(f) ? f : limit;
  return ViewLengthAlongX(transform, modelLength) * g / f;
}

double SketchLayout::NodeSymbolSize(const TransformMatrix& transform) { return SymbolSize(transform, 0.4); }

// The outer edges of the bars lie s/2 from P, so the pair spans a square of side s with a gap of
// s/2 in the middle. For s = 80 the bars cover -40 to -20 and 20 to 40 in x around P. The left bar
// comes first.
std::array<geometry::Box2D, 2> SketchLayout::XBarBoxes(const DoubleVector& p, double s) {
  const DoubleVector offset = DoubleVector::CreateXY(3.0 * s / 8.0, 0.0);
  const DoubleVector size = DoubleVector::CreateXY(s / 4.0, s);
  return {geometry::Box2D::CenteredAt(p - offset, size), geometry::Box2D::CenteredAt(p + offset, size)};
}

// XBarBoxes turned a quarter turn: the same square and gap, with the upper bar first because view
// y runs down.
std::array<geometry::Box2D, 2> SketchLayout::YBarBoxes(const DoubleVector& p, double s) {
  const DoubleVector offset = DoubleVector::CreateXY(0.0, 3.0 * s / 8.0);
  const DoubleVector size = DoubleVector::CreateXY(s, s / 4.0);
  return {geometry::Box2D::CenteredAt(p - offset, size), geometry::Box2D::CenteredAt(p + offset, size)};
}

}  // namespace ui::sketch
