// Section outlines: circle polygons, binding to a resolution, turning about the centre and level
// cuts.
#include "geometry/outlines/SectionOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "geometry/outlines/OutlineResolution.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestSupport.h"
#include "tests/geometry/outlines/OutlineShapes.h"

namespace geometry {
namespace {

using testshapes::Rectangle;

// Checks outlines small enough to work out by hand, comparing the results with coordinates written
// into the tests. OutlineOf wraps one boundary as a one-part outline with an empty secondary list,
// and the tests then turn, cut or measure it. Points that have passed through sine and cosine are
// compared within a tolerance, while exact equality is kept for copied points, simple binary
// fractions and pairs of calls that must do identical arithmetic. The last test changes the shared
// soft guard and has to put it back before it ends.
SectionOutline OutlineOf(Polygon boundary) { return SectionOutline{{OutlinePart::Pair(std::move(boundary), {})}}; }

// Compares the coordinates one at a time but prints the whole actual point, so a failure in X also
// shows Y.
void ExpectPointNear(const Vector2D& expected, const Vector2D& actual, double tolerance) {
  EXPECT_NEAR(expected.X, actual.X, tolerance) << actual.ToString();
  EXPECT_NEAR(expected.Y, actual.Y, tolerance) << actual.ToString();
}

TEST(SectionOutline, TurningMovesTheBoxCentreToTheOriginAndReducesTheAngleKeepingItsSign) {
  const SectionOutline rectangle = OutlineOf(Rectangle(3, 5, 2, 4));  // centre (4, 7)

  // A turn by 0 still moves the outline: corners (3, 5) and (5, 9) minus the centre (4, 7) give
  // (-1, -2) and (1, 2), which doubles hold exactly.
  const Box2D unturned = SectionOutline::Bounds(SectionOutline::Rotated(rectangle, 0));
  EXPECT_EQ(unturned, Box2D::FromCorners(-1, -2, 1, 2));

  // A quarter turn counter-clockwise takes the lower-left corner (-1, -2) to (2, -1).
  const SectionOutline quarter = SectionOutline::Rotated(rectangle, 90);
  ExpectPointNear({2, -1}, quarter.Parts[0].Boundary[0], 1e-15);
  // Exact equality requires 450 to be reduced to 90 before the sine and cosine are taken;
  // unreduced radians would round differently. Likewise -450 must become -90, not 270.
  EXPECT_EQ(SectionOutline::Rotated(rectangle, 450), quarter);
  const SectionOutline backwards = SectionOutline::Rotated(rectangle, -90);
  ExpectPointNear({-2, 1}, backwards.Parts[0].Boundary[0], 1e-15);
  EXPECT_EQ(SectionOutline::Rotated(rectangle, -450), backwards);

  // The secondary list turns with the boundary; markers are carried.
  SectionOutline marked = rectangle;
  // This point coincides with the lower-left corner of the boundary, so it must land where
  // Boundary[0] does, at (2, -1).
  marked.Parts[0].Secondary = {{3, 5}};
  marked.Parts[0].Markers = std::vector<std::int32_t>{0, 2};
  const SectionOutline turned = SectionOutline::Rotated(marked, 90);
  ExpectPointNear({2, -1}, turned.Parts[0].Secondary[0], 1e-15);
  EXPECT_EQ(turned.Parts[0].Markers, marked.Parts[0].Markers);
}

TEST(SectionOutline, AQuarterTurnSwapsTheSecondMoments) {
  // This rectangle has its corner at the origin, while the turned one is centred there. The
  // moments can only swap if they are taken about the centroid: 32/3 and 8/3 for 2 by 4.
  const OutlineProperties upright = SectionOutline::Properties(std::vector<Polygon>{Rectangle(0, 0, 2, 4)});
  const SectionOutline turned = SectionOutline::Rotated(OutlineOf(Rectangle(0, 0, 2, 4)), 90);
  const OutlineProperties side = SectionOutline::Properties(SectionOutline::ToPolygons(turned));
  // Both tolerances scale with the larger moment, because the absolute rounding error grows with
  // the size of the values.
  EXPECT_NEAR(side.Ixx, upright.Iyy, 1e-15 * upright.Ixx);
  EXPECT_NEAR(side.Iyy, upright.Ixx, 1e-15 * upright.Ixx);
}

TEST(SectionOutline, CirclePolygonsStartAtAngleZeroAndFollowTheTurnOfTheThreePoints) {
  // Counter-clockwise from a first point that is not at angle 0.
  const Polygon ccw = SectionOutline::CirclePolygon(std::vector<Vector2D>{{10, 12}, {10, 10}, {8, 10}}, 4);
  // Four segments need five points, since the first is repeated to close the ring. The assertion
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(ccw.size(), 5u);
  ExpectPointNear({12, 10}, ccw[0], 1e-14);
  ExpectPointNear({10, 12}, ccw[1], 1e-14);
  ExpectPointNear({8, 10}, ccw[2], 1e-14);
  EXPECT_EQ(ccw[4], ccw[0]);
  // Clockwise: the same points in the other order, still starting at angle 0.
  const Polygon cw = SectionOutline::CirclePolygon(std::vector<Vector2D>{{12, 10}, {10, 10}, {10, 8}}, 4);
  ExpectPointNear({12, 10}, cw[0], 1e-14);
  ExpectPointNear({10, 8}, cw[1], 1e-14);
  ExpectPointNear({10, 12}, cw[3], 1e-14);
  EXPECT_EQ(cw[4], cw[0]);

  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)SectionOutline::CirclePolygon(std::vector<Vector2D>{{1, 0}, {0, 0}}, 4); },
      "a circle is given by three points (on it, centre, further round), not 2");
}

