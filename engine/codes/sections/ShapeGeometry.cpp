// Corner rings and outlines of the eleven shape kinds, each shape's own geometry object, and the
// geometry look-up by kind name.
//
// An outline ring is built as its segments in order: fixed points and arcs (centre, start
// vector, start and end angle, direction). An absent radius counts as 0, and an arc of radius 0
// contributes its centre, the sharp corner it would round. At resolution 4 (the corner polygon
// the crossing tests use) every radius counts as 0, so the ring keeps every corner, with the
// taper of a sloped flange.
//
// Tapered flanges: the flange thickness is the thickness at the middle of the outstand, so a
// flange of slope s is m = s x outstand / 2 thicker at the root and m thinner at the tip; with
// alpha = atan s and q = 1 / cos(alpha) - s, an arc of radius r centred r x q off the sloped face
// touches it.
#include "engine/codes/sections/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/codes/sections/ArcPoints.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "geometry/outlines/OutlineResolution.h"

namespace engine::codes {

namespace {

using geometry::OutlinePart;
using geometry::Polygon;
using geometry::SectionOutline;
using geometry::Vector2D;

constexpr double kQuarterTurn = std::numbers::pi / 2;

double SiOf(const numeric::Quantity& q) { return q.BaseValue(); }

// The radius an outline is built with: 0 when absent and at resolution 4.
double RadiusAt(const std::optional<numeric::Quantity>& radius, int resolution) {
  return radius && resolution != 4 ? radius->BaseValue() : 0.0;
}

// The slope terms of a tapered flange.
struct Taper {
  double Alpha;
  double Q;

  explicit Taper(std::optional<double> slope) {
    const double s = slope.value_or(0.0);
    Alpha = std::atan(s);
    Q = 1.0 / std::cos(Alpha) - s;
  }
};

class RingBuilder {
 public:
  explicit RingBuilder(int resolution) : resolution_(resolution) {}

  RingBuilder& Point(double x, double y) {
    ring_.push_back(Vector2D{x, y});
    return *this;
  }
  RingBuilder& Arc(double cx, double cy, double sx, double sy, double start, double end, int direction) {
    ArcPoints::AppendTo(ring_, Vector2D{cx, cy}, Vector2D{sx, sy}, resolution_, start, end, direction);
    return *this;
  }
  // Closes the ring with its first point.
  RingBuilder& Close() {
    if (!ring_.empty()) ring_.push_back(ring_.front());
    return *this;
  }
  [[nodiscard]] Polygon Take() { return std::move(ring_); }

 private:
  int resolution_;
  Polygon ring_;
};

// Polygon kinds: each outline ring paired with its corner ring.
SectionOutline BindOne(std::vector<Polygon> outlineRings, CornerRings cornerRings) {
  SectionOutline outline;
  for (std::size_t i = 0; i < outlineRings.size(); ++i) {
    outline.Parts.push_back(OutlinePart::Pair(std::move(outlineRings[i]), std::move(cornerRings[i])));
  }
  return outline;
}

// Round kinds: each three-point ring becomes a circle polygon of `resolution` segments.
SectionOutline BindTwo(const CornerRings& outlineRings, const CornerRings& cornerRings, int resolution) {
  SectionOutline outline;
  for (std::size_t i = 0; i < outlineRings.size(); ++i) {
    outline.Parts.push_back(OutlinePart::FromPointLists(outlineRings[i], cornerRings[i], resolution));
  }
  return outline;
}

// The kinds without radii: the outline is the corner ring.
SectionOutline SharpOutline(CornerRings cornerRings, int resolution) {
  geometry::OutlineResolution::Check(resolution);
  std::vector<Polygon> outlineRings = cornerRings;
  return BindOne(std::move(outlineRings), std::move(cornerRings));
}

// The one geometry object of a kind, which every shape of the kind hands out.
template <class Geometry>
const IShapeGeometry& SharedGeometry() {
  static const Geometry geometry{};
  return geometry;
}

std::invalid_argument NoGeometryFor(std::string_view kindName) {
  return std::invalid_argument("no shape geometry for the kind \"" + std::string(kindName) + "\"");
}

}  // namespace

const IShapeGeometry& ParametricShape::Geometry() const { throw NoGeometryFor(KindName()); }

// ---- Angle: the legs along x and y from the origin.

CornerRings AngleShapeGeometry::CornersOf(const AngleShape& shape) const {
  const double b = SiOf(shape.Width);
  const double t1 = SiOf(shape.HorizontalLegThickness);
  const double h = SiOf(shape.Height);
  const double t2 = SiOf(shape.VerticalLegThickness);
  return {{{0, 0}, {b, 0}, {b, t1}, {t2, t1}, {t2, h}, {0, h}, {0, 0}}};
}

SectionOutline AngleShapeGeometry::OutlineOf(const AngleShape& shape, int resolution) const {
  const double b = SiOf(shape.Width);
  const double t1 = SiOf(shape.HorizontalLegThickness);
  const double h = SiOf(shape.Height);
  const double t2 = SiOf(shape.VerticalLegThickness);
  const double r = RadiusAt(shape.RootRadius, resolution);
  const double rt = RadiusAt(shape.ToeRadius, resolution);
  RingBuilder ring(resolution);
  ring.Point(0, 0).Point(b, 0);
  ring.Arc(b - rt, t1 - rt, rt, 0, 0, kQuarterTurn, +1);
  ring.Arc(t2 + r, t1 + r, 0, -r, 0, kQuarterTurn, -1);
  ring.Arc(t2 - rt, h - rt, rt, 0, 0, kQuarterTurn, +1);
  ring.Point(0, h).Point(0, 0);
  return BindOne({ring.Take()}, CornersOf(shape));
}

const IShapeGeometry& AngleShape::Geometry() const { return SharedGeometry<AngleShapeGeometry>(); }

// ---- Channel: web on the left, flanges pointing right.

CornerRings ChannelShapeGeometry::CornersOf(const ChannelShape& shape) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b1 = SiOf(shape.BottomFlangeWidth);
  const double tf1 = SiOf(shape.BottomFlangeThickness);
  const double b2 = SiOf(shape.TopFlangeWidth);
  const double tf2 = SiOf(shape.TopFlangeThickness);
  return {{{0, 0}, {b1, 0}, {b1, tf1}, {tw, tf1}, {tw, h - tf2}, {b2, h - tf2}, {b2, h}, {0, h}, {0, 0}}};
}

