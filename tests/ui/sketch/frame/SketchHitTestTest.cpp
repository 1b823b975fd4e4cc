// What a finger hits on the sketch. A portal frame drawn at 50 view units per metre with the model
// origin at (45, 400) of a 390 x 600 view, so that every figure below is worked by hand: the node
// symbol is 0.4 m x 50 = 20 units, a member end marker sits 0.2 m x 50 = 10 units in from its node
// and is reached within 0.1 m x 50 = 5 units (11 with a wide finger), and a band's least height of
// 44 units is 0.88 m.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchHitTest.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchMembers.h"

namespace ui::sketch {
namespace {

using numeric::DoubleVector;
using sketchtest::Member;
using sketchtest::Node;

DoubleVector At(double x, double y) { return DoubleVector::CreateXY(x, y); }

// a (0, 0) pinned, b (0, 4), c (6, 4), d (6, 0) fixed: view (45, 400), (45, 200), (345, 200),
// (345, 400).
SketchModel Portal() {
  return sketchtest::Model({Node("a", 0, 0, true, true), Node("b", 0, 4), Node("c", 6, 4), Node("d", 6, 0, true, true, true)},
                           {Member("m1", "a", "b"), Member("m2", "b", "c"), Member("m3", "c", "d")});
}

const numeric::TransformMatrix& PortalView() {
  static const numeric::TransformMatrix t = sketchtest::ScaleAt(50, 45, 400);
  return t;
}

MemberBands BandsOf(const SketchModel& model, const numeric::TransformMatrix& t) {
  MemberBands bands;
  for (const MemberPlacement& p : SketchMembers::PlaceMembers(model, {}, t, 1.0)) bands.emplace_back(p.MemberId, p.Band);
  return bands;
}

TEST(SketchHitTest, NodesAreHitOnTheirSymbolsAndWideFingersReachFurther) {
  const sketchtest::SketchTheme theme;
  // One node at view (100, 100) with each fixity; dx, dy from its centre. Size 20: narrow reach 5,
  // wide reach max(10, 22) / 2 = 11; the x-and-y square has half-side 10, the bars are 5 wide and
  // 20 high (x) at 5..10 from the centre, the rotation square half-side 11.
  struct Case {
    const char* what;
    bool fixX, fixY, fixRotation;
    TouchReach reach;
    double dx, dy;
    bool hit;
  };
  constexpr Case kCases[] = {
      {"narrow, inside a quarter of the size", false, false, false, TouchReach::Drawn, 4.9, 0, true},
      {"narrow, at a quarter of the size", false, false, false, TouchReach::Drawn, 5, 0, false},
      {"narrow ignores the fixities", true, true, true, TouchReach::Drawn, 9, 9, false},
      {"wide, free node within 11", false, false, false, TouchReach::Wide, 10.9, 0, true},
      {"wide, free node at 11", false, false, false, TouchReach::Wide, 0, 11, false},
      {"wide, x and y: the square's corner beyond the circle", true, true, false, TouchReach::Wide, 9.5, 9.5, true},
      {"wide, x and y: outside the square, inside the circle", true, true, false, TouchReach::Wide, 10.5, 0, false},
      {"wide, x: on the right bar", true, false, false, TouchReach::Wide, 9, 9.5, true},
      {"wide, x: between the bars falls through to the circle", true, false, false, TouchReach::Wide, 0, 9.5, true},
      {"wide, x: beside the bars and beyond the circle", true, false, false, TouchReach::Wide, 9, -10.5, false},
      {"wide, y: on the lower bar", false, true, false, TouchReach::Wide, 9.5, 9, true},
      {"wide, y: missed bars fall through to the circle", false, true, false, TouchReach::Wide, 10.5, 0, true},
      {"wide, rotation: the square's corner", false, false, true, TouchReach::Wide, 10.5, 10.5, true},
      {"wide, rotation: outside the square", false, false, true, TouchReach::Wide, 11.5, 0, false},
      {"wide, x and rotation: missed bars fall through to the square", true, false, true, TouchReach::Wide, 10.5, 10.5,
       true},
  };
  const auto node = [](const Case& c) { return Node("n", 1.1, 6, c.fixX, c.fixY, c.fixRotation); };  // view (100, 100)
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto hit = SketchHitTest::HitNode(node(c), PortalView(), At(100 + c.dx, 100 + c.dy), c.reach);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->Distance, std::hypot(c.dx, c.dy), 1e-9);
      EXPECT_NEAR(hit->ViewPosition.X(), 100, 1e-9);
      EXPECT_NEAR(hit->ViewPosition.Y(), 100, 1e-9);
    }
  }
}

