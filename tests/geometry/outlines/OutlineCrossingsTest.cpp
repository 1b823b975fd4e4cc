// The crossing tests of outlines (does a boundary cross itself or another), the corner test of
// the section figure, and the product of inertia.
//
// The product of inertia is checked against the two-rectangle sums of an angle (parallel-axis
// theorem, A (x - x̄)(y - ȳ) per rectangle, exact in these numbers) and against the closed form
// K = t L1 L2 (L1 - t)(L2 - t) / (4 (L1 + L2 - t)) of a sharp-cornered angle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/outlines/SectionOutline.h"
#include "tests/support/TestSupport.h"
#include "tests/geometry/outlines/OutlineShapes.h"

namespace geometry {
namespace {

using testshapes::Rectangle;

SectionOutline OutlineOf(std::vector<Polygon> boundaries) {
  SectionOutline outline;
  for (Polygon& boundary : boundaries) outline.Parts.push_back(OutlinePart::Pair(std::move(boundary), {}));
  return outline;
}

TEST(OutlineCrossings, SegmentsCrossOnlyStrictlyInsideBoth) {
  struct Case {
    const char* source;
    Vector2D p, q, r, s;
    bool expected;
  };
  const Case cases[] = {
      {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {"an L: a common end point", {0, 0}, {2, 0}, {2, 0}, {2, 2}, false},
      {"a T: one end on the other segment", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false},
      {"apart", {0, 0}, {1, 0}, {2, 1}, {3, 2}, false},
      {"collinear, r strictly inside p-q", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
      {"collinear, r behind p (the ray test)", {0, 0}, {2, 0}, {-1, 0}, {1, 0}, false},
      {"collinear, following on", {0, 0}, {2, 0}, {2, 0}, {3, 0}, false},
      {"parallel, apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"a point strictly inside a horizontal segment", {0, 0}, {2, 0}, {1, 0}, {1, 0}, true},
      // Read on the segment's larger axis, so a vertical segment finds the point too.
      {"a point strictly inside a vertical segment", {0, 0}, {0, 2}, {0, 1}, {0, 1}, true},
      {"a vertical segment through a point", {0, 1}, {0, 1}, {0, 0}, {0, 2}, true},
      {"two points", {0, 1}, {0, 1}, {0, 1}, {0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, SectionOutline::SegmentsIntersect(c.p, c.q, c.r, c.s));
  }
  EXPECT_TRUE(SectionOutline::IsInnerParameter(0.5));
  EXPECT_FALSE(SectionOutline::IsInnerParameter(1e-14));
  EXPECT_FALSE(SectionOutline::IsInnerParameter(0.99999999999999));
  EXPECT_FALSE(SectionOutline::IsInnerParameter(std::nan("")));
}

TEST(OutlineCrossings, PointsAheadLieOnTheRayFromTheFirstPoint) {
  EXPECT_TRUE(SectionOutline::PointsAhead({0, 0}, {1, 0}, {0, 0}, {5, 0}));
  EXPECT_FALSE(SectionOutline::PointsAhead({0, 0}, {1, 0}, {-1, 0}, {5, 0}));
  EXPECT_FALSE(SectionOutline::PointsAhead({0, 0}, {1, 0}, {1, 1}, {2, 0}));
  // A point segment asks the question the other way round.
  EXPECT_TRUE(SectionOutline::PointsAhead({1, 0}, {1, 0}, {0, 0}, {3, 0}));
  EXPECT_TRUE(SectionOutline::PointsAhead({1, 1}, {1, 1}, {1, 1}, {1, 1}));
  EXPECT_FALSE(SectionOutline::PointsAhead({1, 1}, {1, 1}, {2, 1}, {2, 1}));
}

TEST(OutlineCrossings, SegmentsAreListedPartByPartWithTheirClosingNeighbours) {
  const std::vector<OutlineSegment> segments =
      SectionOutline::Segments(OutlineOf({Rectangle(0, 0, 4, 4), Rectangle(1, 1, 1, 1), {{9, 9}}}));
  ASSERT_EQ(8u, segments.size());
  EXPECT_EQ((OutlineSegment{0, 0, 3, {0, 0}, {4, 0}}), segments[0]);
  EXPECT_EQ((OutlineSegment{3, 0, 2, {0, 4}, {0, 0}}), segments[3]);
  EXPECT_EQ((OutlineSegment{0, 1, 3, {1, 1}, {2, 1}}), segments[4]);
}

TEST(OutlineCrossings, FindsBoundariesThatCrossThemselvesOrEachOther) {
  struct Case {
    const char* source;
    std::vector<Polygon> boundaries;
    bool expected;
  };
  const Case cases[] = {
      {"a square (first and last segment are neighbours)", {Rectangle(0, 0, 1, 1)}, false},
      {"a figure eight", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}}, true},
      {"a part wholly inside another", {Rectangle(0, 0, 4, 4), Rectangle(1, 1, 2, 2)}, false},
      {"a part across another's edge", {Rectangle(0, 0, 4, 4), Rectangle(3, 1, 2, 2)}, true},
      {"a boundary that folds back along itself", {{{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, -1}, {0, 0}}},
       true},
      {"an empty outline", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, SectionOutline::ProcessSegments(OutlineOf(c.boundaries)));
  }
}

TEST(OutlineCrossings, ABluntCornerAmongTheFirstVerticesIsFound) {
  const Polygon circle =
      SectionOutline::CirclePolygon(std::vector<Vector2D>{{1, 0}, {0, 0}, {0, 1}}, 1024);  // 1025 points
  ASSERT_EQ(1025u, circle.size());
  EXPECT_TRUE(SectionOutline::HasBluntCorner(circle));

  // Out and straight back at every vertex: each turn is close to a reversal.
  const Polygon zigzag = {{0, 0}, {10, 0.1}, {0, 0.2}, {10, 0.3}, {0, 0.4}, {10, 0.5}, {0, 0.6}};
  EXPECT_FALSE(SectionOutline::HasBluntCorner(zigzag));
  // A repeated point among the first vertices ends the test.
  EXPECT_FALSE(SectionOutline::HasBluntCorner(Polygon{{0, 0}, {10, 0.1}, {10, 0.1}, {1, 1}, {2, 5}, {0, 0}}));
  // Fewer than five points are never tested.
  EXPECT_FALSE(SectionOutline::HasBluntCorner(Polygon{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  // A straight continuation whose cosine rounds just above 1 still counts as no turn at all.
  EXPECT_TRUE(SectionOutline::HasBluntCorner(Polygon{{0, 0}, {0.01, 0.01}, {0.02, 0.02}, {0.03, 0}, {0, 0}}));
}

TEST(OutlineCrossings, TheProductOfInertiaOfAnAngleIsMinusK) {
  // Sharp-cornered angles standing on the heel, legs along +x and +y, thickness 10 (mm).
  struct Case {
    const char* source;
    double width, height;
    double product;  // the two-rectangle sum, = -K
  };
  const Case cases[] = {
      {"100 x 100 x 10", 100, 100, -1065789.4736842106},
      {"150 wide x 100 high x 10", 150, 100, -1968750},
      {"100 wide x 150 high x 10", 100, 150, -1968750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double t = 10;
    const Polygon angle = {{0, 0}, {c.width, 0}, {c.width, t}, {t, t}, {t, c.height}, {0, c.height}, {0, 0}};
    const numeric::DoubleVector centroid = SectionOutline::MeasurePolygon(angle).Centroid;
    const double k = t * c.width * c.height * (c.width - t) * (c.height - t) / (4 * (c.width + c.height - t));
    EXPECT_NEAR_REL(c.product, SectionOutline::ProductOfInertia(angle, centroid), 1e-12);
    EXPECT_NEAR_REL(-k, SectionOutline::ProductOfInertia(angle, centroid), 1e-12);
  }
  // A rectangle: no product about its centroid, A x̄ ȳ about the origin; a clockwise polygon
  // gives the opposite sign, as its area does.
  Polygon box = Rectangle(2, 3, 4, 6);
  EXPECT_NEAR(0.0, SectionOutline::ProductOfInertia(box, numeric::DoubleVector::CreateXY(4, 6)), 1e-12);
  EXPECT_NEAR_REL(24.0 * 4 * 6, SectionOutline::ProductOfInertia(box, numeric::DoubleVector::CreateXY(0, 0)), 1e-14);
  const Polygon clockwise(box.rbegin(), box.rend());
  EXPECT_NEAR_REL(-24.0 * 4 * 6, SectionOutline::ProductOfInertia(clockwise, numeric::DoubleVector::CreateXY(0, 0)),
                  1e-14);
}

}  // namespace
}  // namespace geometry
