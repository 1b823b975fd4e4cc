// Tests of the symbol drawing primitives against their closed forms, and of the force and moment
// icons as recorded documents (golden path data, worked by hand: every symbol is one element, its
// outlines joined under one pen).
#include "ui/symbols/scene/SymbolGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/TextLabel.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/SymbolIcons.h"

namespace ui::symbols {
namespace {

using geometry::ColorRgba;
using geometry::Pen;
using geometry::Vector2D;
using numeric::DoubleVector;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-12;

// Records the outline calls of the primitives with their exact numbers, then draws them.
class PrimitiveProbe : public geometry::DrawingRecorder {
 public:
  struct Call {
    std::string kind;  // "line", "figure", "arc" or "stroke"
    bool withPen;
    std::vector<Vector2D> points;
    double radius = 0, start = 0, sweep = 0;
  };
  PrimitiveProbe() : DrawingRecorder(100, 100) {}
  std::vector<Call> calls;

  void DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) override {
    calls.push_back({"line", pen != nullptr, {{x1, y1}, {x2, y2}}});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  void DrawFigure(const Pen* pen, std::span<const Vector2D> points) override {
    calls.push_back({"figure", pen != nullptr, {points.begin(), points.end()}});
    DrawingRecorder::DrawFigure(pen, points);
  }
  void DrawArc(const Pen* pen, double x, double y, double r, double start, double sweep,
               geometry::ArcDirection direction) override {
    calls.push_back({"arc", pen != nullptr, {{x, y}}, r, start, sweep});
    DrawingRecorder::DrawArc(pen, x, y, r, start, sweep, direction);
  }
  void StrokePending(const Pen* pen) override {
    calls.push_back({"stroke", pen != nullptr, {}});
    DrawingRecorder::StrokePending(pen);
  }
};

void ExpectPoint(const Vector2D& expected, const Vector2D& actual, const char* what) {
  EXPECT_NEAR(expected.X, actual.X, kTol) << what;
  EXPECT_NEAR(expected.Y, actual.Y, kTol) << what;
}

Vector2D Polar(double r, double angle) { return {r * std::cos(angle), r * std::sin(angle)}; }
Vector2D Plus(const Vector2D& a, const Vector2D& b) { return {a.X + b.X, a.Y + b.Y}; }
Vector2D Minus(const Vector2D& a, const Vector2D& b) { return {a.X - b.X, a.Y - b.Y}; }

// The path data of the recorder's only element.
std::string OnlyPath(const geometry::DrawingRecorder& recorder) {
  EXPECT_EQ(1u, recorder.Elements().size());
  if (recorder.Elements().empty()) return {};
  const std::string& element = recorder.Elements().front();
  const auto start = element.find("d=\"") + 3;
  return element.substr(start, element.find('"', start) - start);
}

TEST(SymbolGeometry, DrawArrowLaysTheShaftAndHeadOutFromTheFootAndStrokesThemOnce) {
  struct Case {
    const char* source;
    double x, y, d, length, a, penWidth;
    Vector2D shaftStart, shaftEnd, corner1, corner2;
  } const cases[] = {
      // Turned by pi / 2: the tail lies along -x; the tip is the half pen width inside the foot;
      // the head's corners 0.15 x 44 = 6.6 to the sides, 44 / 4 back from the tip.
      {"d = +1, a = 0, L = 44, pen 1", 0, 0, 1, 44, 0, 1, {-0.5, 0}, {-44, 0}, {-11.5, -6.6}, {-11.5, 6.6}},
      // Unturned, pointing the other way: the tail at y - L, the corners at y - 1 - 11.
      {"d = -1, a = pi / 2, pen 2", 10, 20, -1, 44, kPi / 2, 2, {10, 19}, {10, -24}, {3.4, 8}, {16.6, 8}},
      // No length: a shaft from the inset tip to the foot, a head collapsed onto the tip.
      {"L = 0", 0, 0, 1, 0, kPi / 2, 1, {0, 0.5}, {0, 0}, {0, 0.5}, {0, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    PrimitiveProbe probe;
    const Pen pen(ColorRgba::Black, c.penWidth);
    const auto [start, end] = SymbolGeometry::DrawArrow(probe, &pen, c.x, c.y, c.d, c.length, c.a);
    ExpectPoint(c.shaftStart, start, "returned shaft start");
    ExpectPoint(c.shaftEnd, end, "returned shaft end");
    ASSERT_EQ(3u, probe.calls.size());
    EXPECT_EQ("line", probe.calls[0].kind);
    EXPECT_FALSE(probe.calls[0].withPen);
    ExpectPoint(c.shaftStart, probe.calls[0].points[0], "shaft start");
    ExpectPoint(c.shaftEnd, probe.calls[0].points[1], "shaft end");
    EXPECT_EQ("figure", probe.calls[1].kind);
    EXPECT_FALSE(probe.calls[1].withPen);
    ASSERT_EQ(3u, probe.calls[1].points.size());
    ExpectPoint(c.corner1, probe.calls[1].points[0], "first corner");
    ExpectPoint(c.shaftStart, probe.calls[1].points[1], "tip");
    ExpectPoint(c.corner2, probe.calls[1].points[2], "second corner");
    EXPECT_EQ("stroke", probe.calls[2].kind);
    EXPECT_TRUE(probe.calls[2].withPen);
  }

  // Without a pen nothing is drawn.
  PrimitiveProbe probe;
  EXPECT_THROW(SymbolGeometry::DrawArrow(probe, nullptr, 0, 0, 1, 44, 0), services::NullReferenceError);
  EXPECT_TRUE(probe.calls.empty());
}

TEST(SymbolGeometry, ARecordedArrowIsOneFigureOfShaftAndHead) {
  geometry::DrawingRecorder recorder(100, 100);
  const Pen pen(ColorRgba::Black, 1.0);
  SymbolGeometry::DrawArrow(recorder, &pen, 0, 0, 1, 44, 0);
  EXPECT_EQ("M-0.5,0 L-44,0 M-11.5,-6.6 L-0.5,0 L-11.5,6.6", OnlyPath(recorder));
  EXPECT_TRUE(recorder.Pending().empty());
}

TEST(SymbolGeometry, DrawArcArrowPutsItsHeadInsideTheArcAtEitherEnd) {
  // Centre (0, 0), r = 10, a = 0, sweep 0.9 pi: the arc runs from -0.4 to 0.9 pi - 0.4.
  const double r = 10;
  const double sweep = 0.9 * kPi;
  struct Case {
    const char* source;
    bool atStart;
    double tipAngle, baseAngle;
  } const cases[] = {
      {"head at the start: tip at -0.4, base at 0", true, -0.4, 0.0},
      {"head at the end: tip at 0.9 pi - 0.4, base 0.4 back", false, sweep - 0.4, sweep - 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    PrimitiveProbe probe;
    SymbolGeometry::DrawArcArrow(probe, nullptr, c.atStart, 0, 0, r, 0, sweep);
    ASSERT_EQ(2u, probe.calls.size());
    EXPECT_EQ("arc", probe.calls[0].kind);
    EXPECT_FALSE(probe.calls[0].withPen);
    EXPECT_EQ(r, probe.calls[0].radius);
    EXPECT_NEAR(-0.4, probe.calls[0].start, kTol);
    EXPECT_EQ(sweep, probe.calls[0].sweep);
    const std::vector<Vector2D>& head = probe.calls[1].points;
    ASSERT_EQ(3u, head.size());
    const Vector2D tip = Polar(r, c.tipAngle);
    const Vector2D base = Polar(r, c.baseAngle);
    ExpectPoint(tip, head[1], "tip");
    // One corner pushed out by 0.3 r along the tip's radius, the other pulled in along the base's:
    // the second lies on the base's radius at r - 3, the first does not.
    ExpectPoint(Plus(base, Polar(3, c.tipAngle)), head[0], "outer corner");
    ExpectPoint(Minus(base, Polar(3, c.baseAngle)), head[2], "inner corner");
    EXPECT_NEAR(7.0, std::hypot(head[2].X, head[2].Y), kTol);
    EXPECT_GT(std::hypot(head[0].X, head[0].Y), 10.0);
    EXPECT_TRUE(probe.Pending().size() == 2u);  // both join the figure; the caller strokes them
  }
}

TEST(SymbolGeometry, AnArcArrowOfNoRadiusOrAnUnknownOneDrawsNothing) {
  for (const double r : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(r);
    PrimitiveProbe probe;
    const Pen pen(ColorRgba::Black, 1.0);
    SymbolGeometry::DrawArcArrow(probe, &pen, true, 5, 5, r, 0, kPi);
    SymbolGeometry::DrawMoment(probe, nullptr, 5, 5, r, 1.0);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_TRUE(probe.IsEmpty());
    EXPECT_TRUE(probe.Pending().empty());
  }
}

TEST(SymbolGeometry, DrawMomentDrawsTwoArcArrowsHalfATurnApartWithHeadsShowingTheSense) {
  // The sketch's moment: radius 0.7 x 44. A value that is not negative starts the arcs at -0.3 pi
  // and 0.7 pi, a negative one at -0.1 pi and 0.9 pi; the arc arrow starts each arc 0.4 earlier
  // still (so the first arc of a positive moment starts at -0.3 pi - 0.4, not at -0.3 pi).
  const double r = 0.7 * 44;
  struct Case {
    const char* source;
    double v;
    double first;
    bool headsAtStart;
  } const cases[] = {
      {"positive", 5, -0.3 * kPi, true},
      {"zero counts as not negative", 0, -0.3 * kPi, true},
      {"negative", -5, -0.1 * kPi, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    PrimitiveProbe probe;
    SymbolGeometry::DrawMoment(probe, nullptr, 0, 0, r, c.v);
    ASSERT_EQ(4u, probe.calls.size());
    for (int i = 0; i < 2; ++i) {
      const PrimitiveProbe::Call& arc = probe.calls[2 * i];
      EXPECT_EQ("arc", arc.kind);
      EXPECT_EQ(30.799999999999997, arc.radius);
      EXPECT_NEAR(c.first + i * kPi - 0.4, arc.start, kTol);
      EXPECT_NEAR(0.9 * kPi, arc.sweep, kTol);
      const double tipAngle = c.headsAtStart ? arc.start : arc.start + arc.sweep;
      ExpectPoint(Polar(r, tipAngle), probe.calls[2 * i + 1].points[1], "tip");
    }
  }
}

TEST(SymbolGeometry, TriangleCornersLieOnTheCircumcircleWithOneCornerUp) {
  const auto corners = SymbolGeometry::TriangleCorners(2);
  const double h = std::sqrt(3.0);  // r sqrt(3) / 2 for r = 2
  const Vector2D expected[] = {{h, 1}, {-h, 1}, {0, -2}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(2, corners[i].Count());
    ExpectPoint(expected[i], corners[i].ToVector2D(), "corner");
  }
  EXPECT_FALSE(corners[0].SameObject(corners[1]));
}

TEST(SymbolGeometry, StyleReferenceTextsAreEscapedInTheDocument) {
  // A pen tagged with a key holding markup characters: the document stays well-formed.
  geometry::DrawingRecorder recorder(50, 50);
  const auto pen = Pen::Create(ColorRgba::Black)->WithStyleReference(
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"key<1&\"2\""}));
  SymbolGeometry::DrawArrow(recorder, pen.get(), 10, 10, 1, 20, 0);
  const std::string document = recorder.CreateRoot();
  EXPECT_NE(std::string::npos, document.find("key&lt;1&amp;&quot;2&quot;"));
  EXPECT_EQ(std::string::npos, document.find("key<"));
}

TEST(SymbolIcons, DrawOneFigureEachInA22PointBoxForBothSenses) {
  // Box (0, 0) to (22, 22), centre (11, 11); arrows 18 long, the moment's radius 9. Forces: the
  // head 0.45 x 6 = 2.7 to the sides and 4.5 back from the tip, the tip 0.5 inside the foot.
  // Moment: from -pi / 2 - 0.4 over 1.5 pi, so its ends are 9 x (cos, sin)(-pi / 2 - 0.4) =
  // (-3.5, -8.29) and 9 x (cos, sin)(pi - 0.4) = (-8.29, 3.5) from the centre; a head at the
  // start has its base at (11, 2), one at the end at 9 x (cos, sin)(pi - 0.8) = (-6.27, 6.46).
  using Icon = void (*)(geometry::IDrawingTarget&, const geometry::TextLabelStyle&, const DoubleVector&,
                        const DoubleVector&, double);
  struct Case {
    const char* source;
    Icon icon;
    double factor;
    const char* path;
  } const cases[] = {
      {"vertical force, up", &SymbolIcons::DrawVerticalForce, 1, "M11,2.5 L11,20 M8.3,7 L11,2.5 L13.7,7"},
      {"vertical force, down", &SymbolIcons::DrawVerticalForce, -1, "M11,19.5 L11,2 M8.3,15 L11,19.5 L13.7,15"},
      {"horizontal force, right", &SymbolIcons::DrawHorizontalForce, 1, "M19.5,11 L2,11 M15,8.3 L19.5,11 L15,13.7"},
      {"horizontal force, left", &SymbolIcons::DrawHorizontalForce, -1, "M2.5,11 L20,11 M7,8.3 L2.5,11 L7,13.7"},
      {"moment, head at the start", &SymbolIcons::DrawMoment, 1,
       "M7.5,2.7 A9,9 0 1,1 2.7,14.5 M9.9,-0.5 L7.5,2.7 L11,4.7"},
      {"moment, head at the end", &SymbolIcons::DrawMoment, -1,
       "M7.5,2.7 A9,9 0 1,1 2.7,14.5 M2.2,18.5 L2.7,14.5 L6.6,15.5"},
  };
  geometry::TextLabelStyle style;
  style.TextColor = ColorRgba::Navy;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    geometry::DrawingRecorder recorder(22, 22);
    c.icon(recorder, style, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(22, 22), c.factor);
    EXPECT_EQ(c.path, OnlyPath(recorder));
    EXPECT_NE(std::string::npos, recorder.CreateRoot().find("rgba(0,0,128,1)"));  // the text colour
    EXPECT_EQ("", recorder.TransformText());  // the target's state is restored
  }
}

}  // namespace
}  // namespace ui::symbols
