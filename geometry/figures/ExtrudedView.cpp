#include "geometry/figures/ExtrudedView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/outlines/SectionOutline.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/TransformMatrix.h"

namespace geometry::figures {

namespace {

using numeric::DoubleVector;
using numeric::TransformMatrix;

// Inner faces (of a hollow section's second part) are blended this far toward black.
constexpr double kInnerShade = 0.3;

struct Point3 {
  double X;
  double Y;
  double Z;
};

// (x, y, z, 1) times the row-vector transform, summed in the transform's own order.
Point3 Apply(const TransformMatrix& m, double x, double y, double z) {
  const auto at = [&m](int32_t r, int32_t c) { return m.Element(r, c); };
  return {at(3, 0) + ((x * at(0, 0) + y * at(1, 0)) + z * at(2, 0)),
          at(3, 1) + ((x * at(0, 1) + y * at(1, 1)) + z * at(2, 1)),
          at(3, 2) + ((x * at(0, 2) + y * at(1, 2)) + z * at(2, 2))};
}

DoubleVector ToVector(const Point3& p) { return DoubleVector::CreateXYZ(p.X, p.Y, p.Z); }

// NaN-propagating minimum and maximum: a face without a usable normal must not turn into a lit one.
double MinOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); }
double MaxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

// (a - b) x (c - b), in the component order of DoubleVector::Cross.
DoubleVector NormalOf(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c) {
  return DoubleVector::Cross(a - b, c - b);
}

ColorRgba Mix(const ColorRgba& a, double ta, const ColorRgba& b, double tb) {
  const auto channel = [&](std::int32_t x, std::int32_t y) {
    return ClampTruncateToByte(static_cast<double>(x) * ta + static_cast<double>(y) * tb);
  };
  return {channel(a.A, b.A), channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B)};
}

}  // namespace

const DoubleVector& ExtrudedView::ViewDirection() {
  // The direction the figure styles' oblique axes are seen from: those axes take x to (1, -1)/sqrt 2
  // on the target, y to (0, 1) and z to (-1, 0), so (sqrt 2, 1, 1) lands on a single point, and
  // on a y-down target the eye sits at its negative end. Its negative z also makes the front cap,
  // where the hatch lines go, the cap seen under the plain axes.
  static const DoubleVector kDirection = DoubleVector::CreateXYZ(-std::numbers::sqrt2, -1.0, -1.0).Normalize();
  return kDirection;
}

// Grows toward the eye (whose direction has negative components), so an ascending sort paints
// back to front: with x + 2y + 2z itself the faces of open sections that overlap on the target
// came out nearest first.
double ExtrudedView::DepthKey(const DoubleVector& v) { return -(v[0] + 2.0 * v[1] + 2.0 * v[2]); }

bool ExtrudedView::FacesAwayTest(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c) {
  const DoubleVector n = NormalOf(a, b, c);
  if (!(n.Length() > 0.0)) return false;
  return DoubleVector::Dot(n.Normalize(), ViewDirection()) > 0.0;
}

std::vector<ExtrusionFace> ExtrudedView::SideFacesOfBoundary(std::span<const Vector2D> points, bool skipFacing,
                                                             const TransformMatrix& styleMatrix, std::int32_t partIndex,
                                                             double depth) {
  std::vector<ExtrusionFace> faces;
  if (points.size() < 2) return faces;
  faces.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2D& p = points[i];
    const Vector2D& q = points[i + 1];
    ExtrusionFace face;
    face.A = ToVector(Apply(styleMatrix, p.X, p.Y, -depth));
    face.B = ToVector(Apply(styleMatrix, q.X, q.Y, -depth));
    face.C = ToVector(Apply(styleMatrix, q.X, q.Y, 0.0));
    face.D = ToVector(Apply(styleMatrix, p.X, p.Y, 0.0));
    face.PartIndex = partIndex;
    face.DepthKey = DepthKey((((face.A + face.B) + face.C) + face.D) * 0.25);
    face.FacesAway = skipFacing ? false : FacesAwayTest(face.A, face.B, face.C);
    faces.push_back(std::move(face));
  }
  return faces;
}