SectionOutline ChannelShapeGeometry::OutlineOf(const ChannelShape& shape, int resolution) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b1 = SiOf(shape.BottomFlangeWidth);
  const double tf1 = SiOf(shape.BottomFlangeThickness);
  const double b2 = SiOf(shape.TopFlangeWidth);
  const double tf2 = SiOf(shape.TopFlangeThickness);
  const double r = RadiusAt(shape.RootRadius, resolution);
  const double rt = RadiusAt(shape.ToeRadius, resolution);
  const double s = shape.FlangeSlope.value_or(0.0);
  const Taper taper(shape.FlangeSlope);
  const double a = taper.Alpha;
  const double q = taper.Q;
  const double m1 = s * (b1 - tw) / 2;
  const double m2 = s * (b2 - tw) / 2;
  RingBuilder ring(resolution);
  ring.Point(0, 0).Point(b1, 0);
  ring.Arc(b1 - rt, tf1 - m1 - rt * q, rt, 0, 0, kQuarterTurn - a, +1);           // bottom toe
  ring.Arc(tw + r, tf1 + m1 + r * q, 0, -r, a, kQuarterTurn, -1);                 // bottom root
  ring.Arc(tw + r, h - tf2 - m2 - r * q, -r, 0, 0, kQuarterTurn - a, -1);         // top root
  ring.Arc(b2 - rt, h - tf2 + m2 + rt * q, 0, -rt, a, kQuarterTurn, +1);          // top toe
  ring.Point(b2, h).Point(0, h).Point(0, 0);
  return BindOne({ring.Take()}, CornersOf(shape));
}

const IShapeGeometry& ChannelShape::Geometry() const { return SharedGeometry<ChannelShapeGeometry>(); }

// ---- I-section: flanges and web centred on half the wider flange.

CornerRings IBeamShapeGeometry::CornersOf(const IBeamShape& shape) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b1 = SiOf(shape.BottomFlangeWidth);
  const double tf1 = SiOf(shape.BottomFlangeThickness);
  const double b2 = SiOf(shape.TopFlangeWidth);
  const double tf2 = SiOf(shape.TopFlangeThickness);
  const double c = std::max(b1, b2) / 2;
  return {{{c - b1 / 2, 0},
           {c + b1 / 2, 0},
           {c + b1 / 2, tf1},
           {c + tw / 2, tf1},
           {c + tw / 2, h - tf2},
           {c + b2 / 2, h - tf2},
           {c + b2 / 2, h},
           {c - b2 / 2, h},
           {c - b2 / 2, h - tf2},
           {c - tw / 2, h - tf2},
           {c - tw / 2, tf1},
           {c - b1 / 2, tf1},
           {c - b1 / 2, 0}}};
}

