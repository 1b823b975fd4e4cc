/*
 * Fits a section outline into a figure and paints it on a drawing target as an extruded member.
 * ViewTransform picks one of two fits; the fixed-length one also writes view.Depth, which Draw and
 * ProfilePath read, so it has to run before them on the same view. Draw then paints in layers,
 * later ones over earlier ones: side faces, caps, dimension lines, profile fill, cap outline,
 * profile line, axes and hatch. Matrices are composed so that the left factor of Multiply acts
 * first on a point.
 */
#include "geometry/figures/SectionFigure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigureData.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"

namespace geometry::figures {

namespace {

using numeric::DoubleVector;
using numeric::TransformMatrix;

// The angle brought into [0, 360).
std::int32_t NormalizedAngle(std::int32_t angleDegrees) {
  const std::int32_t n = angleDegrees % 360;
  return n < 0 ? n + 360 : n;
}

// Only the first polygon is measured; further ones take the scale and place it gives.
Box2D BoundsOfFirst(std::span<const Polygon> polygons, const char* what) {
  if (polygons.empty()) throw std::invalid_argument(std::string("the section figure was given no ") + what);
  return Box2D::BoundsOf(polygons.front());
}

// Works on a copy because the scheme holds its pens by shared pointer, and thinning one in place
// would change it for its other holders. The pen is dereferenced unchecked, so callers test it for
// null first.
std::shared_ptr<Pen> Thinned(const std::shared_ptr<Pen>& pen, double scale) {
  auto copy = Pen::CopyFrom(*pen);
  copy->Thin(scale);
  return copy;
}

// The view's profile; offsets without positions are spread evenly along the member (a fixed
// (0, 1) would not match their count).
ExtrusionProfile ProfileOf(const FigureView& view) {
  // Set takes the offsets first and the positions second, so a view without a profile gets zero
  // offsets at positions 0 and 1, a straight member.
  ExtrusionProfile profile;
  if (!view.HasProfile || !view.ProfileY) {
    profile.Set(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(0, 1));
  } else if (view.ProfileX) {
    profile.Set(*view.ProfileY, *view.ProfileX);
  } else {
    profile.Set(*view.ProfileY);
  }
  return profile;
}

}  // namespace

const SectionFigure& SectionFigure::Instance() {
  static const SectionFigure instance;
  return instance;
}

bool SectionFigure::IsSideways(std::int32_t angleDegrees) {
  const std::int32_t n = NormalizedAngle(angleDegrees);
  return n == 90 || n == 270;
}

bool SectionFigure::IsUpright(std::int32_t angleDegrees) {
  const std::int32_t n = NormalizedAngle(angleDegrees);
  return n == 0 || n == 180;
}

TransformMatrix SectionFigure::ViewTransform(const SectionFigureData& data, FigureView& view,
                                             std::optional<double> scale,
                                             const std::optional<DoubleVector>& offset) const {
  // Leaves before the scale check, so a missing outline does not throw here and view.Depth keeps
  // the value it came with.
  if (!data.Outline) return TransformMatrix::Identity();
  const std::vector<Polygon> polygons = SectionOutline::ToPolygons(data.Outline->Outline);
  const std::vector<Polygon> reference =
      data.ReferenceOutline ? SectionOutline::ToPolygons(*data.ReferenceOutline) : polygons;
  TransformMatrix result;
  if (view.FixedLength) {
    if (!scale) throw std::invalid_argument("a section figure of fixed length needs a scale");
    result = FitWithScale(view, reference, DoubleVector::CreateXY(view.OriginX, view.OriginY), *scale,
                          *view.FixedLength);
  } else {
    result = FitToBox(data.Scheme, view, polygons, reference, data.SizeExtents);
  }
  // As the right-hand factor the offset acts after the scaling, so it moves the figure by the same
  // target distance at any scale.
  if (offset) {
    result = TransformMatrix::Multiply(result, TransformMatrix::TranslationXYZ(offset->X(), offset->Y(), 0.0));
  }
  return result;
}

TransformMatrix SectionFigure::FitWithScale(FigureView& view, std::span<const Polygon> referencePolygons,
                                            const DoubleVector& centre, double scale, double fixedLength) const {
  if (!(scale > 0.0) || !std::isfinite(scale)) {
    throw std::invalid_argument("the figure scale " + services::DoubleText(scale) +
                                " is not a positive finite number");
  }
  const Box2D b = BoundsOfFirst(referencePolygons, "reference outline");
  // Depth is the member length in outline units: a fixed length of 400 at scale 0.5 gives 800.
  // ProfilePath recovers the scale from it.
  view.Depth = fixedLength / scale;
  const DoubleVector start = DoubleVector::CreateXYZ(-b.X(), -b.Y(), 0.0);
  // Half the scaled box is taken off the centre because the start has already put the box corner
  // on the origin. With an identity base matrix, a box from -100 to 100 at scale 0.5 around 300
  // first becomes 0 to 200, then 0 to 100, and the shift of 300 - 50 = 250 puts it at 250 to 350.
  const DoubleVector shift =
      DoubleVector::CreateXYZ(centre.X() - b.Width() * scale * 0.5, centre.Y() - b.Height() * scale * 0.5, 0.0);
  TransformMatrix m = TransformMatrix::Multiply(view.BaseMatrix(), TransformMatrix::Translation(start));
  m = TransformMatrix::Multiply(m, TransformMatrix::Scaling(DoubleVector::CreateXYZ(scale, scale, 1.0)));
  return TransformMatrix::Multiply(m, TransformMatrix::Translation(shift));
}

TransformMatrix SectionFigure::FitToBox(const engine::project::FigureStyle& scheme, const FigureView& view,
                                        std::span<const Polygon> polygons, std::span<const Polygon> referencePolygons,
                                        const std::optional<QuadValue>& sizeExtents) const {
  const double margin = scheme.FigureMargin * view.Scale;
  const Box2D target = view.TargetBox.Deflate(margin, margin);
  const Box2D r = BoundsOfFirst(referencePolygons, "reference outline");
  const Box2D o = BoundsOfFirst(polygons, "outline");
  double s = 0.0;
  if (!sizeExtents) {
    s = target.FitScale(r);
  } else {
    const bool alongY = sizeExtents->Second < sizeExtents->Fourth;
    const double size = alongY ? o.Height() : o.Width();
    const double low = alongY ? sizeExtents->Third : sizeExtents->First;
    const double range = alongY ? sizeExtents->Fourth : sizeExtents->Second;
    const double room = alongY ? target.Height() : target.Width();
    // A family without a range, or a section without a size on the axis, would divide by zero.
    const double ratio = range > 0.0 ? (size - low) / range : 1.0;
    // A height of 300 in a family starting at 100 with a range of 400 gives (300 - 100) / 400 =
    // 0.5; in a room of 200 the scale is 200 / 300 * 0.5 = 0.33, so the section is drawn 100 high.
    // The smallest member gives 0 and is lifted to 0.15, which keeps it visible.
    const double f = std::min(std::max(ratio, 0.15), 1.0);
    s = size > 0.0 ? room / size * f : 1.0;
  }
  // No box corner is subtracted as in FitWithScale: this relies on the outline being centred on
  // the origin, and another outline would land off the box centre.
  const DoubleVector c = target.Center();
  TransformMatrix m =
      TransformMatrix::Multiply(view.BaseMatrix(), TransformMatrix::Scaling(DoubleVector::CreateXYZ(s, s, 1.0)));
  return TransformMatrix::Multiply(m, TransformMatrix::TranslationXYZ(c.X(), c.Y(), 0.0));
}

DrawingPath SectionFigure::ProfilePath(const FigureView& view, const ExtrusionProfile& profile) const {
  if (!view.FixedLength) throw std::invalid_argument("the profile line needs a view of fixed length");
  if (view.Depth == 0.0 || !std::isfinite(view.Depth)) {
    throw std::invalid_argument("the view depth " + services::DoubleText(view.Depth) +
                                " is not a non-zero finite length");
  }
  // After FitWithScale this ratio is the figure scale. Offsets are divided by it and later
  // multiplied by it, so they keep their target size while the turn by the view's matrix works in
  // outline units. With length 400 and depth 800, h is 0.5; position 0.25 and offset 6 give (0,
  // 200, 12), which without a matrix lands at OriginX + 100, OriginY + 6.
  const double h = *view.FixedLength / view.Depth;
  std::vector<Vector2D> points;
  points.reserve(static_cast<std::size_t>(profile.X.Count()));
  for (std::int32_t k = 0; k < profile.X.Count(); ++k) {
    DoubleVector v = DoubleVector::CreateXYZ(0.0, view.Depth * profile.X[k], profile.Y[k] / h);
    if (view.Matrix) v = TransformMatrix::ApplyToPoint(*view.Matrix, v);
    points.push_back({view.OriginX + h * v.Y(), view.OriginY + h * v.Z()});
  }
  DrawingPath path;
  path.AddFigure(points, FigureEnd::Open);
  return path;
}

void SectionFigure::DrawProfileFill(IDrawingTarget& target, const SectionFigureData& data, const FigureView& view,
                                    const ExtrusionProfile& profile) const {
  // ProfilePath throws without a fixed length, so such views are left out here. The fill pen is
  // optional, unlike the cap outline pen, whose absence makes Draw throw.
  if (!view.FixedLength || !data.Scheme.ProfileFillPen) return;
  target.DrawPath(data.Scheme.ProfileFillPen.get(), ProfilePath(view, profile));
}

void SectionFigure::DrawAxes(IDrawingTarget& target, const SectionFigureData& data, const FigureView& view,
                             const TransformMatrix& viewMatrix) const {
  const auto& axisPen = data.Scheme.AxisPen;
  if (!axisPen) throw services::NullReferenceError("the figure scheme has no axis pen");
  const FontSpec font = data.Theme.AxisNameFont.Scaled(view.Scale);
  const SolidBrush brush(axisPen->Color());
  const auto pen = Thinned(axisPen, view.Scale);
  const DoubleVector c = TransformMatrix::ApplyToPoint(viewMatrix, data.Centre);
  const Box2D& box = view.TargetBox;
  // The lines span the whole box, but their crossing follows the section's centre through the view
  // matrix, so it need not be the middle of the box.
  target.DrawLine(pen.get(), box.Start().X(), c.Y(), box.End().X(), c.Y());
  target.DrawLine(pen.get(), c.X(), box.Start().Y(), c.X(), box.End().Y());
  DrawingTargetExtensions::DrawBoxVariant3(target, &brush,
                                           Box2D::AroundPoint(DoubleVector::CreateXY(c.X(), c.Y()), 2.5 * view.Scale));
  if (!view.ShowAxisNames) return;
  const bool upright = IsUpright(data.AngleDegrees);
  const std::string_view horizontal = upright ? kFirstAxisName : kSecondAxisName;
  const std::string_view vertical = upright ? kSecondAxisName : kFirstAxisName;
  const double g = view.AxisNameGap;
  const double d = 14.666666666666666 / 3.0;
  DrawingTargetExtensions::DrawTextRightBelow(target, horizontal, font, &brush, box.End().X() - g, c.Y());
  DrawingTargetExtensions::DrawTextBelow(target, horizontal, font, &brush, box.Start().X() + g, c.Y());
  DrawingTargetExtensions::DrawTextBelow(target, vertical, font, &brush, c.X() + d, box.Start().Y() + g);
  target.DrawText(vertical, font, &brush, c.X() + d, box.End().Y() - g);
}

DimensionLabelList SectionFigure::Draw(GraphicsPlatform& graphics, IDrawingTarget& target,
                                       const SectionFigureData& data, const FigureView& view,
                                       const TransformMatrix& viewMatrix, const services::TextRecord& numberFormat,
                                       const numeric::UnitPreferences& preferences) const {
  const ExtrusionProfile profile = ProfileOf(view);
  // Without an outline the profile fill is all that is drawn; with a fixed length and a fill pen
  // it still needs a finite, non-zero view.Depth.
  if (!data.Outline) {
    DrawProfileFill(target, data, view, profile);
    return {};
  }
  const SectionOutline& outline = data.Outline->Outline;
  if (outline.Parts.empty()) throw std::invalid_argument("the section figure was given an outline without parts");
  const std::optional<DoubleVector> offsets =
      view.HasProfile ? view.ProfileY : std::optional<DoubleVector>();
  ExtrudedFaces parts =
      ExtrudedView::Build(outline, data.Scheme, view.Matrix, view.Depth, offsets, viewMatrix, profile);
  // Only the sides are sorted; the caps are appended after them so that they are painted over the
  // sides. SidePaints and CapPaints are moved from here, while VisibleCapPaths stays intact for
  // the outline strokes further down.
  std::vector<FacePaint> paints = ExtrudedView::SortByDepth(std::move(parts.SidePaints));
  for (FacePaint& cap : parts.CapPaints) paints.push_back(std::move(cap));

  const bool strokeEdges = SectionOutline::HasBluntCorner(outline.Parts.front().Boundary);
  for (const FacePaint& paint : paints) {
    if (!paint.FacesAway) FacePaint::Paint(paint, target, strokeEdges, 1.0);
  }

  DimensionLabelList pairs;
  if (data.Scheme.ShowDimensions) {
    pairs = SectionDimensions::Draw(graphics, target, data, view, viewMatrix, numberFormat, preferences);
  }
  DrawProfileFill(target, data, view, profile);

  if (!data.Scheme.CapOutlinePen) throw services::NullReferenceError("the figure scheme has no cap outline pen");
  const auto capPen = Thinned(data.Scheme.CapOutlinePen, view.Scale);
  for (const DrawingPath& path : parts.VisibleCapPaths) target.DrawPath(capPen.get(), path);

  if (data.ShowProfile) {
    if (!data.Scheme.ProfilePen) throw services::NullReferenceError("the figure scheme has no profile pen");
    target.DrawPath(data.Scheme.ProfilePen.get(), ProfilePath(view, profile));
  }
  if (data.ShowAxes) DrawAxes(target, data, view, viewMatrix);

  if (data.Outline->Cuts) {
    // The hatch of the front cap: each chord of the level cuts projected onto it.
    const TransformMatrix style = view.Matrix ? *view.Matrix : TransformMatrix::Identity();
    const TransformMatrix m = TransformMatrix::Multiply(style, viewMatrix);
    const double lateral = profile.Y.Last();
    const auto project = [&](const Vector2D& p) {
      // The z of -view.Depth puts the chord on the front cap. The profile's last offset is in
      // target units already, so it is added after the projection; inside the matrix it would be
      // scaled.
      const DoubleVector v = TransformMatrix::ApplyToPoint(m, DoubleVector::CreateXYZ(p.X, p.Y, -view.Depth));
      return Vector2D{v.X(), v.Y() + lateral};
    };
    const ColorRgba cap = ExtrudedView::CapColorOf(data.Scheme);
    Pen hatch;
    hatch.SetWidth(3.0);
    hatch.SetColor(cap.Blend(ColorRgba::White, 0.35));
    for (const ChordList& level : *data.Outline->Cuts) {
      for (const Chord& chord : level) {
        const Vector2D a = project(chord.Start);
        const Vector2D b = project(chord.End);
        DrawingTargetExtensions::DrawLine(target, &hatch, a.X, a.Y, b.X, b.Y);
      }
    }
  }
  return pairs;
}

}  // namespace geometry::figures