TEST(SectionOutline, BindingMakesCirclesOfThreePointListsAndPassesOtherListsThrough) {
  const std::vector<Vector2D> outer{{50, 0}, {0, 0}, {0, 50}};
  const std::vector<Vector2D> corners{{25, 0}, {0, 0}, {0, 25}};
  const OutlinePart circle = OutlinePart::FromPointLists(outer, corners, 1024);
  ASSERT_EQ(circle.Boundary.size(), 1025u);
  ASSERT_EQ(circle.Secondary.size(), 1025u);
  // The closing point must equal the first exactly. Recomputing it at a full turn would leave
  // about 1e-14 in Y, as the sine of a rounded 2 pi is not quite 0.
  EXPECT_EQ(circle.Boundary.front(), circle.Boundary.back());
  EXPECT_EQ(circle.Secondary.front(), circle.Secondary.back());
  EXPECT_EQ(circle.Markers, (std::vector<std::int32_t>{0, 512}));
  // Markers 0 and n/2 are the ends of the horizontal diameter.
  ExpectPointNear({-50, 0}, circle.Boundary[512], 1e-12);

  const std::vector<Vector2D> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const OutlinePart plain = OutlinePart::FromPointLists(square, square, 16);
  // Four points are not a circle definition, so the list stays as given: the resolution 16 is not
  // applied, and no closing point is added.
  EXPECT_EQ(plain.Boundary, square);
  EXPECT_EQ(plain.Secondary, square);
  EXPECT_FALSE(plain.Markers);
}

TEST(SectionOutline, BindingAcceptsOnlyTheFiveResolutions) {
  const std::vector<Vector2D> ring{{1, 0}, {0, 0}, {0, 1}};
  for (const int n : OutlineResolution::kAllowed) {
    SCOPED_TRACE(n);
    EXPECT_EQ(OutlinePart::FromPointLists(ring, ring, n).Markers, (std::vector<std::int32_t>{0, n / 2}));
  }
  // An odd count would put marker n/2 off the diameter.
  for (const int n : {7, 8, 0, -16, 1023}) {
    // Membership of the list decides, not parity or being a power of two: 8 is both even and a
    // power of two, yet it is refused.
    SCOPED_TRACE(n);
    testsupport::ExpectFailure<std::invalid_argument>(
        [&] { (void)OutlinePart::FromPointLists(ring, ring, n); },
        "outline resolution " + std::to_string(n) + " is not one of 4, 16, 32, 64, 1024");
  }
}

TEST(SectionOutline, LevelCutsDivideTheHeightIntoEqualBands) {
  const SectionOutline box = OutlineOf(Rectangle(0, 0, 3, 8));
  // Three cuts make four bands of 8 / 4 = 2, so the levels are 2, 4 and 6, and neither the bottom
  // nor the top edge is cut.
  const std::vector<ChordList> cuts = SectionOutline::LevelCuts(box, 3);
  ASSERT_EQ(cuts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double level = 2.0 * (i + 1);
    EXPECT_EQ(cuts[i], (ChordList{Chord{{0, level}, {3, level}}}));
  }
  EXPECT_TRUE(SectionOutline::LevelCuts(box, 0).empty());

  // A hollow box gives two chords per level, left and right of the hole.
  SectionOutline hollow = box;
  // The hole runs clockwise, against the outer boundary. Crossings of both parts are pooled and
  // paired by increasing X: 0, 1, 2, 3 become 0-1 and 2-3.
  hollow.Parts.push_back(OutlinePart::Pair({{1, 1}, {1, 7}, {2, 7}, {2, 1}, {1, 1}}, {}));
  EXPECT_EQ(SectionOutline::LevelCuts(hollow, 1)[0],
            (ChordList{Chord{{0, 4}, {1, 4}}, Chord{{2, 4}, {3, 4}}}));
}