SectionOutline IBeamShapeGeometry::OutlineOf(const IBeamShape& shape, int resolution) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b1 = SiOf(shape.BottomFlangeWidth);
  const double tf1 = SiOf(shape.BottomFlangeThickness);
  const double b2 = SiOf(shape.TopFlangeWidth);
  const double tf2 = SiOf(shape.TopFlangeThickness);
  const double r = RadiusAt(shape.RootRadius, resolution);
  const double rt = RadiusAt(shape.ToeRadius, resolution);
  const double s = shape.FlangeSlope.value_or(0.0);
  const Taper taper(shape.FlangeSlope);
  const double a = taper.Alpha;
  const double q = taper.Q;
  const double c = std::max(b1, b2) / 2;
  const double m1 = s * (b1 - tw) / 4;
  const double m2 = s * (b2 - tw) / 4;
  RingBuilder ring(resolution);
  ring.Point(c - b1 / 2, 0).Point(c + b1 / 2, 0);
  ring.Arc(c + b1 / 2 - rt, tf1 - m1 - rt * q, rt, 0, 0, kQuarterTurn - a, +1);       // bottom right toe
  ring.Arc(c + tw / 2 + r, tf1 + m1 + r * q, 0, -r, a, kQuarterTurn, -1);             // bottom right root
  ring.Arc(c + tw / 2 + r, h - tf2 - m2 - r * q, -r, 0, 0, kQuarterTurn - a, -1);     // top right root
  ring.Arc(c + b2 / 2 - rt, h - tf2 + m2 + rt * q, 0, -rt, a, kQuarterTurn, +1);      // top right toe
  ring.Point(c + b2 / 2, h).Point(c - b2 / 2, h);
  ring.Arc(c - b2 / 2 + rt, h - tf2 + m2 + rt * q, -rt, 0, 0, kQuarterTurn - a, +1);  // top left toe
  ring.Arc(c - tw / 2 - r, h - tf2 - m2 - r * q, 0, r, a, kQuarterTurn, -1);          // top left root
  ring.Arc(c - tw / 2 - r, tf1 + m1 + r * q, r, 0, 0, kQuarterTurn - a, -1);          // bottom left root
  ring.Arc(c - b1 / 2 + rt, tf1 - m1 - rt * q, 0, rt, a, kQuarterTurn, +1);           // bottom left toe
  ring.Point(c - b1 / 2, 0);
  return BindOne({ring.Take()}, CornersOf(shape));
}

const IShapeGeometry& IBeamShape::Geometry() const { return SharedGeometry<IBeamShapeGeometry>(); }

// ---- Tee: flange at the bottom, stem up, square flange tips.

CornerRings TeeShapeGeometry::CornersOf(const TeeShape& shape) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b = SiOf(shape.FlangeWidth);
  const double tf = SiOf(shape.FlangeThickness);
  return {{{0, 0},
           {b, 0},
           {b, tf},
           {b / 2 + tw / 2, tf},
           {b / 2 + tw / 2, h},
           {b / 2 - tw / 2, h},
           {b / 2 - tw / 2, tf},
           {0, tf},
           {0, 0}}};
}

SectionOutline TeeShapeGeometry::OutlineOf(const TeeShape& shape, int resolution) const {
  const double h = SiOf(shape.Height);
  const double tw = SiOf(shape.WebThickness);
  const double b = SiOf(shape.FlangeWidth);
  const double tf = SiOf(shape.FlangeThickness);
  const double r = RadiusAt(shape.RootRadius, resolution);
  const double s = shape.FlangeSlope.value_or(0.0);
  const Taper taper(shape.FlangeSlope);
  const double a = taper.Alpha;
  const double q = taper.Q;
  const double m = s * (b - tw) / 4;
  RingBuilder ring(resolution);
  ring.Point(0, 0).Point(b, 0).Point(b, tf - m);
  ring.Arc(b / 2 + tw / 2 + r, tf + m + r * q, 0, -r, a, kQuarterTurn, -1);      // right root
  ring.Point(b / 2 + tw / 2, h).Point(b / 2 - tw / 2, h);
  ring.Arc(b / 2 - tw / 2 - r, tf + m + r * q, r, 0, 0, kQuarterTurn - a, -1);  // left root
  ring.Point(0, tf - m).Point(0, 0);
  return BindOne({ring.Take()}, CornersOf(shape));
}

const IShapeGeometry& TeeShape::Geometry() const { return SharedGeometry<TeeShapeGeometry>(); }

