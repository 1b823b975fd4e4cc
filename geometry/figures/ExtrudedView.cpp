/*
 * Turns a flat section outline into the paintable faces of an extruded solid. Build is the entry:
 * SideFaces sweeps the boundary edges through the depth, lights the resulting quads and moves them
 * into the view, SidePaint bends them along the profile into closed paths, and Cap makes the two
 * end faces. Facing, depth keys and lighting are worked out in the space after the style matrix
 * but before the view matrix, so that order of steps must hold. Build returns the paints unsorted;
 * SortByDepth is a separate step.
 */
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
  // Row 3 holds the translation: a pure shift by (5, 5, 0) takes (1, 2, 0) to (6, 7, 0).
  const auto at = [&m](int32_t r, int32_t c) { return m.Element(r, c); };
  return {at(3, 0) + ((x * at(0, 0) + y * at(1, 0)) + z * at(2, 0)),
          at(3, 1) + ((x * at(0, 1) + y * at(1, 1)) + z * at(2, 1)),
          at(3, 2) + ((x * at(0, 2) + y * at(1, 2)) + z * at(2, 2))};
}

DoubleVector ToVector(const Point3& p) { return DoubleVector::CreateXYZ(p.X, p.Y, p.Z); }
// std::out_of_range for a vector of fewer than three components.
Point3 ToPoint(const DoubleVector& v) { return {v.Checked(0), v.Checked(1), v.Checked(2)}; }

// The vector arithmetic of the faces, on plain components (thousands of faces per figure), in the
// operation order of DoubleVector's own routines.
Point3 Minus(const Point3& a, const Point3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
// Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Swapping the arguments flips the sign, and with
// it the facing of a face.
Point3 Cross(const Point3& x, const Point3& y) {
  return {x.Y * y.Z - y.Y * x.Z, y.X * x.Z - x.X * y.Z, x.X * y.Y - y.X * x.Y};
}
double Dot(const Point3& a, const Point3& b) { return ((0.0 + a.X * b.X) + a.Y * b.Y) + a.Z * b.Z; }
double Length(const Point3& a) { return std::sqrt(((0.0 + a.X * a.X) + a.Y * a.Y) + a.Z * a.Z); }
Point3 Divided(const Point3& a, double x) { return {a.X / x, a.Y / x, a.Z / x}; }

// NaN-propagating minimum and maximum: a face without a usable normal must not turn into a lit one.
double MinOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b); }
double MaxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b); }

// (a - b) x (c - b).
Point3 NormalOf(const Point3& a, const Point3& b, const Point3& c) { return Cross(Minus(a, b), Minus(c, b)); }

// Compares the normal at b with the view direction. Under that direction a normal of (0, 0, -1)
// gives a product of 0.5 and faces away, while (0, 0, 1) gives -0.5 and does not. Repeated or
// collinear points, and NaN coordinates, have no usable normal and count as not facing away.
bool FacesAway(const Point3& a, const Point3& b, const Point3& c) {
  const Point3 n = NormalOf(a, b, c);
  const double length = Length(n);
  if (!(length > 0.0)) return false;
  return Dot(Divided(n, length), ToPoint(ExtrudedView::ViewDirection())) > 0.0;
}

double KeyOf(const Point3& v) { return -(v.X + 2.0 * v.Y + 2.0 * v.Z); }

ColorRgba Mix(const ColorRgba& a, double ta, const ColorRgba& b, double tb) {
  const auto channel = [&](std::int32_t x, std::int32_t y) {
    return ClampTruncateToByte(static_cast<double>(x) * ta + static_cast<double>(y) * tb);
  };
  return {channel(a.A, b.A), channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B)};
}