TEST(SectionOutline, ALevelThroughAVertexCrossesTwiceAtAPeakAndNeverAtAValley) {
  // A zig-zag top: a peak at (2, 4) between valleys; a valley at (4, 2) between peaks.
  const Polygon zigzag{{0, 0}, {6, 0}, {6, 4}, {4, 2}, {2, 4}, {0, 2}, {0, 0}};
  // These results fit one rule: an edge is crossed at its upper end but not at its lower end. At
  // level 2 the valley (4, 2) is the lower end of both its edges and adds nothing, while (0, 2) is
  // the upper end of one edge and counts once, which keeps the total even.
  const std::vector<Polygon> polygons{zigzag};
  const ChordList atPeak = SectionOutline::CrossingsAtLevel(polygons, 4);
  // Both peaks on the level, (2, 4) and the corner (6, 4), are crossed twice.
  EXPECT_EQ(atPeak, (ChordList{Chord{{2, 4}, {2, 4}}, Chord{{6, 4}, {6, 4}}}));
  const ChordList atValley = SectionOutline::CrossingsAtLevel(polygons, 2);
  EXPECT_EQ(atValley, (ChordList{Chord{{0, 2}, {6, 2}}}));
  // A level along the bottom edge touches only a horizontal edge.
  EXPECT_TRUE(SectionOutline::CrossingsAtLevel(std::vector<Polygon>{Rectangle(0, 0, 3, 8)}, 0).empty());
}

TEST(SectionOutline, TurnedCutsAreTheCutsOfTheUprightOutlineTurnedWithIt) {
  const SectionOutline box = OutlineOf(Rectangle(0, 0, 3, 8));
  // The cut belongs to the upright box and turns with it. Cutting after the turn would instead
  // give a chord from (-4, 0) to (4, 0).
  const MarkedOutline marked = SectionOutline::RotatedMarked(box, 90, 1);
  EXPECT_EQ(marked.Outline, SectionOutline::Rotated(box, 90));
  ASSERT_TRUE(marked.Cuts);
  ASSERT_EQ(marked.Cuts->size(), 1u);
  // The chord (0, 4)-(3, 4) moved by (-1.5, -4) and turned a quarter: (0, -1.5)-(0, 1.5).
  const Chord chord = (*marked.Cuts)[0][0];
  ExpectPointNear({0, -1.5}, chord.Start, 1e-15);
  ExpectPointNear({0, 1.5}, chord.End, 1e-15);
  EXPECT_FALSE(SectionOutline::RotatedMarked(box, 90, std::nullopt).Cuts);
}

TEST(SectionOutline, BrokenPreconditionsFailTheOperation) {
  // An outline with no parts and one whose only part has an empty boundary fail alike. In the odd
  // case the polygon is left open on purpose: its three edges each cross level 1, and no closing
  // edge is supplied that would make four.
  testsupport::ExpectFailures({
      {"empty outline", [] { (void)SectionOutline::Rotated(SectionOutline{}, 0); },
       &testsupport::FailsWith<std::invalid_argument>,
       "RotationAboutCenter: the outline has no part with a boundary"},
      {"empty cuts", [] { (void)SectionOutline::LevelCuts(SectionOutline{{OutlinePart{}}}, 2); },
       &testsupport::FailsWith<std::invalid_argument>, "LevelCuts: the outline has no part with a boundary"},
      {"odd crossings", [] {
         (void)SectionOutline::CrossingsAtLevel(std::vector<Polygon>{{{0, 0}, {1, 2}, {2, 0}, {3, 2}}}, 1);
       },
       &testsupport::FailsWith<std::invalid_argument>,
       "CrossingsAtLevel: 3 crossings at level 1; closed, simple boundaries cross a line an even number of times"},
  });
}

TEST(SectionOutline, AHorizontalSegmentAskedForAPointIsReportedAndStillAnswers) {
  auto reports = std::make_shared<testsupport::MessageReporter>();
  // With the throw flag off, a failed check goes to the reporter and the call carries on to return
  // a value, so both can be examined.
  services::Guard::Soft().SetThrowFlag(false);
  services::Guard::Soft().SetReporter(reports);
  const Vector2D point = SectionOutline::SegmentPointAtY(0, 2, 4, 2, 2);
  // The guard outlives this test, so its reporter is dropped and throwing is turned on again for
  // later tests. The messages stay readable because the local pointer shares ownership.
  services::Guard::Soft().SetReporter(nullptr);
  services::Guard::Soft().SetThrowFlag(true);
  EXPECT_EQ(reports->messages, (std::vector<std::string>{"a horizontal segment has no single point at a height: "
                                                         "y1 = 2, y2 = 2"}));
  // NaN is unequal even to itself, so X needs isnan; Y is still the height asked for.
  EXPECT_TRUE(std::isnan(point.X));
  EXPECT_EQ(point.Y, 2);
  // Height 2 is a quarter of the way from 0 to 8, so X is a quarter of 4.
  EXPECT_EQ(SectionOutline::SegmentPointAtY(0, 0, 4, 8, 2), (Vector2D{1, 2}));
}

}  // namespace
}  // namespace geometry
