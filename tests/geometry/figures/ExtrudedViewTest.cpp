#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"

namespace geometry::figures {
namespace {

using engine::project::FigureStyle;
using numeric::DoubleVector;
using numeric::TransformMatrix;

const ColorRgba kColorA(255, 200, 100, 50);
const ColorRgba kColorB(255, 20, 40, 60);

Polygon Rectangle(double halfWidth, double halfHeight, bool counterClockwise = true) {
  Polygon points{
      {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
  if (!counterClockwise) std::swap(points[1], points[3]);
  points.push_back(points.front());
  return points;
}

SectionOutline OutlineOf(std::vector<Polygon> boundaries) {
  SectionOutline outline;
  for (Polygon& boundary : boundaries) outline.Parts.push_back(OutlinePart::Pair(std::move(boundary), {}));
  return outline;
}

FigureStyle Scheme() {
  FigureStyle scheme;
  scheme.ColorA = kColorA;
  scheme.ColorB = kColorB;
  scheme.FacePen = std::make_shared<Pen>(ColorRgba::Black, 0.5);
  return scheme;
}

// The oblique frame of the figure styles as the view matrix: x to the upper right, z to the left.
TransformMatrix ObliqueView() {
  FigureStyle axes;
  FigureStyle::CreateObliqueAxes(axes);
  engine::project::ViewFrame frame;
  return FigureStyle::InitVectors(frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis);
}

// Twice the signed area of the figure on a y-down target: negative when the points run
// counter-clockwise as the eye sees them.
double SignedArea(const std::vector<Vector2D>& points) {
  double sum = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2D& p = points[i];
    const Vector2D& q = points[(i + 1) % points.size()];
    sum += p.X * q.Y - q.X * p.Y;
  }
  return sum;
}

std::vector<Vector2D> Corners2D(const ExtrusionFace& face) {
  return {{face.A[0], face.A[1]}, {face.B[0], face.B[1]}, {face.C[0], face.C[1]}, {face.D[0], face.D[1]}};
}

TEST(ExtrudedViewTest, DepthKeyGrowsTowardTheEyeWeighingTheLastTwoComponentsTwice) {
  EXPECT_DOUBLE_EQ(ExtrudedView::DepthKey(DoubleVector::CreateXYZ(1.0, 2.0, -3.0)), -(1.0 + 4.0 - 6.0));
}

// A square under the identity style: the faces along x have normals along y, square to the first
// light (arccos 1 = 0 gives s = 1); the faces along y are edge-on to both lights (arccos 0 = pi/2
// gives s = 0). A hole's faces at the same turn are 30 % nearer black: 0.7 x (200, 100, 50) =
// (140, 70, 35), and 0.7 x (20, 40, 60) = (14, 28, 42).
TEST(ExtrudedViewTest, LightsFacesByHowSquarelyTheyMeetTheLights) {
  const FigureStyle scheme = Scheme();
  const SectionOutline outline = OutlineOf({Rectangle(2, 1), Rectangle(1, 0.5, false)});
  const auto faces =
      ExtrudedView::SideFaces(scheme, outline, TransformMatrix::Identity(), TransformMatrix::Identity(), 3);
  ASSERT_EQ(faces.size(), 8U);
  struct Case {
    std::size_t face;
    double intensity;
    ColorRgba color;
  } const cases[] = {
      {0, 1.0, kColorA},
      {1, 0.0, kColorB},
      {2, 1.0, kColorA},
      {3, 0.0, kColorB},
      {4, 0.0, ColorRgba(255, 14, 28, 42)},
      {5, 1.0, ColorRgba(255, 140, 70, 35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(faces[c.face].Intensity, c.intensity);
    EXPECT_EQ(faces[c.face].Complement, 1.0 - c.intensity);
    EXPECT_EQ(faces[c.face].PartIndex, c.face < 4 ? 0 : 1);
    const FacePaint paint = ExtrudedView::SidePaint(scheme, ExtrusionProfile(), faces[c.face]);
    EXPECT_EQ(paint.Color, c.color);
    EXPECT_EQ(paint.Pen, scheme.FacePen);
  }
}

TEST(ExtrudedViewTest, AZeroLengthSegmentIsUnlitAndNeverFacesAway) {
  const Polygon points{{0, 0}, {1, 0}, {1, 0}, {1, 1}};
  std::vector<ExtrusionFace> faces =
      ExtrudedView::SideFacesOfBoundary(points, false, TransformMatrix::Identity(), 0, 2);
  ExtrudedView::ApplyLighting(faces, Scheme());
  ASSERT_EQ(faces.size(), 3U);
  EXPECT_FALSE(faces[1].FacesAway);
  EXPECT_EQ(faces[1].Intensity, 0.0);
  EXPECT_EQ(faces[1].Complement, 1.0);
}

// The front cap carries the hatch lines, so for a counter-clockwise outline it must be the cap that
// faces the viewer; at depth 0 the caps coincide and only one of them may be painted.
TEST(ExtrudedViewTest, TheFrontCapFacesTheViewerUnderTheIdentityStyle) {
  const SectionOutline outline = OutlineOf({Rectangle(2, 1)});
  for (const double depth : {0.0, 4.0}) {
    SCOPED_TRACE(depth);
    const ExtrudedFaces faces =
        ExtrudedView::Build(outline, Scheme(), std::nullopt, depth, DoubleVector::CreateXY(0, 5),
                            TransformMatrix::Identity(), ExtrusionProfile());
    EXPECT_EQ(faces.SidePaints.size(), depth > 0 ? 4U : 0U);
    ASSERT_EQ(faces.CapPaints.size(), 2U);
    EXPECT_FALSE(faces.CapPaints[0].FacesAway);
    EXPECT_TRUE(faces.CapPaints[1].FacesAway);
    EXPECT_EQ(faces.CapPaints[0].Pen, nullptr);
    // The front cap is moved across by the last profile offset, 5.
    ASSERT_EQ(faces.VisibleCapPaths.size(), 1U);
    EXPECT_EQ(faces.VisibleCapPaths[0].Figures()[0].Points[0], (Vector2D{-2, 4}));
    EXPECT_TRUE(faces.VisibleCapPaths[0].Closed());
  }
}

// The faces left to paint are the ones the eye sees: on a y-down target a face seen from outside
// runs counter-clockwise to the eye.
TEST(ExtrudedViewTest, UnderTheObliqueAxesThePaintedFacesAreTheSeenOnes) {
  const SectionOutline outline = OutlineOf({Rectangle(2, 1)});
  const TransformMatrix view = ObliqueView();
  const auto faces = ExtrudedView::SideFaces(Scheme(), outline, view, TransformMatrix::Identity(), 3);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(faces[i].FacesAway, SignedArea(Corners2D(faces[i])) > 0.0);
  }
  const ExtrudedFaces built =
      ExtrudedView::Build(outline, Scheme(), std::nullopt, 3, std::nullopt, view, ExtrusionProfile());
  // Both caps trace the outline counter-clockwise about +z, which is the back cap's outward side
  // and the front cap's inward side.
  ASSERT_EQ(built.CapPaints.size(), 2U);
  EXPECT_EQ(built.CapPaints[0].FacesAway, SignedArea(built.CapPaints[0].Path.Figures()[0].Points) < 0.0);
  EXPECT_EQ(built.CapPaints[1].FacesAway, SignedArea(built.CapPaints[1].Path.Figures()[0].Points) > 0.0);
}

numeric::Quantity Mm(double value) { return numeric::Quantity(numeric::UnitDefinitions::Millimetre().Key, value); }

// Rolled sections with root and toe radii, at 64 segments per circle as the screens draw them.
SectionOutline RolledI(double angle) {
  engine::codes::IBeamShape beam;
  beam.Height = Mm(457);
  beam.WebThickness = Mm(9);
  beam.BottomFlangeWidth = Mm(190);
  beam.BottomFlangeThickness = Mm(14.5);
  beam.TopFlangeWidth = Mm(190);
  beam.TopFlangeThickness = Mm(14.5);
  beam.RootRadius = Mm(10);
  beam.ToeRadius = Mm(3);
  return engine::codes::ShapeOutlines::CreateRotated(beam, angle, 64);
}

SectionOutline RolledChannel(double angle) {
  engine::codes::ChannelShape channel;
  channel.Height = Mm(254);
  channel.WebThickness = Mm(12);
  channel.BottomFlangeWidth = Mm(70);
  channel.BottomFlangeThickness = Mm(11);
  channel.TopFlangeWidth = Mm(70);
  channel.TopFlangeThickness = Mm(11);
  channel.RootRadius = Mm(10);
  return engine::codes::ShapeOutlines::CreateRotated(channel, angle, 64);
}

SectionOutline RolledAngle(double angle) {
  engine::codes::AngleShape shape;
  shape.Width = Mm(102);
  shape.Height = Mm(102);
  shape.HorizontalLegThickness = Mm(12.7);
  shape.VerticalLegThickness = Mm(12.7);
  shape.RootRadius = Mm(8);
  return engine::codes::ShapeOutlines::CreateRotated(shape, angle, 64);
}

// Where painted faces overlap on the target, the one painted last must be the one nearest the eye.
// Sampled on a grid: at every sample the faces that cover it are found, the point of each face
// under the sample is solved for, and its height along the direction toward the eye compared.
// Open sections have overlapping faces that face the eye (a channel's web back and the underside
// of its top flange, an I's flange tips and its web).
TEST(ExtrudedViewTest, UnderTheObliqueAxesNoFacePaintedLaterLiesBehind) {
  struct Case {
    const char* source;
    SectionOutline outline;
  } const cases[] = {
      {"channel by hand", OutlineOf({Polygon{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 5}, {4, 5}, {4, 6}, {0, 6}, {0, 0}}})},
      {"rolled I at 0", RolledI(0)},
      {"rolled I at 90", RolledI(90)},
      {"rolled I at 30", RolledI(30)},
      {"rolled channel at 0", RolledChannel(0)},
      {"rolled channel at 90", RolledChannel(90)},
      {"rolled channel at 180", RolledChannel(180)},
      {"rolled channel at 270", RolledChannel(270)},
      {"angle at 0", RolledAngle(0)},
      {"angle at 180", RolledAngle(180)},
  };
  const TransformMatrix view = ObliqueView();
  const DoubleVector& eye = ExtrudedView::ViewDirection();
  const auto project = [&view](const DoubleVector& p) {
    return Vector2D{
        view.Element(3, 0) + p[0] * view.Element(0, 0) + p[1] * view.Element(1, 0) + p[2] * view.Element(2, 0),
        view.Element(3, 1) + p[0] * view.Element(0, 1) + p[1] * view.Element(1, 1) + p[2] * view.Element(2, 1)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Box2D bounds = SectionOutline::Bounds(c.outline);
    const double depth = std::max(bounds.Width(), bounds.Height());
    std::vector<ExtrusionFace> model;
    for (std::size_t part = 0; part < c.outline.Parts.size(); ++part) {
      auto faces = ExtrudedView::SideFacesOfBoundary(c.outline.Parts[part].Boundary, false, TransformMatrix::Identity(),
                                                     static_cast<std::int32_t>(part), depth);
      model.insert(model.end(), faces.begin(), faces.end());
    }
    const ExtrudedFaces built =
        ExtrudedView::Build(c.outline, Scheme(), std::nullopt, depth, std::nullopt, view, ExtrusionProfile());
    std::vector<FacePaint> paints = built.SidePaints;
    ASSERT_EQ(paints.size(), model.size());
    for (std::size_t i = 0; i < paints.size(); ++i) paints[i].Path.SetKind(static_cast<std::int32_t>(i));
    paints = ExtrudedView::SortByDepth(std::move(paints));
    // Each face's corners on the target, its box there and the two edges from D that span it.
    struct Projected {
      Vector2D d;
      double ux, uy, wx, wy, det, minX, maxX, minY, maxY;
    };
    std::vector<Projected> projected;
    for (const ExtrusionFace& face : model) {
      const Vector2D d = project(face.D);
      const Vector2D cc = project(face.C);
      const Vector2D a = project(face.A);
      const Vector2D b = project(face.B);
      const double ux = cc.X - d.X, uy = cc.Y - d.Y, wx = a.X - d.X, wy = a.Y - d.Y;
      projected.push_back({d, ux, uy, wx, wy, ux * wy - uy * wx, std::min({a.X, b.X, cc.X, d.X}),
                           std::max({a.X, b.X, cc.X, d.X}), std::min({a.Y, b.Y, cc.Y, d.Y}),
                           std::max({a.Y, b.Y, cc.Y, d.Y})});
    }
    // The height toward the eye of the face's point under s, when the face covers s (its rim left
    // out, where neighbours meet).
    const auto heightAt = [&](std::size_t index, const Vector2D& s) -> std::optional<double> {
      const Projected& f = projected[index];
      if (s.X < f.minX || s.X > f.maxX || s.Y < f.minY || s.Y > f.maxY) return std::nullopt;
      if (std::abs(f.det) < 1e-12 * depth * depth) return std::nullopt;
      const double u = ((s.X - f.d.X) * f.wy - (s.Y - f.d.Y) * f.wx) / f.det;
      const double w = (f.ux * (s.Y - f.d.Y) - f.uy * (s.X - f.d.X)) / f.det;
      if (u < 0.01 || u > 0.99 || w < 0.01 || w > 0.99) return std::nullopt;
      const ExtrusionFace& face = model[index];
      const DoubleVector p = face.D + (face.C - face.D) * u + (face.A - face.D) * w;
      return DoubleVector::Dot(p, eye);
    };
    int covered = 0;
    int behind = 0;
    const double step = 3.0 * depth / 100.0;
    for (double x = -1.5 * depth; x <= 1.5 * depth; x += step) {
      for (double y = -1.5 * depth; y <= 1.5 * depth; y += step) {
        const Vector2D s{x, y};
        std::optional<double> last;
        double nearest = -1e300;
        for (const FacePaint& paint : paints) {
          if (paint.FacesAway) continue;
          const auto height = heightAt(static_cast<std::size_t>(paint.Path.Kind()), s);
          if (!height) continue;
          last = height;
          nearest = std::max(nearest, *height);
        }
        if (!last) continue;
        ++covered;
        if (*last < nearest - 1e-9 * depth) ++behind;
      }
    }
    EXPECT_GT(covered, 100);
    EXPECT_EQ(behind, 0);
  }
}

TEST(ExtrudedViewTest, TheStraightProfileDrawsTheFaceAsItsFourCorners) {
  const SectionOutline outline = OutlineOf({Rectangle(2, 1)});
  const auto faces = ExtrudedView::SideFaces(Scheme(), outline, ObliqueView(), TransformMatrix::Identity(), 3);
  const ExtrusionFace& face = faces[1];
  const FacePaint paint = ExtrudedView::SidePaint(Scheme(), ExtrusionProfile(), face);
  ASSERT_EQ(paint.Path.Figures().size(), 1U);
  const std::vector<Vector2D>& points = paint.Path.Figures()[0].Points;
  const std::vector<Vector2D> expected{
      {face.D[0], face.D[1]}, {face.A[0], face.A[1]}, {face.B[0], face.B[1]}, {face.C[0], face.C[1]}};
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The way back is taken in single precision.
    EXPECT_NEAR(points[i].X, expected[i].X, 1e-6) << i;
    EXPECT_NEAR(points[i].Y, expected[i].Y, 1e-6) << i;
  }
}

// An edge 10 long along x, moved 3 across: the middle entry (half way, offset 1) is pushed a
// quarter turn counter-clockwise from the edge, to (5, 4); the way back drops the move across.
TEST(ExtrudedViewTest, ABentProfileBendsTheBandSideways) {
  ExtrusionProfile profile;
  profile.Set(DoubleVector::FromSequence({0.0, 1.0, 0.0}));
  const std::vector<Vector2D> band = ExtrudedView::ProfileBand(
      profile, DoubleVector::CreateXYZ(0, 0, 0), DoubleVector::CreateXYZ(10, 0, 0), DoubleVector::CreateXYZ(0, 3, 0));
  ASSERT_EQ(band.size(), 3U);
  const Vector2D expected[] = {{0, 3}, {5, 4}, {10, 3}};
  for (std::size_t i = 0; i < band.size(); ++i) {
    EXPECT_NEAR(band[i].X, expected[i].X, 1e-15) << i;
    EXPECT_EQ(band[i].Y, expected[i].Y) << i;
  }
  const std::vector<Vector2D> back = ExtrudedView::ShiftedReverse(DoubleVector::CreateXYZ(0, 3, 0), band);
  ASSERT_EQ(back.size(), 3U);
  EXPECT_EQ(back[0], (Vector2D{10, 0}));
  EXPECT_NEAR(back[1].X, 5.0, 1e-6);
  EXPECT_EQ(back[1].Y, 1.0);
  EXPECT_EQ(back[2], (Vector2D{0, 0}));
}

TEST(ExtrudedViewTest, SortingByDepthKeepsTheBuildOrderOfEqualKeys) {
  std::vector<FacePaint> paints(5);
  const double keys[] = {2.0, 1.0, std::nan(""), 1.0, 0.5};
  for (std::size_t i = 0; i < paints.size(); ++i) {
    paints[i].DepthKey = keys[i];
    paints[i].Path.SetKind(static_cast<std::int32_t>(i));
  }
  std::vector<std::int32_t> order;
  for (const FacePaint& paint : ExtrudedView::SortByDepth(paints)) order.push_back(paint.Path.Kind());
  EXPECT_EQ(order, (std::vector<std::int32_t>{4, 1, 3, 0, 2}));
}

// (200 + 20) / 2, (100 + 40) / 2, (50 + 60) / 2.
TEST(ExtrudedViewTest, CapsTakeTheCapColourElseTheMeanOfTheFaceColours) {
  FigureStyle scheme = Scheme();
  EXPECT_EQ(ExtrudedView::CapColorOf(scheme), ColorRgba(255, 110, 70, 55));
  scheme.CapColor = ColorRgba(255, 1, 2, 3);
  const auto cap = ExtrudedView::Cap(OutlineOf({Rectangle(1, 1)}), TransformMatrix::Identity(),
                                     TransformMatrix::Identity(), true, scheme, 0, 0, 0);
  EXPECT_EQ(cap.first.Color, ColorRgba(255, 1, 2, 3));
}

}  // namespace
}  // namespace geometry::figures