// The face's long edge from c along `along`, moved by `across` and bent sideways by the profile,
// appended to out. The sideways direction is a quarter turn counter-clockwise from the edge; an
// edge of no length has none, and the band then follows the edge unbent.
void AppendBand(std::vector<Vector2D>& out, const ExtrusionProfile& profile, const Point3& c, const Point3& along,
                const Point3& across) {
  // The length includes Z, so an edge that leans out of the plane gets a sideways direction
  // shorter than 1 in x and y.
  const double length = Length(along);
  double wx = 0.0;
  double wy = 0.0;
  if (length > 0.0) {
    const Point3 u = Divided(along, length);
    const double cosine = std::cos(std::numbers::pi / 2.0);
    const double sine = std::sin(std::numbers::pi / 2.0);
    wx = u.X * cosine - u.Y * sine;
    wy = u.X * sine + u.Y * cosine;
  }
  // The shorter column decides, so both reads in the loop stay within their vectors.
  const int32_t n = std::min(profile.X.Count(), profile.Y.Count());
  out.reserve(out.size() + static_cast<std::size_t>(std::max(n, 0)));
  for (int32_t k = 0; k < n; ++k) {
    const double x = profile.X[k];
    const double offset = profile.Y[k];
    // With c = (0, 0), along = (10, 0), across = (0, -5) and a profile point (0.5, 2), the edge
    // point (5, -5) is pushed sideways by (0, 2) to (5, -3).
    out.push_back({((c.X + x * along.X) + across.X) + offset * wx, ((c.Y + x * along.Y) + across.Y) + offset * wy});
  }
}

// The points of out from index first on, each moved back by `across` (both in single precision),
// appended to out in reverse order.
void AppendShiftedReverse(std::vector<Vector2D>& out, const Point3& across, std::size_t first) {
  const double ax = static_cast<double>(static_cast<float>(across.X));
  const double ay = static_cast<double>(static_cast<float>(across.Y));
  out.reserve(2 * out.size() - first);
  // The start index is taken before the first append, so the loop walks back over the old points
  // only and does not meet the ones it adds.
  for (std::size_t i = out.size(); i-- > first;) {
    const Vector2D p = out[i];
    out.push_back(
        {static_cast<double>(static_cast<float>(p.X)) - ax, static_cast<double>(static_cast<float>(p.Y)) - ay});
  }
}

}  // namespace

const DoubleVector& ExtrudedView::ViewDirection() {
  // The direction the figure styles' oblique axes are seen from: those axes take x to (1, -1)/sqrt 2
  // on the target, y to (0, 1) and z to (-1, 0), so (sqrt 2, 1, 1) lands on a single point, and
  // on a y-down target the eye sits at its negative end. Its negative z also makes the front cap,
  // where the hatch lines go, the cap seen under the plain axes.
  static const DoubleVector kDirection = DoubleVector::CreateXYZ(-std::numbers::sqrt2, -1.0, -1.0).Normalize();
  // The unscaled vector has length sqrt(2 + 1 + 1) = 2, so the direction is about (-0.707, -0.5,
  // -0.5).
  return kDirection;
}

// Grows toward the eye (whose direction has negative components), so an ascending sort paints
// back to front: with x + 2y + 2z itself the faces of open sections that overlap on the target
// came out nearest first.
double ExtrudedView::DepthKey(const DoubleVector& v) { return KeyOf(ToPoint(v)); }

bool ExtrudedView::FacesAwayTest(const DoubleVector& a, const DoubleVector& b, const DoubleVector& c) {
  return FacesAway(ToPoint(a), ToPoint(b), ToPoint(c));
}

// Makes one quad for each pair of neighbouring points and adds no closing edge: a square needs its
// first point repeated at the end, five points for four faces.
std::vector<ExtrusionFace> ExtrudedView::SideFacesOfBoundary(std::span<const Vector2D> points, bool skipFacing,
                                                             const TransformMatrix& styleMatrix, std::int32_t partIndex,
                                                             double depth) {
  std::vector<ExtrusionFace> faces;
  // Also keeps the size() - 1 below from wrapping round on an empty boundary.
  if (points.size() < 2) return faces;
  faces.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2D& p = points[i];
    const Vector2D& q = points[i + 1];
    // A and B lie at the far end of the sweep, z = -depth, with C below B and D below A at z = 0.
    // The facing test, the lighting and SidePaint rely on this corner order.
    const Point3 a = Apply(styleMatrix, p.X, p.Y, -depth);
    const Point3 b = Apply(styleMatrix, q.X, q.Y, -depth);
    const Point3 c = Apply(styleMatrix, q.X, q.Y, 0.0);
    const Point3 d = Apply(styleMatrix, p.X, p.Y, 0.0);
    ExtrusionFace face;
    face.A = ToVector(a);
    face.B = ToVector(b);
    face.C = ToVector(c);
    face.D = ToVector(d);
    face.PartIndex = partIndex;
    const Point3 centre{(((a.X + b.X) + c.X) + d.X) * 0.25, (((a.Y + b.Y) + c.Y) + d.Y) * 0.25,
                        (((a.Z + b.Z) + c.Z) + d.Z) * 0.25};
    // The key comes from the centre of the four styled corners and is kept as it is when SideFaces
    // later moves those corners into the view.
    face.DepthKey = KeyOf(centre);
    face.FacesAway = skipFacing ? false : FacesAway(a, b, c);
    faces.push_back(std::move(face));
  }
  return faces;
}