// ---- Rectangular hollow section: outer ring counter-clockwise, inner ring clockwise.

CornerRings RectangularHollowShapeGeometry::CornersOf(const RectangularHollowShape& shape) const {
  const double h = SiOf(shape.Height);
  const double b = SiOf(shape.Width);
  const double tf = SiOf(shape.FlangeThickness);
  const double tw = SiOf(shape.WebThickness);
  return {{{0, 0}, {b, 0}, {b, h}, {0, h}, {0, 0}},
          {{tw, tf}, {tw, h - tf}, {b - tw, h - tf}, {b - tw, tf}, {tw, tf}}};
}

SectionOutline RectangularHollowShapeGeometry::OutlineOf(const RectangularHollowShape& shape, int resolution) const {
  const double h = SiOf(shape.Height);
  const double b = SiOf(shape.Width);
  const double tf = SiOf(shape.FlangeThickness);
  const double tw = SiOf(shape.WebThickness);
  const double ro = RadiusAt(shape.OuterCornerRadius, resolution);
  const double ri = RadiusAt(shape.InnerCornerRadius, resolution);
  // Outer arcs turn from 0 to -pi/2 clockwise, i.e. a quarter turn counter-clockwise.
  RingBuilder outer(resolution);
  outer.Arc(ro, ro, -ro, 0, 0, -kQuarterTurn, -1);
  outer.Arc(b - ro, ro, 0, -ro, 0, -kQuarterTurn, -1);
  outer.Arc(b - ro, h - ro, ro, 0, 0, -kQuarterTurn, -1);
  outer.Arc(ro, h - ro, 0, ro, 0, -kQuarterTurn, -1);
  outer.Close();
  RingBuilder inner(resolution);
  inner.Arc(tw + ri, tf + ri, 0, -ri, 0, kQuarterTurn, -1);
  inner.Arc(tw + ri, h - tf - ri, -ri, 0, 0, kQuarterTurn, -1);
  inner.Arc(b - tw - ri, h - tf - ri, 0, ri, 0, kQuarterTurn, -1);
  inner.Arc(b - tw - ri, tf + ri, ri, 0, 0, kQuarterTurn, -1);
  inner.Close();
  return BindOne({outer.Take(), inner.Take()}, CornersOf(shape));
}

const IShapeGeometry& RectangularHollowShape::Geometry() const {
  return SharedGeometry<RectangularHollowShapeGeometry>();
}

// ---- The kinds with sharp corners only.

CornerRings LippedAngleShapeGeometry::CornersOf(const LippedAngleShape& shape) const {
  const double b = SiOf(shape.Width);
  const double l = SiOf(shape.LipLength);
  const double h = SiOf(shape.Height);
  const double t = SiOf(shape.Thickness);
  return {{{0, 0}, {b, 0}, {b, l}, {b - t, l}, {b - t, t}, {t, t}, {t, h - t}, {l, h - t}, {l, h}, {0, h}, {0, 0}}};
}

SectionOutline LippedAngleShapeGeometry::OutlineOf(const LippedAngleShape& shape, int resolution) const {
  return SharpOutline(CornersOf(shape), resolution);
}

const IShapeGeometry& LippedAngleShape::Geometry() const { return SharedGeometry<LippedAngleShapeGeometry>(); }

CornerRings LippedChannelShapeGeometry::CornersOf(const LippedChannelShape& shape) const {
  const double h = SiOf(shape.Height);
  const double t = SiOf(shape.Thickness);
  const double b = SiOf(shape.Width);
  const double l = SiOf(shape.LipLength);
  return {{{0, 0},
           {b, 0},
           {b, l},
           {b - t, l},
           {b - t, t},
           {t, t},
           {t, h - t},
           {b - t, h - t},
           {b - t, h - l},
           {b, h - l},
           {b, h},
           {0, h},
           {0, 0}}};
}

SectionOutline LippedChannelShapeGeometry::OutlineOf(const LippedChannelShape& shape, int resolution) const {
  return SharpOutline(CornersOf(shape), resolution);
}

const IShapeGeometry& LippedChannelShape::Geometry() const { return SharedGeometry<LippedChannelShapeGeometry>(); }