void ExtrudedView::ApplyLighting(std::vector<ExtrusionFace>& faces, const engine::project::FigureStyle& scheme) {
  for (ExtrusionFace& face : faces) {
    DoubleVector n = NormalOf(face.A, face.B, face.C);
    n = n.Length() > 0.0 ? n.Normalize() : DoubleVector::Zero3();
    const double t1 = std::acos(DoubleVector::Dot(scheme.LightA, n));
    const double t2 = std::acos(DoubleVector::Dot(scheme.LightB, n));
    const double s = MaxOf(2.0 * std::abs(t1 / std::numbers::pi - 0.5), 2.0 * std::abs(t2 / std::numbers::pi - 0.5));
    face.Intensity = MinOf(s, 1.0);
    face.Complement = MinOf(MaxOf(1.0 - s, 0.0), 1.0);
  }
}

std::vector<ExtrusionFace> ExtrudedView::SideFaces(const engine::project::FigureStyle& scheme,
                                                   const SectionOutline& outline, const TransformMatrix& viewMatrix,
                                                   const TransformMatrix& styleMatrix, double depth) {
  std::vector<ExtrusionFace> faces;
  std::int32_t partIndex = 0;
  for (const OutlinePart& part : outline.Parts) {
    std::vector<ExtrusionFace> partFaces = SideFacesOfBoundary(part.Boundary, false, styleMatrix, partIndex, depth);
    faces.insert(faces.end(), std::make_move_iterator(partFaces.begin()), std::make_move_iterator(partFaces.end()));
    ++partIndex;
  }
  ApplyLighting(faces, scheme);
  for (ExtrusionFace& face : faces) {
    for (DoubleVector* corner : {&face.A, &face.B, &face.C, &face.D}) corner->TransformPoint(viewMatrix);
  }
  return faces;
}

ColorRgba ExtrudedView::CapColorOf(const engine::project::FigureStyle& scheme) {
  if (scheme.CapColor) return *scheme.CapColor;
  return Mix(scheme.ColorA, 0.5, scheme.ColorB, 0.5);
}

std::pair<FacePaint, std::vector<DrawingPath>> ExtrudedView::Cap(const SectionOutline& outline,
                                                                 const TransformMatrix& viewMatrix,
                                                                 const TransformMatrix& styleMatrix, bool isFront,
                                                                 const engine::project::FigureStyle& scheme,
                                                                 double lateralOffset, double z, double y) {
  TransformMatrix m = TransformMatrix::Multiply(
      TransformMatrix::Multiply(TransformMatrix::TranslationXYZ(0.0, -y, -z), styleMatrix), viewMatrix);
  m = TransformMatrix::Multiply(m, TransformMatrix::TranslationXYZ(0.0, lateralOffset, 0.0));

  FacePaint paint;
  std::vector<DrawingPath> partPaths;
  partPaths.reserve(outline.Parts.size());
  std::vector<Vector2D> points;
  for (const OutlinePart& part : outline.Parts) {
    points.clear();
    points.reserve(part.Boundary.size());
    for (const Vector2D& p : part.Boundary) {
      const Point3 t = Apply(m, p.X, p.Y, 0.0);
      points.push_back({t.X, t.Y});
    }
    paint.Path.AddFigure(points);
    DrawingPath own;
    own.AddFigure(points);
    own.Close();
    partPaths.push_back(std::move(own));
  }
  paint.Path.Close();

  bool away = false;
  if (!outline.Parts.empty() && outline.Parts.front().Boundary.size() >= 3) {
    const Polygon& boundary = outline.Parts.front().Boundary;
    const auto styled = [&styleMatrix](const Vector2D& p) { return ToVector(Apply(styleMatrix, p.X, p.Y, 0.0)); };
    away = FacesAwayTest(styled(boundary[0]), styled(boundary[1]), styled(boundary[2]));
  }
  paint.FacesAway = isFront ? !away : away;
  paint.DepthKey = DepthKey(ToVector(Apply(styleMatrix, 0.0, 0.0, z)));
  paint.Color = CapColorOf(scheme);
  return {std::move(paint), std::move(partPaths)};
}