// Expects corners that have not yet been through the view matrix, and lights of unit length, since
// acos gives NaN outside [-1, 1] and MaxOf and MinOf pass that on to both results.
void ExtrudedView::ApplyLighting(std::vector<ExtrusionFace>& faces, const engine::project::FigureStyle& scheme) {
  const Point3 lightA = ToPoint(scheme.LightA);
  const Point3 lightB = ToPoint(scheme.LightB);
  for (ExtrusionFace& face : faces) {
    Point3 n = NormalOf(ToPoint(face.A), ToPoint(face.B), ToPoint(face.C));
    const double length = Length(n);
    // A face without area keeps a zero normal: both angles are then 90 degrees, so intensity is 0
    // and complement 1.
    n = length > 0.0 ? Divided(n, length) : Point3{0.0, 0.0, 0.0};
    const double t1 = std::acos(Dot(lightA, n));
    const double t2 = std::acos(Dot(lightB, n));
    // Maps an angle to 0 when the light runs along the face and to 1 when it is parallel to the
    // normal in either sense, so the winding does not affect the shade. At 60 degrees, 2 * |1/3 -
    // 0.5| gives 1/3, leaving a complement of 2/3. The stronger of the two lights wins.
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
  // Has to run before the loop below, because the view matrix would change the normals that the
  // lights are compared with.
  ApplyLighting(faces, scheme);
  for (ExtrusionFace& face : faces) {
    for (DoubleVector* corner : {&face.A, &face.B, &face.C, &face.D}) corner->TransformPoint(viewMatrix);
  }
  return faces;
}

ColorRgba ExtrudedView::CapColorOf(const engine::project::FigureStyle& scheme) {
  // A cap colour set in the scheme wins; otherwise the cap gets the even mix of the two shading
  // colours.
  if (scheme.CapColor) return *scheme.CapColor;
  return Mix(scheme.ColorA, 0.5, scheme.ColorB, 0.5);
}

std::pair<FacePaint, std::vector<DrawingPath>> ExtrudedView::Cap(const SectionOutline& outline,
                                                                 const TransformMatrix& viewMatrix,
                                                                 const TransformMatrix& styleMatrix, bool isFront,
                                                                 const engine::project::FigureStyle& scheme,
                                                                 double lateralOffset, double z, double y) {
  // Factors apply from left to right: the shift within the section's own axes, then style, then
  // view. The z is negated, so a front cap with z = depth lands in the plane of the side faces' A
  // and B corners.
  TransformMatrix m = TransformMatrix::Multiply(
      TransformMatrix::Multiply(TransformMatrix::TranslationXYZ(0.0, -y, -z), styleMatrix), viewMatrix);
  // Multiplied on last, so the lateral offset is a shift in y after the view transform, not along
  // the section's own axes.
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
    // The shared path collects the parts for painting the cap as one shape, while each part also
    // gets a closed path of its own for the caller.
    paint.Path.AddFigure(points);
    DrawingPath own;
    own.AddFigure(points);
    own.Close();
    partPaths.push_back(std::move(own));
  }
  paint.Path.Close();

  bool away = false;
  // Only the first three points of the first part decide the facing. With fewer points, or three
  // on one line, away stays false and the front cap counts as turned away.
  if (!outline.Parts.empty() && outline.Parts.front().Boundary.size() >= 3) {
    const Polygon& boundary = outline.Parts.front().Boundary;
    const auto styled = [&styleMatrix](const Vector2D& p) { return Apply(styleMatrix, p.X, p.Y, 0.0); };
    away = FacesAway(styled(boundary[0]), styled(boundary[1]), styled(boundary[2]));
  }
  // The two caps share one winding, so exactly one of them faces away. The corners (0, 0), (1, 0),
  // (1, 1) under an identity style have the normal (0, 0, -1), which makes away true and the front
  // cap the visible one.
  paint.FacesAway = isFront ? !away : away;
  paint.DepthKey = DepthKey(ToVector(Apply(styleMatrix, 0.0, 0.0, z)));
  paint.Color = CapColorOf(scheme);
  return {std::move(paint), std::move(partPaths)};
}