TEST(SketchHitTest, TheNearestNodeWinsAndTheExcludedOneIsLeftOut) {
  const sketchtest::SketchTheme theme;
  // Two free nodes 5 units apart, both in a wide finger's reach of a touch 1.5 from the second.
  const auto model = sketchtest::Model({Node("p", 0, 0), Node("q", 0.1, 0)});
  const DoubleVector touch = At(45 + 3.5, 400);
  const auto nearest = SketchHitTest::HitNearestNode(*model.Project, touch, PortalView(), std::string("x"), TouchReach::Wide);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->Node.Id, "q");
  EXPECT_NEAR(nearest->Distance, 1.5, 1e-9);
  const auto other = SketchHitTest::HitNearestNode(*model.Project, touch, PortalView(), std::string("q"), TouchReach::Wide);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Node.Id, "p");
  EXPECT_FALSE(SketchHitTest::HitNearestNode(*model.Project, At(200, 200), PortalView(), std::nullopt, TouchReach::Wide));
}

TEST(SketchHitTest, MemberBandsAreAtLeast44UnitsHigh) {
  const sketchtest::SketchTheme theme;
  const SketchModel portal = Portal();
  const MemberBands bands = BandsOf(portal, PortalView());
  // The beam m2 runs along view y = 200 from x 45 to 345; its band (no outline) is +-22 units.
  struct Case {
    const char* what;
    double x, y;
    const char* member;  // nullptr: no band hit
    double distance;     // metres from the axis
  };
  const Case kCases[] = {
      {"on the beam's axis", 195, 200, "m2", 0.0},
      {"just inside the least height", 195, 200 - 21.9, "m2", 0.438},
      {"just outside the least height", 195, 200 - 22.1, nullptr, 0},
      {"beyond the beam's end", 350, 200, "m3", 0.1},
      {"on the column, turned", 45 + 10, 300, "m1", 0.2},
      {"in the corner, nearer the column's axis", 45 + 5, 200 + 15, "m1", 0.1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto hit = SketchHitTest::HitNearestMemberBand(portal, At(c.x, c.y), bands, PortalView());
    ASSERT_EQ(hit.has_value(), c.member != nullptr);
    if (hit) {
      EXPECT_EQ(hit->Member.Id, c.member);
      EXPECT_NEAR(hit->Distance, c.distance, 1e-9);
    }
  }
  // A band with an outline lower than the least height grows to it; a higher one keeps its own.
  PlacedBox low{geometry::Box2D::Init(0, -0.1, 6, 0.2), numeric::TransformMatrix::Translation(DoubleVector::CreateXYZ(0, 4, 0))};
  EXPECT_TRUE(SketchHitTest::MemberBandDistance(low, PortalView(), At(195, 200 - 21.9)));
  PlacedBox high{geometry::Box2D::Init(0, -0.5, 6, 1.0), low.Transform};
  EXPECT_NEAR(*SketchHitTest::MemberBandDistance(high, PortalView(), At(195, 200 - 24.5)), 0.49, 1e-9);
  EXPECT_FALSE(SketchHitTest::MemberBandDistance(high, PortalView(), At(195, 200 - 25.5)));
  EXPECT_FALSE(SketchHitTest::MemberBandDistance(std::nullopt, PortalView(), At(195, 200)));
}

TEST(SketchHitTest, MemberEndsAreReachedAtTheirMarkersAndTheStartWins) {
  const sketchtest::SketchTheme theme;
  const SketchModel portal = Portal();
  const NodeTable nodes = SketchTables::Nodes(portal);
  const auto& beam = portal.Project->Members->at(1);
  // The beam's markers: (55, 200) at b and (335, 200) at c, reached within 5 (11 wide).
  const auto start = SketchHitTest::HitMemberEnd(beam, nodes, PortalView(), At(58, 200), TouchReach::Drawn);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->Node.Id, "b");
  EXPECT_NEAR(start->MarkerCentre.X(), 55, 1e-9);
  EXPECT_NEAR(start->Distance, 3, 1e-9);
  const auto end = SketchHitTest::HitMemberEnd(beam, nodes, PortalView(), At(335, 204), TouchReach::Drawn);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Node.Id, "c");
  EXPECT_FALSE(SketchHitTest::HitMemberEnd(beam, nodes, PortalView(), At(64, 200), TouchReach::Drawn));
  EXPECT_TRUE(SketchHitTest::HitMemberEnd(beam, nodes, PortalView(), At(64, 200), TouchReach::Wide));

  // A member 10 units long: markers 3 in from either end (0.3 l), both in a wide finger's reach of
  // a touch nearer the end marker; the start still wins.
  const auto shortModel = sketchtest::Model({Node("s", 0, 0), Node("e", 0.2, 0)}, {Member("k", "s", "e")});
  const auto shortHit = SketchHitTest::HitMemberEnd(shortModel.Project->Members->at(0), SketchTables::Nodes(shortModel),
                                                    PortalView(), At(45 + 6, 400), TouchReach::Wide);
  ASSERT_TRUE(shortHit);
  EXPECT_EQ(shortHit->Node.Id, "s");
  EXPECT_NEAR(shortHit->MarkerCentre.X(), 48, 1e-9);

  // The nearest end over the model: the column's top marker (45, 210) against the beam's (55, 200).
  const auto nearest = SketchHitTest::HitNearestMemberEnd(portal, At(47, 209), nodes, PortalView());
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->Member.Id, "m1");
  EXPECT_EQ(nearest->Node.Id, "b");
}