std::vector<Vector2D> ExtrudedView::ProfileBand(const ExtrusionProfile& profile, const DoubleVector& c,
                                                const DoubleVector& along, const DoubleVector& across) {
  // The unit perpendicular of the face's long edge, a quarter turn counter-clockwise; an edge of
  // no length has none, and the band then follows the edge unbent.
  const double length = std::hypot(along[0], along[1]);
  double wx = 0.0;
  double wy = 0.0;
  if (length > 0.0) {
    const double ux = along[0] / length;
    const double uy = along[1] / length;
    const double cosine = std::cos(std::numbers::pi / 2.0);
    const double sine = std::sin(std::numbers::pi / 2.0);
    wx = ux * cosine - uy * sine;
    wy = ux * sine + uy * cosine;
  }
  const int32_t n = std::min(profile.X.Count(), profile.Y.Count());
  std::vector<Vector2D> band;
  band.reserve(static_cast<std::size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const double x = profile.X[k];
    const double offset = profile.Y[k];
    band.push_back(
        {((c[0] + x * along[0]) + across[0]) + offset * wx, ((c[1] + x * along[1]) + across[1]) + offset * wy});
  }
  return band;
}

std::vector<Vector2D> ExtrudedView::ShiftedReverse(const DoubleVector& across, std::span<const Vector2D> points) {
  const double ax = static_cast<double>(static_cast<float>(across[0]));
  const double ay = static_cast<double>(static_cast<float>(across[1]));
  std::vector<Vector2D> shifted;
  shifted.reserve(points.size());
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    shifted.push_back(
        {static_cast<double>(static_cast<float>(it->X)) - ax, static_cast<double>(static_cast<float>(it->Y)) - ay});
  }
  return shifted;
}

FacePaint ExtrudedView::SidePaint(const engine::project::FigureStyle& scheme, const ExtrusionProfile& profile,
                                  const ExtrusionFace& face) {
  FacePaint paint;
  ColorRgba color = Mix(scheme.ColorB, face.Complement, scheme.ColorA, face.Intensity);
  if (face.PartIndex != 0) color = color.Blend(ColorRgba::Black, kInnerShade);
  paint.Color = color;
  const DoubleVector across = face.D - face.C;
  std::vector<Vector2D> band = ProfileBand(profile, face.C, face.B - face.C, across);
  const std::vector<Vector2D> back = ShiftedReverse(across, band);
  band.insert(band.end(), back.begin(), back.end());
  paint.Path.AddFigure(band, FigureEnd::Closed);
  paint.Pen = scheme.FacePen;
  paint.DepthKey = face.DepthKey;
  paint.FacesAway = face.FacesAway;
  return paint;
}

std::vector<FacePaint> ExtrudedView::SortByDepth(std::vector<FacePaint> paints) {
  std::stable_sort(paints.begin(), paints.end(), [](const FacePaint& a, const FacePaint& b) {
    if (std::isnan(a.DepthKey)) return false;
    return std::isnan(b.DepthKey) || a.DepthKey < b.DepthKey;
  });
  return paints;
}

ExtrudedFaces ExtrudedView::Build(const SectionOutline& outline, const engine::project::FigureStyle& scheme,
                                  const std::optional<TransformMatrix>& styleMatrix, double depth,
                                  const std::optional<DoubleVector>& profileOffsets, const TransformMatrix& viewMatrix,
                                  const ExtrusionProfile& profile, const std::optional<std::pair<double, double>>& capZ,
                                  const std::optional<std::pair<double, double>>& capY) {
  const TransformMatrix style = styleMatrix ? *styleMatrix : TransformMatrix::Identity();
  ExtrudedFaces result;
  if (depth > 0.0) {
    const std::vector<ExtrusionFace> faces = SideFaces(scheme, outline, viewMatrix, style, depth);
    result.SidePaints.reserve(faces.size());
    for (const ExtrusionFace& face : faces) result.SidePaints.push_back(SidePaint(scheme, profile, face));
  }
  const bool bent = profileOffsets && profileOffsets->Count() > 0;
  auto front =
      Cap(outline, viewMatrix, style, true, scheme, bent ? (*profileOffsets)[profileOffsets->Count() - 1] : 0.0,
          capZ ? capZ->second : depth, capY ? capY->second : 0.0);
  auto back = Cap(outline, viewMatrix, style, false, scheme, bent ? (*profileOffsets)[0] : 0.0,
                  capZ ? capZ->first : 0.0, capY ? capY->first : 0.0);
  result.VisibleCapPaths = front.first.FacesAway ? std::move(back.second) : std::move(front.second);
  result.CapPaints.push_back(std::move(front.first));
  result.CapPaints.push_back(std::move(back.first));
  return result;
}

}  // namespace geometry::figures