std::vector<Vector2D> ExtrudedView::ProfileBand(const ExtrusionProfile& profile, const DoubleVector& c,
                                                const DoubleVector& along, const DoubleVector& across) {
  std::vector<Vector2D> band;
  AppendBand(band, profile, ToPoint(c), ToPoint(along), ToPoint(across));
  return band;
}

std::vector<Vector2D> ExtrudedView::ShiftedReverse(const DoubleVector& across, std::span<const Vector2D> points) {
  std::vector<Vector2D> shifted(points.begin(), points.end());
  AppendShiftedReverse(shifted, ToPoint(across), 0);
  // The helper appends to its input, so the copied originals are cut off the front and only the
  // shifted points remain.
  shifted.erase(shifted.begin(), shifted.begin() + static_cast<std::ptrdiff_t>(points.size()));
  return shifted;
}

FacePaint ExtrudedView::SidePaint(const engine::project::FigureStyle& scheme, const ExtrusionProfile& profile,
                                  const ExtrusionFace& face) {
  FacePaint paint;
  // Intensity pulls toward ColorA and complement toward ColorB; for usable normals the two weights
  // add up to 1.
  ColorRgba color = Mix(scheme.ColorB, face.Complement, scheme.ColorA, face.Intensity);
  if (face.PartIndex != 0) color = color.Blend(ColorRgba::Black, kInnerShade);
  paint.Color = color;
  const Point3 c = ToPoint(face.C);
  const Point3 across = Minus(ToPoint(face.D), c);
  std::vector<Vector2D> outline;
  outline.reserve(2 * static_cast<std::size_t>(std::max(0, std::min(profile.X.Count(), profile.Y.Count()))));
  // The band runs along the depth, from C toward B, and is moved over to the D side; the reversed
  // copy then returns along the C side. A straight profile with x from 0 to 1 and no offsets
  // yields the loop D, A, B, C.
  AppendBand(outline, profile, c, Minus(ToPoint(face.B), c), across);
  AppendShiftedReverse(outline, across, 0);
  paint.Path.AddFigure(outline, FigureEnd::Closed);
  paint.Pen = scheme.FacePen;
  paint.DepthKey = face.DepthKey;
  paint.FacesAway = face.FacesAway;
  return paint;
}

std::vector<FacePaint> ExtrudedView::SortByDepth(std::vector<FacePaint> paints) {
  // NaN keys go last and count as equal to one another, which keeps the ordering strict as
  // std::stable_sort requires: 3, NaN, 1 becomes 1, 3, NaN. Paints with equal keys stay in their
  // given order.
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
  // A zero, negative or NaN depth yields no side faces; the caps are still built.
  if (depth > 0.0) {
    const std::vector<ExtrusionFace> faces = SideFaces(scheme, outline, viewMatrix, style, depth);
    result.SidePaints.reserve(faces.size());
    for (const ExtrusionFace& face : faces) result.SidePaints.push_back(SidePaint(scheme, profile, face));
  }
  const bool bent = profileOffsets && profileOffsets->Count() > 0;
  // The front cap sits at the far end of the profile and takes the last offset, the back cap the
  // first: offsets 0, 2, 5 move the front by 5 and leave the back in place. In capZ and capY,
  // second belongs to the front and first to the back.
  auto front =
      Cap(outline, viewMatrix, style, true, scheme, bent ? (*profileOffsets)[profileOffsets->Count() - 1] : 0.0,
          capZ ? capZ->second : depth, capY ? capY->second : 0.0);
  auto back = Cap(outline, viewMatrix, style, false, scheme, bent ? (*profileOffsets)[0] : 0.0,
                  capZ ? capZ->first : 0.0, capY ? capY->first : 0.0);
  // The choice reads the front paint's facing, so it has to come before that paint is moved into
  // the result below.
  result.VisibleCapPaths = front.first.FacesAway ? std::move(back.second) : std::move(front.second);
  result.CapPaints.push_back(std::move(front.first));
  result.CapPaints.push_back(std::move(back.first));
  return result;
}

}  // namespace geometry::figures