TEST(SketchHitTest, DistanceToSegmentReachesElevenUnitsBetweenTheEnds) {
  struct Case {
    const char* what;
    double px, py;
    std::optional<double> distance;
  };
  const Case kCases[] = {
      {"on the segment", 50, 0, 0.0},
      {"at 11 from it", 50, 11, 11.0},
      {"just beyond 11", 50, 11.01, std::nullopt},
      {"beyond the start", -5, 0, std::nullopt},
      {"beyond the end", 105, 3, std::nullopt},
      {"at an end", 0, 0, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SketchHitTest::DistanceToSegment(At(c.px, c.py), At(0, 0), At(100, 0)), c.distance);
  }
  EXPECT_DOUBLE_EQ(SketchHitTest::DistanceToLine(At(3, 4), At(0, 0), At(10, 0)), 4.0);
}

TEST(SketchHitTest, ADraggedEndLandsWhereItsMarkerIsUnderTheFinger) {
  const sketchtest::SketchTheme theme;
  const SketchModel portal = Portal();
  // Dragging c's end of the beam: b (45, 200) stays; the end lies 10 units beyond the touch.
  const DoubleVector p = SketchHitTest::EndPointFromMarker(*portal.Project, At(245, 230), std::string("m2"),
                                                           std::string("c"), PortalView());
  const double k = 10.0 / std::hypot(200, 30);
  EXPECT_NEAR(p.X(), 245 + 200 * k, 1e-9);
  EXPECT_NEAR(p.Y(), 230 + 30 * k, 1e-9);
  // Dragging b's end: c (345, 200) stays.
  const DoubleVector q = SketchHitTest::EndPointFromMarker(*portal.Project, At(245, 200), std::string("m2"),
                                                           std::string("b"), PortalView());
  EXPECT_NEAR(q.X(), 235, 1e-9);
  // A touch on the fixed node is left as it is.
  const DoubleVector r = SketchHitTest::EndPointFromMarker(*portal.Project, At(45, 200), std::string("m2"),
                                                           std::string("c"), PortalView());
  EXPECT_EQ(r.X(), 45);
  EXPECT_EQ(r.Y(), 200);
  EXPECT_THROW((void)SketchHitTest::EndPointFromMarker(*portal.Project, At(0, 0), std::string("zz"), std::string("c"),
                                                       PortalView()),
               std::out_of_range);
}

TEST(SketchHitTest, AViewOfSizeZeroReportsNoHit) {
  const sketchtest::SketchTheme theme;
  const SketchModel portal = Portal();
  // The fit into an empty box has scale 0: every point lands on one spot and nothing inverts.
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*portal.Project), geometry::Box2D::Init(0, 0, 0, 0));
  const DoubleVector touch = At(0, 0);
  const MemberBands bands = BandsOf(portal, t);
  for (const auto& [id, band] : bands) EXPECT_FALSE(SketchHitTest::MemberBandDistance(band, t, touch));
  EXPECT_FALSE(SketchHitTest::HitNearestMemberBand(portal, touch, bands, t));
  EXPECT_FALSE(SketchHitTest::HitNearestMemberEnd(portal, touch, SketchTables::Nodes(portal), t));
  EXPECT_FALSE(SketchHitTest::HitNearestNode(*portal.Project, touch, t, std::nullopt, TouchReach::Drawn));
}

}  // namespace
}  // namespace ui::sketch