CornerRings LippedZShapeGeometry::CornersOf(const LippedZShape& shape) const {
  const double h = SiOf(shape.Height);
  const double t = SiOf(shape.Thickness);
  const double b1 = SiOf(shape.BottomFlangeWidth);
  const double b2 = SiOf(shape.TopFlangeWidth);
  const double l = SiOf(shape.LipLength);
  return {{{-t / 2, 0},
           {b1 - t / 2, 0},
           {b1 - t / 2, l},
           {b1 - 3 * t / 2, l},
           {b1 - 3 * t / 2, t},
           {t / 2, t},
           {t / 2, h},
           {t / 2 - b2, h},
           {t / 2 - b2, h - l},
           {3 * t / 2 - b2, h - l},
           {3 * t / 2 - b2, h - t},
           {-t / 2, h - t},
           {-t / 2, 0}}};
}

SectionOutline LippedZShapeGeometry::OutlineOf(const LippedZShape& shape, int resolution) const {
  return SharpOutline(CornersOf(shape), resolution);
}

const IShapeGeometry& LippedZShape::Geometry() const { return SharedGeometry<LippedZShapeGeometry>(); }

CornerRings RectangleShapeGeometry::CornersOf(const RectangleShape& shape) const {
  const double h = SiOf(shape.Height);
  const double b = SiOf(shape.Width);
  return {{{0, 0}, {b, 0}, {b, h}, {0, h}, {0, 0}}};
}

SectionOutline RectangleShapeGeometry::OutlineOf(const RectangleShape& shape, int resolution) const {
  return SharpOutline(CornersOf(shape), resolution);
}

const IShapeGeometry& RectangleShape::Geometry() const { return SharedGeometry<RectangleShapeGeometry>(); }

// ---- Round kinds: three-point circle rings, bound into circle polygons.

CornerRings CircularHollowShapeGeometry::CornersOf(const CircularHollowShape& shape) const {
  const double d = SiOf(shape.Diameter);
  const double di = SiOf(shape.InnerDiameter);
  return {{{d / 2, 0}, {0, 0}, {0, d / 2}}, {{di / 2, 0}, {0, 0}, {0, -di / 2}}};
}

SectionOutline CircularHollowShapeGeometry::OutlineOf(const CircularHollowShape& shape, int resolution) const {
  const CornerRings rings = CornersOf(shape);
  return BindTwo(rings, rings, resolution);
}

const IShapeGeometry& CircularHollowShape::Geometry() const { return SharedGeometry<CircularHollowShapeGeometry>(); }

CornerRings RoundBarShapeGeometry::CornersOf(const RoundBarShape& shape) const {
  const double d = SiOf(shape.Diameter);
  return {{{d / 2, 0}, {0, 0}, {0, d / 2}}};
}

SectionOutline RoundBarShapeGeometry::OutlineOf(const RoundBarShape& shape, int resolution) const {
  const CornerRings rings = CornersOf(shape);
  return BindTwo(rings, rings, resolution);
}

const IShapeGeometry& RoundBarShape::Geometry() const { return SharedGeometry<RoundBarShapeGeometry>(); }

// ---- The look-up by kind name.

namespace {

using GeometryFactory = std::unique_ptr<IShapeGeometry> (*)();

template <class Geometry>
std::unique_ptr<IShapeGeometry> MakeGeometry() {
  return std::make_unique<Geometry>();
}

constexpr std::array<std::pair<std::string_view, GeometryFactory>, 11> kGeometries = {{
    {ShapeKinds::Angle, &MakeGeometry<AngleShapeGeometry>},
    {ShapeKinds::Channel, &MakeGeometry<ChannelShapeGeometry>},
    {ShapeKinds::IBeam, &MakeGeometry<IBeamShapeGeometry>},
    {ShapeKinds::LippedAngle, &MakeGeometry<LippedAngleShapeGeometry>},
    {ShapeKinds::LippedChannel, &MakeGeometry<LippedChannelShapeGeometry>},
    {ShapeKinds::LippedZ, &MakeGeometry<LippedZShapeGeometry>},
    {ShapeKinds::RectangularHollow, &MakeGeometry<RectangularHollowShapeGeometry>},
    {ShapeKinds::Rectangle, &MakeGeometry<RectangleShapeGeometry>},
    {ShapeKinds::CircularHollow, &MakeGeometry<CircularHollowShapeGeometry>},
    {ShapeKinds::RoundBar, &MakeGeometry<RoundBarShapeGeometry>},
    {ShapeKinds::Tee, &MakeGeometry<TeeShapeGeometry>},
}};

}  // namespace

std::unique_ptr<IShapeGeometry> ShapeDescriptors::BuildTable(std::string_view kindName) {
  for (const auto& [name, make] : kGeometries) {
    if (name == kindName) return make();
  }
  throw NoGeometryFor(kindName);
}

}  // namespace engine::codes
